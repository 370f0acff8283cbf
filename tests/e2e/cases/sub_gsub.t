# sub and gsub: the replacement text, empty matches, dynamic regexes and
# every kind of target, with and without a match.

# Each input line is used as the replacement bytes exactly as written, so no
# string-literal escaping is involved.
=== replacement bytes: & and backslashes
--- prog
{ t = "abc"; n = sub(/b/, $0, t); print n, $0 " => " t }
--- in
&
[&]
&&
\&
\\&
\\\&
\\\\&
\\x
\x
x\
\\
--- out
1 & => abc
1 [&] => a[b]c
1 && => abbc
1 \& => a&c
1 \\& => a\bc
1 \\\& => a\&c
1 \\\\& => a\\\bc
1 \\x => a\\xc
1 \x => a\xc
1 x\ => ax\c
1 \\ => a\\c
=== replacement written as string literals
# In program text each backslash of the replacement is doubled.
--- prog
BEGIN {
  s = "abc"; sub(/b/, "[&]", s); print s
  s = "abc"; sub(/b/, "\\&", s); print s
  s = "abc"; sub(/b/, "\\\\&", s); print s
  s = "abc"; sub(/b/, "\\\\\\&", s); print s
  s = "a1b22c333"; n = gsub(/[0-9]+/, "<&>", s); print n, s
}
--- out
a[b]c
a&c
a\bc
a\&c
3 a<1>b<22>c<333>
=== a single backslash before & in a literal is only a warning
--- prog
BEGIN { s = "abc"; sub(/b/, "\&", s); print s }
--- out
abc
--- err~
.*awk: file \(cmdline\) line 1: warning: '\\&' treated as plain '&'
=== empty matches
--- prog
BEGIN {
  s = "abc"; n = gsub(/x*/, "-", s); print n, s
  s = "abc"; n = gsub(/b*/, "-", s); print n, s
  s = "abbc"; n = gsub(/b*/, "X", s); print n, s
  s = "abc"; n = gsub(/$/, "X", s); print n, s
  s = "abc"; n = gsub(/^/, "X", s); print n, s
  s = "abc"; n = sub(/x*/, "-", s); print n, s
  s = "abc"; n = sub(/$/, "!", s); print n, s
}
--- out
4 -a-b-c-
3 -a-c-
3 XaXcX
1 abcX
1 Xabc
1 -abc
1 abc!
=== after an empty match the search moves on by a whole character
# A UTF-8 character is never cut; with -b every byte is a character, and a
# byte that starts no character is one.
cmd: ln -s "$AWK" awk && printf 'h\303\251llo\n' > u; ./awk '{ s = $0; print gsub(/l*/, "-", s), s; print gensub(/x*/, "<&>", "g"), gensub(/x*/, "<&>", 3) }' u; ./awk -b '{ print gsub(//, "-") }' u; printf 'a\377b\n' | ./awk '{ print gsub(//, "-"); print length($0) }'
--- out
4 -h-é-o-
<>h<>é<>l<>l<>o<> hé<>llo
7
4
7
=== gsub on the empty string
--- prog
BEGIN {
  s = ""; n = gsub(/x*/, "-", s); print n, "<" s ">"
  s = ""; n = gsub(/^/, "X", s); print n, "<" s ">"
  s = ""; n = gsub(/a/, "X", s); print n, "<" s ">"
  n = gsub(/x*/, "-", u); print n, "<" u ">"
}
--- out
1 <->
1 <X>
0 <>
1 <->
=== anchors and overlapping alternatives along a gsub
# ^ holds only at the start of the target and $ only at its end, not at
# the newlines inside; the leftmost match is the longest one starting there.
--- prog
BEGIN {
  s = "abcabc"; n = gsub(/^a|c$/, "X", s); print n, s
  s = "a,a,a"; n = gsub(/(^|,)a/, "&!", s); print n, s
  s = "xaxa"; n = gsub(/a|^x/, "-", s); print n, s
  s = "abcd"; n = gsub(/abcd|c/, "<&>", s); print n, s
  s = "abab"; n = gsub(/a|ab/, "<&>", s); print n, s
  s = "abcd"; n = gsub(/(a|ab)(c|bcd)/, "<&>", s); print n, s
  s = "a\nb"; n = gsub(/$|^/, "|", s); print n, s
}
--- out
2 XbcabX
3 a!,a!,a!
3 --x-
1 <abcd>
2 <ab><ab>
1 <abcd>
2 |a
b|
=== empty and anchored matches along a long line
--- prog
BEGIN {
  for (i = 0; i < 3000; i++) s = s (i % 3 ? "b" : "a")
  t = s; n = gsub(/b*/, "-", t); print n, length(t), substr(t, 1, 12), substr(t, length(t) - 5)
  t = s; n = gsub(/b*$/, "<&>", t); print n, length(t), substr(t, length(t) - 5)
  t = s; n = gsub(/ab|b/, "", t); print n, length(t)
}
--- out
1001 2001 -a-a-a-a-a-a a-a-a-
1 3002 ba<bb>
2000 0
=== sub and gsub count and replace the first or every match
--- prog
BEGIN {
  s = "banana"; n = sub(/an/, "AN", s); print n, s
  s = "banana"; n = gsub(/an/, "AN", s); print n, s
  s = "aaa"; n = gsub(/a/, "aa", s); print n, s
  s = "café crème"; n = gsub(/è|é/, "e", s); print n, s
}
--- out
1 bANana
2 bANANa
3 aaaaaa
2 cafe creme
=== the regex may be a string or a number computed at run time
--- prog
BEGIN {
  s = "a.b.c"; n = gsub(".", "-", s); print n, s
  s = "a.b.c"; n = gsub("\\.", "-", s); print n, s
  re = "b+"; s = "abbbcb"; n = gsub(re, "X", s); print n, s
  s = "x1y1"; n = sub(1, "one", s); print n, s
  s = "A-B"; n = sub("^" "A", "a", s); print n, s
}
--- out
5 -----
2 a-b-c
2 aXcX
1 xoney1
1 a-B
=== a field target rebuilds the record with OFS
--- prog
BEGIN { OFS = "-" }
{ n = sub(/b/, "X", $2); print n, NF; print }
--- in
a  b   c
--- out
1-3
a-X-c
=== a field target is not split again
--- prog
{ gsub(/b/, "p q", $2); print NF; print $2; print }
--- in
a  b   c
--- out
3
p q
a p q c
=== a field target beyond NF extends the record
--- prog
{ sub(/^/, "X", $5); print NF; print }
--- in
a b c
--- out
5
a b c  X
=== a field target that does not match keeps the record
--- prog
BEGIN { OFS = "-" }
{ n = sub(/zzz/, "", $2); m = gsub(/q/, "", $1); print n, m; print; print ($1 < 9) }
--- in
10  b   c
--- out
0-0
10  b   c
0
=== $0 as target is split again with the current FS
--- prog
{ FS = ","; n = sub(/c/, "C"); print n, NF, $1; print }
--- in
a,b c
--- out
1 2 a
a,b C
=== gsub on $0 re-splits into fields
--- prog
{ n = gsub(/,/, " "); print n, NF, $2 }
--- in
a,b,c
--- out
2 3 b
=== $0 as target without a match is left alone
--- prog
{ FS = ","; n = sub(/z/, "y"); m = gsub(/q/, ""); print n, m, NF, $1, ($0 < 9) }
--- in
10,5
10
--- out
0 0 1 10,5 1
0 0 1 10 0
=== a $0 that had a match is a plain string
--- prog
{ sub(/5/, ""); print $0, ($0 < 9), ($1 < 9) }
--- in
105
--- out
10 1 0
=== an array element as target
--- prog
BEGIN {
  a["k"] = "hello"; n = gsub(/l/, "L", a["k"]); print n, a["k"]
  split("x1 y2 z3", b)
  for (i = 1; i <= 3; i++) sub(/[0-9]/, "#", b[i])
  print b[1], b[2], b[3]
  a["n"] = 10; sub(/z/, "", a["n"]); print (a["n"] < 9)
}
--- out
2 heLLo
x# y# z#
0
=== a number variable with a match becomes its CONVFMT text
--- prog
BEGIN {
  x = 105; n = sub(/5/, "", x); print n, x, (x < 9)
  CONVFMT = "%.2f"; y = 3.14159; sub(/1/, "X", y); print y
}
--- out
1 10 1
3.X4
=== a number variable without a match keeps its number
--- prog
BEGIN {
  x = 10; n = sub(/z/, "", x); m = gsub(/z/, "", x); print n, m, (x < 9)
  CONVFMT = "%.2f"; y = 3.14159; sub(/z/, "", y)
  CONVFMT = "%.6g"; print y ""
}
--- out
0 0 0
3.14159
