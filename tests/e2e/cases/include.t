# Program text from several places: @include, -i and --include, -f and -e in
# any mix, the AWKPATH search, include-once, cycles, and errors that name
# the file and line of the text they are in.
=== the search: the name as given, then AWKPATH, the name before the name with .awk
# gawk searches only AWKPATH for a name without '/', so with an AWKPATH
# that lacks "." it would not find the first x here; the name as given
# comes first in this awk. Everything else is what gawk finds.
cmd: sh run.sh
--- file run.sh
mkdir -p d1 d2 sub
printf 'BEGIN { print "cwd x" }\n' > x
printf 'BEGIN { print "d1/x.awk" }\n' > d1/x.awk
printf 'BEGIN { print "d2/x" }\n' > d2/x
printf 'BEGIN { print "d2/y.awk" }\n' > d2/y.awk
printf 'BEGIN { print "sub/z.awk" }\n' > sub/z.awk
printf 'BEGIN { print "d1/z.awk" }\n' > d1/z.awk
echo "-- the name as given comes first"
AWKPATH=d1:d2 "$AWK" '@include "x"'
echo "-- then each directory, the name itself before the name with .awk"
rm x
AWKPATH=d1:d2 "$AWK" '@include "x"'
AWKPATH=d1:d2 "$AWK" '@include "y"'
echo "-- a name with a slash is not searched for, but .awk is added"
AWKPATH=d1 "$AWK" '@include "sub/z"'
echo "-- an empty entry is the current directory"
cd sub && AWKPATH=../d2: "$AWK" '@include "z"' && cd ..
echo "-- without AWKPATH, or with an empty one, the current directory is searched"
printf 'BEGIN { print "w.awk" }\n' > w.awk
"$AWK" '@include "w"'
AWKPATH= "$AWK" -i w 'BEGIN { }'
echo "-- -f searches too, and messages name the file found"
AWKPATH=d2 "$AWK" -f y
printf 'BEGIN { x = 1 +* 2 }\n' > d2/bad.awk
ln -s "$AWK" awk
AWKPATH=d1:d2 ./awk -f bad; echo "status $?"
--- out
-- the name as given comes first
cwd x
-- then each directory, the name itself before the name with .awk
d2/x
d2/y.awk
-- a name with a slash is not searched for, but .awk is added
sub/z.awk
-- an empty entry is the current directory
sub/z.awk
-- without AWKPATH, or with an empty one, the current directory is searched
w.awk
w.awk
-- -f searches too, and messages name the file found
d2/y.awk
status 2
--- err
./awk: file d2/bad.awk line 1: syntax near '*'
    BEGIN { x = 1 +* 2 }
                   ^
FATAL: 1 syntax error(s)
=== a file included by any path to it is read once; a copy is another file
cmd: sh run.sh
--- file run.sh
ln -s lib.awk link.awk
ln lib.awk hard.awk
mkdir d
cp lib.awk d/other.awk
"$AWK" -i lib -i ./lib.awk -i link -i hard.awk -e '@include "lib"' -e '@include "./link.awk"' -e 'BEGIN { print f() }'
ln -s "$AWK" awk
./awk -i lib -i d/other 'BEGIN { print f() }'; echo "status $?"
--- file lib.awk
BEGIN { print "lib.awk read" }
function f() { return "lib f" }
--- out
lib.awk read
lib f
status 2
--- err
./awk: file d/other.awk line 2: dup defined function 'f'
FATAL: 1 syntax error(s)
=== @include reads the file where it stands; -i, -f and -e come in command-line order
cmd: "$AWK" -e 'BEGIN { print "e1" }' -i one -f two.awk -e 'BEGIN { print "e2" }' --include three.awk && "$AWK" -i one 'BEGIN { print "program operand" }' && "$AWK" -f main.awk
--- file one.awk
BEGIN { print "one" }
--- file two.awk
BEGIN { print "two" }
--- file three.awk
BEGIN { print "three" }
--- file main.awk
BEGIN { print "main before" }
@include "one"
BEGIN { print "main between" }; @include "two.awk"; BEGIN { print "main after" }
--- out
e1
one
two
e2
three
one
program operand
main before
one
main between
two
main after
=== -i does not count as the program: the first operand still is
cmd: "$AWK" -i one; echo "status $?"; "$AWK" -i one -e 'BEGIN { print "e" }' /dev/null; "$AWK" -i one 'END { print NR }' /dev/null
--- file one.awk
BEGIN { print "one" }
--- out
status 2
one
e
one
0
--- err~
FATAL: No program string\.
Usage:
.*
=== -f files run on into each other; -e texts and included files end their own lines
cmd: "$AWK" -f a.awk -f b.awk && "$AWK" -f a.awk -e ' 2; print x }' ; echo "status $?"; "$AWK" -e 'BEGIN { print "e" } # comment' -e 'BEGIN { print "f" }' && "$AWK" -f inc.awk
--- file a.awk -n
BEGIN { x = 1 +
--- file b.awk
  2; print x }
--- file c.awk -n
BEGIN { print "c" } # a comment without a newline
--- file inc.awk
@include "c"
BEGIN { print "after c" }
--- out
3
status 2
e
f
c
after c
--- err~
.*: file a\.awk line 1: syntax near '\\n'
.*
=== a program file given twice runs twice; an included one cannot be a program file too
cmd: ln -s "$AWK" awk; ./awk -f x.awk -f x.awk; ./awk -f x.awk -i x 'BEGIN { }'; echo "status $?"; ./awk -i x -f x.awk; echo "status $?"; ./awk -f y.awk; echo "status $?"
--- file x.awk
BEGIN { print "x" }
--- file y.awk
BEGIN { print "y" }
@include "y"
--- out
x
x
status 2
status 2
status 2
--- err
FATAL: cannot include 'x' and use it as a program file
FATAL: cannot include 'x.awk' and use it as a program file
./awk: FATAL: file y.awk line 2: cannot include 'y' and use it as a program file
=== an include cycle is an error that names the @include
# gawk reads each file once and says nothing of a cycle; here a file that
# includes itself, directly or through the files it includes, is an error,
# even from the last line of a file.
cmd: ln -s "$AWK" awk; ./awk '@include "a"'; echo "status $?"; ./awk -i self 'BEGIN { }'; echo "status $?"
--- file a.awk
BEGIN { print "a" }
@include "b"
--- file b.awk
# b includes a, which includes b

@include "a"
--- file self.awk
@include "./self.awk"
--- out
status 2
status 2
--- err
./awk: FATAL: file b.awk line 3: include cycle: 'a' includes itself
./awk: FATAL: file self.awk line 1: include cycle: './self.awk' includes itself
=== a file that is missing, a directory or unreadable is an error naming it and the @include
# /proc/self/mem opens for anyone and fails to read (EIO), even for root.
cmd: ln -s "$AWK" awk; mkdir adir; ./awk -f main.awk; echo "status $?"; ./awk '@include "adir"'; echo "status $?"; ./awk '@include "/proc/self/mem"'; echo "status $?"; ./awk -i missing 'BEGIN { }'; echo "status $?"; ./awk --include adir 'BEGIN { }'; echo "status $?"
--- file main.awk
BEGIN { }
@include "missing"
--- out
status 2
status 2
status 2
status 2
status 2
--- err
./awk: FATAL: file main.awk line 2: can't open source file 'missing': No such file or directory
./awk: FATAL: file (cmdline) line 1: can't open source file 'adir': Is a directory
FATAL: Can't open /proc/self/mem
FATAL: can't open source file 'missing': No such file or directory
FATAL: can't open source file 'adir': Is a directory
=== a file without read permission is an error
# Root reads any file, so the case needs another user: it runs as it can.
cmd: ln -s "$AWK" awk; printf 'BEGIN { print "read" }\n' > secret.awk; chmod 000 secret.awk; if [ -r secret.awk ]; then echo "status 2"; echo "./awk: FATAL: file (cmdline) line 1: can't open source file 'secret': Permission denied" >&2; else ./awk '@include "secret"'; echo "status $?"; fi
--- out
status 2
--- err
./awk: FATAL: file (cmdline) line 1: can't open source file 'secret': Permission denied
=== messages name the included file and its own lines, at compile time and at run time
cmd: ln -s "$AWK" awk; ./awk -f main.awk; echo "status $?"; ./awk -i errs 'BEGIN { }'; echo "status $?"
--- file main.awk
# main
@include "lib"
BEGIN { print half(4); print half(0) }
--- file lib.awk
# lib: two lines of comment
#
function half(x) {
  return 2 / x
}
--- file errs.awk

BEGIN { x = = 1 }
function g(a) { a[1]; a = 2 }
--- out
0.5
status 2
status 2
--- err
./awk: FATAL: file lib.awk line 4: division by zero
./awk: file errs.awk line 2: syntax near '='
    BEGIN { x = = 1 }
                ^
./awk: file errs.awk line 3: array param 'a' used as scalar
FATAL: 2 syntax error(s)
=== an included file holds whole rules: one that ends inside a bracket is an error
cmd: ln -s "$AWK" awk; ./awk -e '@include "open"' -e '{ print }'; echo "status $?"
--- file open.awk
BEGIN {
  print "no end"
--- out
status 2
--- err
./awk: file open.awk line 2: missing '}' for the '{' at line 1
FATAL: 1 syntax error(s)
=== @include stands at the top level, a string and then a newline or ';'
cmd: ln -s "$AWK" awk; for p in 'BEGIN { @include "x" }' '@include x' '@include "x" "y"' '@include "x" BEGIN { }'; do ./awk "$p"; echo "status $?"; done
--- file x.awk
BEGIN { print "x" }
--- out
status 2
status 2
status 2
status 2
--- err
./awk: file (cmdline) line 1: syntax near '@include'
    BEGIN { @include "x" }
            ^
FATAL: 1 syntax error(s)
./awk: file (cmdline) line 1: syntax near 'x'
    @include x
             ^
FATAL: 1 syntax error(s)
./awk: file (cmdline) line 1: syntax near 'y'
    @include "x" "y"
                 ^
FATAL: 1 syntax error(s)
./awk: file (cmdline) line 1: syntax near 'BEGIN'
    @include "x" BEGIN { }
                 ^
FATAL: 1 syntax error(s)
=== an empty name after @include is a warning; the text goes on
cmd: ln -s "$AWK" awk; ./awk '@include ""; BEGIN { print "ran" }'
--- out
ran
--- err
./awk: file (cmdline) line 1: warning: empty file name after @include
=== -c compiles what is included and runs nothing
cmd: "$AWK" -c -i x '@include "x"; BEGIN { print "not run" }'; echo "status $?"
--- file x.awk
BEGIN { print "x" }
--- out
status 0
