# @load and -l: the built-in extensions "ordchr" (ord and chr) and
# "inplace" (see inplace.t); no other is loaded.
=== ord gives the first character's code point, chr the character of a code point
# gawk's ordchr works on bytes in every locale; here, as the other string
# functions, on UTF-8 characters (bytes under -b), and a number that is no
# character gives "".
--- prog
@load "ordchr"
BEGIN {
  print ord("A"), ord("abc"), ord(""), ord(7), ord("\303\251t\303\251"), ord("\342\230\272")
  print chr(65) chr(98.9) chr("67"), chr(233) == "\303\251", chr(0x263A) == "\342\230\272"
  printf "[%s][%s][%s][%s]\n", chr(-1), chr(0x110000), chr(0xD800), chr(-0.5) == "\0"
  print ord("\351x"), length(chr(128)), length(chr(0x10FFFF))
}
--- out
65 97 0 55 233 9786
AbC 1 1
[][][][1]
233 1 1
=== under -b they work on bytes
opts: -b
--- prog
@load "ordchr"
BEGIN { print ord("\303\251"), chr(233) == "\351", length(chr(256)), chr(65) }
--- out
195 1 0 A
=== -l ordchr and --load=ordchr load it from the command line
cmd: "$AWK" -l ordchr 'BEGIN { print ord("a") }'; "$AWK" --load=ordchr 'BEGIN { print chr(97) }'
--- out
97
a
=== until ordchr is loaded, ord and chr are ordinary names
--- prog
function ord(s) { return "mine" }
BEGIN { chr = 5; print ord("a"), chr }
--- out
mine 5
=== once loaded they are builtins: no function or variable of that name
cmd: ln -s "$AWK" awk; ./awk -f f.awk; ./awk -f v.awk; ./awk '@load "ordchr"; BEGIN { print ord() }'; echo "status $?"
--- file f.awk
@load "ordchr"
function ord(s) { return 1 }
--- file v.awk
@load "ordchr"
BEGIN { chr = 1 }
--- err
./awk: file f.awk line 2: syntax near 'ord'
    function ord(s) { return 1 }
             ^
FATAL: 1 syntax error(s)
./awk: file v.awk line 2: syntax near '=' -- '(' expected
    BEGIN { chr = 1 }
                ^
./awk: file v.awk line 2: syntax near '='
    BEGIN { chr = 1 }
                ^
FATAL: 2 syntax error(s)
./awk: file (cmdline) line 1: function 'ord' expected 1 arg, got 0
FATAL: 1 syntax error(s)
--- out
status 2
=== any other extension is an error naming it; @load takes a string
cmd: ln -s "$AWK" awk; ./awk '@load "rwarray"'; echo "status $?"; ./awk -l filefuncs 'BEGIN { }'; echo "status $?"; ./awk '@load ordchr'; echo "status $?"
--- out
status 2
status 2
status 2
--- err
./awk: FATAL: file (cmdline) line 1: cannot load extension 'rwarray': the built-in ones are inplace and ordchr
FATAL: cannot load extension 'filefuncs': the built-in ones are inplace and ordchr
./awk: file (cmdline) line 1: syntax near 'ordchr'
    @load ordchr
          ^
FATAL: 1 syntax error(s)
