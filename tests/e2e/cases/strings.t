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
=== index under -b counts bytes
opts: -b
--- prog
BEGIN { print index("café", "é"), index("日本語", "語"), index("abc", "") }
--- out
4 7 1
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
