# White space around a numeric string: the white space of the C locale
# (space, tab, newline, CR, FF, VT) may stand before and after the number
# of a text from input, which then compares as a number; the text itself is
# kept. White space only, or white space inside the number, leaves a string.
# Each line shows the text, whether it is a numeric string ($0 == $0 + 0),
# the comparison with 10 (numeric 7 < 10, string "7..." > "10") and the
# value as a number.
=== each white-space character before and after a number, in records
args: ws.txt
--- prog
function show(s) {
  gsub(/\t/, "\\t", s); gsub(/\r/, "\\r", s); gsub(/\n/, "\\n", s)
  gsub(/\f/, "\\f", s); gsub(/\v/, "\\v", s)
  return "<" s ">"
}
BEGIN { RS = ";" }
{ print show($0), ($0 == $0 + 0), ($0 < 10), $0 + 0 }
--- file ws.txt -e
\t7;7\t;\r7;7\r;\f7;7\f;\v7;7\v;
7;7
; 7;7 ;\t\r
 7 \v\f;\t;
\r; \t 
;7\t7;- 7;7 .5;\t-7e1\r;\r.5
--- out
<\t7> 1 1 7
<7\t> 1 1 7
<\r7> 1 1 7
<7\r> 1 1 7
<\f7> 1 1 7
<7\f> 1 1 7
<\v7> 1 1 7
<7\v> 1 1 7
<\n7> 1 1 7
<7\n> 1 1 7
< 7> 1 1 7
<7 > 1 1 7
<\t\r\n 7 \v\f> 1 1 7
<\t> 0 1 0
<\n\r> 0 1 0
< \t \n> 0 1 0
<7\t7> 0 0 7
<- 7> 0 1 0
<7 .5> 0 0 7
<\t-7e1\r> 1 1 -70
<\r.5\n> 1 1 0.5
=== the last column of a CR-LF file compares as a number
opts: -F,
--- prog
$2 > 9 { n++ } END { print n + 0 }
--- in -e
1,42\r
2,100\r
3,8\r
--- out
2
=== a tab after a field compares as a number
opts: -F,
--- prog
{ print ($2 > 9), length($2) }
--- in -e
x,42\t,y
--- out
1 3
=== every source of input text: -v, ARGV, ENVIRON, split, getline var, fields, operands
# Each line: the source, numeric string, (x < 10), length (the white space
# is kept in the text).
cmd: E="$(printf '\v7\f')" "$AWK" -F: -v 'v=\t7\r' -f s.awk "$(printf '\n7\t')" 'w=\f7 ' f.txt
--- file s.awk
function t(name, x) { printf "%s %d %d %d\n", name, (x == x + 0), (x < 10), length(x) }
BEGIN {
  t("-v", v)
  t("ARGV", ARGV[1]); delete ARGV[1]
  t("ENVIRON", ENVIRON["E"])
  n = split("\t7\n:7\v: \f7\r", a, ":")
  for (i = 1; i <= n; i++) t("split " i, a[i])
  RS = "*"
  "echo 12" | getline c; t("cmd | getline", c)
  getline g < "f.txt"; t("getline < file", g)
  RS = "\n"
}
FNR == 1 { for (i = 1; i <= NF; i++) t("$" i, $i); t("$0", $0) }
END { t("operand", w) }
--- file f.txt -e
\t7\t:\r7\r:\f7
--- out
-v 1 1 3
ARGV 1 1 3
ENVIRON 1 1 3
split 1 1 1 3
split 2 1 1 2
split 3 1 1 4
cmd | getline 1 0 3
getline < file 0 1 11
$1 1 1 3
$2 1 1 3
$3 1 1 2
$0 0 1 10
operand 1 1 3
=== quoted and unquoted CSV fields with white space around a number
opts: --csv
--- prog
{ for (i = 1; i <= NF; i++) printf "%d%d%d ", ($i == $i + 0), ($i < 10), length($i); print NF }
--- in -e
"\t7\r",7\t,"\n7\n", 7 ,"7 7"," \t "\r
--- out
113 112 113 113 003 013 6
=== string constants are never numeric strings, white space or not
--- prog
BEGIN { x = "\t7"; print (x > 5), x + 1; y = " 7 "; print (y > 5) }
--- out
0 8
0
