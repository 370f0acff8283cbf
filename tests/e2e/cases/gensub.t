# gensub: the replacement text with groups, the choice of match, empty
# matches as sub and gsub have them, targets left unchanged, dynamic
# regexes, the warning for a bad choice and the argument counts.

# Each input line is the replacement exactly as written, so no
# string-literal escaping is involved. Group 2 never takes part, and the
# regex has no group 3.
=== replacement bytes: &, \0 to \9 and backslashes
--- prog
{ print $0 " => " gensub(/(b)(x)?/, $0, 1, "abc") }
--- in
&
\0
\1
\2
\3
\&
\\
\\&
\\\&
\q
x\
\10
[\1|&|\0]
--- out
& => abc
\0 => abc
\1 => abc
\2 => ac
\3 => ac
\& => a&c
\\ => a\c
\\& => a\bc
\\\& => a\&c
\q => aqc
x\ => ax\c
\10 => ab0c
[\1|&|\0] => a[b|b|b]c
=== groups, written as string literals
--- prog
BEGIN {
  print gensub(/([a-z]+)=([0-9]+)/, "\\2:\\1", "g", "a=1, bc=22")
  print gensub(/(a)|(b)/, "[\\1|\\2]", "g", "abc")
  print gensub(/(a)(b)?/, "<\\2\\1>", "g", "abaab")
  print gensub(/((a)(b))/, "\\3\\2\\1", 1, "xab")
  print gensub(/(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)/, "\\9\\8\\1\\10", 1, "abcdefghij")
  print gensub(/(a|ab)(c|bcd)/, "[\\1,\\2]", "g", "abcd")
  print gensub(/(.)(.)/, "\\2\\1", "g", "abcde")
}
--- out
1:a, 22:bc
[a|][|b]c
<ba><a><ba>
xbaab
ihaa0
[a,bcd]
badce
=== which match: g, G or the n-th
--- prog
BEGIN {
  s = "foooo"
  print gensub(/o/, "0", "g", s), gensub(/o/, "0", "G", s), gensub(/o/, "0", "global", s)
  print gensub(/o/, "0", 1, s), gensub(/o/, "0", 2, s), gensub(/o/, "0", 4, s)
  print gensub(/o/, "0", 5, s), gensub(/o/, "0", 1e30, s)
  # A number is truncated; a text is read for its leading number.
  print gensub(/o/, "0", 2.7, s), gensub(/o/, "0", "3rd", s), gensub(/o/, "0", 0.5, s)
}
--- out
f0000 f0000 f0000
f0ooo fo0oo fooo0
foooo foooo
fo0oo foo0o f0ooo
=== a choice that is not a number above 0 means the first match, with a warning
--- prog
BEGIN {
  print gensub(/o/, "0", 0, "foo")
  print gensub(/o/, "0", -2, "foo")
  print gensub(/o/, "0", "x", "foo")
  print gensub(/o/, "0", "", "foo")
}
--- out
f0o
f0o
f0o
f0o
--- err~
[^ ]*awk: file \(cmdline\) line 0: warning: gensub: third argument '0' treated as 1
[^ ]*awk: file \(cmdline\) line 0: warning: gensub: third argument '-2' treated as 1
[^ ]*awk: file \(cmdline\) line 0: warning: gensub: third argument 'x' treated as 1
[^ ]*awk: file \(cmdline\) line 0: warning: gensub: third argument '' treated as 1
=== counts that are NaN, infinite, negative or beyond 32 bits
# NaN of either sign means the first match, as the warning says; a count
# beyond every match, +inf among them, replaces nothing; a negative one,
# -inf among them, means the first.
--- prog
BEGIN {
  nan = "nan" + 0; inf = "+inf" + 0
  print gensub(/a/, "x", nan, "aaa"), gensub(/a/, "x", -nan, "aaa")
  print gensub(/a/, "x", inf, "aaa"), gensub(/a/, "x", -inf, "aaa")
  print gensub(/a/, "x", 1e300, "aaa"), gensub(/a/, "x", -1e300, "aaa")
  print gensub(/a/, "x", 2^31, "aaa"), gensub(/a/, "x", 2^32 + 2, "aaa"), gensub(/a/, "x", -2^31 - 1, "aaa")
  print gensub(/a/, "x", 3.99, "aaa"), gensub(/a/, "x", "2" + 0, "aaa")
}
--- out
xaa xaa
aaa xaa
aaa xaa
aaa aaa xaa
aax axa
--- err~
.*warning: gensub: third argument 'nan' treated as 1
.*warning: gensub: third argument '-nan' treated as 1
.*warning: gensub: third argument '-inf' treated as 1
.*warning: gensub: third argument '-1e\+300' treated as 1
.*warning: gensub: third argument '-2147483649' treated as 1
=== empty matches
# As in gsub, an empty match right after a match is no match: the n-th
# match is the n-th replacement that "g" makes.
--- prog
BEGIN {
  print gensub(/x*/, "-", "g", "abc"), gensub(/x*/, "-", 2, "abc"), gensub(/x*/, "-", 4, "abc")
  print gensub(/b*/, "-", "g", "abc"), gensub(/b*/, "-", 2, "abc"), gensub(/b*/, "-", 3, "abc")
  print gensub(/b*/, "<&>", "g", "abbc"), gensub(//, "-", "g", "abc")
  print "[" gensub(/x*/, "-", "g", "") "][" gensub(/x*/, "-", 2, "") "]"
  print gensub(/$/, "X", "g", "abc"), gensub(/^/, "X", "g", "abc")
  print gensub(/^a/, "x", "g", "aaa"), gensub(/a$/, "x", "g", "aaa")
}
--- out
-a-b-c- a-bc abc-
-a-c- a-c abc-
<>a<bb>c<> -a-b-c-
[-][]
abcX Xabc
xaa aax
=== the target is left unchanged; without one it is $0
--- prog
{
  print gensub(/o/, "0", "g")
  print gensub(/(o)/, "[\\1]", 2, $2), $2, NF
  x = 12; y = gensub(/2/, "3", 1, x); print y, x + 1, (x < 9)
  a["k"] = "kk"; print gensub(/k/, "K", 2, a["k"]), a["k"]
  print
}
--- in
one two four
--- out
0ne tw0 f0ur
two two 3
13 13 0
kK kk
one two four
=== a dynamic regex and a number as the regex
--- prog
BEGIN {
  re = "([0-9]+)\\.([0-9]+)"
  print gensub(re, "\\2.\\1", "g", "1.5 and 10.25")
  print gensub("\\.", ",", "g", "a.b.c")
  print gensub(1, "one", "g", 2121)
}
--- out
5.1 and 25.10
a,b,c
2one2one
=== argument counts of gensub
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { gensub(); gensub(/a/); gensub(/a/, "b"); gensub(/a/, "b", "g", s, t); x = gensub(/a/, "b", 1) }
--- err
./awk: file (cmdline) line 0: function 'gensub' expected 3 or 4 args, got 0
./awk: file (cmdline) line 0: function 'gensub' expected 3 or 4 args, got 1
./awk: file (cmdline) line 0: function 'gensub' expected 3 or 4 args, got 2
./awk: file (cmdline) line 0: function 'gensub' expected 3 or 4 args, got 5
FATAL: 4 syntax error(s)
=== a bad dynamic regex is fatal
status: 2
--- prog
BEGIN { print "kept"; print gensub("(", "x", "g", "a(b") }
--- out
kept
--- err~
FATAL: bad regex '\(': .*
