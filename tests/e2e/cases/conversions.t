# Conversions between numbers and strings: numeric strings from input,
# CONVFMT and OFMT, integral values, and escapes in command-line values.

=== a field 1e5 compares as a number and prints as written
--- prog
{ print ($1 > 9), ($1 == 100000), ($1 < 2e5), $1, $1 + 0 }
--- in
1e5
--- out
1 1 1 1e5 100000
=== the sum 0.1 + 0.2 converts to 0.3 but is not 0.3
--- prog
BEGIN { x = 0.1 + 0.2; print x ""; print (x == 0.3), x, length(x) }
--- out
0.3
0 0.3 3
=== OFMT is for print, CONVFMT for concatenation
--- prog
BEGIN {
  OFMT = "%.2f"; x = 3.14159
  print 3.14159; print 3; print x, x ""
  print 2^53, -17, 1e6
  CONVFMT = "%.3e"; print x "", x
}
--- out
3.14
3
3.14 3.14159
9007199254740992 -17 1000000
3.142e+00 3.14
=== each new OFMT and CONVFMT applies at once, flags and widths included
--- prog
BEGIN {
    x = 3.14159; y = -0.000123456; z = 999999.5
    OFMT = "%.2f"; print x, y, z
    OFMT = "%.4e"; print x, y, z
    OFMT = "%+08.3f"; print x, y
    OFMT = "%#.3g"; print x, y, z, 99.5
    OFMT = "[%G]"; print x, y
    OFMT = "%5.1f%%"; print x
    CONVFMT = "%.3f"; s = x ""; t = y ""; print s, t
    CONVFMT = "%.0e"; a[x] = 1; for (k in a) print k
    CONVFMT = "%.6g"; print (x "") (z "") (0.1 + 0.2 "")
}
--- out
3.14 -0.00 999999.50
3.1416e+00 -1.2346e-04 1.0000e+06
+003.142 -000.000
3.14 -0.000123 1.00e+06 99.5
[3.14159] [-0.000123456]
  3.1%
3.142 -0.000
3e+00
3.141591e+060.3
=== CONVFMT assigned a number becomes that text
--- prog
BEGIN {
  CONVFMT = 3; x = 0.5
  print x "", 2 "", 0.25 "", CONVFMT, x
  a[0.5] = 1; for (k in a) print k
}
--- out
3 2 3 3 0.5
3
=== array subscripts convert through CONVFMT, integers stay integers
--- prog
BEGIN {
  CONVFMT = "%.2f"; a[3.14159] = 1; a[12] = 2; a[2^53] = 3; a[0.1 + 0.2] = 4
  for (k in a) print k, a[k]
}
--- out
3.14 1
12 2
9007199254740992 3
0.30 4
=== which input texts are numeric strings
# ($0 == $0 + 0) compares as numbers only when $0 is a numeric string; for
# these texts a string comparison gives 0.
--- prog
{ printf "<%s>|%d|%s\n", $0, ($0 == $0 + 0), $0 + 0 }
--- in -e
 42 
+1e3
-.5
0x10
+inf
 7
\t7
42\t
1,5

.5.
1e
0x
12abc
.
+
--- out -e
< 42 >|1|42
<+1e3>|1|1000
<-.5>|1|-0.5
<0x10>|1|16
<+inf>|1|inf
< 7>|1|7
<\t7>|1|7
<42\t>|1|42
<1,5>|0|1
<>|0|0
<.5.>|0|0.5
<1e>|0|1
<0x>|0|0
<12abc>|0|12
<.>|0|0
<+>|0|0
=== a blank or a tab before a number keeps a field numeric
opts: -F:
--- prog
{ print ($1 == 7), ($2 == 7), $1 + $2 }
--- in -e
 7:\t7
--- out
1 1 14
=== string constants convert by their longest numeric prefix
--- prog
BEGIN {
  print "12abc" + 0, " 12 " + 0, "0x1A" + 0, "1e3" + 0, "+.5e1" + 0, ".5." + 0
  print "abc" + 0, "" + 0, "-inf" + 0, "infinity" + 0, "NaN" + 0, "0x" + 0
}
--- out
12 12 26 1000 5 0.5
0 0 -inf inf nan 0
=== large integers print whole up to 2^63
--- prog
BEGIN {
  print 2^53, 2^53 + 1, 2^62, -2^63, 123456789012, 1e16
  print 2^63, 2^64, 1e19, -2^63 * 2, 0.1, 1e6
  x = 2^63; print x "", length(2^62)
  OFMT = "%.2f"; print 2^63, 2^62
}
--- out
9007199254740992 9007199254740992 4611686018427387904 -9223372036854775808 123456789012 10000000000000000
9.22337e+18 1.84467e+19 1e+19 -1.84467e+19 0.1 1000000
9.22337e+18 19
9223372036854775808.00 4611686018427387904
=== minus zero converts to 0
--- prog
BEGIN { x = -0; y = 0 * -1; print x, y, x "", y "", -0 "" }
{ print $1, $1 + 0, $1 * 1 }
--- in
-0
--- out
0 0 0 0 0
-0 0 0
=== escapes in -v values
opts: -v 'a=a\tb' -v 'b=\101' -v 'c=\x41x' -v 'd=\q' -v 'e=\18' -v 'f=a\400b' -v 'g=\\' -v 'h=a\' -v 'i=\"\/' -v 'j=\xg' -v 'k=\x414' -v 'l=\1234'
--- prog
BEGIN {
  printf "<%s> <%s> <%s> <%s> <%s>\n", a, b, c, d, e
  printf "<%s> %d <%s> <%s> <%s>\n", f, length(f), g, h, i
  printf "<%s> <%s> <%s>\n", j, k, l
}
--- out -e
<a\tb> <A> <Ax> <q> <\x10>
<a> 1 <\\> <a\\> <"/>
<xg> <A4> <S4>
=== -v values that look numeric are numeric strings
opts: -v n=10 -v 'm=10 ' -v k=0x1A -v w=1e3x -v 'o=\061\060'
--- prog
BEGIN { print (n > 9), (m > 9), (k == 26), (w == 1000), (o > 9), "<" m ">" }
--- out
1 1 1 0 1 <10 >
=== escapes in operand assignments
args: 'x=1\t2' in.txt 'y=\101\x42' in.txt
--- prog
{ print x "|" y }
--- file in.txt
line
--- out -e
1\t2|
1\t2|AB
