# print and printf to standard output, files and commands; OFS, ORS, OFMT;
# close and fflush with their results; write errors.
=== print writes its items with OFS between them and ORS after
--- prog
BEGIN { OFS = "-"; ORS = "|\n"; print 1, "a", 2.5; print; print "x" "y"; $0 = "r e c"; print; print $1, $3 }
--- out
1-a-2.5|
|
xy|
r e c|
r-c|
=== print converts numbers with OFMT, integral ones as integers
--- prog
BEGIN { OFMT = "%.2f"; print 3.14159, 3, 3.0, 1e6, 0.1, -2.5; print 3.14159 ""; CONVFMT = "%.3f"; x = 3.14159 ""; print x, 2 ^ 53, 1e300 * 10 < 0 }
--- out
3.14 3 3 1000000 0.10 -2.50
3.14159
3.142 9007199254740992 0
=== a rule without an action prints the record exactly like { print }
--- prog
BEGIN { ORS = "\r\n"; OFS = ":" }
/x/
/y/ { print }
/z/ { $1 = $1 }
/z/
--- in
ax b
by c
cz d
--- out -e
ax b\r
by c\r
cz:d\r
=== the default action and print share one output stream in order
--- prog
NR % 2
NR % 2 == 0 { print "even", $0 > "/dev/stdout" }
--- in
1
2
3
4
--- out
1
even 2
3
even 4
=== a file written with > is truncated once, then appended to
cmd: "$AWK" "$PROG" && cat out.txt
--- prog
BEGIN { print "one" > "out.txt"; print "two" > "out.txt"; printf "%s\n", "three" > "out.txt" }
--- file out.txt
old content
--- out
one
two
three
=== >> appends to an existing file, and after close too
cmd: "$AWK" "$PROG" && cat log.txt
--- prog
BEGIN { print "new" >> "log.txt"; close("log.txt"); print "again" >> "log.txt" }
--- file log.txt
old
--- out
old
new
again
=== > after a close truncates the file again, >> after close appends
cmd: "$AWK" "$PROG" && cat a.txt b.txt
--- prog
BEGIN {
  print "first" > "a.txt"; close("a.txt"); print "second" > "a.txt"
  print "first" > "b.txt"; close("b.txt"); print "second" >> "b.txt"
}
--- out
second
first
second
=== a name keeps the stream of its first use until close
cmd: "$AWK" "$PROG" && cat f.txt
--- prog
BEGIN { print "a" > "f.txt"; print "b" >> "f.txt"; print "c" > "f.txt" }
--- out
a
b
c
=== one name read and written: a stream per direction, and close closes both
# The second > opens a writing stream beside the reading one (truncating
# the file); the reader, which took the whole file at its first read, is at
# its end. close gives 0 when both streams closed cleanly, then -1.
cmd: "$AWK" "$PROG" && cat f.txt
--- prog
BEGIN {
  print "one" > "f.txt"
  print close("f.txt")
  print (getline a < "f.txt"), a
  print "two" > "f.txt"
  print (getline b < "f.txt"), "[" b "]"
  print "three" > "f.txt"
  print close("f.txt"), close("f.txt")
  while ((getline c < "f.txt") > 0) print "read", c
  print close("f.txt")
  print "four" >> "f.txt"
}
--- out
0
1 one
0 []
0 -1
read two
read three
0
two
three
four
=== a command both read from and written to: two processes, close gives the first failure
# The same text runs once as the reader (with empty input) and once as the
# writer (fed "7" or "0"); close ends the writer, then the reader, and gives
# the writer's status unless it is 0, then the reader's. (A getline from a
# name open only for writing gives -1: getline.t.)
--- prog
BEGIN {
  c = "read x; echo \"got ${x:-nothing}\"; exit ${x:-4}"
  c | getline line; print "read:", line
  print "7" | c
  print "close", close(c), close(c)
  c | getline line; print "read:", line
  print "0" | c
  f = fflush(c)
  r = close(c)
  print "fflush", f, "close", r
}
--- out
read: got nothing
got 7
close 7 -1
read: got nothing
got 0
fflush 0 close 4
=== output to a command: one process per command text until close
cmd: "$AWK" "$PROG" && cat sorted.txt
--- prog
BEGIN {
  cmd = "sort > sorted.txt"
  print "b" | cmd; print "c" | cmd; print "a" | cmd
  r = close(cmd)
  while ((getline line < "sorted.txt") > 0) print "read", line
  print "close", r
  print "z" | cmd
}
--- out
read a
read b
read c
close 0
z
=== pipes left open are closed and waited for at the end of the run
cmd: "$AWK" "$PROG" && cat p.txt
--- prog
BEGIN { print "late" | "sleep 1; cat > p.txt" }
--- out
late
=== close results for files, unknown names and the standard streams
--- prog
BEGIN {
  print "x" > "f.txt"
  print close("f.txt"), close("f.txt"), close("never"), close("/dev/stdout"), close("/dev/stderr"), close("-")
  print "still open" > "/dev/stdout"
}
--- out
0 -1 -1 -1 -1 -1
still open
=== /dev/stdout and /dev/stderr are the standard streams
cmd: "$AWK" "$PROG" 2>err.txt; echo "status $?"; cat err.txt
--- prog
BEGIN { print "1"; print "2" > "/dev/stdout"; print "e1" > "/dev/stderr"; printf "%s\n", "3" > "/dev/stdout"; print "e2" | "cat 1>&2"; close("cat 1>&2"); print "e3" > "/dev/stderr" }
--- out
1
2
3
status 0
e1
e2
e3
=== fflush results, and a flushed file can be read before it is closed
--- prog
BEGIN {
  print "data" > "f.txt"
  print fflush("f.txt"), fflush(), fflush(""), fflush("/dev/stdout"), fflush("nothing")
  system("cat f.txt")
  print "more" > "f.txt"; fflush()
  system("cat f.txt")
}
--- out
0 0 0 0 -1
data
data
more
=== printf to files and commands writes no ORS
cmd: "$AWK" "$PROG" && cat f.txt
--- prog
BEGIN { ORS = "!"; printf "%d-%s", 1, "a" > "f.txt"; printf "\n" > "f.txt"; close("f.txt"); printf "%s\n", "piped" | "cat >> f.txt" }
--- out
1-a
piped
=== output into a closed pipe ends quietly, like other commands
cmd: "$AWK" 'BEGIN { for (i = 1; i <= 1000000; i++) print "line", i }' | head -1
--- out
line 1
=== a write to a full device is reported and the status is 2
cmd: "$AWK" 'BEGIN { print "before"; print "x" > "/dev/full" }'; echo "status $?"
--- out
before
status 2
--- err~
.*(/dev/full.*No space left on device|No space left on device.*/dev/full).*
=== standard output that cannot be written is reported and the status is 2
cmd: "$AWK" 'BEGIN { print "x"; printf "y" }' > /dev/full; echo "status $?"; "$AWK" '{ print }' data.txt > /dev/full; echo "status $?"
--- file data.txt
a
--- out
status 2
status 2
--- err~
.*No space left on device.*No space left on device.*
=== a write error found by close or fflush still ends with status 2
cmd: "$AWK" 'BEGIN { print "x" > "/dev/full"; r = close("/dev/full"); print "close", r }'; echo "status $?"; "$AWK" 'BEGIN { printf "x" > "/dev/full"; r = fflush("/dev/full"); print "fflush", r }'; echo "status $?"
--- out
close -1
status 2
fflush -1
status 2
--- err~
.*No space left on device.*
=== writing to - fails, since - names standard input
cmd: "$AWK" 'BEGIN { print "x" > "-" }'; echo "status $?"
--- out
status 2
--- err~
.+
