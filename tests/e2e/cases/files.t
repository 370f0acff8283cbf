# The walk over the operands: several input files, NR, FNR and FILENAME,
# nextfile, name=value operands, changes to ARGV and ARGC, standard input.
=== NR counts over all files, FNR restarts with each file
args: a.txt b.txt c.txt
--- prog
BEGIN { print "begin [" FILENAME "]", NR, FNR }
{ print FILENAME, NR, FNR, $0 }
END { print "end", FILENAME, NR, FNR }
--- file a.txt
a1
a2
--- file b.txt
--- file c.txt -n
c1
c2
--- out
begin [] 0 0
a.txt 1 1 a1
a.txt 2 2 a2
c.txt 3 1 c1
c.txt 4 2 c2
end c.txt 4 2
=== joining two files with NR == FNR
args: prices.txt orders.txt
--- prog
NR == FNR { price[$1] = $2; next }
{ print $1, $2 * price[$1] }
--- file prices.txt
apple 3
pear 5
--- file orders.txt
pear 2
apple 10
plum 1
--- out
pear 10
apple 30
plum 0
=== nextfile goes on with the next file at once
args: a.txt b.txt c.txt
--- prog
FNR == 2 { print "skip", FILENAME, FNR; nextfile }
{ print FILENAME, FNR, NR }
END { print NR }
--- file a.txt
1
2
3
--- file b.txt
1
--- file c.txt
1
2
3
--- out
a.txt 1 1
skip a.txt 2
b.txt 1 3
c.txt 1 4
skip c.txt 2
5
=== nextfile in a for-in loop keeps the stack balanced
args: a.txt b.txt
--- prog
{ t[1]; t[2]; for (k in t) { print FILENAME, k; nextfile } }
--- file a.txt
x
y
--- file b.txt
z
--- out
a.txt 1
b.txt 1
=== an operand assignment between files applies after the earlier file ends
args: x=1 a.txt x=2 FS=: b.txt x=3
--- prog
BEGIN { print "begin [" x "]" }
{ print FILENAME, x, $1 }
END { print "end", x, (x == 3.0) }
--- file a.txt
p:q r
--- file b.txt
p:q r
--- out
begin []
a.txt 1 p:q
b.txt 2 p
end 3 1
=== operand assignments take escapes and make numeric strings
args: 's=a\tb' n=010 v=1e2 a.txt
--- prog
{ print s; print (n == 10), (n < 9), (v == 100), v }
--- file a.txt
line
--- out -e
a\tb
1 0 1 1e2
=== an operand that is not a valid assignment is a file name
args: 1x=2 a.b=c =x
--- prog
{ print FILENAME ": " $0 }
--- file 1x=2
digit first
--- file a.b=c
dot in name
--- file =x
empty name
--- out
1x=2: digit first
a.b=c: dot in name
=x: empty name
=== deleted and emptied ARGV elements are skipped
args: a.txt b.txt c.txt d.txt
--- prog
BEGIN { delete ARGV[2]; ARGV[3] = "" }
{ print FILENAME, $0 }
--- file a.txt
a
--- file d.txt
d
--- out
a.txt a
d.txt d
=== ARGV and ARGC may be changed to add or drop operands
args: a.txt b.txt
--- prog
BEGIN { ARGV[ARGC++] = "c.txt"; ARGV[ARGC++] = "n=5"; ARGV[ARGC++] = "a.txt" }
{ print FILENAME, $0, "n=" n }
--- file a.txt
a
--- file b.txt
b
--- file c.txt
c
--- out
a.txt a n=
b.txt b n=
c.txt c n=
a.txt a n=5
=== lowering ARGC drops the later operands
args: a.txt missing.txt
--- prog
BEGIN { ARGC = 2 }
{ print FILENAME, $0 }
--- file a.txt
a
--- out
a.txt a
=== ARGV changed during the run is read when the walk reaches it
args: a.txt placeholder
--- prog
FNR == 1 && FILENAME == "a.txt" { ARGV[2] = "b.txt" }
{ print FILENAME, $0 }
--- file a.txt
a
--- file b.txt
b
--- out
a.txt a
b.txt b
=== without file operands standard input is read, named <stdin>
args: x=1 y=2
--- prog
{ print FILENAME, x, y, $0 } END { print FILENAME, NR }
--- in
one
two
--- out
<stdin> 1 2 one
<stdin> 1 2 two
<stdin> 2
=== no operands at all reads standard input
--- prog
END { print FILENAME, NR, $0 }
--- in
one
two
--- out
<stdin> 2 two
=== the operand - reads standard input between files
args: a.txt - b.txt
--- prog
{ print FILENAME, FNR, $0 }
--- file a.txt
a
--- file b.txt
b
--- in
s1
s2
--- out
a.txt 1 a
<stdin> 1 s1
<stdin> 2 s2
b.txt 1 b
=== /dev/stdin as an operand is opened by name
args: /dev/stdin
--- prog
{ print FILENAME, $0 }
--- in
s
--- out
/dev/stdin s
=== a program with only BEGIN reads no operand
args: missing.txt x=1
--- prog
BEGIN { print "only", x, ARGC }
--- out
only  3
=== getline in BEGIN opens the first operand, and the main loop goes on from there
args: a.txt b.txt
--- prog
BEGIN { getline; print "begin", FILENAME, $0, NR, FNR }
{ print FILENAME, $0, NR, FNR }
--- file a.txt
a1
a2
--- file b.txt
b1
--- out
begin a.txt a1 1 1
a.txt a2 2 2
b.txt b1 3 1
=== END keeps the last record, and getline there gives 0
args: a.txt
--- prog
END { print $0, NF, NR; r = getline; print r, $0; r = getline x; print r }
--- file a.txt
first
last one
--- out
last one 2 2
0 last one
0
=== an operand file that cannot be opened is fatal after the earlier output
cmd: ln -s "$AWK" awk && ./awk '{ print }' a.txt missing.txt a.txt
status: 2
--- file a.txt
a
--- out
a
--- err
./awk: FATAL: can't open missing.txt
