# Run-time errors: each ends the run with its message on standard error and
# status 2, and output written before it is kept. The cases run the
# interpreter as ./awk so that positioned messages have a fixed prefix.
=== division by zero is fatal for / and /=
cmd: ln -s "$AWK" awk && sh run.sh
--- file run.sh
for p in 'x = 1 / 0' 'x = 5; x /= 0' 'x = 1 / ""' 'x = 1 / y' 'x = 1 / "0x"' 'x = 1 / $3'; do
  echo a b | ./awk "{ print \"before\"; $p; print \"after\" }" 2>err
  echo "$p: status $?"
  cat err
done
--- out
before
x = 1 / 0: status 2
./awk: FATAL: file (cmdline) line 1: division by zero (FILENAME=<stdin> FNR=1)
before
x = 5; x /= 0: status 2
./awk: FATAL: file (cmdline) line 1: division by zero (FILENAME=<stdin> FNR=1)
before
x = 1 / "": status 2
./awk: FATAL: file (cmdline) line 1: division by zero (FILENAME=<stdin> FNR=1)
before
x = 1 / y: status 2
./awk: FATAL: file (cmdline) line 1: division by zero (FILENAME=<stdin> FNR=1)
before
x = 1 / "0x": status 2
./awk: FATAL: file (cmdline) line 1: division by zero (FILENAME=<stdin> FNR=1)
before
x = 1 / $3: status 2
./awk: FATAL: file (cmdline) line 1: division by zero (FILENAME=<stdin> FNR=1)
=== remainder by zero is fatal for % and %=
cmd: ln -s "$AWK" awk && sh run.sh
--- file run.sh
for p in 'x = 1 % 0' 'x = 5; x %= 0' 'x = 7 % 0.4; print x; x = 7 % 0.0' 'a[1] = 3; a[1] %= a[2]' '$1 %= 0'; do
  echo 9 | ./awk "{ print \"before\"; $p; print \"after\" }" 2>err
  echo "$p: status $?"
  cat err
done
--- out
before
x = 1 % 0: status 2
./awk: FATAL: file (cmdline) line 1: division by zero in % (FILENAME=<stdin> FNR=1)
before
x = 5; x %= 0: status 2
./awk: FATAL: file (cmdline) line 1: division by zero in % (FILENAME=<stdin> FNR=1)
before
0.2
x = 7 % 0.4; print x; x = 7 % 0.0: status 2
./awk: FATAL: file (cmdline) line 1: division by zero in % (FILENAME=<stdin> FNR=1)
before
a[1] = 3; a[1] %= a[2]: status 2
./awk: FATAL: file (cmdline) line 1: division by zero in % (FILENAME=<stdin> FNR=1)
before
$1 %= 0: status 2
./awk: FATAL: file (cmdline) line 1: division by zero in % (FILENAME=<stdin> FNR=1)
=== division by a tiny non-zero number is not an error
--- prog
BEGIN { print 1 / 0.5, 1e-300 / 1e300, -6 % 4 }
--- out
2 0 -2
=== an array used as a scalar at run time
cmd: ln -s "$AWK" awk && ./awk "$PROG"
status: 2
--- prog
function show(v) { print v } BEGIN { print "before"; a[1]; show(a) }
--- out
before
--- err
./awk: FATAL: file (cmdline) line 1: array in scalar context
=== a scalar used as an array at run time
cmd: ln -s "$AWK" awk && ./awk "$PROG"
status: 2
--- prog
function put(v) { v["k"] = 1 } BEGIN { print "before"; put("text") }
--- out
before
--- err
./awk: FATAL: file (cmdline) line 1: scalar in array context
=== an operand file that does not exist
cmd: ln -s "$AWK" awk && ./awk '{ print }' a.txt nothere.txt
status: 2
--- file a.txt
kept
--- out
kept
--- err
./awk: FATAL: can't open nothere.txt
=== output to a file in a missing directory, or to a directory
cmd: ln -s "$AWK" awk && sh run.sh
--- file run.sh
for p in 'print "x" > "nodir/out.txt"' 'print "x" >> "nodir/out.txt"' 'printf "x" > "nodir/out.txt"' 'print "x" > "."'; do
  ./awk "BEGIN { print \"before\"; $p; print \"after\" }" 2>err
  echo "status $?"
  cat err
done
--- out
before
status 2
./awk: FATAL: file (cmdline) line 1: cannot open 'nodir/out.txt'
before
status 2
./awk: FATAL: file (cmdline) line 1: cannot open 'nodir/out.txt'
before
status 2
./awk: FATAL: file (cmdline) line 1: cannot open 'nodir/out.txt'
before
status 2
./awk: FATAL: file (cmdline) line 1: cannot open '.'
=== a dynamic regular expression that does not compile
cmd: ln -s "$AWK" awk && sh run.sh
--- file run.sh
for p in '$0 ~ "("' 'x = "a[" ; $0 ~ x' 'FS = "a(" ; $0 = "b"; x = $1' 'n = split("abc", parts, "[x")' 'sub("(", "")'; do
  echo line | ./awk "{ print \"before\"; $p; print \"after\" }" 2>err
  echo "status $?"
  sed 's/\(bad regex .*\)'"'"': .*/\1'"'"'/' err
done
--- out
before
status 2
FATAL: bad regex '('
before
status 2
FATAL: bad regex 'a['
before
status 2
FATAL: bad regex 'a('
before
status 2
FATAL: bad regex '[x'
before
status 2
FATAL: bad regex '('
=== an RS of two characters that does not compile
cmd: ln -s "$AWK" awk && ./awk 'NR == 1 { print "before"; RS = "a(" } { print }' 2>err; echo "status $?"; sed 's/\(bad regex .*\)'"'"': .*/\1'"'"'/' err
--- in
one
two
--- out
before
one
status 2
FATAL: bad regex 'a('
=== a separator string longer than 63 bytes
cmd: ln -s "$AWK" awk && sh run.sh
--- file run.sh
s63=$(printf '%063d' 0)
s64=$(printf '%064d' 0)
echo "a${s63}b" | ./awk -v "fs=$s63" 'BEGIN { FS = fs } { print NF, $2 }'
echo "status $?"
echo "a${s64}b" | ./awk -v "fs=$s64" 'BEGIN { FS = fs } { x = $1; print "not here" }' 2>err
echo "status $?"
cat err
./awk -v "fs=$s64" 'BEGIN { print "before"; n = split("abc", parts, fs); print "not here" }' 2>err
echo "status $?"
cat err
--- out
2 b
status 0
status 2
./awk: FATAL: FS too long
before
status 2
./awk: FATAL: file (cmdline) line 1: FS too long
=== a directory as an operand is a read error, after the earlier output
cmd: ln -s "$AWK" awk && mkdir adir && ./awk '{ print }' a.txt adir a.txt
status: 2
--- file a.txt
kept
--- out
kept
--- err~
\./awk: FATAL: read error on adir: Is a directory
=== a directory as standard input is a read error
cmd: ln -s "$AWK" awk && ./awk 'BEGIN { print "before" } { print } END { print "not here" }' < .
status: 2
--- out
before
--- err~
\./awk: FATAL: read error on <stdin>: Is a directory
=== end of input is not an error: empty files, no final newline
args: empty.txt last.txt empty.txt
--- prog
{ print FILENAME, $0 } END { print NR }
--- file empty.txt -n
--- file last.txt -n
no newline
--- out
last.txt no newline
1
