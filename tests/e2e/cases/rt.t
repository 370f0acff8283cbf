# RT: the text that ended the record just read, for every kind of RS.
# Expected outputs are gawk 5.2.1's.
=== a newline, and none after the last record
--- prog
{ printf "[%s|%s]", $0, RT } END { print "", "end:[" RT "]" }
--- in -n
a
b
--- out
[a|
][b|] end:[]
=== a single character, a UTF-8 character and a literal longer text
--- prog
BEGIN {
  split(";|é|ab", kinds, "|")
  for (k = 1; k <= 3; k++) {
    RS = kinds[k]
    while ((getline line < "data.txt") > 0) printf "[%s|%s]", line, RT
    close("data.txt")
    print ""
  }
}
--- file data.txt -n
x;yéz;abcab
--- out
[x|;][yéz|;][abcab|]
[x;y|é][z;abcab|]
[x;yéz;|ab][c|ab]
=== a regex, and the empty last record
--- prog
BEGIN { RS = "[0-9]+" }
{ printf "[%s|%s]", $0, RT } END { print "|" RT "|" }
--- in -n
a1b22c333
--- out
[a|1][b|22][c|333]|333|
=== paragraph mode takes every newline after the paragraph
--- prog
BEGIN { RS = "" }
{ gsub(/\n/, "\\n"); r = RT; gsub(/\n/, "\\n", r); printf "[%s|%s]", $0, r } END { print "" }
--- in
 

a
b



c
--- out
[ |\n\n][a\nb|\n\n\n\n][c|\n]
=== getline from a file and from a command sets RT
--- prog
BEGIN {
  RS = ";"
  while ((getline line < "f1") > 0) printf "[%s|%s]", line, RT
  print ""
  RS = "\n"
  while (("cat f1" | getline) > 0) printf "[%s|%s]", $0, RT
  print ""
}
--- file f1
a;b;;c
--- out
[a|;][b|;][|;][c
|]
[a;b;;c|
]
=== a one-character RS ignores IGNORECASE, a regex does not
--- prog
BEGIN { IGNORECASE = 1; RS = ARGV[1]; ARGV[1] = "" }
{ printf "[%s|%s]", $0, RT } END { print "" }
--- in -n
aXbxcYd
args: x
--- out
[aXbxcYd
args: x|]
=== IGNORECASE with a regex RS
--- prog
BEGIN { IGNORECASE = 1; RS = "x|y" }
{ printf "[%s|%s]", $0, RT } END { print "" }
--- in -n
aXbxcYd
--- out
[a|X][b|x][c|Y][d|]
=== RT may be assigned and is set again by the next record
--- prog
{ print RT "|" $0; RT = "z"; print RT }
--- in
a
b
--- out

|a
z

|b
z
