# Comparisons: numeric when both sides are numbers or numeric strings (an
# uninitialised side goes along), as text otherwise; truth values.
=== string constants compare as text, input fields holding numbers as numbers
--- prog
{ print ("10" < "9"), ($1 < $2), ($1 < "9"), ($1 "" < $2), ($1 < 9), (2 < "10") }
--- in
10 9
--- out
1 0 1 1 0 0
=== numeric strings from input, with the text kept for printing
opts: -F :
--- prog
{ print ($1 == 42), ($2 == 42), ($2 + 0 == 42), ($3 == 1000), ($4 < 0), ($5 == 16), ($6 > 1e300), ($7 == 1), $3, $3 + 0 }
--- in -e
 42 :42\t:+1e3:-.5:0x10:+inf:1,5
--- out
1 1 1 1 1 1 1 0 +1e3 1000
=== a field 1e5 compares as a number and prints as written
--- prog
{ print ($1 == 100000), ($1 > 99999), $1, $1 + 0 }
--- in
1e5
--- out
1 1 1e5 100000
=== two fields with different texts of one number are equal
--- prog
{ print ($1 == $2), ($1 == $3), ($1 "" == $2 "") }
--- in
10 10.0 1e1
--- out
1 1 0
=== a blank or a tab before a number keeps a numeric string
opts: -F :
--- prog
{ print ($1 == 7), ($2 == 7), $2 + 0, ($1 < 5), ($2 < 5) }
--- in -e
 7:\t7
--- out
1 1 7 0 0
=== uninitialised values compare as 0 against numbers and as "" against strings
--- prog
BEGIN {
  print (x < 1), (x == 0), (x == ""), (x == y), (x < y), (x > -1), (x < "a"), (u[1] == 0)
  z = x; print (z == 0), (z == "")
}
--- out
1 1 1 1 0 1 1 1
1 1
=== an untyped argument compares as uninitialised; one that became an array is fatal
status: 2
--- prog
function lt(a) { return a < 0 } function eq(a) { return a == 0 } function str(a) { return a == "" }
function fill(a) { a[1] }
BEGIN { print lt(u), eq(v), str(w), lt(), eq(); fill(arr); print eq(arr) }
--- out
0 1 1 0 1
--- err~
.*array in scalar context
=== numbers and numeric texts: equal values, texts compared as strings
--- prog
BEGIN { print (1 == 1.0), ("1" == 1), ("1.0" == 1), ("abc" < "abd"), ("B" < "a"), ("" < "a"), (0.1 + 0.2 == 0.3) }
--- out
1 1 0 1 1 1 0
=== a NaN is unequal to everything, itself included
--- prog
{ n = $1; print (n == n), (n != n), (n < 1), (n > 1), (n == 0), (n != 0); x = "+nan" + 0; print (x == x), (x != x), (x >= x) }
--- in
+nan
--- out
0 1 0 0 0 1
0 1 0
=== truth values of strings, numbers and fields
--- prog
{ print !"0", !"", !$1, !$2, !$3, !"0.0", !0.0, !x, !" " }
--- in
0 0.0 a
--- out
0 1 1 1 0 0 1 1 0
=== a field of zero with blanks around it is false
opts: -F :
--- prog
{ if ($1) print "true"; else print "false"; if ($2) print "true"; else print "false" }
--- in
 0 : 0x
--- out
false
true
=== arithmetic on strings uses their leading numeric part
--- prog
BEGIN { print "3x" + 1, "x" + 1, " 12abc" * 2, ".5." + 0, "0x1A" + 0, -7 % 3, 7 % -3, 2 ^ 10, 2 ** 3 ** 2 }
--- out
4 1 24 0.5 26 -1 1 1024 512
=== a for-in key is a plain string and compares as text
--- prog
BEGIN { a[10]; for (k in a) print (k < 9), (k == 10), (k + 0 < 9) }
--- out
1 1 0
=== the variable of getline var holds a numeric string
--- prog
{ getline v; print (v < 9), (v == 10.0), v }
--- in
x
10
--- out
0 1 10
=== the result of a comparison is a number
--- prog
BEGIN { x = (2 < 3); print x, x + 1, (x == "1"), ((1 < 2) < 2) }
--- out
1 2 1 1
