# Field splitting in every separator mode, NF, and the rebuild of $0 after a
# field or NF changes. Most cases print NF and then each field in brackets, so
# that empty fields show.
=== default FS ignores leading and trailing blanks and tabs
--- prog
{ s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- in -e
  a\t\tb   c\t
\t x \t
one
   \t
--- out
3:[a][b][c]
1:[x]
1:[one]
0:
=== default FS treats a newline inside a record as a blank
--- prog
BEGIN { RS = ";" }
{ s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- in -n
 a
b	c
 ;
d
--- out
3:[a][b][c]
1:[d]
=== an empty record has no fields whatever FS is
--- prog
BEGIN { FS = "," } { print NF } END { FS = " " ; $0 = ""; print NF }
--- in
a,b

--- out
2
0
0
=== FS of one character is literal, empty fields kept
# One character separators stand for themselves, even regex operators.
args: 'FS=|' pipe.txt FS=. dot.txt 'FS=\\' backslash.txt 'FS=^' caret.txt 'FS=*' star.txt FS=a letter.txt FS=+ plus.txt 'FS=[' bracket.txt 'FS=$' dollar.txt 'FS=(' paren.txt 'FS=?' question.txt
--- prog
{ s = FILENAME " " NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- file pipe.txt
a|b||c|
|x
--- file dot.txt
a.b..c
--- file backslash.txt
a\b\\c
--- file caret.txt
^a^b^
--- file star.txt
a*b
--- file letter.txt
banana
--- file plus.txt
1+2
--- file bracket.txt
a[b]c
--- file dollar.txt
a$b
--- file paren.txt
f(x)
--- file question.txt
a?b
--- out
pipe.txt 5:[a][b][][c][]
pipe.txt 2:[][x]
dot.txt 4:[a][b][][c]
backslash.txt 4:[a][b][][c]
caret.txt 4:[][a][b][]
star.txt 2:[a][b]
letter.txt 4:[b][n][n][]
plus.txt 2:[1][2]
bracket.txt 2:[a][b]c]
dollar.txt 2:[a][b]
paren.txt 2:[f][x)]
question.txt 2:[a][b]
=== FS tab keeps empty fields between adjacent tabs and after a trailing tab
opts: -F '\t'
--- prog
{ s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- in -e
a\t\tb\t
 x y \tz
--- out
4:[a][][b][]
2:[ x y ][z]
=== -F processes escapes in its value, and the last -F wins
cmd: for f in '\t' '\072' '\x3b' '\\' 't' '\q'; do "$AWK" -F "$f" "$PROG" data.txt; done; "$AWK" -F , -F : "$PROG" data.txt
--- prog
{ s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- file data.txt -e
a\tb:c;d\\e t q
--- out -e
2:[a][b:c;d\\e t q]
2:[a\tb][c;d\\e t q]
2:[a\tb:c][d\\e t q]
2:[a\tb:c;d][e t q]
2:[a\tb:c;d\\e ][ q]
2:[a\tb:c;d\\e t ][]
2:[a\tb][c;d\\e t q]
=== FS of two or more characters is a regular expression
args: 'FS=:+' colons.txt 'FS=..' dots.txt 'FS=x*' stars.txt 'FS=[0-9]' digits.txt 'FS=, *' commas.txt 'FS=\\|' escaped.txt 'FS=^a' anchor.txt
--- prog
{ s = FILENAME " " NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- file colons.txt
a::b:c
::a:::
--- file dots.txt
abcde
--- file stars.txt
axxb
ab
--- file digits.txt
a1b22c3
--- file commas.txt
x, y,z,   w
--- file escaped.txt
a|b
--- file anchor.txt
aXaYa
--- out
colons.txt 3:[a][b][c]
colons.txt 3:[][a][]
dots.txt 3:[][][e]
stars.txt 2:[a][b]
stars.txt 1:[ab]
digits.txt 5:[a][b][][c][]
commas.txt 4:[x][y][z][w]
escaped.txt 2:[a][b]
anchor.txt 2:[][XaYa]
=== empty FS makes one field per byte
opts: -F ''
--- prog
{ s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- in -e
abc
\xc3\xa9
 a
--- out -e
3:[a][b][c]
2:[\xc3][\xa9]
2:[ ][a]
=== FS assigned in a rule applies from the next record
--- prog
NR == 1 { FS = ":"; print $1 } NR > 1 { print $1 }
--- in
a:b c
d:e f
--- out
a:b
d
=== paragraph mode: a newline ends a field only when FS is one character
args: FS=: data.txt 'FS=:+' data.txt 'FS= ' data.txt 'FS=\t' data.txt
--- prog
BEGIN { RS = "" }
{ s = FNR " " NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- file data.txt


a:b
c:d

e f
g:



x
--- out
1 4:[a][b][c][d]
2 3:[e f][g][]
3 1:[x]
1 3:[a][b
c][d]
2 2:[e f
g][]
3 1:[x]
1 2:[a:b][c:d]
2 3:[e][f][g:]
3 1:[x]
1 2:[a:b][c:d]
2 2:[e f][g:]
3 1:[x]
=== paragraph mode: an empty field before a newline is kept
--- prog
BEGIN { RS = ""; FS = ":" }
{ s = NF ":"; for (i = 1; i <= NF; i++) s = s "[" $i "]"; print s }
--- in
a:
b
--- out
3:[a][][b]
=== assigning a field beyond NF extends the record with empty fields
--- prog
BEGIN { OFS = "-" }
{ $5 = "x"; print; print NF }
--- in
a b
--- out
a-b---x
5
=== assigning NF drops fields, and growing it again shows empty fields
--- prog
BEGIN { OFS = ":" }
{ NF = 2; print; NF = 4; print; print "[" $3 "][" $4 "]"; NF = 0; print "[" $0 "]", NF }
--- in
1 2 3 4 5
--- out
1:2
1:2::
[][]
[]:0
=== NF assigned a string, incremented, and decremented rebuilds the record
--- prog
BEGIN { OFS = "," }
{ NF = "2x"; print; NF++; print; NF -= 2; print; print (NF == 1) }
--- in
a b c
--- out
a,b
a,b,
a
1
=== assigning $0 splits it again at once
--- prog
{ $0 = "x y z"; print NF, $3; $0 = 12; print NF, $1 }
--- in
a
--- out
3 z
1 12
=== an assigned number goes into the rebuilt record as its text, joined with OFS
--- prog
BEGIN { OFS = "|" }
{ $2 = 3.0; print; print $2, ($2 == 3), ($2 == "3"); $3 = 0.1 + 0.2; print }
--- in
a   b   c
--- out
a|3|c
3|1|1
a|3|0.3
=== a rebuilt $0 is a plain string even when the old record looked numeric
--- prog
{ print ($0 < 9); $1 = $1; print ($0 < 9) }
--- in
10
--- out
0
1
=== reading a field beyond NF gives the empty string and leaves NF alone
# The missing field is the empty string, not an uninitialised value: it
# compares with 0 as text.
--- prog
{ print "[" $7 "]", NF, ($7 == 0), ($7 == ""); print }
--- in
a  b  c
--- out
[] 3 0 1
a  b  c
=== a for-in loop over NF updates the record like an assignment
--- prog
{ a[2]; for (NF in a) ; print; print NF }
--- in
a b c
--- out
a b
2
=== field 102400 is the last one that can be assigned
--- prog
BEGIN { $102400 = "x"; print NF, length($0), $102400, $102399 "|" }
--- out
102400 102400 x |
=== field numbers outside 0 to 102400 are fatal
cmd: ln -s "$AWK" awk; for p in '{ print $(-1) }' '{ print $(102401) }' '{ $(-1) = 1 }' '{ $102401 = 1 }' '{ NF = -1 }' '{ NF = 102401 }' '{ x = $(-0.5); print "truncated", x }' '{ print $(2^40) }'; do echo "$p" | ./awk "$p"; echo "status $?"; done 2>&1
--- out
./awk: FATAL: file (cmdline) line 1: bad field num -1 (FILENAME=<stdin> FNR=1)
status 2
./awk: FATAL: file (cmdline) line 1: bad field num 102401 (FILENAME=<stdin> FNR=1)
status 2
./awk: FATAL: file (cmdline) line 1: bad field num -1 (FILENAME=<stdin> FNR=1)
status 2
./awk: FATAL: file (cmdline) line 1: bad field num 102401 (FILENAME=<stdin> FNR=1)
status 2
./awk: FATAL: file (cmdline) line 1: bad field num -1 (FILENAME=<stdin> FNR=1)
status 2
./awk: FATAL: file (cmdline) line 1: bad field num 102401 (FILENAME=<stdin> FNR=1)
status 2
truncated { x = $(-0.5); print "truncated", x }
status 0
./awk: FATAL: file (cmdline) line 1: bad field num -2147483648 (FILENAME=<stdin> FNR=1)
status 2
=== splitting a record into more than 102400 fields is fatal
cmd: ln -s "$AWK" awk && yes x | head -n 102401 | tr '\n' ' ' | ./awk '{ print NF }'; echo "status $?"; yes x | head -n 102400 | tr '\n' ' ' | ./awk '{ print NF, $NF }'
--- out
status 2
102400 x
--- err
./awk: FATAL: bad field num 102401
=== fields keep their numeric-string mark when $0 is rebuilt
--- prog
{ $1 = "x"; print ($2 < 9), ($3 < 9); $4 = 3.0; print ($4 < 10), ($4 == "3"); NF = 5; print ($2 < 9) }
--- in
a 10 10.0
--- out
0 0
1 1
0
=== a shorter record then a grown NF shows empty fields, not old ones
# Fields are cut from $0 when first used; these cases mix reads, writes and
# new records so that a field left over from an earlier record, or one read
# after $0 changed, would show.
--- prog
{ x = $5; NF = 4; print $3 "-" $4 "-" }
--- in
a b c d e
p q
--- out
c-d-
--
=== fields read after an assignment to another field, $0 and sub
--- prog
{ $2 = "X"; print; print $1, $3 }
{ $0 = "u v w"; print $3 }
{ sub(/v/, "V", $2); print; print $2 }
{ $1 = $1; print $NF; NF = 1; print $2 "|" NF }
--- in
a b c
--- out
a X c
a c
w
u V w
V
w
|1
=== a field first read after getline var and after plain getline
--- prog
NR == 1 { getline line; print $2, line; getline; print $2, $1 }
--- in
a b
c d
e f
--- out
b c d
f e
=== a field first read after the record was rebuilt with another OFS
--- prog
BEGIN { OFS = "-" }
{ $3 = "z"; print; print $2, ($1 < 9) }
--- in
10 y
--- out
10-y-z
y-0
=== a regex separator that can match empty and ^ matches only at the start
opts: -F 'y*|^a'
--- prog
{ printf "%d:", NF; for (i = 1; i <= NF; i++) printf " [%s]", $i; n = split($0, a, "y*|^a"); print " |", n, a[n] }
--- in
xab
abxab
xyyaby
--- out
1: [xab] | 1 xab
2: [] [bxab] | 2 bxab
3: [x] [ab] [] | 3 
=== blank and one-byte splitting agree with a byte-by-byte reading at every length
# Records of 0 to 200 bytes from blanks, tabs, newlines, commas and letters,
# so that fields start and end at every offset of a 16-byte block, of the
# 64-byte runs of four blocks and in the bytes after the last whole one;
# split() and $0 both checked.
--- prog
function ref(s, sep, a,   n, i, c, inside) {
  n = 0
  if (sep == " ") {
    for (i = 1; i <= length(s); i++) {
      c = substr(s, i, 1)
      if (c == " " || c == "\t" || c == "\n") inside = 0
      else { if (!inside) a[++n] = ""; a[n] = a[n] c; inside = 1 }
    }
    return n
  }
  if (s == "") return 0
  a[n = 1] = ""
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c == sep) a[++n] = ""; else a[n] = a[n] c
  }
  return n
}
BEGIN {
  x = 7; chars = "ab \t\n,c"
  for (t = 0; t < 3000; t++) {
    s = ""
    for (k = 0; k < t % 201; k++) {
      x = (x * 69069 + 1) % 4294967296
      s = s substr(chars, int(x / 65536) % 7 + 1, 1)
    }
    for (m = 1; m <= 3; m++) {
      FS = m == 1 ? " " : m == 2 ? "," : "\t"
      n = ref(s, FS, want)
      $0 = s
      if (NF != n) bad++
      for (i = 1; i <= n; i++) if ($i != want[i]) bad++
      if (split(s, got, FS) != n) bad++
      for (i = 1; i <= n; i++) if (got[i] != want[i]) bad++
      checks++
    }
  }
  print checks, bad + 0
}
--- out
9000 0
=== fields around an assigned one keep their bytes, whatever OFS and the text between them
--- prog
BEGIN {
  $0 = "a b  c d"; $2 = "X"; print; print $3, $4
  OFS = "::"; FS = "::"; $0 = "p::q::r::s"; $1 = "Y"; print; $4 = "Z"; print; print $2 $3
  FS = ""; OFS = ""; $0 = "wxyz"; $3 = "-"; print; print NF, $4
  FS = ","; OFS = ", "; $0 = "1, 2,3"; $1 = 0; print; NF = 2; print; print $2 "|"
  FS = " "; OFS = " "; $0 = "  lead  and trail  "; $3 = $3; print "[" $0 "]", NF
}
--- out
a X c d
c d
Y::q::r::s
Y::q::r::Z
qr
wx-z
4z
0,  2, 3
0,  2
 2|
[lead and trail] 3
=== $0 read after field assignments is the text of a rebuild at the last assignment
# $0 is rebuilt when it is read, with the OFS and CONVFMT in force when the
# last field or NF was assigned; a new record or $0 drops the rebuild.
--- prog
{
  $2 = "x"; OFS = "-"; print; $3 = "y"; print
  OFS = ":"; NF = 2; OFS = "+"; print; print $0 ":" NF
  CONVFMT = "%.2f"; $1 = 3.14159; CONVFMT = "%.4f"; print; x = $0; $2 = "z"; print x, $0
  $4 = "w"; getline; print; print NF
  $1 = "A"; print length(), ($0 ~ /^A/), (/^A/ ? "rule" : "-"), index($0, "A")
  $2 = "B"; sub(/B/, "b"); print; $1 = "C"; n = gsub(/[a-z]/, "<&>"); print n, $0, NF
  $1 = "D"; $0 = $0 "!"; print NF, $0
  for (i = NF; i > 0; i--) $i = i; OFS = "="; print
}
END { $1 = "end"; OFS = "?"; print; printf "%s|\n", $0 }
--- in
a b c d
e f g h
--- out
a x c d
a-x-y-d
a:x
a:x:2
3.14+x
3.14+x+3.1416+z
e f g h
4
7+1+rule+1
A+b+g+h
0+C+1
1+D!
1
end
end|
