# Arrays of arrays: an element may hold an array, to any depth, and every
# operation on arrays takes such an element. Expected outputs are what gawk
# 5.2.1 prints, except where a comment says otherwise; for-in visits
# elements in the order they were first made (gawk's order is its own).
=== subarrays to depth 3 beside SUBSEP keys, visited in insertion order
--- prog
BEGIN {
  a["x"]["y"]["z"] = 1
  a["x"]["y"]["w"] = 2
  a["x"]["v"] = 3
  a[1][2] = "one-two"
  a[1, 2] = "joined"
  for (i in a) {
    if (isarray(a[i])) {
      for (j in a[i]) {
        if (isarray(a[i][j])) {
          for (k in a[i][j]) print i, j, k, a[i][j][k]
        } else print i, j, a[i][j]
      }
    } else {
      split(i, parts, SUBSEP)
      print parts[1] "," parts[2], a[i]
    }
  }
  print length(a), length(a["x"]), length(a["x"]["y"])
}
--- out
x y z 1
x y w 2
x v 3
1 2 one-two
1,2 joined
3 2 2
=== each operation on a subarray
--- prog
BEGIN {
  a[1][2] = 3; a[1][3] = 4; a[1]["k"] = 5
  print ((2 in a[1]) ? "in" : "out"), ((9 in a[1]) ? "in" : "out"), length(a[1])
  delete a[1][2]
  print length(a[1]), (2 in a[1])
  n = split("p q r", a[2])
  print n, a[2][1] a[2][2] a[2][3], length(a)
  n = split("s:t", a[2], ":")
  print n, a[2][1] a[2][2], (3 in a[2])
  a[1][3]++; a[1][3] += 10; a[1]["k"] = a[1]["k"] "x"
  sub(/x/, "y", a[1]["k"])
  print a[1][3], a[1]["k"]
  delete a[1]
  print length(a), (1 in a)
  a[1]["new"] = 1
  print length(a[1])
  delete a
  print length(a)
}
--- out
in out 3
2 0
3 pqr 2
2 st 0
15 5y
1 0
1
0
=== getline and for-in loops into elements of subarrays
--- prog
BEGIN {
  while ((getline line) > 0) { n = split(line, f); t[f[1]][f[2]] += f[3] }
  for (k in t) for (j in t[k]) print k, j, t[k][j]
  getline t["last"]["line"] < "extra.txt"
  print t["last"]["line"]
}
--- in
a x 1
a y 2
b x 3
a x 4
--- file extra.txt
from the file
--- out
a x 5
a y 2
b x 3
from the file
=== a subarray passed to a function by reference, at any depth
--- prog
function fill(arr, n,   i) { for (i = 1; i <= n; i++) arr[i] = i * i }
function total(arr,   k, s) { for (k in arr) s += isarray(arr[k]) ? total(arr[k]) : arr[k]; return s }
function clear(arr) { delete arr }
BEGIN {
  fill(t["sq"], 3)
  fill(t["deep"]["er"], 4)
  print total(t), length(t["sq"]), t["deep"]["er"][4]
  clear(t["sq"])
  print length(t["sq"]), isarray(t["sq"]), total(t)
}
--- out
44 3 16
0 1 30
=== a function given an untyped element or name makes it an array in the caller
# An element that a function uses as a scalar is uninitialised again,
# which cannot be told from a new element here: typeof says untyped (gawk
# makes it a scalar, on which its typeof fails with "invalid argument
# type").
--- prog
function make(p) { p["k"] = 1; p["j"][1] = 2 }
function keep(p) { return p + 0 }
function pass(p) { return 1 }
BEGIN {
  make(x); print x["k"], x["j"][1]
  make(a["q"]); print a["q"]["k"], a["q"]["j"][1], length(a)
  v = a["r"]; make(a["r"]); print isarray(a["r"])
  keep(a["s"]); pass(a["t"]); print typeof(a["s"]), typeof(a["t"])
  a["t"]["u"] = 3; print a["t"]["u"]
}
--- out
1 2
1 2 1
1
untyped untyped
3
=== elements are made as gawk makes them: by reading, by in, by length
# An element given the unset value is uninitialised as a new one is, so
# typeof says untyped and it may still become an array (gawk: unassigned,
# a scalar).
--- prog
BEGIN {
  x = a[1][length(a)]; for (k in a[1]) print "key", k
  delete b[1][2]; print length(b)
  if ((2 in c[1])) print "never"; print length(c), isarray(c[1])
  n = length(d[1]); print length(d), typeof(d[1])
  n = length(e[1][2]); print length(e), length(e[1])
  for (k in f[1]) print "never"; print length(f), isarray(f[1])
  g[1] = y; print typeof(g[1]), typeof(h[1])
}
--- out
key 1
0
1 1
1 untyped
1 1
1 1
untyped untyped
=== an assignment's element is found after the value is computed
# gawk computes the value first and then the subscripts, so it makes a[1]
# before length(a) is read and prints 1 in the first line. Here the
# subscripts come first, as for every other lvalue, and the element is
# found after the value: a value that deletes the array loses nothing.
--- prog
function reset() { delete a; return 5 }
BEGIN {
  a[1][length(a)] = 1; for (k in a[1]) print "key", k
  a[2][1] = 1; a[2][2] = reset(); print length(a), length(a[2]), a[2][2]
}
--- out
key 0
1 1 5
=== using an element that holds an array as a scalar, or a scalar as an array, names it
# gawk says "attempt to use a scalar value as array" for in, for-in and
# split of a scalar element; here every message names it.
cmd: ln -s "$AWK" awk && for p in 'a["x"][1] = 1; print a["x"]' 'a["x"] = 1; a["x"][1] = 1' 'a["x"][1] = 1; a["x"] = 5' 'a[1, 2][3] = 1; x = a[1, 2] + 1' 'a["x"]["y"][1] = 1; print a["x"]["y"]' 'a["x"] = 1; for (k in a["x"]) print k' 'a["x"] = 1; print ("y" in a["x"])' 'a[1][2] = 3; split("a b", a[1][2])' 'a[1][2] = 3; delete a[1][2][3]' 'a[1][1] = 1; n = a[1]++'; do ./awk "BEGIN { $p }"; echo "status $?"; done 2>&1
--- out -e
./awk: FATAL: file (cmdline) line 1: attempt to use array `a["x"]' in a scalar context
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use scalar `a["x"]' as an array
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use array `a["x"]' in a scalar context
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use array `a["1\x1c2"]' in a scalar context
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use array `a["x"]["y"]' in a scalar context
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use scalar `a["x"]' as an array
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use scalar `a["x"]' as an array
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use scalar `a["1"]["2"]' as an array
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use scalar `a["1"]["2"]' as an array
status 2
./awk: FATAL: file (cmdline) line 1: attempt to use array `a["1"]' in a scalar context
status 2
=== a subarray's name in a message is its owner's, through parameters
cmd: ln -s "$AWK" awk && ./awk "$PROG"
status: 2
--- prog
function f(p) { p[1] = 1; p[1][2] = 3 }
BEGIN { f(z) }
--- err
./awk: FATAL: file (cmdline) line 1: attempt to use scalar `z["1"]' as an array
=== a subarray a function was given, used there as a scalar, is named by its element
# gawk names the parameter: "attempt to use array `p (from a["x"])'".
cmd: ln -s "$AWK" awk && ./awk "$PROG"
status: 2
--- prog
function show(p) { print p }
BEGIN { a["x"]["y"] = 1; show(a["x"]) }
--- err
./awk: FATAL: file (cmdline) line 1: attempt to use array `a["x"]' in a scalar context
=== a subarray deleted while a loop or a parameter holds it lives on, emptied
# gawk's loop visits the keys it collected first; this one sees the
# deletion. Nothing is read from freed memory (the sanitizer run checks).
--- prog
function use(x) { delete a[1]; x[5] = 1; return length(x) }
BEGIN {
  a[1][1] = 1; a[1][2] = 2
  for (k in a[1]) { print "k", k; delete a }
  print length(a)
  a[1][1] = 1
  print use(a[1]), length(a), (1 in a)
  b[1][1][1] = 1
  for (k in b[1][1]) { delete b[1]; b[1][1]["again"] = 1 }
  print length(b[1][1])
}
--- out
k 1
0
1 0 0
1
=== deep nesting is made and freed without recursion
--- prog
function down(p, n) { if (n > 0) down(p[n], n - 1); else p["leaf"] = 1 }
BEGIN {
  down(t, 50000); p = "t"
  print length(t), isarray(t[50000][49999])
  delete t
  print length(t)
}
--- out
1 1
0
=== a million small subarrays
--- prog
BEGIN {
  for (i = 0; i < 1000000; i++) { a[i]["x"] = i; a[i]["y"] = 2 * i; a[i]["z"] = 3 * i }
  for (i = 0; i < 1000000; i += 2) delete a[i]
  for (k in a) s += a[k]["y"]
  print length(a), s
}
--- out
500000 500000000000
=== under --posix an element is no array
cmd: ln -s "$AWK" awk && ./awk --posix 'BEGIN { a[1][2] = 3 }'
status: 2
--- err
./awk: file (cmdline) line 1: syntax near '[' -- newline, ';', or '}' expected
    BEGIN { a[1][2] = 3 }
                ^
FATAL: 1 syntax error(s)
