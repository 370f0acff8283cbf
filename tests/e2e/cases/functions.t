# User functions: parameters and locals, arrays by reference, untyped values,
# return values, deep recursion.
=== an untyped global passed to a function becomes the array the callee fills
--- prog
function fill(a, n,   i) { for (i = 1; i <= n; i++) a[i] = i * i }
BEGIN { fill(sq, 3); print length(sq), sq[1], sq[2], sq[3] }
--- out
3 1 4 9
=== an array argument filled by the callee is seen by the caller, a scalar is not
--- prog
function f(arr, s) { arr["k"] = "v"; s = "changed"; delete arr["gone"] }
BEGIN { a["gone"] = 1; s = "kept"; f(a, s); print a["k"], s, ("gone" in a) }
--- out
v kept 0
=== an untyped local passed on becomes an array in the callee
--- prog
function fill(b) { b[1] = "p"; b[2] = "q" }
function use(   loc) { fill(loc); return loc[1] loc[2] length(loc) }
BEGIN { print use(); print use() }
--- out
pq2
pq2
=== an untyped local read as a scalar by a callee can still become an array
--- prog
function peek(v) { return "[" v "]" }
function fill(a) { a[1] = 5 }
function show(a) { return a[1] }
function g(   loc) { r = peek(loc); fill(loc); return r show(loc) }
BEGIN { print g(); print g() }
--- out
[]5
[]5
=== missing arguments are uninitialised locals
--- prog
function f(a, b, c) { return "[" a "|" b "|" c "]" (b == 0) (b == "") length(c) }
BEGIN { print f(1); print f() }
--- out
[1||]110
[||]110
=== surplus arguments are evaluated and dropped
--- prog
function one(a) { return a * 2 }
BEGIN { print one(3, n++, m = 7), n, m }
--- out
6 1 7
=== a body without return gives the uninitialised value, return alone gives 0
--- prog
function none() { }
function bare() { return }
BEGIN { x = none(); y = bare(); print "[" x "]", x + 0, (x == 0), (x == ""), "[" y "]", (y == "") }
--- out
[] 0 1 1 [0] 0
=== a local array is fresh and empty at every call
--- prog
function count(k,   seen, n, i) { seen[k]; n = 0; for (i in seen) n++; return n }
BEGIN { print count("a"), count("b"), count("c") }
--- out
1 1 1
=== each recursive activation has its own local array
--- prog
function rec(d,   a, n, k) { a[d] = d; if (d < 5) rec(d + 1); n = 0; for (k in a) n++; return n "" a[d] }
BEGIN { print rec(1) }
--- out
11
=== recursion 10000 calls deep
--- prog
function depth(n) { return n == 0 ? 0 : 1 + depth(n - 1) }
function deep(n,   loc, s) { loc[n] = n; s = "v" n; if (n > 0) return deep(n - 1) + length(loc); return 0 }
BEGIN { print depth(10000); print deep(10000) }
--- out
10000
10000
=== recursive functions compute with locals
--- prog
function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2) }
function fact(n) { if (n <= 1) return 1; return n * fact(n - 1) }
function hanoi(n, from, to, via) { if (n == 0) return 0; return hanoi(n - 1, from, via, to) + 1 + hanoi(n - 1, via, to, from) }
BEGIN { print fib(20), fact(10), hanoi(10, "a", "c", "b") }
--- out
6765 3628800 1023
=== globals changed in a function are visible after the call
--- prog
function bump() { g++; arr[g] = g }
BEGIN { bump(); bump(); print g, length(arr), arr[2] }
--- out
2 2 2
=== exit inside a for-in loop inside a function leaves the stack balanced
status: 4
--- prog
function f(   a, k) { a[1]; a[2]; for (k in a) { exit 4 } }
BEGIN { f() }
END { print "end" }
--- out
end
=== arrays and scalars mixed up through calls are fatal, earlier output kept
# Each line of progs.txt is one program; the output shows what it printed,
# its status and its standard error. A local or global that the function
# uses as a scalar is a scalar from the start, so an array use of it in a
# callee is "scalar in array context".
cmd: ln -s "$AWK" awk && sh run.sh
--- file run.sh
while IFS= read -r p; do
  ./awk "$p" </dev/null 2>err
  echo "status $?"
  cat err
done < progs.txt
--- file progs.txt
function f(a) { return a } BEGIN { print "before"; x[1]; f(x) }
function p(s) { return s + 1 } BEGIN { a[1]; print "before"; p(a) }
function fill(b) { b[1] = 1 } function peek(v) { return v "" } function g(  loc) { fill(loc); return peek(loc) } BEGIN { print "before"; g() }
function fd(b) { b[1]; delete b[1] } function peek(v) { return v "" } function g(  loc) { fd(loc); return peek(loc) } BEGIN { print "before"; g() }
function fill(b) { b[1] = 1 } function peek(v) { return v "" } BEGIN { print "before"; fill(u); peek(u) }
function fill(b) { b[1] = 1 } function g(  loc) { fill(loc); return loc "" } BEGIN { print "before"; g() }
function h(p) { p[1] = 1 } BEGIN { print "before"; x = 1; h(x) }
function m(p) { return (1 in p) } BEGIN { print "before"; m(5) }
function fi(p,  k) { for (k in p) n++ } BEGIN { print "before"; fi("s") }
function sp(p) { split("a b", p) } BEGIN { print "before"; sp(1) }
function dl(p) { delete p[1] } BEGIN { print "before"; dl("s") }
function dl(p) { delete p } BEGIN { print "before"; dl(2) }
function el(p) { return p[1] } BEGIN { print "before"; el(3) }
--- out
before
status 2
./awk: FATAL: file (cmdline) line 1: array in scalar context
before
status 2
./awk: FATAL: file (cmdline) line 1: array in scalar context
before
status 2
./awk: FATAL: file (cmdline) line 1: array in scalar context
before
status 2
./awk: FATAL: file (cmdline) line 1: array in scalar context
before
status 2
./awk: FATAL: file (cmdline) line 1: array in scalar context
before
status 2
./awk: FATAL: file (cmdline) line 1: scalar in array context
before
status 2
./awk: FATAL: file (cmdline) line 1: scalar in array context
before
status 2
./awk: FATAL: file (cmdline) line 1: scalar in array context
before
status 2
./awk: FATAL: file (cmdline) line 1: scalar in array context
before
status 2
./awk: FATAL: file (cmdline) line 1: scalar in array context
before
status 2
./awk: FATAL: file (cmdline) line 1: scalar in array context
before
status 2
./awk: FATAL: file (cmdline) line 1: scalar in array context
before
status 2
./awk: FATAL: file (cmdline) line 1: scalar in array context
=== calls with no argument or one simple one, to functions with fewer or more parameters
--- prog
function none() { return "none" }
function one(a) { return "<" a ">" }
function fill(arr) { arr["k"] = 1; return length(arr) }
function more(a, b, c) { c = b; return a "|" b "|" c }
function less() { return "less" }
function down(n) { return n <= 0 ? 0 : 1 + down(n - 1) }
function up(n, top) { return n >= 3 ? n : up(n + 1) }
BEGIN {
  x = "5x"; y = 7; s = "str"
  print none() "-" one(y) "-" one(s) "-" one(1) "-" one("c") "-" one(y - 2) "-" one(x - 1) "-" one(x + 1) "-" one(u + 1)
  print fill(arr), arr["k"], fill(fresh), length(fresh), more(y), more(y - 1), less(y), less(y + 1)
  print down(5) + down(y - 4), up(0), one(one(y + 1)) one(none())
}
--- out
none-<7>-<str>-<1>-<c>-<5>-<4>-<6>-<1>
1 1 1 1 7|| 6|| less less
8 3 <<8>><none>
