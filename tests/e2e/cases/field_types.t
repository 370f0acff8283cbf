# The type of a field: text split from a record is a numeric string when it
# looks numeric; an assigned field takes the value and type of what was
# assigned, through every later rebuild of $0. Each comparison tells the
# types apart: "10" < 9 and "1e1" == 10 hold only for a string, 0.1 + 0.2
# == 0.3 only for the text 0.3 read back as a numeric string.
=== a string assigned to a field is a string
--- prog
{
  $1 = "10"; print ($1 < 9), ($1 == 10)
  $1 = "1e1"; print ($1 == 10), ($1 < 9)
  $1 = "0"; print ($1 ? "true" : "false")
  $1 = "00E0"; print ($1 ? "true" : "false")
  $1 = " 10 "; print ($1 < 9)
  s = "10"; $2 = s; print ($2 < 9), $0
  $3 = "1" "0"; print ($3 < 9), $0
}
--- in
5 6
--- out
1 1
0 1
true
true
1
1  10  10
1  10  10 10
=== a number assigned to a field is a number
--- prog
{
  $1 = 10; print ($1 < 9), ($1 == "10")
  $2 = 0.1 + 0.2; print ($2 == 0.3), ($2 < 0.31), $0
  $3 = 0; print ($3 ? "true" : "false"), ($3 == ""), $0
}
--- in
a b
--- out
0 1
0 1 10 0.3
false 0 10 0.3 0
=== a field assigned another field keeps that field's type
--- prog
{
  $5 = $1; print ($5 < 9), ($5 == 10)
  $2 = "10"; $6 = $2; print ($6 < 9)
  $3 = 0.1 + 0.2; $7 = $3; print ($7 == 0.3)
  $8 = $4; print ($8 < 9), ($8 == "x")
  print
}
--- in
10 20 30 x
--- out
0 1
1
0
0 1
10 10 0.3 x 10 10 0.3 x
=== a field assigned a variable holding input text keeps the numeric-string mark
# From a field, a -v value, getline var from a file and from a command, an
# operand assignment, split, ENVIRON and ARGV.
opts: -v v=10
args: n=10 data.txt
env: E=10
--- prog
NR == 1 {
  x = $1; $1 = x; print "field", ($1 < 9)
  $1 = v; print "-v", ($1 < 9)
  getline g < "num.txt"; $1 = g; print "getline <", ($1 < 9)
  "echo 10" | getline c; $1 = c; print "cmd | getline", ($1 < 9)
  $1 = n; print "operand", ($1 < 9)
  split("10:20", p, ":"); $1 = p[1]; print "split", ($1 < 9)
  $1 = ENVIRON["E"]; print "ENVIRON", ($1 < 9)
  $1 = ARGV[1]; print "ARGV", ($1 < 9)
  s = x ""; $1 = s; print "concatenated", ($1 < 9)
  u = x + 0; $1 = u; print "sum", ($1 < 9), ($1 == "10")
}
--- file num.txt
10
--- file data.txt
10 b
--- out
field 0
-v 0
getline < 0
cmd | getline 0
operand 0
split 0
ENVIRON 0
ARGV 0
concatenated 1
sum 0 1
=== getline into a field gives a numeric string, within NF and beyond it
--- prog
{
  getline $2 < "num.txt"; print ($2 < 9), ($2 == 1e1), NF, $0
  "echo 1e1" | getline $4; print ($4 < 9), ($4 == 10), NF, $0
  getline $1 < "num.txt"; print "at the end", NF, $1
}
--- file num.txt
10
--- in
a b
--- out
0 1 2 a 10
0 1 4 a 10  1e1
at the end 4 a
=== compound assignment and increment leave a number in the field
--- prog
{
  $1 += 0; print ($1 < 9), ($1 == "10")
  $2 = "10"; $2++; print ($2 < 9), ($2 == "11")
  $3 = "0x"; --$3; print ($3 < 0), ($3 == "-1")
  $4 *= 2.5; print ($4 == 25), $0
  $5 ^= 0.5; print ($5 == 4), $0
}
--- in
10 a b 10 16
--- out
0 1
0 1
1 1
1 10 11 -1 25 16
1 10 11 -1 25 4
=== a number in a field stays a number through rebuilds, formatted with the CONVFMT of each
--- prog
{
  CONVFMT = "%.2f"; OFMT = "%.4f"
  $2 = 3.14159265; print; print $2
  CONVFMT = "%.3f"; $1 = "z"; print; print ($2 > 3.14159), ($2 < 3.1416)
  x = $2 ""; print x
}
--- in
a b
--- out
a 3.14
3.1416
z 3.142
1 1
3.142
=== numbers in every field, rebuilt after each assignment, follow CONVFMT and their new values
--- prog
{
  for (i = 1; i <= NF; i++) $i = $i / 4
  print; CONVFMT = "%.1f"; NF = NF; print
  $1 = 0.25; $2 = "x"; print; CONVFMT = "%.3f"; $3 = $3; print
}
--- in
1 2 3
--- out
0.25 0.5 0.75
0.2 0.5 0.8
0.2 x 0.8
0.250 x 0.750
=== $0 assigned and split again: the fields are numeric strings, $0 has what was assigned
--- prog
{
  $0 = "10 1e1"; print ($0 < 9), ($1 < 9), ($2 == 10), NF
  $0 = 10; print ($0 < 9), ($1 < 9), NF
  $0 = 0.1 + 0.2; print ($0 == 0.3), ($1 == 0.3), $0
  $0 = $2; print ($0 < 9)
  $0 = "x 10"; $0 = $2; print; print ($0 < 9), length(), ($0 < 9)
}
--- in
a b
--- out
1 0 1 2
0 0 1
0 1 0.3
1
10
0 2 0
=== an input record keeps its numeric-string mark when printed and measured
--- prog
{ print; print ($0 < 9), ($0 == 1e1); n = length(); print ($0 < 9), ($0 == 1e1) }
--- in
10
--- out
10
0 1
0 1
=== every kind of field keeps its type when NF changes and $0 is rebuilt
# A string, a number, a copied numeric string, an uninitialised value and a
# numeric string from input, then NF lowered and raised; $0 = $0 makes them
# all numeric strings from input again.
--- prog
{
  $1 = "10"; $2 = 10; $3 = $6; $4 = u
  NF = 6; print ($1 < 9), ($2 < 9), ($3 < 9), ($4 == 0), ($4 == ""), ($5 < 9), $0
  NF = 5; NF = 8; print ($1 < 9), ($2 < 9), ($3 < 9), ($4 == 0), ($5 < 9), ($8 == 0), $0
  $0 = $0; print ($1 < 9), ($2 < 9), ($3 < 9), ($4 == 0), NF
}
--- in
a b c d 10 10
--- out
1 0 0 1 1 0 10 10 10  10 10
1 0 0 1 0 0 10 10 10  10   
0 0 0 0 4
