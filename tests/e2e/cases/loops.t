# Loop conditions, steps and simple assignments, whose common shapes the
# machine runs as one step when the operands are plain numbers. Each case
# mixes in operands that are not: strings, numeric strings from input,
# uninitialised and special variables, locals and arrays.

=== comparisons of variables and constants in loop and if conditions
--- prog
BEGIN {
  for (i = 0; i < 3; i++) n++
  for (i = 3; i > 0; i--) n++
  for (i = 1; i <= 2; i += 1) n++
  for (i = 2; i >= 1; i -= 1) n++
  i = 5; j = 5
  if (i == j) n++
  if (i != j) n = -100
  while (i != 0) i--
  print n, i
  nan = log(-1)
  if (nan < 1) print "lt"; if (nan > 1) print "gt"; if (nan == nan) print "eq"
  if (nan != nan) print "ne"
}
--- out
11 0
ne
=== string and numeric-string operands compare as the language says
--- prog
{ x = $1; if (x < 9) print "num", x; s = "10"; if (s < 9) print "str", s
  while (x < 12) x++; print x }
--- in
10
--- out
str 10
12
=== NF in a condition, a step and an assignment keeps the record in step
--- prog
{ c = 0; for (i = 0; i < NF; i++) c++; n = NF; NF++; $NF = "x"; print c, n, $0; NF -= 2; print; NF = 1; print }
--- in
a b c
--- out
3 3 a b c x
a b
a
=== steps and assignments of uninitialised, string and self values
--- prog
BEGIN {
  u++; --v; w += 2; z -= "3x"
  print u, v, w, z
  s = "ab"; s = s; t = s; s = 7; print s, t
  k = "5"; k++; print k; k = "abc"; k += 1; print k
  ++p; p--; print p + 0
}
--- out
1 -1 2 -3
7 ab
6
1
0
=== locals, untyped parameters and recursion
--- prog
function sum(n,   i, s) { for (i = 1; i <= n; i++) s += i; return s }
function set(a) { a = 1; return a }
function depth(n) { if (n <= 0) return 0; return 1 + depth(n - 1) }
BEGIN { print sum(100), set(), depth(50); for (i = 0; i < 2; i++) print sum(i + 2) }
--- out
5050 1 50
3
6
=== assigning a number to an array parameter is fatal
status: 2
--- prog
function f(x, i) { for (i = 0; i < 2; i++) x = i }
BEGIN { a[1] = 1; f(a) }
--- err~
.*array in scalar context
=== a computed value compared with a constant, and constant field numbers
args: data
--- prog
{ if (substr($1, 1) > 9) print "num"; else print "str"
  if (index($0, "c") > 2) print "found"
  if ($1 % 2 == 0) print "even"
  while ((getline line < FILENAME) > 0) n++
  print n, $1, $2, $1.9, $(1) + $2 }
--- file data
10 c
--- out
str
found
even
1 10 c 10 10
=== a constant field number out of range is fatal
status: 2
--- prog
{ print $1; print $-1 }
--- in
a
--- out
a
--- err~
.*bad field num -1.*
=== elements read through a variable key of every kind
--- prog
function get(arr, key) { return arr[key] }
{ a[1] = "one"; a["1.5"] = "frac"; a[""] = "empty"; a["x"] = "ex"; a[2] = "two"
  i = 1; f = 1.5; s = "x"; t = "2"
  print a[i], a[f], a[u], a[s], a[t], a[NF], get(a, 2)
  n = 0; for (i = 1; i <= 2; i++) if (a[i] ~ /o/) n++; else if (a[i] !~ /q/) n += 10
  print n, ("one" ~ /^o/), ("one" !~ /^o/) }
--- in
a b
--- out
one frac empty ex two two two
2 1 0
