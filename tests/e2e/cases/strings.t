# length, substr, index, tolower and toupper, in characters and, under -b,
# in bytes.

=== length of arrays counts live elements
--- prog
function count(arr) { return length(arr) }
BEGIN {
  a[1]; a[2]; a["x"]; delete a[1]; print length(a), count(a)
  delete a; print length(a)
  print length(fresh); fresh["k"] = 1; print length(fresh)
}
--- out
2 2
0
0
1
=== length of strings and numbers
--- prog
BEGIN {
  print length("café"), length(""), length("a b")
  print length(12345), length(1/4), length(1e6), length(0.1 + 0.2)
  CONVFMT = "%.2f"; print length(3.14159)
}
--- out
4 0 3
5 4 7 3
4
=== length under -b counts bytes
opts: -b
--- prog
BEGIN { print length("café"), length("日本語"), length("") }
--- out
5 9 0
=== length counts an invalid byte as one character
--- prog
{ print length() }
--- in -e
caf\xc3\xa9\xff
\xc0\x80
\xed\xa0\x80
\xf4\x90\x80\x80
a\xe2\x82
a\x80b
--- out
5
2
3
4
3
3
=== length without parentheses is the length of $0
--- prog
length > 3 { n = length; print n, length, length(), length($0), length $0 }
--- in
ab
hello
héllo wörld
--- out
5 5 5 5 5hello
11 11 11 11 11héllo wörld
=== length of $0 follows an assignment to a field
--- prog
{ $2 = "xyz"; print length }
--- in
a b c
--- out
7
=== substr boundaries
--- prog
BEGIN {
  s = "hello"
  print substr(s, 0, 2), substr(s, -1, 3), substr(s, 1.9, 2.9), substr(s, 2.5, 1)
  print substr(s, 2), substr(s, 2, 100), substr(s, 5), substr(s, 0), substr(s, -1)
  print "<" substr(s, 10) ">", "<" substr(s, 6) ">", "<" substr(s, 3, -1) ">", "<" substr(s, 3, 0) ">", "<" substr(s, -5, 3) ">"
  print substr(s, "2", "3"), substr(12345, 2, 3), "<" substr("", 1, 2) ">"
}
--- out
he hel he e
ello ello o hello hello
<> <> <> <> <hel>
ell 234 <>
=== substr with NaN, infinite and huge arguments
# A NaN position counts as 0 and a NaN length as 0; infinite and huge
# values count as the ends of the range.
--- prog
BEGIN {
  nan = log(-1); inf = -log(0); s = "hello"
  print "<" substr(s, nan) ">", "<" substr(s, 2, nan) ">", "<" substr(s, nan, 2) ">"
  print "<" substr(s, inf) ">", "<" substr(s, -inf) ">", "<" substr(s, -inf, 2) ">"
  print "<" substr(s, 2, inf) ">", "<" substr(s, 2, -inf) ">"
  print "<" substr(s, 1e30) ">", "<" substr(s, -1e30, 3) ">", "<" substr(s, 2, 1e30) ">"
  print "<" substr(s, -2^63, 2^63) ">", "<" substr(s, 2^31 + 1) ">", "<" substr(s, 3, 2^32 + 1) ">"
}
--- out
<hello> <> <he>
<> <hello> <he>
<ello> <>
<> <hel> <ello>
<hello> <> <llo>
=== substr counts UTF-8 characters
--- prog
BEGIN {
  print substr("naïve", 3, 2), substr("日本語", 2), substr("日本語", 2, 1)
  print substr("→x←", 2, 1), length(substr("café", 4))
}
--- out
ïv 本語 本
x 1
=== substr counts an invalid byte as one character
--- prog
{ print substr($0, 2) "|" substr($0, 1, 1) }
--- in -e
\xff\xc3\xa9
--- out -e
\xc3\xa9|\xff
=== substr under -b takes bytes
opts: -b
--- prog
BEGIN { print substr("naïve", 3, 2), substr("日本語", 4, 3), length(substr("café", 4)) }
--- out
ï 本 2
=== index finds text and counts characters
--- prog
BEGIN {
  print index("abc", ""), index("", ""), index("", "a"), index("café", "")
  print index("abc", "c"), index("abcabc", "ca"), index("abc", "abcd"), index("abc", "x")
  print index("café", "é"), index("日本語", "語"), index("日本語", "本語"), index(12345, 34)
}
--- out
1 1 0 1
3 3 0 0
4 3 2 3
=== index tries every start of short and long texts
# Each text is searched twice: the first search finds it ASCII, the second
# takes that as known. Texts of up to 32 bytes are searched byte by byte,
# longer ones by strstr; both must give the same first match.
--- prog
BEGIN {
  n = split("a|ab|aab|abc|ba|b|bb|cab|zz|aaab|abcabcabcabd|abd|x", t, "|")
  h[1] = "aaab"; h[2] = "abcabcabcabd"; h[3] = "ba"; h[4] = ""
  h[5] = "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxaab"; h[6] = "café cab"
  for (k = 1; k <= 6; k++) {
    line = ""
    for (r = 1; r <= 2; r++)
      for (i = 1; i <= n; i++) line = line " " index(h[k], t[i])
    print k ":" line
  }
}
--- out
1: 1 3 2 0 0 4 0 0 0 1 0 0 0 1 3 2 0 0 4 0 0 0 1 0 0 0
2: 1 1 0 1 0 2 0 3 0 0 1 10 0 1 1 0 1 0 2 0 3 0 0 1 10 0
3: 2 0 0 0 1 1 0 0 0 0 0 0 0 2 0 0 0 1 1 0 0 0 0 0 0 0
4: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
5: 40 41 40 0 0 42 0 0 0 0 0 0 1 40 41 40 0 0 42 0 0 0 0 0 0 1
6: 2 7 0 0 0 8 0 6 0 0 0 0 0 2 7 0 0 0 8 0 6 0 0 0 0 0
=== index sees past a NUL byte of the text, and finds one
--- prog
{ for (r = 1; r <= 2; r++) printf "%d %d %d %d %d %d|", length($0), index($0, "c"), index($0, "b"), index($0, "cd"), index($0, "\0c"), index($0, "b\0d"); print "" }
--- in -e
ab\x00cd
ab\x00cdxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
--- out
5 4 2 4 3 0|5 4 2 4 3 0|
45 4 2 4 3 0|45 4 2 4 3 0|
=== index under -b counts bytes
opts: -b
--- prog
BEGIN { print index("café", "é"), index("日本語", "語"), index("abc", "") }
--- out
4 7 1
=== character counts follow records and fields rewritten in place
# The record and field blocks are reused from one record to the next, and
# rebuilt in place by a field assignment: a count that remembered the
# previous text (all ASCII) would be wrong for the next.
--- prog
{
  print length(), length($1), substr($1, 2, 2), index($0, "z"), match($0, /z/), RSTART, RLENGTH
  n = length(); $2 = "é"; print n, length(), substr($0, 5), index($0, "é")
}
--- in
abcd z
éé z
abcd z
ab é z
--- out
6 4 bc 6 6 6 1
6 6  é 6
4 2 é 4 4 4 1
4 4  1
6 4 bc 6 6 6 1
6 6  é 6
6 2 b 6 6 6 1
6 6  z 4
=== character counts follow variables rewritten by every writer
args: data
--- prog
BEGIN {
  s = "abcd"; n = length(s); sub(/b/, "é", s); print length(s), substr(s, 2, 1), index(s, "c")
  t = "xy"; n = length(t); t = t "é"; print length(t), substr(t, 3), index(t, "é")
  u = sprintf("%s", "ab"); n = length(u); u = sprintf("%s%s", u, "é"); print length(u)
  v = "abc"; n = length(v); v = toupper(v "é"); print length(v), v, length(tolower("ABC"))
  w = "a"; n = length(w); gsub(/a/, "ü", w); print length(w), w
  c = substr("xyz", 2, 1); c = c "ä"; print length(c), c, substr("xyz", 2, 1)
  while ((getline line < ARGV[1]) > 0) printf "%d %s|", length(line), substr(line, 2, 1)
  print ""
}
--- file data
abc
éé
abc
aé
--- out
4 é 3
3 é 3
3
4 ABCÉ 3
1 ü
2 yä y
3 b|2 é|3 b|2 é|
=== an appended text is ASCII only when both its parts are
# A text grown by appends and measured after each one keeps knowing it is
# ASCII; a part that is not, on either side, must show in the counts.
--- prog
{
  for (i = 1; i <= 5; i++) { s = s "ab"; n = length(s) }
  s = s x; s = s 12; print length(s), n
  t = s $0; print length(t), substr(t, 13), index(t, "é")
  s = s $1; print length(s), substr(s, 13), index(s, "b")
  u = "é"; n = length(u); u = u "ab"; print length(u), substr(u, 2), n
  e = ""; v = e $2; print length(v), v
  w = ""; for (i = 1; i <= 3; i++) { w = w $1 "." ; printf "%d ", length(w) }
  print ""
}
--- in
aé ü
--- out
12 10
16 aé ü 14
14 aé 2
3 ab 1
1 ü
3 6 9 
=== substr and index over a long text that is not all ASCII
--- prog
BEGIN {
  for (i = 1; i <= 100; i++) s = s (i % 10 == 0 ? "é" : "a")
  for (i = 1; i <= length(s); i++) t = t substr(s, i, 1)
  print t == s, length(s), length(t), index(s, "é"), substr(s, 95, 7)
  u = s; gsub(/é/, "e", u)
  for (i = 1; i <= length(u); i += 3) v = v substr(u, i, 3)
  print v == u, length(u), index(u, "e"), substr(u, 95, 7)
}
--- out
1 100 100 10 aaaaaé
1 100 10 aaaaae
=== -b counts bytes in every character function
opts: -b
--- prog
BEGIN { s = "aé"; print length(s), substr(s, 2, 1) == "\303", index(s, "\251"), match(s, /é/), RSTART, RLENGTH }
--- out
3 1 3 2 2 2
=== tolower and toupper map characters
--- prog
{ print toupper($0) "|" tolower($0) }
--- in -e
Hello, World 42
straße
ẞ
İ
ı
ſ
ǅ
ς
Σ
\xe2\x84\xaa
\xe2\x84\xa6
ᾀ
\xcd\x85
𞤡
\xe1\xb2\x89\xea\x9f\x8b
ª日9
Éé
--- out -e
HELLO, WORLD 42|hello, world 42
STRAßE|straße
ẞ|ß
İ|i
I|ı
S|ſ
Ǆ|ǆ
Σ|ς
Σ|σ
\xe2\x84\xaa|k
\xe2\x84\xa6|\xcf\x89
ᾈ|ᾀ
\xce\x99|\xcd\x85
𞤡|𞥃
\xe1\xb2\x89\xea\x9f\x8b|\xe1\xb2\x89\xea\x9f\x8b
ª日9|ª日9
ÉÉ|éé
=== tolower and toupper keep invalid UTF-8 bytes
--- prog
{ print toupper($0) "|" tolower($0) }
--- in -e
a\xffb\xc3
\xc3\xa9\x80z
\xc0\x80Q\xed\xa0\x80
--- out -e
A\xffB\xc3|a\xffb\xc3
\xc3\x89\x80Z|\xc3\xa9\x80z
\xc0\x80Q\xed\xa0\x80|\xc0\x80q\xed\xa0\x80
=== tolower and toupper of text already in case, with NUL bytes, and empty
--- prog
{ print toupper($0) "|" tolower($0) "|" length(tolower($0)) "|" toupper("") tolower("") "|" }
--- in -e
lower, 42
UPPER
ab\x00CD\x00

\x00
--- out -e
LOWER, 42|lower, 42|9||
UPPER|upper|5||
AB\x00CD\x00|ab\x00cd\x00|6||
||0||
\x00|\x00|1||
=== case mapping works on characters under -b too
opts: -b
--- prog
BEGIN { s = toupper("éa"); print s, length(s); print tolower("İ"), length(tolower("İ")) }
--- out
ÉA 3
i 1
=== tolower and toupper of numbers
--- prog
BEGIN { print toupper(123), tolower(1e5), toupper(0.5), length(toupper(12)) }
--- out
123 100000 0.5 2
