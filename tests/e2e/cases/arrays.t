# Array keys: integer keys and their texts, iteration order through deletes
# and re-insertions, keys as strings in for-in, dense arrays with strays.

=== for-in follows first insertion for integer and text keys alike
--- prog
BEGIN {
  a[3]; a[100000]; a[-2]; a[1]; a["x"]; a[2147483647]; a[2147483648]; a[65536]
  delete a[3]; delete a["100000"]; a["3"]; a[100000]; a[0]
  for (k in a) printf "%s ", k
  print length(a)
  # The loop variable is a string: "2147483647" < 5 compares as text.
  n = 0; for (k in a) if (k < 5) n++
  print n
}
--- out
-2 1 x 2147483647 2147483648 65536 3 100000 0 9
7
=== a number and a text name one element only when the text is its decimal text
--- prog
BEGIN {
  a[1] = "one"; a["01"] = "zero-one"; a[-0] = "zero"; a["-0"] = "minus-zero"
  a[0.1 + 0.2] = "sum"; a[2^31] = "big"; a[-2^31] = "low"; a[2^53] = "huge"; a[1e300] = "far"
  print a["1"], a[1.0], a["01"], a[0], a["0"], a["-0"], a["0.3"], a["2147483648"], a["-2147483648"]
  print a["9007199254740992"], a["1e+300"], ("1" in a), (1 in a), ("+1" in a), (" 1" in a), (2^31 - 1 in a)
  delete a["2147483648"]; delete a[-2^31]; delete a[0]; delete a["01"]
  for (k in a) printf "[%s]", k
  print ""
}
--- out
one one zero-one zero zero minus-zero sum big low
huge far 1 1 0 0 0
[1][-0][0.3][9007199254740992][1e+300]
=== arrays filled in order, backwards, and with holes refilled
--- prog
BEGIN {
  for (i = 100; i >= 1; i--) b[i] = i
  for (i = 1; i <= 200000; i++) c[i] = i
  for (i = 1; i <= 200000; i += 3) delete c[i]
  for (i = 1; i <= 200000; i += 6) c[i] = -i
  m = 0; for (i = -5; i <= 200005; i++) if (i in c) m++
  s = 0; n = 0; for (k in c) { s += c[k]; if (++n == 133334) last = k }
  print length(b), (0 in b), (101 in b), (50 in b), m, length(c), s, last
  k = 0; for (x in b) { k++; if (k == 1 || k == 100) printf "%s ", x }
  print ""
}
--- out
100 0 0 1 166667 166667 10000000000 1
100 1 
=== ARGV elements set far past a gap are found
args: f1 f2
--- prog
BEGIN { ARGV[100000] = ARGV[2]; ARGV[70000] = ARGV[1]; delete ARGV[1]; delete ARGV[2]; ARGC = 100001 }
{ print FILENAME, $0 }
--- file f1
l1
--- file f2
l2
--- out
f1 l1
f2 l2
