# The regex operators \y \B \< \> \s \S \w \W \` \' in every regex context.
# Each program searches with one regex several times, so that both the
# first search (the C library's regexec) and the later ones (the DFA, for
# the patterns it takes) answer. Expected outputs are gawk 5.2.1's (in
# C.UTF-8, and in the C locale for -b).
=== gsub with each operator over ASCII and UTF-8 text
args: ops.txt -
--- file ops.txt
\<
\>
\y
\B
\w
\W
\s
\`
\'
\w+
\<\w
\W+
\y[a-z]+\y
^[a-z]\S+\s+\S
--- prog
FNR == NR { op[++n] = $0; next }
{ for (i = 1; i <= n; i++) { s = $0; k = gsub(op[i], "|", s); print op[i] ": " k " " s } }
--- in
x été_1 ça,vä
foo  bar-baz_9 q
--- out
\<: 4 |x |été_1 |ça,|vä
\>: 4 x| été_1| ça|,vä|
\y: 8 |x| |été_1| |ça|,|vä|
\B: 6 x é|t|é|_|1 ç|a,v|ä
\w: 10 | ||||| ||,||
\W: 3 x|été_1|ça|vä
\s: 2 x|été_1|ça,vä
\`: 1 |x été_1 ça,vä
\': 1 x été_1 ça,vä|
\w+: 4 | | |,|
\<\w: 4 | |té_1 |a,|ä
\W+: 3 x|été_1|ça|vä
\y[a-z]+\y: 1 | été_1 ça,vä
^[a-z]\S+\s+\S: 0 x été_1 ça,vä
\<: 4 |foo  |bar-|baz_9 |q
\>: 4 foo|  bar|-baz_9| q|
\y: 8 |foo|  |bar|-|baz_9| |q|
\B: 9 f|o|o | b|a|r-b|a|z|_|9 q
\w: 12 |||  |||-||||| |
\W: 4 foo||bar|baz_9|q
\s: 3 foo||bar-baz_9|q
\`: 1 |foo  bar-baz_9 q
\': 1 foo  bar-baz_9 q|
\w+: 4 |  |-| |
\<\w: 4 |oo  |ar-|az_9 |
\W+: 3 foo|bar|baz_9|q
\y[a-z]+\y: 3 |  |-baz_9 |
^[a-z]\S+\s+\S: 1 |ar-baz_9 q
=== the operators in regex literals, matched record after record
--- prog
{ print /\<b/, /a\>/, /\yq\y/, /o\B/, /\w\s\w/, /^\S+$/, /\W$/, /\`f/, /z\'/, match($0, /\<\w+\>$/), RSTART, RLENGTH }
--- in
foo bar baz
q
abc.
été ça
foo bar baz
--- out
1 0 0 1 1 0 0 1 1 9 9 3
0 0 1 0 0 1 0 0 0 1 1 1
0 0 0 0 0 1 1 0 0 0 0 -1
0 1 0 0 1 0 0 0 0 5 5 2
1 0 0 1 1 0 0 1 1 9 9 3
=== in FS, RS, FPAT and split
--- prog
BEGIN { FS = "\\s+" }
NR == 1 { print NF, $2; FS = "\\>" ; $0 = $0; print NF, $2 }
NR == 2 { FPAT = "\\<\\w"; $0 = $0; print NF, $1, $2, $3; FPAT = "\\w+"; $0 = $0; print NF, $2 }
END {
  n = split("a.b  c", p, /\W+/); print n, p[1], p[2], p[3]
  n = split("one two", p, "\\y"); print n, p[1], p[2]
  RS = "\\W+"
  while ((getline w < "words.txt") > 0) printf "[%s|%s]", w, RT
  print ""
}
--- file words.txt
It's a  (small) world.
--- in
 ab   cd  ef
été ça,vä
--- out
4 ab
1 
7 é t é
3 ça
3 a b c
1 one two 
[It|'][s| ][a|  (][small|) ][world|.
]
=== gensub groups around the operators
--- prog
{ print gensub(/\<(\w)(\w*)/, "\\2\\1", "g"), gensub(/(\S+)\s+(\S+)/, "\\2 \\1", 1) }
--- in
hello big world
été à vous
--- out
elloh igb orldw big hello world
téé à ousv à été vous
=== word characters are ASCII under -b
opts: -b
--- prog
{ s = $0; print gsub(/\w/, "|", s), s; s = $0; print gsub(/\</, "|", s), s; print match($0, /\w+$/), RLENGTH }
--- in
x été_1
--- out
4 | é|é||
3 |x é|té|_1
8 2
=== a dynamic regex with the operators, cached and reused
args: cat
--- prog
BEGIN { r = "\\<" ARGV[1] "\\>"; ARGV[1] = "" }
$0 ~ r { n++ } END { print n + 0 }
--- in
cat
the cat sat
concatenate
cat-like
--- out
3
=== \S matches one byte, as a bracket expression does
# Chosen otherwise: \S is the bracket expression [^[:space:]], which, as a
# period and every bracket expression here, matches one byte; gawk in
# C.UTF-8 matches one character (11 replacements on the first line, and
# é whole). On ASCII text the two agree.
--- prog
{ s = $0; print gsub(/\S/, "|", s), s; print match($0, /\S+$/), RLENGTH; n = split($0, a, /\S+/); print n }
--- in
x été_1 ça,vä
foo  bar-baz_9 q
--- out
15 | ||||||| |||||||
9 5
4
13 |||  ||||||||| |
16 1
4
