# FPAT and patsplit: fields are the texts that match a regex.
# Expected outputs are gawk 5.2.1's.
=== the empty-match rules over a table of patterns and texts
args: pats.txt texts.txt
--- file pats.txt
[^,]*
([^,]*)|("[^"]+")
a*
[a-z]+
x*
^a
b$
.
--- file texts.txt
a,b,c
,a,,b,
aaa
ba b
b,"x,y",,z
xbxxb
--- prog
FNR == NR { pat[++np] = $0; next }
{ text[++nt] = $0 }
END {
  for (i = 1; i <= np; i++)
    for (j = 1; j <= nt; j++) {
      FPAT = pat[i]
      $0 = text[j]
      line = pat[i] " on " text[j] " -> " NF ":"
      for (k = 1; k <= NF; k++) line = line "<" $k ">"
      n = patsplit(text[j], a, pat[i], s)
      line = line " patsplit " n ":"
      for (k = 0; k <= n; k++) line = line "(" s[k] ")"
      print line
    }
}
--- out
[^,]* on a,b,c -> 3:<a><b><c> patsplit 3:()(,)(,)()
[^,]* on ,a,,b, -> 5:<><a><><b><> patsplit 5:()(,)(,)(,)(,)()
[^,]* on aaa -> 1:<aaa> patsplit 1:()()
[^,]* on ba b -> 1:<ba b> patsplit 1:()()
[^,]* on b,"x,y",,z -> 5:<b><"x><y"><><z> patsplit 5:()(,)(,)(,)(,)()
[^,]* on xbxxb -> 1:<xbxxb> patsplit 1:()()
([^,]*)|("[^"]+") on a,b,c -> 3:<a><b><c> patsplit 3:()(,)(,)()
([^,]*)|("[^"]+") on ,a,,b, -> 5:<><a><><b><> patsplit 5:()(,)(,)(,)(,)()
([^,]*)|("[^"]+") on aaa -> 1:<aaa> patsplit 1:()()
([^,]*)|("[^"]+") on ba b -> 1:<ba b> patsplit 1:()()
([^,]*)|("[^"]+") on b,"x,y",,z -> 4:<b><"x,y"><><z> patsplit 4:()(,)(,)(,)()
([^,]*)|("[^"]+") on xbxxb -> 1:<xbxxb> patsplit 1:()()
a* on a,b,c -> 5:<a><><><><> patsplit 5:()(,)(b)(,)(c)()
a* on ,a,,b, -> 6:<><a><><><><> patsplit 6:()(,)(,)(,)(b)(,)()
a* on aaa -> 1:<aaa> patsplit 1:()()
a* on ba b -> 4:<><a><><> patsplit 4:()(b)( )(b)()
a* on b,"x,y",,z -> 11:<><><><><><><><><><><> patsplit 11:()(b)(,)(")(x)(,)(y)(")(,)(,)(z)()
a* on xbxxb -> 6:<><><><><><> patsplit 6:()(x)(b)(x)(x)(b)()
[a-z]+ on a,b,c -> 3:<a><b><c> patsplit 3:()(,)(,)()
[a-z]+ on ,a,,b, -> 2:<a><b> patsplit 2:(,)(,,)(,)
[a-z]+ on aaa -> 1:<aaa> patsplit 1:()()
[a-z]+ on ba b -> 2:<ba><b> patsplit 2:()( )()
[a-z]+ on b,"x,y",,z -> 4:<b><x><y><z> patsplit 4:()(,")(,)(",,)()
[a-z]+ on xbxxb -> 1:<xbxxb> patsplit 1:()()
x* on a,b,c -> 6:<><><><><><> patsplit 6:()(a)(,)(b)(,)(c)()
x* on ,a,,b, -> 7:<><><><><><><> patsplit 7:()(,)(a)(,)(,)(b)(,)()
x* on aaa -> 4:<><><><> patsplit 4:()(a)(a)(a)()
x* on ba b -> 5:<><><><><> patsplit 5:()(b)(a)( )(b)()
x* on b,"x,y",,z -> 10:<><><><x><><><><><><> patsplit 10:()(b)(,)(")(,)(y)(")(,)(,)(z)()
x* on xbxxb -> 3:<x><xx><> patsplit 3:()(b)(b)()
^a on a,b,c -> 1:<a> patsplit 1:()(,b,c)
^a on ,a,,b, -> 0: patsplit 0:(,a,,b,)
^a on aaa -> 3:<a><a><a> patsplit 3:()()()()
^a on ba b -> 0: patsplit 0:(ba b)
^a on b,"x,y",,z -> 0: patsplit 0:(b,"x,y",,z)
^a on xbxxb -> 0: patsplit 0:(xbxxb)
b$ on a,b,c -> 0: patsplit 0:(a,b,c)
b$ on ,a,,b, -> 0: patsplit 0:(,a,,b,)
b$ on aaa -> 0: patsplit 0:(aaa)
b$ on ba b -> 1:<b> patsplit 1:(ba )()
b$ on b,"x,y",,z -> 0: patsplit 0:(b,"x,y",,z)
b$ on xbxxb -> 1:<b> patsplit 1:(xbxx)()
. on a,b,c -> 5:<a><,><b><,><c> patsplit 5:()()()()()()
. on ,a,,b, -> 6:<,><a><,><,><b><,> patsplit 6:()()()()()()()
. on aaa -> 3:<a><a><a> patsplit 3:()()()()
. on ba b -> 4:<b><a>< ><b> patsplit 4:()()()()()
. on b,"x,y",,z -> 10:<b><,><"><x><,><y><"><,><,><z> patsplit 10:()()()()()()()()()()()
. on xbxxb -> 5:<x><b><x><x><b> patsplit 5:()()()()()()
=== the CSV pattern of gawk's manual
--- prog
BEGIN { FPAT = "([^,]*)|(\"[^\"]+\")" }
{ printf "%d:", NF; for (i = 1; i <= NF; i++) printf " <%s>", $i; print "" }
--- in
Robbins,Arnold,"1234 A Pretty Street, NE",MyTown,MyState,12345-6789,USA
a,,"b,c",
"only"
,
--- out
7: <Robbins> <Arnold> <"1234 A Pretty Street, NE"> <MyTown> <MyState> <12345-6789> <USA>
4: <a> <> <"b,c"> <>
1: <"only">
2: <> <>
=== the default FPAT takes runs of non-space characters
--- prog
{ FPAT = FPAT; $0 = $0; print NF, $2 }
--- in
  one   two three  
--- out
3 two
=== assigning FPAT, FS or FIELDWIDTHS changes the splitting of the next record
--- prog
NR == 1 { FPAT = "[a-z]+"; print NF, $1 }
NR == 2 { print NF, $1; FIELDWIDTHS = "1 2"; print NF, $1; $0 = $0; print NF, $1 }
NR == 3 { print NF, $1, $2; FS = ","; $0 = $0 "x"; print NF, $1 }
NR == 4 { print NF, $1; FPAT = "[^ ]+"; print NF; $3 = "Z"; print; print NF }
--- in
ab,cd ef
ab,cd ef
ab,cd ef
ab,cd ef
--- out
2 ab,cd
3 ab
3 ab
2 a
2 a b,
2 ab
2 ab
2
ab cd ef Z
3
=== FPAT from the command line
opts: -v 'FPAT=[0-9]+'
--- prog
{ print NF, $1 + $2 }
--- in
a1b22c
--- out
2 23
=== an empty match after a multibyte character does not split it
--- prog
BEGIN { FPAT = "x*" }
{ printf "%d:", NF; for (i = 1; i <= NF; i++) printf "<%s>", $i; print "" }
{ n = patsplit($0, a, "x*", s); for (i = 0; i <= n; i++) printf "(%s)", s[i]; print "" }
--- in
éxé
--- out
3:<><x><>
()(é)(é)()
=== patsplit without a regex uses FPAT; with seps it fills them
--- prog
BEGIN {
  FPAT = "[0-9]+"
  n = patsplit("a12b3", a); print n, a[1], a[2], (a[1] == 12.0)
  n = patsplit("ab,cd", a, /[a-z]+/, s); print n; for (k in s) print k, "[" s[k] "]"
  n = patsplit(",,", a, /[a-z]+/, s); print n, length(a), length(s), "[" s[0] "]"
  n = patsplit("", a, /[a-z]+/, s); print n, length(s)
  a["old"] = 1; n = patsplit("x1y", a, "[0-9]"); print n, length(a), a[1]
}
--- out
2 12 3 1
2
0 []
1 [,]
2 []
0 0 1 [,,]
0 0
1 1 1
=== patsplit with an empty dynamic regex is fatal
status: 2
--- prog
BEGIN { n = patsplit("x1y", a, "") }
--- err~
.*patsplit: third argument must be non-null
=== a field assignment rebuilds the record with OFS
--- prog
BEGIN { FPAT = "[^,]+"; OFS = "-" }
{ $2 = "X"; print; print NF }
--- in
a,b,,c
--- out
a-X-c
3
=== PROCINFO["FS"] names the mode as soon as FS, FPAT or FIELDWIDTHS is assigned
--- in
ab cd
--- prog
BEGIN { print PROCINFO["FS"]; FPAT = "[a-z]"; print PROCINFO["FS"] }
{ print $2, PROCINFO["FS"]; FIELDWIDTHS = "1 2"; print PROCINFO["FS"], $2; FS = " "; print PROCINFO["FS"] }
--- out
FS
FPAT
b FPAT
FIELDWIDTHS b
FS
