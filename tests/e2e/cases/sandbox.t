# --sandbox (-S): no way out of the program but standard output and the
# input files named on the command line. Every refusal is fatal, after the
# output written before it.
=== system() and every redirection are refused
# One line per way out: what the program wrote before it, the status and
# the message after its position.
cmd: ln -s "$AWK" awk; sh run.sh; ls
--- file run.sh
for p in 'system("echo hi")' 'system("")' 'print "x" > "out"' 'print "x" >> "out"' \
    'printf "x" > "out"' 'print "x" | "cat"' '"echo hi" | getline' '"echo hi" | getline v' \
    'getline v < "f"' 'getline < "f"' 'getline v < "-"' 'print "x" > "/dev/stdout"' \
    'print "x" > "/dev/stderr"' 'printf "x" | "cat 1>&2"'; do
  out=$(./awk --sandbox "BEGIN { print \"before\"; $p }" f 2>err)
  echo "$p: $out, status $?, $(sed 's/^.*line 1: //' err)"
done
--- file f
a
--- out
system("echo hi"): before, status 2, 'system' function not allowed in sandbox mode
system(""): before, status 2, 'system' function not allowed in sandbox mode
print "x" > "out": before, status 2, redirection not allowed in sandbox mode
print "x" >> "out": before, status 2, redirection not allowed in sandbox mode
printf "x" > "out": before, status 2, redirection not allowed in sandbox mode
print "x" | "cat": before, status 2, redirection not allowed in sandbox mode
"echo hi" | getline: before, status 2, redirection not allowed in sandbox mode
"echo hi" | getline v: before, status 2, redirection not allowed in sandbox mode
getline v < "f": before, status 2, redirection not allowed in sandbox mode
getline < "f": before, status 2, redirection not allowed in sandbox mode
getline v < "-": before, status 2, redirection not allowed in sandbox mode
print "x" > "/dev/stdout": before, status 2, redirection not allowed in sandbox mode
print "x" > "/dev/stderr": before, status 2, redirection not allowed in sandbox mode
printf "x" | "cat 1>&2": before, status 2, redirection not allowed in sandbox mode
awk
err
f
run.sh
=== the message of a refusal names the position of the statement
cmd: ln -s "$AWK" awk; printf 'a\n' | ./awk -S -f p.awk; echo "status $?"
--- file p.awk
NR == 1 {
  print "x" > "out" }
--- out
status 2
--- err
./awk: FATAL: file p.awk line 2: redirection not allowed in sandbox mode (FILENAME=<stdin> FNR=1)
=== the ARGV walk opens only the files named on the command line
# gawk looks at the whole of ARGV before the first record; here each
# operand is looked at when the walk reaches it, so the records before it
# are read first. Either way no other file is ever opened.
cmd: ln -s "$AWK" awk; sh run.sh 2>&1
--- file run.sh
for p in 'BEGIN { ARGV[2] = "g"; ARGC = 3 }' 'BEGIN { ARGV[1] = "g" }' \
    'BEGIN { ARGV[2] = "-"; ARGC = 3 }' 'BEGIN { ARGV[2] = "f"; ARGC = 3 }' \
    'BEGIN { ARGV[2] = "x=1"; ARGC = 3 } END { print "x is", x }' 'BEGIN { delete ARGV[1] }'; do
  echo stdin | ./awk -S "$p"' { print FILENAME ": " $0 }' f
  echo "status $?"
done
--- file f
a
--- file g
b
--- out
f: a
./awk: FATAL: cannot add a new file (g) to ARGV in sandbox mode (FILENAME=f FNR=1)
status 2
./awk: FATAL: cannot add a new file (g) to ARGV in sandbox mode
status 2
f: a
./awk: FATAL: cannot add a new file (-) to ARGV in sandbox mode (FILENAME=f FNR=1)
status 2
f: a
f: a
status 0
f: a
x is 1
status 0
<stdin>: stdin
status 0
=== files, standard input and assignments named on the command line are read
cmd: echo in | "$AWK" --sandbox '{ print FILENAME ": " $0 }' f x=1 - g
--- file f
a
--- file g
b
--- out
f: a
<stdin>: in
g: b
=== no extension is loaded, built in or not
cmd: ln -s "$AWK" awk; ./awk -S '@load "ordchr"; BEGIN { }'; echo "status $?"; ./awk -S -l ordchr 'BEGIN { }'; echo "status $?"; ./awk -S '@include "inplace"'; echo "status $?"
--- out
status 2
status 2
status 2
--- err
./awk: FATAL: file (cmdline) line 1: extensions are not allowed in sandbox mode
FATAL: extensions are not allowed in sandbox mode
./awk: FATAL: file (cmdline) line 1: extensions are not allowed in sandbox mode
=== what stays: close, fflush, ENVIRON, @include of program text, printing and reading operands
cmd: printf 'function lib() { return "lib" }\n' > lib.awk; HOME=/home/x "$AWK" -S '@include "lib"; { print lib(), $0; print close("f"), fflush() } END { ENVIRON["HOME"] = "y"; print ENVIRON["HOME"] }' f
--- file f
a
--- out
lib a
-1 0
y
