# match: the returned position, RSTART and RLENGTH, in characters or, under
# -b, in bytes.

=== a match sets RSTART and RLENGTH
--- prog
BEGIN {
  print match("foobar", /o+/), RSTART, RLENGTH
  print match("xabcabcx", /(abc)+/), RSTART, RLENGTH
  s = "key=value"; if (match(s, /=.*/)) print substr(s, RSTART + 1, RLENGTH - 1)
}
--- out
2 2 2
2 2 6
value
=== no match sets RSTART 0 and RLENGTH -1
--- prog
BEGIN {
  print match("abc", /z/), RSTART, RLENGTH
  print match("abc", /^b/), RSTART, RLENGTH
  print match("", /a/), RSTART, RLENGTH
}
--- out
0 0 -1
0 0 -1
0 0 -1
=== an empty match counts
--- prog
BEGIN {
  print match("abc", /x*/), RSTART, RLENGTH
  print match("abc", /$/), RSTART, RLENGTH
  print match("", /x*/), RSTART, RLENGTH
}
--- out
1 1 0
4 4 0
1 1 0
=== the regex may be a string or a number
--- prog
BEGIN {
  print match("a.b", "\\."), RSTART, RLENGTH
  print match("a.b", "."), RSTART, RLENGTH
  re = "[0-9]+"; print match("ab123c", re), RSTART, RLENGTH
  print match("x123", 2), RSTART, RLENGTH
  print match(31415, 41), RSTART, RLENGTH
}
--- out
2 2 1
1 1 1
3 3 3
3 3 1
3 3 2
=== a match on the record
--- prog
match($0, /[0-9]+/) { print NR ": " RSTART, RLENGTH, substr($0, RSTART, RLENGTH) }
--- in
abc
room 101
42
--- out
2: 6 3 101
3: 1 2 42
=== UTF-8 text counts characters
--- prog
BEGIN {
  print match("naïve", /ï.e/), RSTART, RLENGTH
  print match("ééx", /x/), RSTART, RLENGTH
  print match("日本語テキスト", /テ/), RSTART, RLENGTH
  s = "→ café ←"; match(s, /café/); print substr(s, RSTART, RLENGTH)
}
--- out
3 3 3
3 3 1
4 4 1
café
=== -b counts bytes
opts: -b
--- prog
BEGIN {
  print match("naïve", /ï.e/), RSTART, RLENGTH
  print match("ééx", /x/), RSTART, RLENGTH
  print match("日本語テキスト", /テ/), RSTART, RLENGTH
}
--- out
3 3 4
5 5 1
10 10 3
=== invalid UTF-8 bytes count as one character each
--- prog
{ print match($0, /x/), RSTART, RLENGTH }
--- in -e
\xff\x80x
\xc3x
--- out
3 3 1
2 2 1
=== a regex held in a field or a variable follows its changes
# The text of $1 is rewritten in place from record to record, and the
# variables take new values, some of them texts matched before.
--- prog
{ p = NR % 2 ? "b+" : "a"; print ($2 ~ $1), ($0 ~ p), ($0 ~ q), match($0, $1); q = $2 }
--- in
a b
b a
c c
b+ bb
a aaa
--- out
0 1 1 1
0 1 1 1
1 0 0 1
1 0 0 1
1 0 0 1
