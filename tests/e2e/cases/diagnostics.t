# Positions in messages. A syntax error names the line of the token it is
# about, in a command-line program as in a file, and shows that line with a
# caret under the token; the end of the text inside a bracket or a literal
# says what is missing and where it was opened. A run-time error names the
# line of the statement that failed and, once a record has been read, the
# input position. Each case runs the binary as ./awk so that the program
# name in the messages is fixed.
=== a syntax error on the third line of a command-line program
cmd: ln -s "$AWK" awk && ./awk "$PROG"
status: 2
--- prog
BEGIN {
x = 1
y = 2 +* 3 }
--- err
./awk: file (cmdline) line 3: syntax near '*'
    y = 2 +* 3 }
           ^
FATAL: 1 syntax error(s)
=== a syntax error in a program file, and one in the second of two files
cmd: ln -s "$AWK" awk; ./awk -f prog.awk; ./awk -f ok.awk -f prog.awk
status: 2
--- file prog.awk
BEGIN {
  x = 1
  y = 2 +* 3 }
--- file ok.awk
BEGIN { z = 1 }
--- err
./awk: file prog.awk line 3: syntax near '*'
      y = 2 +* 3 }
             ^
FATAL: 1 syntax error(s)
./awk: file prog.awk line 3: syntax near '*'
      y = 2 +* 3 }
             ^
FATAL: 1 syntax error(s)
=== a newline token is reported on the line it ends, not the next one
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN {
  x = (1 + 2
  y = 3
}
--- err
./awk: file (cmdline) line 2: syntax near '<newline>' -- ')' expected
      x = (1 + 2
                ^
FATAL: 1 syntax error(s)
=== tabs before the token are kept in the caret line
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog -e
BEGIN {\n\tif (x)\t{ y = \t= 2 }\n}
--- err -e
./awk: file (cmdline) line 2: syntax near '='
    \tif (x)\t{ y = \t= 2 }
    \t      \t      \t^
FATAL: 1 syntax error(s)
=== a UTF-8 character before the token takes one column
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { s = "héllo" ) }
--- err
./awk: file (cmdline) line 1: syntax near ')' -- newline, ';', or '}' expected
    BEGIN { s = "héllo" ) }
                        ^
FATAL: 1 syntax error(s)
=== a long line is cut around the caret, on either side or both
cmd: ln -s "$AWK" awk; for f in left.awk middle.awk right.awk; do ./awk -c -f $f; done
status: 2
--- file left.awk
BEGIN { x = +* 1; a = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa" }
--- file middle.awk
BEGIN { a = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"; x = +* 1; b = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb" }
--- file right.awk
BEGIN { a = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"; x = +* 1 }
--- err
./awk: file left.awk line 1: syntax near '*'
    BEGIN { x = +* 1; a = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...
                 ^
FATAL: 1 syntax error(s)
./awk: file middle.awk line 1: syntax near '*'
    ...aaaaaaaaaaaaaaaaaaaaaaaaaaaa"; x = +* 1; b = "bbbbbbbbbbbbbbbbbbbbbbbbbb...
                                           ^
FATAL: 1 syntax error(s)
./awk: file right.awk line 1: syntax near '*'
    ...aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"; x = +* 1 }
                                                                          ^
FATAL: 1 syntax error(s)
=== the lexer's errors show the character they stop at
cmd: ln -s "$AWK" awk; ./awk -c 'BEGIN { x = 1 & 2 }'; ./awk -c 'BEGIN { x = "ab'
status: 2
--- err
./awk: FATAL: file (cmdline) line 1: Unexpected token '&'
    BEGIN { x = 1 & 2 }
                  ^
./awk: file (cmdline) line 1: unterminated string or regex
    BEGIN { x = "ab
                ^
./awk: file (cmdline) line 1: missing '}' for the '{' at line 1
FATAL: 2 syntax error(s)
=== the end of the text inside a block, a parenthesis or a bracket
cmd: ln -s "$AWK" awk; ./awk '{ print $1 '; ./awk -f paren.awk; ./awk -f bracket.awk; ./awk -f nested.awk
status: 2
--- file paren.awk
BEGIN {
  x = 1
}
END { y = length(x &&
--- file bracket.awk
BEGIN { a[1,
--- file nested.awk
function f(a) {
  if (a) {
    while (a--) {
      print a
  }
}
--- err
./awk: file (cmdline) line 1: missing '}' for the '{' at line 1
FATAL: 1 syntax error(s)
./awk: file paren.awk line 4: missing ')' for the '(' at line 4
FATAL: 1 syntax error(s)
./awk: file bracket.awk line 1: missing ']' for the '[' at line 1
FATAL: 1 syntax error(s)
./awk: file nested.awk line 6: missing '}' for the '{' at line 1
FATAL: 1 syntax error(s)
=== the end of the text inside a string or a regex names the line it opened on
cmd: ln -s "$AWK" awk; ./awk -f str.awk; ./awk -f re.awk
status: 2
--- file str.awk -n
BEGIN {
  x = 1
}
END { print "a long string\
that goes on\
--- file re.awk -n
BEGIN { print 1 }
$0 ~ /ab\
--- err
./awk: file str.awk line 5: unterminated string starting at line 4
FATAL: 1 syntax error(s)
./awk: file re.awk line 2: unterminated regex starting at line 2
FATAL: 1 syntax error(s)
=== an undefined function is reported at its first call
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = 1 }

END {
  y = missing(x) + missing(2)
}
--- err
./awk: file (cmdline) line 4: Undefined function 'missing'
FATAL: 1 syntax error(s)
=== a run-time error names the line of the statement that failed
# Line 3 of a seven-line program: before, the line read last was named.
cmd: ln -s "$AWK" awk && ./awk "$PROG"
status: 2
--- prog
BEGIN {
  x = 1
  y = x / 0
  z = 2
}
END {
}
--- err
./awk: FATAL: file (cmdline) line 3: division by zero
=== run-time errors in BEGIN, in a rule, in END and in a function
# Once a record has been read the first line ends with the input position;
# in END it is the last record's.
cmd: ln -s "$AWK" awk; ./awk -f begin.awk data.csv; ./awk -f rule.awk data.csv; ./awk -f end.awk data.csv; ./awk -f func.awk data.csv; ./awk -f field.awk < data.csv
status: 2
--- file data.csv
a,1
b,0
c,2
--- file begin.awk
BEGIN {
  FS = ","
  printf "%d %d\n", 1
}
--- file rule.awk
BEGIN { FS = "," }
{
  r = 10 % $2
}
--- file end.awk
{ n++ }
END {
  print n
  n = n / (n - 3)
}
--- file func.awk
function total(arr, k) {
  for (k in arr) s += arr[k]
  return s
}
BEGIN { FS = "," }
NR == 2 { print total($2) }
--- file field.awk
{ i = NR - 4 }
NR == 3 {
  print $i
}
--- out
1 3
--- err
./awk: FATAL: file begin.awk line 3: too few args for printf

./awk: FATAL: file rule.awk line 3: division by zero in % (FILENAME=data.csv FNR=2)
./awk: FATAL: file end.awk line 4: division by zero (FILENAME=data.csv FNR=3)
./awk: FATAL: file func.awk line 2: scalar in array context (FILENAME=data.csv FNR=2)
./awk: FATAL: file field.awk line 3: bad field num -1 (FILENAME=<stdin> FNR=3)
=== a run-time error in the second program file names that file
cmd: ln -s "$AWK" awk && echo x | ./awk -f lib.awk -f main.awk
status: 2
--- file lib.awk
function div(a, b) {
  return a / b
}
--- file main.awk
{
  print div(1, 0)
}
--- err
./awk: FATAL: file lib.awk line 2: division by zero (FILENAME=<stdin> FNR=1)
=== errors outside any statement have no program position
# An operand that cannot be opened is reported without the records of the
# file before it.
cmd: ln -s "$AWK" awk; ./awk '{ print }' data.txt missing.txt; ./awk -v '1x=2' 'BEGIN { }'
status: 2
--- file data.txt
kept
--- out
kept
--- err
./awk: FATAL: can't open missing.txt
./awk: FATAL: Invalid variable name '1x'
=== warnings and errors come after the output written before them
cmd: ln -s "$AWK" awk && ./awk "$PROG" 2>&1
status: 2
--- prog
BEGIN {
  print "before"
  print gensub(/o/, "0", 0, "foo")
  printf "no newline"
  print 1 % 0
}
--- out
before
./awk: file (cmdline) line 3: warning: gensub: third argument '0' treated as 1
f0o
no newline./awk: FATAL: file (cmdline) line 5: division by zero in %
=== an unterminated CSV field read by getline names the statement
cmd: ln -s "$AWK" awk && ./awk --csv "$PROG"
--- prog
BEGIN {
  while ((getline line < "u.csv") > 0)
    n++
  print n
}
--- file u.csv
a,"b
c
--- out
1
--- err
./awk: file (cmdline) line 2: warning: unterminated quoted field in u.csv, record 1: read to the end of the file
