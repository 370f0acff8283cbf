# system() and close() of commands give the command's exit status, or 256
# plus the signal number when a signal ended it.
=== system returns the exit status of the command
--- prog
BEGIN { print system("exit 0"), system("exit 3"), system("exit 255"), system("true"), system("false") }
--- out
0 3 255 0 1
=== system returns 256 plus the signal number when a signal ended the command
--- prog
BEGIN { print system("kill -9 $$"), system("kill -TERM $$"), system("kill -HUP $$") }
--- out
265 271 257
=== exit with the result of system reports the failure
cmd: "$AWK" 'BEGIN { exit system("false") }'; echo "status $?"; "$AWK" 'BEGIN { exit system("exit 7") }'; echo "status $?"
--- out
status 1
status 7
=== output printed before system comes before the command's output
cmd: "$AWK" "$PROG" 2>err.txt; echo "status $?"; cat err.txt
--- prog
BEGIN {
  print "before"
  printf "partial "
  print "err before" > "/dev/stderr"
  system("echo inside; echo err inside 1>&2")
  print "after"
}
--- out
before
partial inside
after
status 0
err before
err inside
=== system output interleaves with the records
--- prog
{ print "rec", $0; system("echo cmd " $0) }
--- in
1
2
--- out
rec 1
cmd 1
rec 2
cmd 2
=== close of an output pipe returns the command's status
--- prog
BEGIN {
  c0 = "cat > /dev/null"; c3 = "cat > /dev/null; exit 3"; ck = "cat > /dev/null; kill -9 $$"
  print "x" | c0; print "x" | c3; print "x" | ck
  print close(c0), close(c3), close(ck)
}
--- out
0 3 265
=== close of a getline command returns the command's status
--- prog
BEGIN {
  c0 = "echo a"; c3 = "echo b; exit 3"; ck = "echo c; kill -TERM $$"
  c0 | getline x; c3 | getline y; ck | getline z
  print x y z, close(c0), close(c3), close(ck)
}
--- out
abc 0 3 271
=== exit with the result of close reports the failure
cmd: "$AWK" 'BEGIN { "exit 1" | getline; exit close("exit 1") }'; echo "status $?"
--- out
status 1
