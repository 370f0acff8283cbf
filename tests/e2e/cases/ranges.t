# Range patterns: from a record matching the start to the next one matching
# the end, both included.
=== a range covers the records from start to end, and starts again later
--- prog
/start/, /end/ { print NR ": " $0 }
--- in
a
start 1
b
end 1
c
start 2
end 2
d
--- out
2: start 1
3: b
4: end 1
6: start 2
7: end 2
=== a record matching both patterns makes a range of that record alone
--- prog
/s/, /e/
--- in
x
se
y
s
z
e
w
--- out
se
s
z
e
=== a range left open runs to the end of the input
--- prog
NR == 3, /never/ { print }
END { print "end", NR }
--- in
1
2
3
4
5
--- out
3
4
5
end 5
=== the start pattern is not tested while the range is active
--- prog
++tested && /s/, /e/ { print }
END { print tested }
--- in
a
s1
b
e1
c
s2
e2
--- out
s1
b
e1
s2
e2
4
=== two ranges keep separate states
--- prog
/a/, /b/ { print "1:" $0 }
/b/, /c/ { print "2:" $0 }
--- in
a
x
b
y
c
z
--- out
1:a
1:x
1:b
2:b
2:y
2:c
=== a range stays active from one input file to the next
args: one.txt two.txt
--- prog
/begin/, /finish/ { print FILENAME ": " $0 }
--- file one.txt
skip
begin
more
--- file two.txt
still
finish
after
--- out
one.txt: begin
one.txt: more
two.txt: still
two.txt: finish
=== next inside a range action does not change the range state
--- prog
/on/, /off/ { print "in", $0; next }
{ print "out", $0 }
--- in
a
on
b
off
c
--- out
out a
in on
in b
in off
out c
=== numeric range patterns over NR
--- prog
NR == 2, NR == 3 { printf "%s|", $0 } NR % 4 == 1, NR % 4 == 2 { printf "<%s>|", $0 } END { print "" }
--- in
1
2
3
4
5
6
--- out
<1>|2|<2>|3|<5>|<6>|
