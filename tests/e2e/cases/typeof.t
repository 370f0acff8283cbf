# isarray and typeof: what a value is, in gawk 5.2.1's words, and where
# asking changes nothing but the creation of an element.
=== typeof of every kind
--- prog
function f(x) { return typeof(x) }
BEGIN {
  x[1] = 1; n = 1; s = "a"; r = @/a+/; v = w; z = a[9]
  print typeof(x), typeof(x[1]), typeof(n), typeof(s), typeof(r), typeof(/a/)
  print typeof(v), typeof(w), typeof(z), typeof(u), typeof(b["k"]), ("k" in b)
  print typeof(1 ""), typeof(-"3"), typeof(1 < 2), typeof(substr("12", 1)), typeof(length())
  print f(), f(1), f(x), f(c["q"]), typeof(c["q"]), typeof(NR), typeof(FS), typeof(ENVIRON)
  print typeof($0), typeof($1)
}
--- out
array number number string regexp number
unassigned unassigned unassigned untyped untyped 1
string number number string number
untyped number array untyped untyped number string array
unassigned unassigned
=== typeof of input: strings, numeric strings, fields past NF
--- prog
BEGIN { FS = "," }
{ for (i = 1; i <= NF + 1; i++) printf "%s ", typeof($i); print typeof($0) }
END { $0 = "5"; print typeof($0), typeof($1); split("1 a", p, " "); print typeof(p[1]), typeof(p[2]) }
--- in
a,,b, 12 ,1e3,-.5e-1
--- out
string string string strnum strnum strnum unassigned string
string strnum
strnum string
=== a variable is untyped until a scalar use
# gawk makes p and z unassigned when f reads p; here both stay untyped: z
# is a name the program uses neither way, which a function may still make
# an array after another read it as a scalar, and p is its copy.
--- prog
function f(p) { r = typeof(p); q = p; return r "," typeof(p) }
BEGIN {
  print typeof(x); y = x; print typeof(x)
  print typeof(t); if (0) y = t; print typeof(t)
  print f(), f(z), typeof(z)
}
--- out
untyped
unassigned
untyped
untyped
untyped,unassigned untyped,untyped untyped
=== an untyped element stays untyped when read, and is a scalar when assigned
# Given the unset value, an element is uninitialised as a new one is, and
# typeof says untyped (gawk: unassigned).
--- prog
BEGIN {
  print typeof(a[1]); y = a[1]; print typeof(a[1])
  a[1] = a[2]; print typeof(a[1]), typeof(a[2])
  d[1] = 1; delete d[1]; print typeof(d), typeof(d[1])
}
--- out
untyped
untyped
untyped untyped
array untyped
=== typeof of a function's result and of a missing argument
# return without an expression returns 0 here (gawk: the unset value).
--- prog
function none() { }
function bare() { return }
function opt(a, b) { if (typeof(b) == "untyped") b = "default"; return a ":" b }
BEGIN { print typeof(none()), typeof(bare()), opt(1), opt(1, 2) }
--- out
unassigned number 1:default 1:2
=== isarray
--- prog
function f(p) { return isarray(p) }
BEGIN {
  x[1] = 1; y = 1; s[1][2] = 3
  print isarray(x), isarray(x[1]), isarray(y), isarray(u), isarray(s[1]), isarray(s[1][2])
  print f(x), f(y), f(s[1]), isarray(z[1]), length(z), typeof(z[1])
}
--- out
1 0 0 0 1 0
1 0 1 0 1 untyped
=== typeof and isarray take one argument and are no builtins under --posix
cmd: ln -s "$AWK" awk && ./awk -c 'BEGIN { typeof(1, 2); isarray() }'; ./awk --posix 'function typeof(v) { return "own" } BEGIN { isarray = 2; print typeof(1), isarray }'
status: 0
--- out
own 2
--- err
./awk: file (cmdline) line 1: function 'typeof' expected 1 arg, got 2
./awk: file (cmdline) line 1: function 'isarray' expected 1 arg, got 0
FATAL: 2 syntax error(s)
