# awk -c on programs with errors: every counted error is
# "PROG: file NAME line N: message" with the line of the token it is about
# (the command-line program is "(cmdline)", its lines counted as in a
# file), a syntax error followed by that line and a caret under the token,
# then "FATAL: N syntax error(s)" and status 2. A fatal error stops at once
# with "PROG: FATAL: file ...". Messages handed over as "%s" with their own
# newline keep it and get one more, so a blank line follows them. Each case
# runs the binary as ./awk so that the program name in the messages is
# fixed.
=== a backslash not at the end of a line is fatal
# Lexical errors first.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = 1 \ }
--- err
./awk: FATAL: file (cmdline) line 1: backslash not last char in line
    BEGIN { x = 1 \ }
                  ^

=== a NUL byte in a program file is fatal, with its line
cmd: ln -s "$AWK" awk && ./awk -c -f p.awk
status: 2
--- file p.awk -e
BEGIN {
  x = 1 \0
}
--- err
./awk: FATAL: file p.awk line 2: null char

=== a lone ampersand starts no token
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
{ print $1 & 2 }
--- err
./awk: FATAL: file (cmdline) line 1: Unexpected token '&'
    { print $1 & 2 }
               ^
=== a lone point is no number
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = . }
--- err
./awk: FATAL: file (cmdline) line 1: Unexpected token '.'
    BEGIN { x = . }
                ^
=== a byte of 128 or more outside a literal is reported alone
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog -e
BEGIN { x = 1 \xc3\xa9 }
--- err -e
./awk: FATAL: file (cmdline) line 1: Unexpected token '\xc3'
    BEGIN { x = 1 \xc3\xa9 }
                  ^
=== a form feed is no blank
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog -e
BEGIN {\f}
--- err -e
./awk: FATAL: file (cmdline) line 1: Unexpected token '\x0c'
    BEGIN {?}
           ^
=== end of input inside a string is fatal
# The backslash joins the added final newline, then the text ends.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = "abc\
--- err
./awk: file (cmdline) line 1: unterminated string starting at line 1
FATAL: 1 syntax error(s)
=== end of a program file inside a regex is fatal
cmd: ln -s "$AWK" awk && ./awk -c -f p.awk
status: 2
--- file p.awk -n
BEGIN { print 1 }
$0 ~ /abc\
--- err
./awk: file p.awk line 2: unterminated regex starting at line 2
FATAL: 1 syntax error(s)
=== a newline ends an unterminated string, and compiling goes on
# The newline belongs to the literal, so "abc" y is one expression and
# the assignment after it has no lvalue.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = "abc
y = 1 }
--- err
./awk: file (cmdline) line 1: unterminated string or regex
    BEGIN { x = "abc
                ^
./awk: file (cmdline) line 2: syntax near '='
    y = 1 }
      ^
FATAL: 2 syntax error(s)
=== an unterminated regex on the last line of a file without a newline
cmd: ln -s "$AWK" awk && ./awk -c -f p.awk
status: 2
--- file p.awk -n
NR > 1 { n++ }
$0 ~ /abc
--- err
./awk: file p.awk line 2: unterminated string or regex
    $0 ~ /abc
         ^
FATAL: 1 syntax error(s)
=== unknown escapes are warnings, not errors
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
--- prog
BEGIN { x = "a\qb"; y = /a\q\.b/ }
--- err
./awk: file (cmdline) line 1: warning: '\q' treated as plain 'q'
./awk: file (cmdline) line 1: warning: '\q' -- unknown regex escape
=== warnings do not count towards the errors
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = "\y"; break }
--- err
./awk: file (cmdline) line 1: warning: '\y' treated as plain 'y'
./awk: file (cmdline) line 1: break not in a loop
FATAL: 1 syntax error(s)
=== a plain use after an array use
# Kinds of names, inferred from their uses.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x[1] = 1; x = 2 }
--- err
./awk: file (cmdline) line 1: array var 'x' used as scalar
FATAL: 1 syntax error(s)
=== an array use after a plain use
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = 1; x[1] = 2 }
--- err
./awk: file (cmdline) line 1: scalar var 'x' used as array
FATAL: 1 syntax error(s)
=== every contrary use is reported
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x[1]; x = 1; y = x; print x }
--- err
./awk: file (cmdline) line 1: array var 'x' used as scalar
./awk: file (cmdline) line 1: array var 'x' used as scalar
./awk: file (cmdline) line 1: array var 'x' used as scalar
FATAL: 3 syntax error(s)
=== special variables have their kinds from the start
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { NR[1] = 1; ENVIRON = 1; n = split("a", FS); getline ARGV }
--- err
./awk: file (cmdline) line 1: scalar var 'NR' used as array
./awk: file (cmdline) line 1: array var 'ENVIRON' used as scalar
./awk: file (cmdline) line 1: scalar var 'FS' used as array
./awk: file (cmdline) line 1: array var 'ARGV' used as scalar
FATAL: 4 syntax error(s)
=== parameters have kinds of their own
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
function f(a) { a = 1; a[1] = 2 }
function g(b) { b[1]; b = 1 }
BEGIN { a[1]; b = 1 }
--- err
./awk: file (cmdline) line 1: scalar param 'a' used as array
./awk: file (cmdline) line 2: array param 'b' used as scalar
FATAL: 2 syntax error(s)
=== in, for-in and delete use arrays
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { s = 1; t = 1; u = 1; if (1 in s) for (k in t) delete u; delete u[1]; k[1] }
--- err
./awk: file (cmdline) line 1: scalar var 's' used as array
./awk: file (cmdline) line 1: scalar var 't' used as array
./awk: file (cmdline) line 1: scalar var 'u' used as array
./awk: file (cmdline) line 1: scalar var 'u' used as array
./awk: file (cmdline) line 1: scalar var 'k' used as array
FATAL: 5 syntax error(s)
=== a variable named like a function, at each use
# Functions and names.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
function f() {} BEGIN { f = 1; x = f }
--- err
./awk: file (cmdline) line 1: var 'f' used as function name
./awk: file (cmdline) line 1: var 'f' used as function name
FATAL: 2 syntax error(s)
=== a variable named like a function that is only called
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { f(1); f = 2 }
function f(a) { return a }
--- err
./awk: file (cmdline) line 1: var 'f' used as function name
./awk: file (cmdline) line 2: function name 'f' previously defined
FATAL: 2 syntax error(s)
=== a function named like a variable
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = 1 } function x() {}
--- err
./awk: file (cmdline) line 1: function name 'x' previously defined
FATAL: 1 syntax error(s)
=== a function defined twice
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
function f(a) { return a } function f(b, c) { }
--- err
./awk: file (cmdline) line 1: dup defined function 'f'
FATAL: 1 syntax error(s)
=== parameter clashes
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
function f(a, a) { a[1] = 1 }
function g(g) {}
function h(NR, x, FS) {}
--- err
./awk: file (cmdline) line 1: function 'f' dup param 'a'
./awk: file (cmdline) line 2: function 'g' param 'g' matches func name
./awk: file (cmdline) line 3: function 'h' param 'NR' matches special var
./awk: file (cmdline) line 3: function 'h' param 'FS' matches special var
FATAL: 4 syntax error(s)
=== a parameter list without a body
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
function f(a)

BEGIN { x = 1 }
--- err
./awk: file (cmdline) line 3: syntax near 'BEGIN'
    BEGIN { x = 1 }
    ^
FATAL: 1 syntax error(s)
=== a keyword or builtin cannot name a function
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
function length(s) { return 1 }
--- err
./awk: file (cmdline) line 1: syntax near 'length'
    function length(s) { return 1 }
             ^
FATAL: 1 syntax error(s)
=== an undefined function is reported once, after everything else
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { g(1); break; g(2) }
END { h() }
--- err
./awk: file (cmdline) line 1: break not in a loop
./awk: file (cmdline) line 1: Undefined function 'g'
./awk: file (cmdline) line 2: Undefined function 'h'
FATAL: 3 syntax error(s)
=== builtin argument counts outside their class
# Builtin calls: one line per arity class, then split's array argument.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN {
  rand(1); cos(); close(a, b); system(); index(s); atan2(1, 2, 3); and(1); xor()
  substr(s); substr(s, 1, 2, 3); length(a, b); srand(1, 2); fflush(1, 2)
  x = sprintf() sprintf("%d %d", 1, 2) rand() srand() toupper(s) or(1, 2, 3)
}
--- err
./awk: file (cmdline) line 2: function 'rand' expected no args, got 1
./awk: file (cmdline) line 2: function 'cos' expected 1 arg, got 0
./awk: file (cmdline) line 2: function 'close' expected 1 arg, got 2
./awk: file (cmdline) line 2: function 'system' expected 1 arg, got 0
./awk: file (cmdline) line 2: function 'index' expected 2 args, got 1
./awk: file (cmdline) line 2: function 'atan2' expected 2 args, got 3
./awk: file (cmdline) line 2: function 'and' expected at least 2 args, got 1
./awk: file (cmdline) line 2: function 'xor' expected at least 2 args, got 0
./awk: file (cmdline) line 3: function 'substr' expected 2 or 3 args, got 1
./awk: file (cmdline) line 3: function 'substr' expected 2 or 3 args, got 4
./awk: file (cmdline) line 3: function 'length' expected no arg or 1 arg, got 2
./awk: file (cmdline) line 3: function 'srand' expected no arg or 1 arg, got 2
./awk: file (cmdline) line 3: function 'fflush' expected no arg or 1 arg, got 2
FATAL: 13 syntax error(s)
=== split needs a bare array name
# An element is an array only with arrays of arrays, so not under --posix;
# otherwise it has to stand alone.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"; ./awk --posix -c 'BEGIN { k = split(s, arr[1]) }'
status: 2
--- prog
BEGIN { n = split(s, a b); m = split(s, "x"); k = split(s, arr[1] b) }
--- err
./awk: file (cmdline) line 1: expected array name as split() 2nd arg
./awk: file (cmdline) line 1: expected array name as split() 2nd arg
./awk: file (cmdline) line 1: expected array name as split() 2nd arg
FATAL: 3 syntax error(s)
./awk: file (cmdline) line 1: expected array name as split() 2nd arg
FATAL: 1 syntax error(s)
=== a for-in header must be a name in a name
# Statements.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { for (a[1] in b) x; for ((i, j) in b) y; for (k in b c) z; for ((k) in b) ok }
--- err
./awk: file (cmdline) line 1: bad 'for (var in array)' loop
./awk: file (cmdline) line 1: bad 'for (var in array)' loop
./awk: file (cmdline) line 1: bad 'for (var in array)' loop
FATAL: 3 syntax error(s)
=== break and continue outside loops
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { while (x) break; break; for (;;) continue; continue }
--- err
./awk: file (cmdline) line 1: break not in a loop
./awk: file (cmdline) line 1: continue not in a loop
FATAL: 2 syntax error(s)
=== next and nextfile in BEGIN, END and functions
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { next } END { nextfile }
function f() { next; nextfile }
{ next; nextfile }
--- err
./awk: file (cmdline) line 1: next inside BEGIN or END
./awk: file (cmdline) line 1: nextfile inside BEGIN or END
./awk: file (cmdline) line 2: next inside function def
./awk: file (cmdline) line 2: nextfile inside function def
FATAL: 4 syntax error(s)
=== return outside a function
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
{ return 1 } END { return }
--- err
./awk: file (cmdline) line 1: return outside function def
./awk: file (cmdline) line 1: return outside function def
FATAL: 2 syntax error(s)
=== a do body on the same line as its while needs a terminator
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { do x++ while (x < 3) }
--- err
./awk: file (cmdline) line 1: syntax near 'while' -- ';' or newline expected
    BEGIN { do x++ while (x < 3) }
                   ^
FATAL: 1 syntax error(s)
=== else after an unterminated then-part belongs to no if
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { if (c) x = 1 else y = 2 }
--- err
./awk: file (cmdline) line 1: syntax near 'else' -- newline, ';', or '}' expected
    BEGIN { if (c) x = 1 else y = 2 }
                         ^
FATAL: 1 syntax error(s)
=== a missing closing parenthesis is found again at the next expected token
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { if (x { y = 1 } }
--- err
./awk: file (cmdline) line 1: syntax near '{' -- ')' expected
    BEGIN { if (x { y = 1 } }
                  ^
FATAL: 1 syntax error(s)
=== a BEGIN action must open on the same line
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN
{ x = 1 }
--- err
./awk: file (cmdline) line 1: syntax near '<newline>' -- '{' expected
    BEGIN
         ^
FATAL: 1 syntax error(s)
=== end of input inside a block
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = 1
--- err
./awk: file (cmdline) line 1: missing '}' for the '{' at line 1
FATAL: 1 syntax error(s)
=== a statement that is no statement
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { in; x = 1 }
--- err
./awk: file (cmdline) line 1: syntax near 'in'
    BEGIN { in; x = 1 }
            ^
FATAL: 1 syntax error(s)
=== a parenthesised list must be followed by in
# Expressions.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = (1, 2); y = (1, 2) in a }
--- err
./awk: file (cmdline) line 1: syntax near ';'; expected 'in'
    BEGIN { x = (1, 2); y = (1, 2) in a }
                      ^
FATAL: 1 syntax error(s)
=== assignment to no lvalue or under an operator that forbids it
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { !x = 1; x + y = 1; 1 = 2; x = y z = 2; ok = a || b = 1 }
--- err
./awk: file (cmdline) line 1: syntax near '='
    BEGIN { !x = 1; x + y = 1; 1 = 2; x = y z = 2; ok = a || b = 1 }
               ^
./awk: file (cmdline) line 1: syntax near '='
    BEGIN { !x = 1; x + y = 1; 1 = 2; x = y z = 2; ok = a || b = 1 }
                          ^
./awk: file (cmdline) line 1: syntax near '='
    BEGIN { !x = 1; x + y = 1; 1 = 2; x = y z = 2; ok = a || b = 1 }
                                 ^
./awk: file (cmdline) line 1: syntax near '='
    BEGIN { !x = 1; x + y = 1; 1 = 2; x = y z = 2; ok = a || b = 1 }
                                              ^
FATAL: 4 syntax error(s)
=== increment and decrement need a name or field
# (1)++ is (1) concatenated with ++ and whatever follows it.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { ++1; x = --"s"; y = (1)++ }
--- err
./awk: file (cmdline) line 1: syntax near '1' (bad lvalue)
    BEGIN { ++1; x = --"s"; y = (1)++ }
              ^
./awk: file (cmdline) line 1: syntax near 's' (bad lvalue)
    BEGIN { ++1; x = --"s"; y = (1)++ }
                       ^
./awk: file (cmdline) line 1: syntax near '}' (bad lvalue)
    BEGIN { ++1; x = --"s"; y = (1)++ }
                                      ^
FATAL: 3 syntax error(s)
=== a getline target must be a name or field
# A token that is neither is no target: getline ends there and the rest is
# concatenated with its result.
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { "cmd" | getline --; getline $ < "f" }
--- err
./awk: file (cmdline) line 1: syntax near ';' (bad lvalue)
    BEGIN { "cmd" | getline --; getline $ < "f" }
                              ^
./awk: file (cmdline) line 1: syntax near '<'
    BEGIN { "cmd" | getline --; getline $ < "f" }
                                          ^
FATAL: 2 syntax error(s)
=== a pipe needs getline after it, also in parentheses inside print
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = a | b; print (a | "cmd") }
--- err
./awk: file (cmdline) line 1: syntax near 'b' -- 'getline' expected
    BEGIN { x = a | b; print (a | "cmd") }
                    ^
./awk: file (cmdline) line 1: syntax near 'cmd' -- 'getline' expected
    BEGIN { x = a | b; print (a | "cmd") }
                                  ^
FATAL: 2 syntax error(s)
=== brackets do not protect > in a print list
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { print a[x > 1] }
--- err
./awk: file (cmdline) line 1: syntax near '>' -- ']' expected
    BEGIN { print a[x > 1] }
                      ^
./awk: file (cmdline) line 1: syntax near ']' -- newline, ';', or '}' expected
    BEGIN { print a[x > 1] }
                         ^
FATAL: 2 syntax error(s)
=== a newline may not follow a binary operator other than && and ||
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = 1 +
2 }
--- err
./awk: file (cmdline) line 1: syntax near '\n'
    BEGIN { x = 1 +
                   ^
FATAL: 1 syntax error(s)
=== a regex literal that does not compile is fatal
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = 1 } /a(b/ { y = 2 }
--- err~
FATAL: bad regex 'a\(b': .+
=== errors in a program file carry its line numbers
# Positions in program files, and recovery.
# An error found at the end of a line is reported with the next line's
# number: the reader has already taken its first character.
cmd: ln -s "$AWK" awk && ./awk -c -f a.awk
status: 2
--- file a.awk
BEGIN {
  x = 1
  y = = 2
}
{ n = x +
  1 }
{ print $1 & 2 }
--- err
./awk: file a.awk line 3: syntax near '='
      y = = 2
          ^
./awk: file a.awk line 5: syntax near '\n'
    { n = x +
             ^
./awk: FATAL: file a.awk line 7: Unexpected token '&'
    { print $1 & 2 }
               ^
=== with two program files each error names its file and line
cmd: ln -s "$AWK" awk && ./awk -c -f one.awk -f two.awk
status: 2
--- file one.awk
# first file
BEGIN { x[1] = 1 }
{ x = 3 }
--- file two.awk


END { x = 2 }
{ break }
--- err
./awk: file one.awk line 3: array var 'x' used as scalar
./awk: file two.awk line 3: array var 'x' used as scalar
./awk: file two.awk line 4: break not in a loop
FATAL: 3 syntax error(s)
=== a program file that cannot be opened
cmd: ln -s "$AWK" awk && ./awk -c -f ok.awk -f missing.awk
status: 2
--- file ok.awk
BEGIN { x = 1 }
--- err
FATAL: Can't open missing.awk
=== recovery finds every error of a program without cascades
cmd: ln -s "$AWK" awk && ./awk -c -f many.awk
status: 2
--- file many.awk
BEGIN {
  x = 1 +* 2
  y = (2
  z = substr(s)
  if (a) b = 1 else c = 2
  n = split(s, "x")
  for (q[1] in r) print
  w = (1, 2); v = 1
}
{ break }
END { next; return }
function f(a, a) { a = 1; a[1] = 2 }
function g(p) { print p } function g(q) { }
END { h(1); x = length(1, 2) }
--- err
./awk: file many.awk line 2: syntax near '*'
      x = 1 +* 2
             ^
./awk: file many.awk line 3: syntax near '<newline>' -- ')' expected
      y = (2
            ^
./awk: file many.awk line 4: function 'substr' expected 2 or 3 args, got 1
./awk: file many.awk line 5: syntax near 'else' -- newline, ';', or '}' expected
      if (a) b = 1 else c = 2
                   ^
./awk: file many.awk line 6: expected array name as split() 2nd arg
./awk: file many.awk line 7: bad 'for (var in array)' loop
./awk: file many.awk line 8: syntax near ';'; expected 'in'
      w = (1, 2); v = 1
                ^
./awk: file many.awk line 10: break not in a loop
./awk: file many.awk line 11: next inside BEGIN or END
./awk: file many.awk line 11: return outside function def
./awk: file many.awk line 12: function 'f' dup param 'a'
./awk: file many.awk line 12: scalar param 'a' used as array
./awk: file many.awk line 13: dup defined function 'g'
./awk: file many.awk line 14: function 'length' expected no arg or 1 arg, got 2
./awk: file many.awk line 14: Undefined function 'h'
FATAL: 15 syntax error(s)
=== a program read from standard input is named -
cmd: ln -s "$AWK" awk && ./awk -c -f ok.awk -f -
status: 2
--- file ok.awk
BEGIN { x = 1 }
--- in
{ y = 2 }
{ break }
--- err
./awk: file - line 2: break not in a loop
FATAL: 1 syntax error(s)
