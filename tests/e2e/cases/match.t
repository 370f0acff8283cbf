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
=== regexes with a group of literal alternatives between literal runs
# Such a regex is first looked for by the texts through its group ("\" 404 ",
# "\" 500 "): the answers must be those of the whole regex, matched or not,
# wherever the group and its runs stand.
--- prog
BEGIN {
  p[1] = "\" (404|500) [0-9]+ "; p[2] = "^(GET|POST) /"; p[3] = "x(ab|cd)y"; p[4] = "x(ab|cd)?y"
  p[5] = "(ab|)c"; p[6] = "a(b|c)*d"; p[7] = "q(u|ue)ue"; p[8] = "\\.(gz|bz2|xz)$"; p[9] = "(x|y)(1|2)z"
  p[10] = "p(a\\.b|c)q"; p[11] = "(GET|POST|HEAD) /[a-z]"; p[12] = "e(ue|u)$"
}
{
  line = ""
  for (i = 1; i <= 12; i++) {
    m = match($0, p[i]) ? RSTART "," RLENGTH : "-"
    line = line sprintf(" %d:%s%s", i, ($0 ~ p[i]) ? "y" : "n", m)
  }
  for (f = 1; f <= NF; f++) line = line " " ($f ~ p[3] ? "3" : "") ($f ~ p[9] ? "9" : "")
  print NR line
}
--- in
1.2.3.4 "GET /a HTTP/1.1" 404 512 "-"
1.2.3.4 "POST /b HTTP/1.1" 500 12 "-"
1.2.3.4 "GET /c HTTP/1.1" 200 512 "-"
"HEAD /x HTTP/1.0" 404 x
GET /index
POST /form
GETS /no
xaby xcdy xy xay
abc c bc
abcbd ad aed
quue queue qe
file.tar.gz file.gz2 x.xz y.bz
x1z y2z xz 12z
pa.bq pcq paxbq
--- out
1 1:y25,10 2:n- 3:n- 4:n- 5:n- 6:n- 7:n- 8:n- 9:n- 10:n- 11:y10,6 12:n-       
2 1:y26,9 2:n- 3:n- 4:n- 5:n- 6:n- 7:n- 8:n- 9:n- 10:n- 11:y10,7 12:n-       
3 1:n- 2:n- 3:n- 4:n- 5:y15,1 6:n- 7:n- 8:n- 9:n- 10:n- 11:y10,6 12:n-       
4 1:n- 2:n- 3:n- 4:n- 5:n- 6:n- 7:n- 8:n- 9:n- 10:n- 11:y2,7 12:n-     
5 1:n- 2:y1,5 3:n- 4:n- 5:n- 6:n- 7:n- 8:n- 9:n- 10:n- 11:y1,6 12:n-  
6 1:n- 2:y1,6 3:n- 4:n- 5:n- 6:n- 7:n- 8:n- 9:n- 10:n- 11:y1,7 12:n-  
7 1:n- 2:n- 3:n- 4:n- 5:n- 6:n- 7:n- 8:n- 9:n- 10:n- 11:n- 12:n-  
8 1:n- 2:n- 3:y1,4 4:y1,4 5:y7,1 6:n- 7:n- 8:n- 9:n- 10:n- 11:n- 12:n- 3 3  
9 1:n- 2:n- 3:n- 4:n- 5:y1,3 6:n- 7:n- 8:n- 9:n- 10:n- 11:n- 12:n-   
10 1:n- 2:n- 3:n- 4:n- 5:y1,3 6:y1,5 7:n- 8:n- 9:n- 10:n- 11:n- 12:n-   
11 1:n- 2:n- 3:n- 4:n- 5:n- 6:n- 7:y1,4 8:n- 9:n- 10:n- 11:n- 12:n-   
12 1:n- 2:n- 3:n- 4:n- 5:n- 6:n- 7:n- 8:n- 9:n- 10:n- 11:n- 12:n-    
13 1:n- 2:n- 3:n- 4:n- 5:n- 6:n- 7:n- 8:n- 9:y1,3 10:n- 11:n- 12:n- 9 9  
14 1:n- 2:n- 3:n- 4:n- 5:y8,1 6:n- 7:n- 8:n- 9:n- 10:y1,5 11:n- 12:n-   
