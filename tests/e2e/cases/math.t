# The math builtins, int, and the random-number generator with srand.

=== int truncates toward zero
--- prog
BEGIN {
  print int(3.7), int(-3.7), int(-0.5), int(0.999), int("3.9abc"), int("abc"), int("")
  print int(2^53 + 0.5), int(1e30), int(-log(0)), int(log(0))
}
--- out
3 -3 0 0 3 0 0
9007199254740992 1e+30 inf -inf
=== sqrt, exp and log
--- prog
BEGIN {
  print sqrt(16), sqrt(2), sqrt(0), sqrt("16abc")
  print exp(0), exp(1), exp(1000), exp(-1000), exp("x")
  print log(1), log(10), log(exp(2)), log(0)
}
--- out
4 1.41421 0 4
1 2.71828 inf 0 1
0 2.30259 2 -inf
=== sin, cos and atan2
--- prog
BEGIN {
  pi = atan2(0, -1)
  print pi, atan2(1, 0), atan2(-1, 0), atan2(1, 1) * 4, atan2(0, 1)
  print sin(0), cos(0), cos(pi), sin(pi / 2), cos("0")
  printf "%.6f %.6f\n", sin(pi / 6), cos(pi / 3)
}
--- out
3.14159 1.5708 -1.5708 3.14159 0
0 1 -1 1 1
0.500000 0.500000
=== the first rand values without srand
--- prog
BEGIN { printf "%.6g %.6g %.6g\n", rand(), rand(), rand() }
--- out
0.600735 0.15207 0.962227
=== the sequence does not depend on the phase that starts it
--- prog
END { printf "%.6g %.6g %.6g\n", rand(), rand(), rand() }
--- in
x
--- out
0.600735 0.15207 0.962227
=== srand(42)
--- prog
BEGIN { srand(42); printf "%.6g %.6g %.6g\n", rand(), rand(), rand() }
--- out
0.887316 0.867742 0.332296
=== seeds 0 and 1 give the sequence of the initial state
--- prog
BEGIN {
  a = rand() " " rand() " " rand()
  srand(0); b = rand() " " rand() " " rand()
  srand(1); c = rand() " " rand() " " rand()
  srand(42); srand(1); d = rand() " " rand() " " rand()
  print (a == b), (a == c), (a == d)
  srand(42); e = rand(); srand(43); f = rand(); print (e != f)
}
--- out
1 1 1
1
=== the seed is truncated and its low 32 bits are used
--- prog
BEGIN {
  srand(42); a = rand() " " rand()
  srand(42.9); b = rand() " " rand()
  srand(2^32 + 42); c = rand() " " rand()
  srand(1); d = rand() " " rand()
  srand(2^32); e = rand() " " rand()
  srand(-log(-1)); f = rand() " " rand()
  print (a == b), (a == c), (d == e), (d == f)
}
--- out
1 1 1 1
=== huge and infinite seeds give values in range
--- prog
BEGIN {
  srand(-log(0)); a = rand(); srand(1e30); b = rand(); srand(-1e30); c = rand()
  print (a >= 0 && a < 1), (b >= 0 && b < 1), (c >= 0 && c < 1)
}
--- out
1 1 1
=== srand returns the previous seed
--- prog
BEGIN {
  print srand(5), srand(5), srand(7), srand(2.5), srand("x")
  srand(2.5); print srand()
  t = srand(3); print (t > 1600000000), (t == int(t))
}
--- out
1 5 5 7 2.5
2
1 1
=== rand stays in [0, 1) and covers the range
--- prog
BEGIN {
  srand(7)
  for (i = 0; i < 200000; i++) {
    r = rand()
    if (r < 0 || r >= 1) bad++
    seen[int(r * 10)]++
    sum += r
  }
  print bad + 0, length(seen), (sum / 200000 > 0.49 && sum / 200000 < 0.51)
}
--- out
0 10 1
