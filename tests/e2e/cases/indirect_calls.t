# Indirect calls @name(args): the function or builtin whose name is the
# variable's value. Outputs are gawk 5.2.1's.
=== user functions called through a variable, recursion among them
--- prog
function fact(n) { return n <= 1 ? 1 : n * @self(n - 1) }
function a(x) { return "A" x }
function b(x) { return "B" x }
function fill(arr) { arr["k"] = 5 }
function count(arr,   k, n) { for (k in arr) n++; return n }
BEGIN {
  self = "fact"; print @self(10)
  split("a b a", names)
  for (i = 1; i <= 3; i++) { f = names[i]; r = r @f(i) }
  print r
  f = "fill"; @f(t); print t["k"]
  f = "fill"; @f(deep["x"]); print deep["x"]["k"]
  f = "count"; x[1]; x[2]; print @f(x)
}
--- out
3628800
A1B2A3
5
5
2
=== builtins called through a variable
--- prog
{
  f = "length"; print @f($0), @f("abcd")
  f = "substr"; print @f("hello", 2), @f("hello", 2, 3)
  f = "split"; n = @f("a:b:c", parts, ":"); print n, parts[3]
  f = "sub"; n = @f("b", "X"); print n, $0
  f = "gensub"; print @f("a", "<&>", "g"), @f("a", "-", 1, "banana")
  f = "match"; print @f("xxab", "ab"), RSTART, RLENGTH
  f = "sprintf"; print @f("%d-%s", 3, "x")
  f = "and"; print @f(6, 3), @f(7, 5, 4)
  f = "toupper"; print @f("up")
  f = "typeof"; print @f(u), @f(1), @f(parts)
  f = "isarray"; print @f(parts), @f(n)
}
--- in
banana
--- out
6 4
ello ell
3 c
1 Xanana
X<a>n<a>n<a> b-nana
3 3 2
3-x
2 4
UP
untyped number array
1 0
=== the extra arguments of an indirect call are dropped with a warning
cmd: "$AWK" "$PROG" 2>&1 | sed 's/^[^:]*: //'
--- prog
function one(a) { return a * 2 }
BEGIN { f = "one"; print @f(3, 4) }
--- out
file (cmdline) line 2: warning: function `one' called with more arguments than declared
6
=== names that no function has, and builtins called outside their counts
# gawk words the count messages "cos: called with 2 arguments" and
# "indirect call to gensub requires three or four arguments".
cmd: ln -s "$AWK" awk && for p in 'f = "nosuch"; @f(1)' 'f = ""; @f()' 'f = "getline"; @f()' 'f = "cos"; @f(1, 2)' 'f = "gensub"; @f(1, 2)' 'f = "sub"; x = "b"; @f("b", "c", x)' 'f = "split"; @f("a b", 5)'; do ./awk "BEGIN { $p }"; echo "status $?"; done 2>&1
--- out
./awk: FATAL: file (cmdline) line 1: `nosuch' is not a function, so it cannot be called indirectly
status 2
./awk: FATAL: file (cmdline) line 1: `' is not a function, so it cannot be called indirectly
status 2
./awk: FATAL: file (cmdline) line 1: `getline' is not a function, so it cannot be called indirectly
status 2
./awk: FATAL: file (cmdline) line 1: function 'cos' expected 1 arg, got 2
status 2
./awk: FATAL: file (cmdline) line 1: function 'gensub' expected 3 or 4 args, got 2
status 2
./awk: FATAL: file (cmdline) line 1: sub: can be called indirectly only with two arguments
status 2
./awk: FATAL: file (cmdline) line 1: split: second argument is not an array
status 2
=== under --posix there are no indirect calls
cmd: ln -s "$AWK" awk && ./awk --posix 'BEGIN { f = "g"; @f() }'
status: 2
--- err
./awk: file (cmdline) line 1: @ names fields by the header: it needs -H, or header in the -i mode
./awk: file (cmdline) line 1: Undefined function 'f'
FATAL: 2 syntax error(s)
