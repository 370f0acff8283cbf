# Bracket escapes: inside a bracket expression a backslash makes the next
# character a member, in every place a regex is used. The inputs hold
# backslashes and the escaped characters, so that reading the backslash as
# a member, or the escaped ']' as the end of the bracket, shows.

=== each bracket escape as a regex literal and as a dynamic regex
# One row per bracket: its text, the probes the literal matches, the probes
# the same text matches as a string (T is a tab, N a newline). Each regex
# is searched once per probe, so the DFA answers most of them.
--- prog
function row(k, re, lit) {
  text[k] = re
  if (lit) L[k] = L[k] shown
  if (c ~ re) D[k] = D[k] shown
}
BEGIN {
  n = split("]|[|-|.|/|\\|\"|^|a|z|0|5|9|A|B|_|+|\t|\n", probe, "|")
  for (i = 1; i <= n; i++) {
    c = probe[i]
    shown = c == "\t" ? "T" : c == "\n" ? "N" : c
    row(1, "[\\]]", c ~ /[\]]/)
    row(2, "[\\[]", c ~ /[\[]/)
    row(3, "[0\\-9]", c ~ /[0\-9]/)
    row(4, "[\\.]", c ~ /[\.]/)
    row(5, "[\\/]", c ~ /[\/]/)
    row(6, "[\\\\]", c ~ /[\\]/)
    row(7, "[\\\"]", c ~ /[\"]/)
    row(8, "[\\t\\n]", c ~ /[\t\n]/)
    row(9, "[\\101\\x42]", c ~ /[\101\x42]/)
    row(10, "[\\134]", c ~ /[\134]/)
    row(11, "[a\\^]", c ~ /[a\^]/)
    row(12, "[\\^]", c ~ /[\^]/)
    row(13, "[^\\]\\\\[:alnum:]_\"\\t\\n]", c ~ /[^\]\\[:alnum:]_"\t\n]/)
    row(14, "[[:digit:]\\-]", c ~ /[[:digit:]\-]/)
    row(15, "[\\]-a]", c ~ /[\]-a]/)
    row(16, "[\\.-0]", c ~ /[\.-0]/)
    row(17, "[+\\--\\/]", c ~ /[+\--\/]/)
    row(18, "[\\]\\[\\-\\^]", c ~ /[\]\[\-\^]/)
    row(19, "[\\[:]", c ~ /[\[:]/)
    row(20, "[\\^\\-]", c ~ /[\^\-]/)
    row(21, "[^\\^\\]]", c ~ /[^\^\]]/)
    row(22, "[\\.\\-a]", c ~ /[\.\-a]/)
    row(23, "[]\\]]", c ~ /[]\]]/)
    row(24, "[a-b\\]]", c ~ /[a-b\]]/)
  }
  for (k = 1; k in text; k++) print text[k] ": " L[k] " " D[k]
}
--- out
[\]]: ] ]
[\[]: [ [
[0\-9]: -09 -09
[\.]: . .
[\/]: / /
[\\]: \ \
[\"]: " "
[\t\n]: TN TN
[\101\x42]: AB AB
[\134]: \ \
[a\^]: ^a ^a
[\^]: ^ ^
[^\]\\[:alnum:]_"\t\n]: [-./^+ [-./^+
[[:digit:]\-]: -059 -059
[\]-a]: ]^a_ ]^a_
[\.-0]: ./0 ./0
[+\--\/]: -./+ -./+
[\]\[\-\^]: ][-^ ][-^
[\[:]: [ [
[\^\-]: -^ -^
[^\^\]]: [-./\"az059AB_+TN [-./\"az059AB_+TN
[\.\-a]: -.a -.a
[]\]]: ] ]
[a-b\]]: ]a ]a
=== every match contains the right literal
# A reading that ends the bracket at the escaped ']' would require the
# wrong text of every match ("a]b", "]x", "y]") and miss these lines.
--- prog
/[\]a]b/ { print "1", $0 }
/[\]|]x/ { print "2", $0 }
/^y[\]]+$|^z/ { print "3", $0 }
$0 ~ "[\\]a]b" { print "4", $0 }
--- in
]b
ab
|x
]x
y]]
z
\]b
--- out
1 ]b
4 ]b
1 ab
4 ab
2 |x
2 ]x
3 y]]
3 z
1 \]b
4 \]b
=== FS as one bracket, a run of one bracket, and a longer regex
--- prog
BEGIN { fs[1] = "[\\]\\[]"; fs[2] = "[\\]\\[]+"; fs[3] = "x*[\\.\\-]" }
{
  for (k = 1; k <= 3; k++) {
    FS = fs[k]; $0 = $0
    out = NF ":"
    for (i = 1; i <= NF; i++) out = out " <" $i ">"
    print out
  }
}
--- in
a]b[c\d
a]][b\.c-d
--- out
3: <a> <b> <c\d>
3: <a> <b> <c\d>
1: <a]b[c\d>
4: <a> <> <> <b\.c-d>
2: <a> <b\.c-d>
3: <a]][b\> <c> <d>
=== FS from the command line
opts: -F '[\\]\\\\]' -v 'OFS=|'
--- prog
{ $1 = $1; print }
--- in
a]b\c[d
--- out
a|b|c[d
=== split by a regex literal, a string and a string with +
--- prog
function show(n, a,    i, out) {
  out = n ":"
  for (i = 1; i <= n; i++) out = out " <" a[i] ">"
  print out
}
BEGIN {
  s = "p[1]\\q]]r"
  show(split(s, a, /[\]\[]/), a)
  show(split(s, a, "[\\]\\[]"), a)
  show(split(s, a, "[\\]\\[]+"), a)
  show(split("1-2.3\\4", a, /[\-\.]/), a)
  # A separator string gets the string escapes inside brackets.
  show(split("a\tbtc\\dA", a, "[\\t\\101]"), a)
}
--- out
5: <p> <1> <\q> <> <r>
5: <p> <1> <\q> <> <r>
4: <p> <1> <\q> <r>
3: <1> <2> <3\4>
3: <a> <btc\d> <>
=== RS as a regex with bracket escapes
--- prog
BEGIN { RS = "[\\]\\[]+" }
{ print NR ": " $0 }
--- in -n
a]b[[c\d]e.f
--- out
1: a
2: b
3: c\d
4: e.f
=== gsub and sub with bracket escapes
--- prog
BEGIN {
  s = "x[1] = a[\\]b"
  t = s; gsub(/[\[\]]/, "", t); print t
  t = s; gsub("[\\[\\]]", "", t); print t
  t = s; gsub(/[\\\]]/, "#", t); print t
  t = "a]]b.c\\d"; gsub(/[^\]]+/, "<&>", t); print t
  t = "a.b\\c-d"; print gsub(/[\.\-]/, "_", t), t
  t = "a-b"; sub("[0\\-9]", "=", t); print t
}
--- out
x1 = a\b
x1 = a\b
x[1# = a[##b
<a>]]<b.c\d>
2 a_b\c_d
a=b
=== match positions with bracket escapes
--- prog
BEGIN {
  print match("ab\\c]d", /[\]]/), RSTART, RLENGTH
  print match("a\\..b", /[\.]+/), RSTART, RLENGTH
  print match("a\\..b", "[\\.]+"), RSTART, RLENGTH
  print match("x-y]", /[\]\-]+/), RSTART, RLENGTH
  print match("q\\\\z", /[\\]+/), RSTART, RLENGTH
  print match("é]", /[\]]/), RSTART, RLENGTH
}
--- out
5 5 1
3 3 2
3 3 2
2 2 1
2 2 2
2 2 1
=== a backslash made by a numeric escape stays a backslash
--- prog
BEGIN {
  print ("a\\b" ~ /a\134b/), ("a\\b" ~ /^a[\x5c]b$/), ("a\\b" ~ "^a\\134b$")
  print ("a\\" ~ /^a\u005c$/), ("ab" ~ /a\134b/)
}
--- out
1 1 1
1 0
=== a bracket left open by an escaped ']' leaves the regex literal open
# The '/' after the escaped ']' is a member of the bracket.
status: 2
--- prog
BEGIN { if ("a" ~ /[a\]/) print "matched" }
--- err~
.*: unterminated string or regex
.*
=== a dynamic bracket left open is a bad regex
status: 2
--- prog
BEGIN { re = "x[\\]"; if ("x]" ~ re) print "matched" }
--- err
FATAL: bad regex 'x[\]': Unmatched [, [^, [:, [., or [=
=== a range end that starts a range is a bad regex
status: 2
--- prog
BEGIN { if ("a" ~ "[a-b-c\\.]") print "matched" }
--- err
FATAL: bad regex '[a-b-c\.]': Invalid range end
=== a slash inside a bracket of a regex literal is a member, in every regex use
# The literal ends at a / outside brackets only; \/ still works anywhere.
--- prog
{
  n = split($0, p, /[-+*/]/); printf "split %d:", n; for (i = 1; i <= n; i++) printf " %s", p[i]; print ""
  print "match", match($0, /[/]+[^/]*/), RSTART, RLENGTH, substr($0, RSTART, RLENGTH)
  s = $0; print "gsub", gsub(/[]/]/, "|", s), s
  s = $0; print "sub", sub(/[[:alpha:]/]+/, "<&>", s), s
  s = $0; print "gensub", gensub(/[\]/]([a-z])/, "\\1", "g", s)
  print "~", ($0 ~ /^[^/]*\/[^/]*$/), ($0 !~ /[/]/)
}
/[*/]e/ { print "pattern" }
$0 ~ /[/][/]/ { print "two slashes" }
--- in
a-b+c*d/e
x]y//z/w
--- out
split 5: a b c d e
match 8 8 2 /e
gsub 1 a-b+c*d|e
sub 1 <a>-b+c*d/e
gensub a-b+c*de
~ 1 0
pattern
split 4: x]y  z w
match 4 4 3 //z
gsub 4 x|y||z|w
sub 1 <x>]y//z/w
gensub xy/zw
~ 0 0
two slashes
=== a bracket that does not close before the end of the line leaves the literal open
status: 2
--- prog
$0 ~ /[/ { print }
--- err~
.*: unterminated string or regex
.*1 syntax error\(s\)
=== a slash inside a bracket as FS, from a string literal and from -F, beside a regex literal
opts: -F '[/-]'
--- prog
{ print NF, $3; n = split($0, p, /[/-]/); FS = "[/]"; $0 = $0; print n, p[2], NF, $2 }
--- in
a/b-c
--- out
3 c
3 b 2 b-c
