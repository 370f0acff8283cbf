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
=== each comparison of two variables, a variable and a constant, and a computed value and a constant
--- prog
function show(name, a, b,   r) {
  if (a < b) r = r "<"; if (a <= b) r = r "l"; if (a != b) r = r "!"; if (a == b) r = r "="
  if (a > b) r = r ">"; if (a >= b) r = r "g"
  r = r "|" (a < 1 ? "<" : "") (a <= 1 ? "l" : "") (a != 1 ? "!" : "") (a == 1 ? "=" : "") (a > 1 ? ">" : "") (a >= 1 ? "g" : "")
  r = r "|"
  while (a + 0 < 1) { r = r "<"; break }; while (a + 0 <= 1) { r = r "l"; break }
  while (a + 0 != 1) { r = r "!"; break }; while (a + 0 == 1) { r = r "="; break }
  while (a + 0 > 1) { r = r ">"; break }; while (a + 0 >= 1) { r = r "g"; break }
  print name, r
}
BEGIN { nan = log(-1); show("1 2", 1, 2); show("2 2", 2, 2); show("3 2", 3, 2); show("nan 1", nan, 1)
  show("1 nan", 1, nan); show("str", "10", 9); show("uninit", x, 0) }
--- out
1 2 <l!|l=g|l=g
2 2 l=g|!>g|!>g
3 2 !>g|!>g|!>g
nan 1 !|!|!
1 nan !|l=g|l=g
str <l!|!>g|!>g
uninit l=g|<l!|<l!
=== arithmetic on a variable and a constant, two variables, and a computed value and a constant
args: data
--- prog
function calc(a, b,   r) {
  r = (a + 2) " " (a - 2) " " (a * 2) " " (a / 2) " " (a % 2)
  r = r " | " (a + b) " " (a - b) " " (a * b) " " (a / b) " " (a % b)
  r = r " | " ((a + b) + 2) " " ((a + b) - 2) " " ((a + b) * 2) " " ((a + b) / 2) " " ((a + b) % 2)
  return r
}
{ print calc($1, $2); x = $1; print x + 1, x * x, NF - 1, NF * NF, $(NF - 1) }
END { print calc(7, 3); print calc(-7, 3); print calc("3x", "2"); print calc(u, 4); print calc(1e300, 1e300)
  s = "abc"; print s + 1, s - s, 1 - s }
--- file data
5 2 x
-0.5 4e1
--- out
7 3 10 2.5 1 | 7 3 10 2.5 1 | 9 5 14 3.5 1
6 25 2 9 2
1.5 -2.5 -1 -0.25 -0.5 | 39.5 -40.5 -20 -0.0125 -0.5 | 41.5 37.5 79 19.75 1.5
0.5 0.25 1 4 -0.5
9 5 14 3.5 1 | 10 4 21 2.33333 1 | 12 8 20 5 0
-5 -9 -14 -3.5 -1 | -4 -10 -21 -2.33333 -1 | -2 -6 -8 -2 0
5 1 6 1.5 1 | 5 1 6 1.5 1 | 7 3 10 2.5 1
2 -2 0 0 0 | 4 -4 0 0 0 | 6 2 8 2 0
1e+300 1e+300 2e+300 5e+299 0 | 2e+300 0 inf 1 0 | 2e+300 2e+300 4e+300 1e+300 0
1 0 1
=== a division by a zero constant or variable in a fused shape is fatal
status: 2
--- prog
BEGIN { x = 4; z = 0; print x / 2, x % 3; print x % z }
--- out
2 1
--- err~
.*division by zero in %
=== the jump of ?: may land inside a comparison, an operator or an assignment
--- prog
BEGIN {
  a = 1; b = 5
  for (i = 0; i < 2; i++) {
    # the jump of ?: lands inside the comparison, the operator and the assignment
    if ((i ? a : b) < 3) print "small", i; else print "large", i
    x = (i ? a : b) - 1; y = (i ? a : b) * b; n += (i ? a : b)
    s = i ? "t" : 7; print x, y, n, s
  }
}
--- out
large 0
4 25 5 7
small 1
0 5 6 t
=== return of a local, a global, an untyped local and a parameter
--- prog
function loc(n,  l) { l = n * 2; return l }
function glob() { return g }
function untyped(  u) { return u }
function param(p) { return p }
function str(  s) { s = "x" NR; return s }
BEGIN { g = "G"; print loc(4), glob(), "[" untyped() "]", length(untyped()), param(3) + 1, str()
  for (i = 0; i < 3; i++) t = t param(i); print t }
--- out
8 G [] 0 4 x0
012
=== return of an array is fatal
status: 2
--- prog
function f(a) { return a }
BEGIN { print "before"; arr[1] = 1; f(arr) }
--- out
before
--- err~
.*array in scalar context
=== assignment statements to variables, locals, fields, NF, FS and elements
args: data
--- prog
function f(p,  l, u) { l = p + 1; p = l * 2; u = "s" p; return p " " l " " u }
{ x = $1 + 0; y = $2; $3 = x * 2; NF = NF; FS = ","; z = $1 $2
  e[x] = y y; print x, y, $0, z, e[x], f(x) }
END { v = w = "k"; print v, w, NF; $0 = "a,b"; n = NF; print n, $2 }
--- file data
3 4e0 x
5,6 7
--- out
3 4e0 3 4e0 6 34e0 4e04e0 8 4 s8
5 6 7 5 6 7 10 56 7 6 76 7 12 6 s12
k k 3
2 b
=== appending to a variable reads it as it was, wherever it appears in the chain
args: data
--- prog
function loc(n,  s, t) { s = "a"; for (i = 0; i < n; i++) s = s s; t = "b"; t = t "-" t; return s " " t }
{ s = "x"; s = s "y" s; print s; s = s $1 s; print s; t = s; s = s "z"; print s, t
  u = "q"; u = u u u; print u; print loc(2); v = 5; v = v "" v; print v; w = $2; w = w w; print w
  x = s "a"; print x, s; s = t s; print s; a[1] = "e"; a[1] = a[1] "x" a[1]; print a[1]
  $2 = $2 "x" $2; print; n = 1; n = n (n + 1) n; print n; k = "k"; k = k $k; print k
  c = "c"; c = c "1"; d = c; c = c "2"; print c, d }
--- file data
f1 f2
--- out
xyx
xyxf1xyx
xyxf1xyxz xyxf1xyx
qqq
aaaa b-b
55
f2f2
xyxf1xyxza xyxf1xyxz
xyxf1xyxxyxf1xyxz
exe
f1 f2xf2
121
kf1 f2xf2
c12 c1
=== fields named by a variable, NF among them
--- prog
{ for (i = NF; i > 0; i--) printf "%s|", $i; x = "2"; print $NF, $x, $(NF - 1); n = NF; print $n }
--- in
a b c
--- out
c|b|a|c b b
c
=== compound assignment statements to every kind of target, with computed values
args: data
--- prog
function loc(n,  l) { l += n * 2; l -= length("abc"); return l }
{ x = 1; x += $1 * 1; s = "a"; s += length(s); u += length($0); y = 10; y -= $2 + 0; z = "4"; z -= $2
  NF -= 1; $1 += 2 * 1; a[1] += 2 * 3; k = 1; print (k += 2 * 1), x, s, u, y, z, $0, a[1], loc(3), NF }
--- file data
3 2.5 c
--- out
3 4 1 7 7.5 1.5 5 2.5 6 3 2
=== comparisons under && and ||, which leave 0 or 1, and after the OP_TRUTH of a right operand
--- prog
function t(a, b,   r, c) {
  r = (a < b && b < 3) (a < b || b < 3) (a == 1 || a == 2 || a == b) (a != b && a + 0 > 0 && b + 0 <= 5)
  r = r ((c || a >= b) ? "y" : "n") ((c || a + 0 > 1) ? "y" : "n")
  while (a < b || c) { r = r "w"; break }
  while (c || a > b) { r = r "W"; break }
  x = a < b && c; y = a < b || c; z = c || a + 0 < 2
  return r " " x y z
}
BEGIN { nan = log(-1); print t(1, 2); print t(2, 2); print t(3, 2); print t(nan, 1); print t(1, nan)
  print t("10", 9); print t(u, 0); print t($1, 1) }
--- out
1111nnw 011
0110yy 000
0101yyW 000
0100nn 000
0010nn 001
0100nyw 010
0110yn 001
1100nnw 011
=== statements followed by else, continue and break, on numbers and on strings
--- prog
BEGIN {
  for (i = 0; i < 6; i++) {
    if (i % 2) { odd++; continue }
    if (i == 4) { last = i; break }
    if (i) s = s "x"; else s = "start"
    if (i > 1) t += i; else t -= 1
    if (i) u = u + i * 2; else u = "u"
    if (i) { w += i * 2 } else { w -= 1 }
  }
  k = "str"; if (k) k++; else k = 0
  print odd, last, s, t, u, w, k, i
  for (j = 5; j > 0; j--) if (j == 3) { c = "three"; continue } else c = c j
  print c
}
--- out
2 4 startx 1 4 3 1 4
three21
