# FIELDWIDTHS: fields of fixed widths in characters, n:w skips, a last *.
# Expected outputs are gawk 5.2.1's.
=== widths, skips and a last star over long, short and UTF-8 records
args: specs.txt texts.txt
--- file specs.txt
2 3
2 3 *
1:2 2:1
1:2 *
3
 2  3 
2	3
2:*
*
+2
1:*
--- file texts.txt
abcdef
abc
a
éàüöß
--- prog
FNR == NR { spec[++ns] = $0; next }
{ text[++nt] = $0 }
END {
  for (i = 1; i <= ns; i++)
    for (j = 1; j <= nt; j++) {
      FIELDWIDTHS = spec[i]
      $0 = text[j]
      line = "[" spec[i] "] on " text[j] " -> " NF ":"
      for (k = 1; k <= NF; k++) line = line "<" $k ">"
      print line
    }
}
--- out
[2 3] on abcdef -> 2:<ab><cde>
[2 3] on abc -> 2:<ab><c>
[2 3] on a -> 1:<a>
[2 3] on éàüöß -> 2:<éà><üöß>
[2 3 *] on abcdef -> 3:<ab><cde><f>
[2 3 *] on abc -> 2:<ab><c>
[2 3 *] on a -> 1:<a>
[2 3 *] on éàüöß -> 2:<éà><üöß>
[1:2 2:1] on abcdef -> 2:<bc><f>
[1:2 2:1] on abc -> 1:<bc>
[1:2 2:1] on a -> 1:<>
[1:2 2:1] on éàüöß -> 2:<àü><>
[1:2 *] on abcdef -> 2:<bc><def>
[1:2 *] on abc -> 1:<bc>
[1:2 *] on a -> 1:<>
[1:2 *] on éàüöß -> 2:<àü><öß>
[3] on abcdef -> 1:<abc>
[3] on abc -> 1:<abc>
[3] on a -> 1:<a>
[3] on éàüöß -> 1:<éàü>
[ 2  3 ] on abcdef -> 2:<ab><cde>
[ 2  3 ] on abc -> 2:<ab><c>
[ 2  3 ] on a -> 1:<a>
[ 2  3 ] on éàüöß -> 2:<éà><üöß>
[2	3] on abcdef -> 2:<ab><cde>
[2	3] on abc -> 2:<ab><c>
[2	3] on a -> 1:<a>
[2	3] on éàüöß -> 2:<éà><üöß>
[2:*] on abcdef -> 1:<cdef>
[2:*] on abc -> 1:<c>
[2:*] on a -> 1:<>
[2:*] on éàüöß -> 1:<üöß>
[*] on abcdef -> 1:<abcdef>
[*] on abc -> 1:<abc>
[*] on a -> 1:<a>
[*] on éàüöß -> 1:<éàüöß>
[+2] on abcdef -> 1:<ab>
[+2] on abc -> 1:<ab>
[+2] on a -> 1:<a>
[+2] on éàüöß -> 1:<éà>
[1:*] on abcdef -> 1:<bcdef>
[1:*] on abc -> 1:<bc>
[1:*] on a -> 1:<>
[1:*] on éàüöß -> 1:<àüöß>
=== an empty record has no fields
--- prog
BEGIN { FIELDWIDTHS = "2 3" }
{ print NF }
--- in

--- out
0
=== from the command line, and back to FS
opts: -v 'FIELDWIDTHS=1 1'
--- prog
{ print NF, $2; FS = "c" }
--- in
abcd
abcd
--- out
2 b
2 d
=== a field assignment rebuilds the record with OFS
--- prog
BEGIN { FIELDWIDTHS = "2 2"; OFS = "|" }
{ $1 = "X"; print; print NF }
--- in
abcdef
--- out
X|cd
2
=== a bad FIELDWIDTHS is fatal: 0 2
status: 2
opts: -v 'fw=0 2'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near `0 2'
=== a bad FIELDWIDTHS is fatal: 2 * 3
status: 2
opts: -v 'fw=2 * 3'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: `\*' must be the last designator in FIELDWIDTHS
=== a bad FIELDWIDTHS is fatal: a
status: 2
opts: -v 'fw=a'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near `a'
=== a bad FIELDWIDTHS is fatal: 2 -1
status: 2
opts: -v 'fw=2 -1'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 2, near `-1'
=== a bad FIELDWIDTHS is fatal: 2:
status: 2
opts: -v 'fw=2:'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near `'
=== a bad FIELDWIDTHS is fatal: :2
status: 2
opts: -v 'fw=:2'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near `:2'
=== a bad FIELDWIDTHS is fatal: 1.5
status: 2
opts: -v 'fw=1.5'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near `1\.5'
=== a bad FIELDWIDTHS is fatal: 2 3x
status: 2
opts: -v 'fw=2 3x'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 2, near `3x'
=== a bad FIELDWIDTHS is fatal: 2:0
status: 2
opts: -v 'fw=2:0'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near `0'
=== a bad FIELDWIDTHS is fatal: 3:2 x
status: 2
opts: -v 'fw=3:2 x'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 2, near `x'
=== a bad FIELDWIDTHS is fatal: 99999999999 1
status: 2
opts: -v 'fw=99999999999 1'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near `99999999999 1'
=== a bad FIELDWIDTHS is fatal: 2: 3
status: 2
opts: -v 'fw=2: 3'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near ` 3'
=== a bad FIELDWIDTHS is fatal: 2:3:4
status: 2
opts: -v 'fw=2:3:4'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: invalid FIELDWIDTHS value, for field 1, near `3:4'
=== a bad FIELDWIDTHS is fatal: 2 **
status: 2
opts: -v 'fw=2 **'
--- prog
BEGIN { FIELDWIDTHS = fw }
{ print NF }
--- in
x
--- err~
.*FATAL: `\*' must be the last designator in FIELDWIDTHS
