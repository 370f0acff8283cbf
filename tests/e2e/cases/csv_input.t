# CSV and TSV input (--csv, -k, -i csv|tsv): how records are cut and split.
# Most cases print NR, NF and every field in brackets.
=== separators, blanks as data, empty fields and a trailing comma
opts: --csv
--- prog
{ printf "%d %d:", NR, NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; print "" }
--- in
a,b,c
 a , b ,
,,
,
x
--- out
1 3: [a] [b] [c]
2 3: [ a ] [ b ] []
3 3: [] [] []
4 2: [] []
5 1: [x]
=== quoted fields hold separators, doubled quotes and newlines; $0 keeps the raw text
opts: --csv
--- prog
{ printf "%d %d:", NR, NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; print ""; print "$0=" $0 }
--- in
"a,b","say ""hi""",""
"two
lines",x
"",""
--- out
1 3: [a,b] [say "hi"] []
$0="a,b","say ""hi""",""
2 2: [two
lines] [x]
$0="two
lines",x
3 2: [] []
$0="",""
=== a quote that does not start a field is data, and never joins lines
opts: --csv
--- prog
{ printf "%d %d:", NR, NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; print "" }
--- in
a"b"c,d
a"b,c
d,e"
5" tall,x
--- out
1 2: [a"b"c] [d]
2 2: [a"b] [c]
3 2: [d] [e"]
4 2: [5" tall] [x]
=== text after a closing quote is unquoted data of the same field
opts: --csv
--- prog
{ printf "%d %d:", NR, NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; print "" }
--- in
"a"b,c
"a" b"c",d
"x""y"z
"a",
--- out
1 2: [ab] [c]
2 2: [a b"c"] [d]
3 1: [x"yz]
4 2: [a] []
=== CR-LF ends a line, also inside quotes; any other CR is data
opts: --csv
--- prog
{ printf "%d %d:", NR, NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; print ""; print "$0=" $0 }
--- in -e
a,b\r
"x\r
y",z\r
c\rd,"e\rf"\r
"q"\r
--- out -e
1 2: [a] [b]
$0=a,b
2 2: [x
y] [z]
$0="x
y",z
3 2: [c\rd] [e\rf]
$0=c\rd,"e\rf"
4 1: [q]
$0="q"
=== an empty line has no field; a last line without a newline is a record
opts: --csv
--- prog
{ printf "%d %d:", NR, NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; print "" }
--- in -en
a\n\n\r\n"b",c
--- out
1 1: [a]
2 0:
3 0:
4 2: [b] [c]
=== an unterminated quote takes the rest of its file with one warning; records never span files
args: one.csv two.csv
opts: --csv
--- prog
{ printf "%s %d %d:", FILENAME, FNR, NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; print "" }
--- file one.csv
a,b
c,"open
d,e
--- file two.csv
f,g
--- out
one.csv 1 2: [a] [b]
one.csv 2 2: [c] [open
d,e
]
two.csv 1 2: [f] [g]
--- err~
.*: warning: unterminated quoted field in one\.csv, record 2: read to the end of the file
=== a byte order mark at the start of each file is skipped, elsewhere it is data
cmd: printf '\357\273\277id,x\n1,2\n' > a.csv && printf '\357\273\277id\n\357\273\277\n' > b.csv && "$AWK" --csv '{ print FILENAME, length($1), ($1 == "id") }' a.csv b.csv
--- out
a.csv 2 1
a.csv 1 0
b.csv 2 1
b.csv 1 0
=== NUL bytes are data
opts: --csv
--- prog
{ print NF, length($1), length($2), length($0) }
--- in -e
a\0b,"c\0d"
--- out
2 3 3 9
=== fields are numeric strings, quoted or not
opts: --csv
--- prog
{ print ($1 < $2), ($2 == 10), ($3 == 1e3), $1 + $2 }
--- in
"9","10", 1e3 
--- out
1 1 1 19
=== changing a field or NF rebuilds $0 with OFS, unquoted
opts: --csv
--- prog
{ $2 = $2; print; NF = 2; print; OFS = "|"; $3 = "z"; print }
--- in
"a,b","c""d",e
--- out
a,b c"d e
a,b c"d
a,b|c"d|z
=== separator= and comment= in the mode string; comments only at the start of a record
opts: -i 'csv separator=; comment=#'
--- prog
{ printf "%d %d:", NR, NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; print "" }
--- in
# a comment
a;"b;c";d,e
#another
"x
#not a comment";y
--- out
1 3: [a] [b;c] [d,e]
2 2: [x
#not a comment] [y]
=== TSV quotes as CSV does, with a tab; -icsv and -k are CSV
cmd: printf 'a\t"b\tc"\t""""\n' | "$AWK" -i tsv '{ print NF, $2, $3 }' && printf 'a,b\n' | "$AWK" -icsv '{ print NF }' && printf 'a,b\n' | "$AWK" -k '{ print NF }' && printf 'a\tb,c\n' | "$AWK" -i 'csv separator=\t' '{ print NF, $2 }'
--- out
3 b	c "
2
2
2 b,c
=== FS and RS are not used; split with an explicit separator works as always
opts: --csv -F:
--- prog
BEGIN { RS = ";" }
{ print NF, $1 }
END {
  print split(" a  b ", A, " "), A[1], A[2]
  print split("x:y", B, ":"), B[2]
  print split("p,\"q,r\"", C), C[2]
  print split("", D)
}
--- in
a:b,c;d
--- out
2 a:b
2 a b
2 y
2 q,r
0
=== every getline form reads CSV records
args: data.csv
opts: --csv
--- prog
BEGIN {
  while ((getline line < "data.csv") > 0) print "var<file: [" line "]"
  close("data.csv")
  getline < "data.csv"; print "<file:", NF, $2
  "cat data.csv" | getline v; print "cmd|var: [" v "]"
  "cat data.csv" | getline; print "cmd|:", NF, $2
}
NR == 1 { getline; print "getline:", NR, NF, $1; getline w; print "getline var: [" w "]", NR }
--- file data.csv
a,"b
c"
"d",e
f,g
--- out
var<file: [a,"b
c"]
var<file: ["d",e]
var<file: [f,g]
<file: 2 b
c
cmd|var: [a,"b
c"]
cmd|: 2 e
getline: 2 2 d
getline var: [f,g] 3
=== assigned $0, $0 changed by sub and gsub, and split() with two arguments use the CSV rules
opts: --csv
--- prog
{
  $0 = "1,\"2,3\",4"; print NF, $2
  sub(/^1/, "\"x,y\""); print NF, $1
  gsub(/4/, "\"\""); print NF, "[" $3 "]"
  n = split("a,\"b\nc\",\"\"\"\"", A); print n, A[2], A[3]
}
--- in
x
--- out
3 2,3
3 x,y
3 []
3 b
c "
=== a line end of an assigned $0 is data, inside quotes or not
opts: --csv
--- prog
BEGIN {
  $0 = "a\nb,\"c\nd\"e"; print NF; print $1; print $2
  $0 = "one,two\nthree,four,five\nsix,seven,eight,nine\nten"; print NF, $2, $7
}
--- out
2
a
b
c
de
7 two
three nine
ten
=== a large quoted field, many fields and many newlines in one field
cmd: head -c 10000000 /dev/zero | tr '\0' x > big && { printf '"'; cat big; printf '""",y\n'; } | "$AWK" --csv '{ print NF, length($1), substr($1, length($1)), $2 }' && yes a | head -n 1000000 | tr '\n' , | "$AWK" --csv '{ print NF, $1000000, "[" $1000001 "]" }' && { printf 'b,"'; yes | head -n 100000; printf '",c\n'; } | "$AWK" --csv '{ n = gsub(/\n/, "&", $2); print NR, NF, n, $3 }'
timeout: 60
--- out
2 10000001 " y
1000001 a []
1 3 100000 c
