# split: every separator mode, the cleared array and the element types.

=== a single blank splits on runs of blanks, tabs and newlines
--- prog
BEGIN {
  n = split("  a b\t\tc\n d  ", a, " ")
  print n; for (i = 1; i <= n; i++) print i ": <" a[i] ">"
}
--- out
4
1: <a>
2: <b>
3: <c>
4: <d>
=== a single character stands for itself
--- prog
BEGIN {
  n = split("a:b::c:", a, ":"); print n, a[1], a[2], "<" a[3] ">", a[4], "<" a[5] ">"
  n = split("a.b.c", a, "."); print n, a[1], a[2], a[3]
  n = split("a|b", a, "|"); print n, a[1], a[2]
  n = split("a*b", a, "*"); print n, a[1], a[2]
  n = split("x\t\ty", a, "\t"); print n, a[1], "<" a[2] ">", a[3]
  n = split("aébéc", a, "é"); print n, a[1], a[2], a[3]
}
--- out
5 a b <> c <>
3 a b c
2 a b
2 a b
3 x <> y
3 a b c
=== a longer string is a regex
--- prog
BEGIN {
  n = split("a1b22c", a, "[0-9]+"); print n, a[1], a[2], a[3]
  n = split("a..b", a, ".."); print n, "<" a[1] ">", "<" a[2] ">", "<" a[3] ">"
  n = split(",a,", a, ",+"); print n, "<" a[1] ">", a[2], "<" a[3] ">"
}
--- out
3 a b c
3 <> <> <>
3 <> a <>
=== a regex constant
--- prog
BEGIN {
  n = split("a1b22c", a, /[0-9]+/); print n, a[1], a[2], a[3]
  n = split("a.b", a, /./); print n
  n = split("a,b", a, /,/); m = split("a,b", b, ","); print n, m, (a[1] == b[1] && a[2] == b[2])
  n = split("axxb", a, /x*/); print n, a[1], a[2]
}
--- out
3 a b c
4
2 2 1
2 a b
=== the string " " differs from the regex / /
--- prog
BEGIN {
  n = split(" a  b ", a, " "); print n, a[1], a[2]
  n = split(" a  b ", a, / /)
  printf "%d", n; for (i = 1; i <= n; i++) printf " <%s>", a[i]; print ""
}
--- out
2 a b
5 <> <a> <> <b> <>
=== // and the empty string split into bytes
--- prog
BEGIN {
  n = split("abc", a, //); print n, a[1], a[2], a[3]
  n = split("abc", a, ""); print n, a[1], a[2], a[3]
  n = split("é", a, ""); print n, length(a[1]), length(a[2]), (a[1] a[2] == "é")
  # The one-byte elements are shared texts: writing one leaves the others,
  # and a digit still compares as a number.
  n = split("a1a9", a, ""); a[1] = a[1] "z"; sub(/a/, "b", a[3])
  print n, a[1], a[2], a[3], a[4], (a[2] < 10), (a[4] > 10), a[1] a[3]
}
--- out
3 a b c
3 a b c
2 1 1 1
4 az 1 b 9 1 0 azb
=== the empty subject gives 0 and an empty array
--- prog
BEGIN {
  a["old"] = 1; a[1] = "x"
  n = split("", a); print n, length(a)
  n = split("", a, ","); print n, length(a)
  n = split("", a, //); print n, length(a)
}
--- out
0 0
0 0
0 0
=== the array is cleared before it is refilled
--- prog
BEGIN {
  a["x"] = 1; a[5] = 5
  n = split("p q", a); print n, length(a), ("x" in a), (5 in a), a[1], a[2]
  n = split("abc", a, ","); print n, length(a), a[1]
}
--- out
2 2 0 0 p q
1 1 abc
=== with two arguments split uses the current FS
--- prog
BEGIN { FS = ","; n = split("a,b c", a); print n, a[1] }
{ FS = ":"; n = split("x:y:z", a); print n, a[3], NF }
--- in
p,q
--- out
2 a
3 z 2
=== paragraph mode adds no newline separator to split
--- prog
BEGIN { RS = ""; FS = ":" }
{
  print NF
  n = split($0, a); print n; for (i = 1; i <= n; i++) print i ": " a[i]
}
--- in
a:b
c:d
--- out
4
3
1: a
2: b
c
3: d
=== elements that look numeric are numeric strings
--- prog
BEGIN {
  split("10 9 abc 1e3 0x10 +inf", a)
  print (a[1] > a[2]), (a[3] > a[1]), (a[4] == 1000), (a[5] == 16), (a[6] > 5)
  split("10\t9", b, "\t"); print (b[1] > b[2])
  split(" 10 | 9 ", c, "|"); print (c[1] > c[2]), c[1] "|"
}
--- out
1 1 1 1 1
1
1  10 |
=== a separator longer than 63 bytes
status: 2
--- prog
BEGIN { s = "x"; for (i = 0; i < 64; i++) s = s "y"; split("abc", a, s) }
--- err~
.*awk: FATAL: file \(cmdline\) line 1: FS too long
=== one-byte separators found at every offset, in short and long pieces
# Pieces of 0 to 70 bytes, so that separators fall at every position of
# an eight-byte word and beyond the first 32 bytes of a piece.
--- prog
BEGIN {
  for (sep = 1; sep <= 3; sep++) {
    c = sep == 1 ? "," : sep == 2 ? "\t" : "\351"
    s = ""
    for (n = 0; n <= 70; n++) { p = ""; for (k = 0; k < n; k++) p = p "x"; s = s (n ? c : "") p }
    k = split(s, a, c); bad = 0
    for (i = 1; i <= k; i++) if (length(a[i]) != i - 1) bad++
    FS = c; $0 = s
    for (i = 1; i <= NF; i++) if (length($i) != i - 1) bad++
    print k, NF, bad
  }
}
--- out
71 71 0
71 71 0
71 71 0
=== separators that are one byte set, alone or repeated, in short and long pieces
# Pieces of 0 to 40 bytes, so that separators fall inside and beyond the
# first 16 bytes of a piece; each separator is one byte of the set, or a run.
--- prog
function pieces(c, run,    s, n, p, k) {
  s = ""
  for (n = 0; n <= 40; n++) {
    p = ""; for (k = 0; k < n; k++) p = p "x"
    s = s (n ? (run && n % 2 ? c c c : c) : "") p
  }
  return s
}
function check(k, a,    i, bad) {
  bad = 0
  for (i = 1; i <= k; i++) if (length(a[i]) != i - 1) bad++
  return k " " bad
}
BEGIN {
  print check(split(pieces("/", 0), a, /[\/?]/), a), check(split(pieces("?", 0), a, /[\/?]/), a)
  print check(split(pieces(";", 1), a, /[,;]+/), a), check(split(pieces(" ", 1), a, / +/), a)
  print check(split(pieces(".", 0), a, /\./), a), check(split(pieces("=", 0), a, /=/), a)
  print check(split(pieces("-", 1), a, /[^a-z]+/), a), check(split(pieces("[", 0), a, "[][]"), a)
  print check(split(pieces("\t", 1), a, "[\t]+"), a), check(split(pieces("@", 0), a, "[@]"), a)
  FS = "[][]"; $0 = pieces("]", 0); bad = 0
  for (i = 1; i <= NF; i++) if (length($i) != i - 1) bad++
  print NF, bad
}
--- out
41 0 41 0
41 0 41 0
41 0 41 0
41 0 41 0
41 0 41 0
41 0
=== separators close to a byte set keep their own meaning
--- prog
BEGIN {
  n = split("xacybcz", a, /[ab]c/); print n, a[1], a[2], a[3]
  n = split("xaybz", a, /a|b/); print n, a[1], a[2], a[3]
  n = split("xaaybz", a, /[ab]*/); print n, a[1], a[2], a[3]
  n = split("a+b++c", a, /\++/); print n, a[1], a[2], a[3]
  n = split(":a::b:", a, /:/); print n, "<" a[1] ">", a[2], "<" a[3] ">", a[4], "<" a[5] ">"
}
--- out
3 x y z
3 x y z
3 x y z
3 a b c
5 <> a <> b <>
