# Cutting the input into records by RS: a one-character RS stands for
# itself, a longer one is a regular expression, the empty one is paragraph
# mode.
=== one-character RS separates at that character literally
args: 'RS=|' data.txt RS=. data.txt 'RS=*' data.txt 'RS=(' data.txt 'RS=\\' data.txt RS=q data.txt 'RS=é' data.txt 'RS=[' data.txt 'RS=+' data.txt 'RS=^' data.txt 'RS=$' data.txt
--- prog
FNR == 1 { printf "%s", "RS " RS ":" } { printf "[%s]", $0 } END { print "" }
--- file data.txt -n
a|b.c*d(e\fqgéh[i+j^k$l
--- out -e
RS |:[a][b.c*d(e\\fqg\xc3\xa9h[i+j^k$l]RS .:[a|b][c*d(e\\fqg\xc3\xa9h[i+j^k$l]RS *:[a|b.c][d(e\\fqg\xc3\xa9h[i+j^k$l]RS (:[a|b.c*d][e\\fqg\xc3\xa9h[i+j^k$l]RS \\:[a|b.c*d(e][fqg\xc3\xa9h[i+j^k$l]RS q:[a|b.c*d(e\\f][g\xc3\xa9h[i+j^k$l]RS \xc3\xa9:[a|b.c*d(e\\fqg][h[i+j^k$l]RS [:[a|b.c*d(e\\fqg\xc3\xa9h][i+j^k$l]RS +:[a|b.c*d(e\\fqg\xc3\xa9h[i][j^k$l]RS ^:[a|b.c*d(e\\fqg\xc3\xa9h[i+j][k$l]RS $:[a|b.c*d(e\\fqg\xc3\xa9h[i+j^k][l]
=== a one-character RS keeps empty records between adjacent separators
--- prog
BEGIN { RS = ";" } { print NR ": [" $0 "]" }
--- in -n
a;;b;
--- out
1: [a]
2: []
3: [b]
=== with a one-character RS the final newline belongs to the last record
--- prog
BEGIN { RS = ";" } { print NR ": [" $0 "]" }
--- in
a;b;c
--- out
1: [a]
2: [b]
3: [c
]
=== RS of two or more characters is a regular expression
args: 'RS=[0-9]+' digits.txt 'RS=.;' dotsemi.txt 'RS=\r\n' crlf.txt 'RS=ab|cd' alt.txt
--- prog
{ printf "%s %d [%s]\n", FILENAME, FNR, $0 }
--- file digits.txt -n
a1b22c333
--- file dotsemi.txt -n
ab;cd;e
--- file crlf.txt -e -n
one\r\ntwo\r\nthree\r\n
--- file alt.txt -n
xabycdz
--- out
digits.txt 1 [a]
digits.txt 2 [b]
digits.txt 3 [c]
dotsemi.txt 1 [a]
dotsemi.txt 2 [c]
dotsemi.txt 3 [e]
crlf.txt 1 [one]
crlf.txt 2 [two]
crlf.txt 3 [three]
alt.txt 1 [x]
alt.txt 2 [y]
alt.txt 3 [z]
=== the last line without a newline is the last record
--- prog
{ print NR ": " $0 }
--- in -n
one
two
--- out
1: one
2: two
=== a file of one newline is one empty record, an empty file none
args: nl.txt empty.txt
--- prog
{ print FILENAME, NR, NF, "[" $0 "]" } END { print NR }
--- file nl.txt

--- file empty.txt -n
--- out
nl.txt 1 0 []
1
=== paragraph mode skips leading empty lines and merges runs of them
--- prog
BEGIN { RS = "" } { print NR ": [" $0 "]" } END { print NR }
--- in -e


first
para

\x20
second


third
--- out -e
1: [first
para]
2: [\x20
second]
3: [third]
3
=== paragraph mode at the end of input drops trailing empty lines
--- prog
BEGIN { RS = "" } { print NR ": [" $0 "]" }
--- in
only


--- out
1: [only]
=== a record longer than 8192 bytes is read whole
cmd: head -c 20000 /dev/zero | tr '\0' a > long.txt && echo >> long.txt && echo short >> long.txt && "$AWK" '{ print NR, length($0), substr($0, length($0) - 1) }' long.txt && "$AWK" 'BEGIN { RS = "\n+" } { print NR, length($0) }' long.txt && "$AWK" 'BEGIN { RS = "" } { print NR, length($0) }' long.txt
--- out
1 20000 aa
2 5 rt
1 20000
2 5
1 20006
=== a regex RS that crosses the end of the first buffer still matches whole
cmd: { head -c 8190 /dev/zero | tr '\0' a; printf '\n\n\n\nb'; } > data.txt && "$AWK" 'BEGIN { RS = "\n\n+" } { print NR, length($0), substr($0, 1, 1) }' data.txt
--- out
1 8190 a
2 1 b
=== many records cut by a regex RS across buffer refills
cmd: i=0; while [ $i -lt 3000 ]; do printf 'rec%d\n\n\n' $i; i=$((i+1)); done > data.txt && "$AWK" "$PROG" data.txt && "$AWK" "$PROG" < data.txt
--- prog
BEGIN { RS = "\n+" } $0 != "rec" (NR - 1) { bad++ } END { print NR, bad + 0, $0 }
--- out
3000 0 rec2999
3000 0 rec2999
=== RS may change between records; the next record uses the new value
--- prog
NR == 1 { RS = ";" } NR == 3 { RS = "\n" } { print NR ": [" $0 "]" }
--- in
a
b;c;d
e
--- out
1: [a]
2: [b]
3: [c]
4: [d]
5: [e]
=== switching into and out of paragraph mode loses no buffered byte
cmd: "$AWK" "$PROG" data.txt && "$AWK" "$PROG" < data.txt && cat data.txt | "$AWK" "$PROG"
--- prog
NR == 1 { RS = "" } NR == 3 { RS = "\n" } { print NR ": [" $0 "]" }
--- file data.txt
a
b

c
d

e
f
--- out
1: [a]
2: [b]
3: [c
d]
4: [e]
5: [f]
1: [a]
2: [b]
3: [c
d]
4: [e]
5: [f]
1: [a]
2: [b]
3: [c
d]
4: [e]
5: [f]
=== paragraph mode set in BEGIN after a getline reads on from the buffer
--- prog
BEGIN { getline; print "first [" $0 "]"; RS = "" } { print NR ": [" $0 "]" }
--- in
head
p1
p1b

p2
--- out
first [head]
2: [p1
p1b]
3: [p2]
=== a program without rules counts every record and keeps the last as $0
# Records are counted a buffered block at a time: NR and FNR, the operands
# between files, an empty last file, a record without its newline, and the
# readers for other RS values must all give what a rule per record gives.
cmd: i=0; while [ $i -lt 20000 ]; do printf 'line %d of a\n' $i; i=$((i+1)); done > a.txt && printf 'x\ny\nlast' > b.txt && : > empty.txt && "$AWK" "$PROG" a.txt n=7 b.txt empty.txt && "$AWK" "$PROG" empty.txt a.txt && "$AWK" -v RS=';' "$PROG" semi.txt && "$AWK" -v RS= "$PROG" paras.txt && "$AWK" 'BEGIN { NR = "10x"; RS = "a\n" } END { print NR, FNR, $0 }' a.txt && printf 'p\nq\n' | "$AWK" "$PROG"
--- prog
END { print NR, FNR, NF, n + 0, FILENAME, $0; print (getline), $0 }
--- file semi.txt -n
one;two;three
--- file paras.txt
a b

c d e


f
--- out
20003 0 1 7 empty.txt last
0 last
20000 20000 4 0 a.txt line 19999 of a
0 line 19999 of a
3 3 1 0 semi.txt three
0 three
3 3 1 0 paras.txt f
0 f
20010 20000 line 19999 of 
2 2 1 0 <stdin> q
0 q
=== rules that only match literals see every record they match, with its numbers
# The records that hold none of the literals are passed in the buffer:
# NR, FNR, FILENAME, $0 in END, an action that reads on with getline or
# changes RS, a literal that holds the RS byte and a last record without
# its newline must all be what a test per record gives.
cmd: i=0; while [ $i -lt 30000 ]; do if [ $((i % 997)) = 0 ]; then echo "hit $i"; elif [ $((i % 1999)) = 0 ]; then echo "other $i"; else echo "plain $i"; fi; i=$((i+1)); done > a.txt && printf 'plain\nhit last' > b.txt && "$AWK" "$PROG" a.txt b.txt | tail -4 && "$AWK" '/hit/ { getline; print NR, $0 } END { print NR, $0 }' a.txt | tail -2 && "$AWK" '/hit 9/ { RS = ";" } /t;p/ { n++ } END { print NR, n + 0, length($0) }' a.txt && printf 'a;b\nc\na;b\n' | "$AWK" -v RS=';' '/b\nc/ { n++ } END { print NR, n + 0 }'
--- prog
/hit/ { print FILENAME, NR, FNR, $0 }
/other/ { o++ }
END { print o + 0, NR, FNR, $0 }
--- out
a.txt 28914 28914 hit 28913
a.txt 29911 29911 hit 29910
b.txt 30002 2 hit last
15 30002 2 hit last
29912 plain 29911
30000 plain 29999
999 0 338962
3 1
