# and, or, xor, lshift and rshift: 32-bit results, shift counts modulo 32,
# and defined results for operands of any size.

=== and, or and xor of two or more operands
--- prog
BEGIN {
  print and(12, 10), or(12, 10), xor(12, 10)
  print and(7, 14, 28), or(1, 2, 4, 8), xor(1, 3, 7), and(255, 15, 60, 12)
}
--- out
8 14 6
4 15 5 12
=== results are signed 32-bit integers
--- prog
BEGIN {
  print lshift(1, 31), and(-1, 4294967295), rshift(-1, 1)
  print or(2^31, 0), xor(4294967295, 0), lshift(1, 30), rshift(2^31, 31)
}
--- out
-2147483648 -1 2147483647
-2147483648 -1 1073741824 1
=== shift counts are taken modulo 32
--- prog
BEGIN { print lshift(1, 32), lshift(3, 33), rshift(8, 35), lshift(1, -1), rshift(-8, 0), rshift(-8, 32) }
--- out
1 6 1 -2147483648 -8 -8
=== operands are truncated and their low 32 bits used
--- prog
BEGIN { print or(4294967296, 1), and(2.9, 3), and(-2.9, -1), or("12abc", 1), and("", 1), xor(2^32 + 5, 3) }
--- out
1 2 -2 13 0 6
=== NaN and infinite operands give defined results
# NaN counts as 0; an infinite or huge value counts as the nearest 64-bit
# integer, whose low 32 bits are all ones (positive) or all zeros (negative).
--- prog
BEGIN {
  nan = log(-1); inf = -log(0)
  print and(nan, -1), or(nan, 0), lshift(5, nan), rshift(nan, 1)
  print and(inf, 255), and(-inf, 255), and(1e30, 255), and(-1e30, 255)
}
--- out
0 0 5 0
255 0 255 0
=== and with one argument is a compile error
status: 2
--- prog
BEGIN { print and(1) }
--- err~
.*awk: file \(cmdline\) line 1: function 'and' expected at least 2 args, got 1
FATAL: 1 syntax error\(s\)
