# exit: where it may stand, which actions still run, and the exit status.
=== exit in BEGIN skips the input, END still runs
status: 3
args: missing.txt
--- prog
BEGIN { print "begin"; exit 3; print "not here" }
{ print "rule" }
END { print "end", NR }
--- out
begin
end 0
=== exit in a rule stops the input, END still runs
status: 5
--- prog
{ print $0 } $0 == "b" { exit 5 } END { print "end", NR, $0 }
--- in
a
b
c
--- out
a
b
end 2 b
=== exit in a function called from BEGIN
status: 3
--- prog
function leave(code) { print "leaving"; exit code; print "not here" }
BEGIN { leave(3); print "not here" }
END { print "end" }
--- out
leaving
end
=== exit in END ends END at once
status: 4
--- prog
END { print "one"; exit 4; print "two" }
--- out
one
=== exit without a value in END keeps the earlier status
status: 3
--- prog
BEGIN { exit 3 } END { print "end"; exit }
--- out
end
=== a later exit value replaces an earlier one
status: 4
--- prog
BEGIN { exit 3 } END { exit 4 }
=== exit without any value gives status 0
--- prog
BEGIN { exit } END { print "end" }
--- out
end
=== exit values are truncated to an integer and kept to their low 8 bits
cmd: for v in 0 1 255 256 257 -1 -256 2.9 -2.9 '"3x"' 1e10 9999987 '"abc"'; do "$AWK" "BEGIN { exit $v }"; echo "$v $?"; done
--- out
0 0
1 1
255 255
256 0
257 1
-1 255
-256 0
2.9 2
-2.9 254
"3x" 3
1e10 0
9999987 0
"abc" 0
=== exit deep in calls and loops leaves the stack clean for END
status: 7
--- prog
function down(n,   a, k) { a[n]; for (k in a) { if (n == 0) exit 7; down(n - 1) } }
{ down(50) }
END { for (i = 0; i < 3; i++) s = s i; print "end", s, NR }
--- in
x
y
--- out
end 012 1
=== output to files and pipes is complete after exit
cmd: "$AWK" "$PROG"; echo "status $?"; cat f.txt p.txt
--- prog
BEGIN { print "stdout"; print "file" > "f.txt"; print "pipe" | "cat > p.txt"; exit 6 }
--- out
stdout
status 6
file
pipe
