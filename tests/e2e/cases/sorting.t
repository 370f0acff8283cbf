# asort, asorti and PROCINFO["sorted_in"]: every predefined order on mixed
# numbers, strings, numeric strings and uninitialised values, ties, user
# comparison functions, sorted loops over changing arrays. Expected outputs
# are gawk 5.2.1's.
=== every order over mixed keys and values
--- prog
BEGIN {
  a["x"] = 10; a["y"] = "10"; a[3] = "abc"; a["b"] = 2; a[10] = ""; a[2] = 1e3
  a["z"]; a["c"] = "B"; a["d"] = "a"; a[-1] = -5; a["1e1"] = "+3"; a["0.5"] = 0.25
  n = split("@ind_str_asc @ind_str_desc @ind_num_asc @ind_num_desc @val_type_asc @val_type_desc @val_str_asc @val_str_desc @val_num_asc @val_num_desc", o, " ")
  for (i = 1; i <= n; i++) {
    PROCINFO["sorted_in"] = o[i]
    s = o[i] ":"
    for (k in a) s = s " " k "=" a[k]
    print s
  }
}
--- out
@ind_str_asc: -1=-5 0.5=0.25 10= 1e1=+3 2=1000 3=abc b=2 c=B d=a x=10 y=10 z=
@ind_str_desc: z= y=10 x=10 d=a c=B b=2 3=abc 2=1000 1e1=+3 10= 0.5=0.25 -1=-5
@ind_num_asc: -1=-5 b=2 c=B d=a x=10 y=10 z= 0.5=0.25 2=1000 3=abc 10= 1e1=+3
@ind_num_desc: 1e1=+3 10= 3=abc 2=1000 0.5=0.25 z= y=10 x=10 d=a c=B b=2 -1=-5
@val_type_asc: z= -1=-5 0.5=0.25 b=2 x=10 2=1000 10= 1e1=+3 y=10 c=B d=a 3=abc
@val_type_desc: 3=abc d=a c=B y=10 1e1=+3 10= 2=1000 x=10 b=2 0.5=0.25 -1=-5 z=
@val_str_asc: z= 10= 1e1=+3 -1=-5 0.5=0.25 x=10 y=10 2=1000 b=2 c=B d=a 3=abc
@val_str_desc: 3=abc d=a c=B b=2 2=1000 y=10 x=10 0.5=0.25 -1=-5 1e1=+3 10= z=
@val_num_asc: z= -1=-5 10= c=B d=a 3=abc 0.5=0.25 b=2 1e1=+3 x=10 y=10 2=1000
@val_num_desc: 2=1000 y=10 x=10 1e1=+3 b=2 0.5=0.25 3=abc d=a c=B 10= -1=-5 z=
=== ties between numbers, strings and numeric strings from input
--- prog
{ a["z"] = $1; a["y"] = 10; a["x"] = "10"; a["w"] = $2; a["v"] = 0; a["u"]
  a["t"] = $3; a["s"] = 1; a["r"] = "1.0"; a["q"] = $4 }
END {
  n = split("@ind_str_asc @ind_str_desc @ind_num_asc @ind_num_desc @val_type_asc @val_type_desc @val_str_asc @val_str_desc @val_num_asc @val_num_desc", o, " ")
  for (i = 1; i <= n; i++) {
    PROCINFO["sorted_in"] = o[i]
    s = o[i] ":"
    for (k in a) s = s " " k
    print s
  }
}
--- in
10 0 abc 1.0
--- out
@ind_str_asc: q r s t u v w x y z
@ind_str_desc: z y x w v u t s r q
@ind_num_asc: q r s t u v w x y z
@ind_num_desc: z y x w v u t s r q
@val_type_asc: u v w q s y z r x t
@val_type_desc: t x r z y s q w v u
@val_str_asc: u v w s q r x y z t
@val_str_desc: t z y x r q s w v u
@val_num_asc: u v w t s q r x y z
@val_num_desc: z y x r q s t w v u
=== uninitialised and empty values, negative and large numbers
--- prog
BEGIN {
  a["a"] = ""; a["b"]; a["c"] = -5; a["d"] = -1e300; a["e"] = "-x"; a["k"] = 0.5; a["l"] = "0.5"
  a["m"] = 1e300; a["n"] = "1e300"; a["o"] = 0; a["p"] = "0"
  n = split("@val_type_asc @val_type_desc @val_str_asc @val_str_desc @val_num_asc @val_num_desc", o, " ")
  for (i = 1; i <= n; i++) {
    PROCINFO["sorted_in"] = o[i]
    s = o[i] ":"
    for (k in a) s = s " " k
    print s
  }
}
--- out
@val_type_asc: b d c o k m a e p l n
@val_type_desc: n l p e a m k o c d b
@val_str_asc: b a d c e o p k l m n
@val_str_desc: n m l k p o e c d a b
@val_num_asc: b d c a e o p k l m n
@val_num_desc: n m l k p o e a c d b
=== numeric index order: equal numbers by their text
--- prog
BEGIN {
  a["10"]; a["1e1"]; a["010"]; a["+10"]; a["abc"]; a[""]; a["-0"]; a[0]; a[" 3"]; a["3"]; a["2x"]
  PROCINFO["sorted_in"] = "@ind_num_asc"; for (k in a) printf "[%s]", k; print ""
  PROCINFO["sorted_in"] = "@ind_num_desc"; for (k in a) printf "[%s]", k; print ""
  PROCINFO["sorted_in"] = "@ind_str_asc"; for (k in a) printf "[%s]", k; print ""
}
--- out
[][-0][0][abc][2x][ 3][3][+10][010][10][1e1]
[1e1][10][010][+10][3][ 3][2x][abc][0][-0][]
[][ 3][+10][-0][0][010][10][1e1][2x][3][abc]
=== @unsorted and the empty string keep insertion order
# Unsorted order is this awk's insertion order (gawk's is its hash order).
--- prog
BEGIN {
  a["c"]; a["a"]; a["b"]; a[2]; a[1]
  PROCINFO["sorted_in"] = "@ind_str_asc"; for (k in a) printf "%s ", k; print ""
  PROCINFO["sorted_in"] = "@unsorted"; for (k in a) printf "%s ", k; print ""
  PROCINFO["sorted_in"] = ""; for (k in a) printf "%s ", k; print ""
  delete PROCINFO["sorted_in"]; for (k in a) printf "%s ", k; print ""
}
--- out
1 2 a b c 
c a b 2 1 
c a b 2 1 
c a b 2 1 
=== a sorted loop visits the keys it started with; changes apply to later loops
--- prog
BEGIN {
  a[1]; a[2]; a[3]; a[4]
  PROCINFO["sorted_in"] = "@ind_num_asc"
  for (k in a) {
    print k, (k in a)
    delete a[k + 1]
    a[k + 10]
    PROCINFO["sorted_in"] = "@ind_num_desc"
  }
  for (k in a) printf "%s ", k
  print ""
}
--- out
1 1
2 0
3 0
4 0
14 13 12 11 1 
=== nested sorted loops and loops in functions
--- prog
function show(arr,   k, s) { for (k in arr) s = s k; return s }
BEGIN {
  x["b"]; x["a"]; x["c"]; y[3]; y[1]; y[2]
  PROCINFO["sorted_in"] = "@ind_str_desc"
  for (i in x) { s = i ":"; for (j in y) s = s j; print s, show(x) }
  for (i in x) { if (i == "b") break; print "first", i }
  for (i in x) { if (i == "b") continue; print "not b", i }
}
--- out
c:321 cba
b:321 cba
a:321 cba
first c
not b c
not b a
=== a user comparison function orders loops and asort
--- prog
function by_index_desc(i1, v1, i2, v2) { return i2 - i1 }
function by_value(i1, v1, i2, v2) { return v1 < v2 ? -1 : v1 > v2 }
function by_length(i1, v1, i2, v2) { return length(v1) - length(v2) }
BEGIN {
  d[1] = 1; d[2] = 2; d[3] = 0
  PROCINFO["sorted_in"] = "by_index_desc"; for (k in d) printf "%s ", k; print ""
  n = asort(d, e, "by_index_desc"); for (i = 1; i <= n; i++) printf "%s ", e[i]; print ""
  PROCINFO["sorted_in"] = "by_value"; for (k in d) printf "%s=%s ", k, d[k]; print ""
  n = asorti(d, e, "by_value"); for (i = 1; i <= n; i++) printf "%s ", e[i]; print ""
  w["x"] = "ccc"; w["y"] = "a"; w["z"] = "bb"
  PROCINFO["sorted_in"] = "by_length"; for (k in w) printf "%s ", k; print ""
}
--- out
3 2 1 
0 2 1 
3=0 1=1 2=2 
3 1 2 
y z x 
=== asort: numbers before strings, dest indexed from 1
--- prog
BEGIN {
  a[1] = "b"; a[2] = 3; a[3] = "10"; a[4] = 2; a[6] = "a"; a[7] = -1; a["x"] = ""; a["y"] = 10
  n = asort(a); print n
  for (i = 1; i <= n; i++) printf "%s:%s ", i, a[i]; print ""
  for (k in a) printf "%s ", k; print ""
}
--- out
8
1:-1 2:2 3:3 4:10 5: 6:10 7:a 8:b 
1 2 3 4 5 6 7 8 
=== asort and asorti with dest and how
--- prog
BEGIN {
  b["q"] = 1; b["r"] = 2; b[10] = 3; b[9] = 4
  n = asorti(b, c); print n, length(b), length(c); for (i = 1; i <= n; i++) printf "%s ", c[i]; print ""
  n = asorti(b, c, "@ind_num_desc"); for (i = 1; i <= n; i++) printf "%s ", c[i]; print ""
  n = asort(b, c, "@val_num_desc"); for (i = 1; i <= n; i++) printf "%s ", c[i]; print ""
  n = asorti(b, c, "@val_num_desc"); for (i = 1; i <= n; i++) printf "%s ", c[i]; print ""
  n = asort(b, c, ""); for (i = 1; i <= n; i++) printf "%s ", c[i]; print ""
  c["old"] = 1; n = asort(b, c, "@unsorted"); print n, length(c), ("old" in c)
  n = asort(b, b, "@ind_str_asc"); for (k in b) printf "%s=%s ", k, b[k]; print ""
  for (k in b) delete b[k]; print asort(b), asorti(b, c), length(c)
}
--- out
4 4 4
10 9 q r 
10 9 r q 
4 3 2 1 
9 10 r q 
1 2 3 4 
4 4 0
1=3 2=4 3=1 4=2 
0 0 0
=== asorti replaces the array by its indices
--- prog
BEGIN {
  a["b"] = 1; a["a"] = 2; a[10] = 3; a[9] = 4
  n = asorti(a)
  for (k in a) print k, a[k]
}
--- out
1 10
2 9
3 a
4 b
=== asort values keep their types
--- prog
{ a[1] = $1; a[2] = $2; a[3] = $3; a[4] = "5"; a[5] = 5 }
END {
  n = asort(a, b)
  for (i = 1; i <= n; i++) printf "%s:%s ", b[i], (b[i] == 5.0)
  print ""
}
--- in
5 x 10
--- out
5:1 5:1 10:0 5:1 x:0 
=== asort copies subarrays whole, to any depth, in place or into dest
--- prog
BEGIN {
  a["p"][1] = 5; a["p"][2]["q"] = 4; a["r"] = 3
  n = asort(a, b); b[2][1] = 9; delete a["p"][2]
  print n, b[1], b[2][1], b[2][2]["q"], a["p"][1], length(a["p"])
  n = asort(b); print n, b[1], b[2][2]["q"]
  x["s"][2] = 1; x["s"][1] = 2; n = asort(x["s"], x); print n, x[1], x[2], length(x)
}
--- out
2 3 9 4 5 1
2 3 4
2 1 2 2
=== a comparison function that deletes the array being sorted
# The sort goes on over the elements it started with (gawk's sees none
# left); the subarrays it holds are emptied, never read after freeing.
--- prog
function c(i1, v1, i2, v2) { delete a; return i1 < i2 ? -1 : i1 > i2 }
BEGIN {
  a[1][1] = 1; a[2][2] = 2; a[3] = 3
  n = asort(a, b, "c"); print n, length(b), isarray(b[1]), length(b[1]), b[3]
  a[1][1] = 1; a[2] = 2
  PROCINFO["sorted_in"] = "c"; for (k in a) print k, (k in a)
}
--- out
3 3 1 0 3
1 0
2 0
=== asort of a local array and of an array parameter
--- prog
function f(arr,   loc, n, i, s) {
  loc["z"] = 3; loc["y"] = 1; loc["x"] = 2
  n = asort(loc, arr)
  for (i = 1; i <= n; i++) s = s arr[i]
  return s
}
BEGIN { print f(out); print length(out), out[1], out[3] }
--- out
123
3 1 3
=== an order that is neither a name nor a function is fatal
status: 2
--- prog
BEGIN { a[1]; a[2]; PROCINFO["sorted_in"] = "@foo"; for (k in a) print k }
--- err~
.*: FATAL: file \(cmdline\) line 1: sort comparison function `@foo' is not defined
=== asort with an unknown function is fatal
status: 2
--- prog
BEGIN { a[1] = 1; asort(a, b, "nosuch") }
--- err~
.*: FATAL: file \(cmdline\) line 1: sort comparison function `nosuch' is not defined
=== a scalar destination is fatal
status: 2
--- prog
function f(x) { asort(a, x) }
BEGIN { a[1] = 1; f(1) }
--- err~
.*: FATAL: file \(cmdline\) line 1: asort: second argument is not an array
=== exit in a comparison function is fatal
status: 2
--- prog
function f(i1, v1, i2, v2) { exit 1 }
BEGIN { a[1]; a[2]; PROCINFO["sorted_in"] = "f"; for (k in a) print k }
END { print "not reached" }
--- err~
.*: FATAL: file \(cmdline\) line 1: `exit' cannot be called in the current context
=== the same array as source and destination without how warns
--- prog
BEGIN { a[1] = "x"; print asort(a, a); print a[1] }
--- out
1
x
--- err~
.*: file \(cmdline\) line 1: warning: asort/asorti: using the same array as source and destination without a third argument is silly.
