# printf and sprintf: conversions, flags, stars, %c code points, the
# format errors, redirection and long sprintf results.

=== literal text, %% and surplus arguments
--- prog
BEGIN {
  printf "%d%%\n", 50
  printf "no conversions\n", 1, 2
  printf "%d\n", 1, 2, 3
  printf("%s-%s\n", "a", "b")
  printf "%5s|%-5s|\n", "a", "b"
}
--- out
50%
no conversions
1
a-b
    a|b    |
=== %d and %i take 64-bit integers
--- prog
BEGIN {
  printf "%d %i\n", 2147483648, 1700000000123
  printf "%d %d\n", -2147483649, 2^53
  printf "%d %d\n", -2^63, 4611686018427387904
  printf "%d %d %d\n", -3.9, 3.9, -0.5
  printf "%i %d %d\n", "12abc", "", "abc"
  printf "%05d|%-5d|%+d|% d|%.3d\n", 42, 42, 5, 5, 7
  printf "%'d %ld\n", 1234567, 8
}
--- out
2147483648 1700000000123
-2147483649 9007199254740992
-9223372036854775808 4611686018427387904
-3 3 0
12 0 0
00042|42   |+5| 5|007
1234567 8
=== integers beyond 64 bits, infinities and NaN print as %.0f would
--- prog
BEGIN {
  inf = -log(0)
  printf "%d\n", 1e30
  printf "%d\n", 2^63
  printf "%d %i %d\n", inf, -inf, "+nan"
  printf "%5d|%-5d|%+d\n", inf, inf, inf
  printf "%x %o %u\n", 1e30, inf, -inf
  printf "%d\n", -1e20
}
--- out
1000000000000000019884624838656
9223372036854775808
inf -inf nan
  inf|inf  |+inf
1000000000000000019884624838656 inf -inf
-100000000000000000000
=== %o %u %x %X use 64-bit two's complement
--- prog
BEGIN {
  printf "%x %X %o %u\n", 255, 255, 8, 42
  printf "%x\n", -1
  printf "%u\n", -1
  printf "%o\n", -1
  printf "%x %x\n", 2^32, 4294967295
  printf "%#x %#o %08X\n", 255, 8, 3054
  printf "%x\n", -2^63
}
--- out
ff FF 10 42
ffffffffffffffff
18446744073709551615
1777777777777777777777
100000000 ffffffff
0xff 010 00000BEE
8000000000000000
=== %c of numbers writes the code point in UTF-8
--- prog
BEGIN { printf "%c|%c|%c|%c|%c\n", 65, 65.9, 233, 8364, 0x1F600 }
--- out
A|A|é|€|😀
=== %c of out-of-range numbers writes U+FFFD
--- prog
BEGIN { printf "%c|%c|%c|%c\n", -1, 1114112, 1e30, 1114111 }
--- out -e
\xef\xbf\xbd|\xef\xbf\xbd|\xef\xbf\xbd|\xf4\x8f\xbf\xbf
=== %c of 0 and of the empty text writes one NUL byte
cmd: "$AWK" "$PROG" | od -An -c
--- prog
BEGIN { printf "<%c>", 0; printf "<%c>", "" }
--- out
   <  \0   >   <  \0   >
=== %c of a text takes its first UTF-8 character
--- prog
{ printf "%c|%c\n", $1, $2 }
--- in -e
ABC \xc3\xa9t\xc3\xa9
\xffabc 65
65x \xe2\x82
--- out -e
A|\xc3\xa9
\xef\xbf\xbd|A
6|\xef\xbf\xbd
=== %c pads like a one-character string
--- prog
BEGIN {
  printf "%5c|%-3c|%c\n", "x", "y", "z"
  print (sprintf("%5c", 233) == sprintf("%5s", "é"))
  print (sprintf("%-4c|", 8364) == sprintf("%-4s|", "€"))
}
--- out
    x|y  |z
1
1
=== %s converts numbers with CONVFMT and honours precision
--- prog
BEGIN {
  printf "%s %s %s %s\n", 3.14159265, 1e6, 0.1 + 0.2, 2^53
  printf "%.2s|%5.1s|\n", "abc", "xyz"
  CONVFMT = "%.2f"
  printf "%s %s\n", 3.14159265, 7
}
--- out
3.14159 1000000 0.3 9007199254740992
ab|    x|
3.14 7
=== floating conversions reach the platform unchanged
--- prog
BEGIN {
  printf "%5.2f|%e|%E\n", 3.14159, 12345.678, 12345.678
  printf "%g %g %G %.3g\n", 0.0001, 0.00001, 1e-10, 3.14159
  printf "%f %5.1f %F\n", -log(0), -log(0), 1.5
  printf "%#.0f %+.1e\n", 3, 2.5
}
--- out
 3.14|1.234568e+04|1.234568E+04
0.0001 1e-05 1E-10 3.14
inf   inf 1.500000
3. +2.5e+00
=== stars take width and precision from the arguments
--- prog
BEGIN {
  printf "%*d|%-*d|%.*f\n", 4, 7, 3, 8, 2, 3.14159
  printf "%*d|\n", -4, 7
  printf "%.*f|%*.*s|\n", -1, 3.5, 6, 2, "abcdef"
  printf "%*d|\n", "3x", 1
}
--- out
   7|8  |3.14
7   |
3.500000|    ab|
  1|
=== sprintf returns the text and keeps earlier results
--- prog
BEGIN {
  a = sprintf("%d", 1); b = sprintf("%d-%s", 2, "x")
  print a, b, sprintf("plain"), "<" sprintf("") ">"
  s = sprintf("%5000s|", "x")
  print length(s), substr(s, 5000), index(s, "x")
  t = ""; for (i = 0; i < 1000; i++) t = t "abcdefgh"
  u = sprintf("<%s%s>", t, t)
  print length(u), substr(u, 1, 5), substr(u, length(u) - 4)
  print (u == "<" t t ">")
}
--- out
1 2-x plain <>
5001 x| 5000
16002 <abcd efgh>
1
=== printf to a file, appending to it and to a pipe
cmd: "$AWK" "$PROG" && cat o.txt
--- prog
BEGIN {
  printf "%s=%d\n", "x", 42 > "o.txt"
  printf("%05.1f\n", 2.5) >> "o.txt"
  close("o.txt")
  printf "%s\n", "tail" >> "o.txt"
  printf "%s\n", "z" | "sort"
  printf "%s\n", "a" | "sort"
  close("sort")
  print "stdout"
}
--- out
a
z
stdout
x=42
002.5
tail
=== a percent sign without a conversion character
status: 2
--- prog
BEGIN { printf "before\n"; printf "ab%5" }
--- out -n
before
ab
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format '%5'
=== a lone percent sign at the end of sprintf
status: 2
--- prog
BEGIN { x = sprintf("%d %", 1) }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format '%'
=== text after the percent sign that is no conversion
status: 2
--- prog
BEGIN { printf "%zq" }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format '%zq'
=== an unknown flag before the conversion
status: 2
--- prog
BEGIN { printf "%kd", 1 }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format <%kd>
=== length modifiers other than one l are rejected
status: 2
--- prog
BEGIN { printf "%ld|", 1; printf "%hd", 1 }
--- out -n
1|
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format <%hd>
=== two l modifiers are rejected
status: 2
--- prog
BEGIN { printf "%lld", 1 }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format <%lld>
=== a second dot is rejected
status: 2
--- prog
BEGIN { printf "%1.2.3f", 1 }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format <%1.2.3f>
=== two stars in the width are rejected
status: 2
--- prog
BEGIN { printf "%**d", 1, 2, 3 }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format <%\*\*d>
=== a specification of 502 bytes is accepted
--- prog
BEGIN { f = "%"; for (i = 0; i < 500; i++) f = f "0"; printf f "5d|\n", 1 }
--- out
00001|
=== a specification longer than 512 bytes is rejected
status: 2
--- prog
BEGIN { f = "%"; for (i = 0; i < 600; i++) f = f "0"; printf f "d", 1 }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: bad printf format <%0+d>
=== the rejected long specification is shown whole
cmd: "$AWK" "$PROG" 2>&1 | sed 's/.*<//' | wc -c
--- prog
BEGIN { f = "%"; for (i = 0; i < 600; i++) f = f "0"; printf f "d", 1 }
--- out
604
=== a missing value argument
# The message text ends in a newline and the message format adds one more,
# hence the empty line after it.
status: 2
--- prog
BEGIN { printf "%d %d\n", 1 }
--- out -n
1 
--- err~
.*awk: FATAL: file \(cmdline\) line 1: too few args for printf

=== a missing star argument
status: 2
--- prog
BEGIN { printf "%*d\n", 5 }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: too few args for printf

=== sprintf without arguments for its conversion
status: 2
--- prog
BEGIN { s = sprintf("%s") }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: too few args for printf

=== sprintf with no argument at all is the empty string
# The operands around it stay as they were.
--- prog
BEGIN { x = "a"; y = x sprintf() "b"; print "[" y "]", length(sprintf()), 1 sprintf() 2 }
--- out
[ab] 0 12
