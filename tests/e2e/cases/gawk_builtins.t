# gawk's builtins and PROCINFO: strtonum, compl, match with an array,
# split's separators, mktime in UTC, positional printf arguments, PROCINFO's
# elements. Expected outputs are gawk 5.2.1's except where a comment says.
=== strtonum: hexadecimal, octal, decimal and their edges
--- prog
BEGIN {
  n = split("0x1A|0X1f|017|  0x10| 017|-017|08|0x|0x1.8|017.5|-0x10|+0x10|08.5|0|abc||0x1g|019|1.5e1x|00|-08| 12abc|.5|0x-1|07x|01e2|0777", a, "|")
  for (i = 1; i <= n; i++) { x = a[i] ""; printf "[%s]=%s\n", x, strtonum(x) }
  print strtonum(17), strtonum(-3.5), strtonum(0x11)
  printf "%d %d\n", strtonum("0xffffffff"), strtonum("037777777777")
}
--- out
[0x1A]=26
[0X1f]=31
[017]=15
[  0x10]=0
[ 017]=17
[-017]=-17
[08]=8
[0x]=0
[0x1.8]=1
[017.5]=17.5
[-0x10]=0
[+0x10]=0
[08.5]=8.5
[0]=0
[abc]=0
[]=0
[0x1g]=1
[019]=19
[1.5e1x]=15
[00]=0
[-08]=-8
[ 12abc]=12
[.5]=0.5
[0x-1]=0
[07x]=7
[01e2]=100
[0777]=511
17 -3.5 17
4294967295 4294967295
=== strtonum of input text uses its numeric value
--- prog
{ print strtonum($1), strtonum($2), strtonum($3) }
--- in
017 0x10 011x
--- out
17 16 9
=== match with an array: groups, starts and lengths, unmatched groups absent
--- prog
BEGIN {
  m["old"] = 1
  r = match("xxabcbd", /(a)(b)(z)?(c|d)(x*)/, m)
  print r, RSTART, RLENGTH, length(m), ("old" in m), (3 in m), ((3, "start") in m)
  for (g = 0; g <= 5; g++) if (g in m) print g, "[" m[g] "]", m[g, "start"], m[g, "length"]
  r = match("qq", /(a)b/, m); print r, RSTART, RLENGTH, length(m)
  r = match("ab", /(a)|(b)/, m); print r, length(m), m[1], (2 in m)
  match("x12", /[0-9]+/, m); print (m[0] < 9), (m[0, "start"] < 10)
  re = "(o+)"; match("foo", re, m); print m[1], m[1, "start"]
}
--- out
3 3 3 15 0 0 0
0 [abc] 3 3
1 [a] 3 1
2 [b] 4 1
4 [c] 5 1
5 [] 6 0
0 0 -1 0
1 6 a 0
0 1
oo 2
=== match with an array counts characters
--- prog
BEGIN { r = match("h\303\251llo w\303\266rld", /(\303\251)(l+).*(\303\266)/, m); print r, RLENGTH, m[1, "start"], m[1, "length"], m[2, "start"], m[2, "length"], m[3, "start"] }
--- out
2 7 2 1 3 2 8
=== split with separators: blanks, one character, a regex, empty pieces
--- prog
BEGIN {
  n = split("  a b\t\tc  ", a, " ", s); print n
  for (k = 0; k <= n; k++) if (k in s) printf "%d=[%s] ", k, s[k]; print ""
  n = split("a:b::c:", a, ":", s); print n, length(s)
  for (k = 0; k <= n; k++) if (k in s) printf "%d=[%s] ", k, s[k]; print ""
  n = split("a1b22c", a, /[0-9]+/, s); print n, s[1], s[2], length(s)
  n = split("", a, ":", s); print n, length(s)
  n = split("abc", a, "", s); print n, length(s), "[" s[1] "]"
  s["x"] = 1; n = split("a b", a, FS, s); print n, length(s), ("x" in s), (0 in s)
  n = split("  ", a, " ", s); print n, length(s), "[" s[0] "]"
  n = split("a b ", a, " ", s); print n, length(s), "[" s[2] "]"
  split("1 2", a, " ", s); print (s[1] < 10)
}
--- out
3
0=[  ] 1=[ ] 2=[		] 3=[  ] 
5 4
1=[:] 2=[:] 3=[:] 4=[:] 
3 1 22 2
0 0
3 2 []
2 1 0 0
0 1 [  ]
2 2 [ ]
1
=== mktime with the utc flag
env: TZ=EST5
--- prog
BEGIN {
  print mktime("1970 01 01 00 00 00", 1), mktime("2024 02 30 12 00 00", 1), mktime("2024 06 01 12 00 00 1", 1)
  print mktime("2024 06 01 12 00 00", 1) - mktime("2024 06 01 12 00 00")
}
--- out
0 1709294400 1717243200
-18000
=== positional printf and sprintf arguments
--- prog
BEGIN {
  printf "%2$s %1$s\n", "a", "b"
  printf "%1$s %1$s %3$d\n", "x", "y", 7
  printf "%2$5s|%1$-4d|\n", 3, "ab"
  printf "%1$*2$d|%1$-*2$d|\n", 5, 8
  printf "%1$.*2$f|\n", 3.14159, 2
  printf "%1$s %%|%2$c\n", "a", 65
  print sprintf("%2$s-%1$s", 1, 2)
}
--- out
b a
x x 7
   ab|3   |
       5|5       |
3.14|
a %|A
2-1
=== compl works on 32 bits, as and, or and xor do
# gawk's compl works on 53 bits (compl(0) is 9007199254740991); here the
# bit functions all take and give signed 32-bit integers.
--- prog
BEGIN { print compl(0), compl(5), compl(-1), and(compl(5), 255), compl(compl(12345)) }
--- out
-1 -6 0 250 12345
=== positional and ordered arguments in one format are fatal before any output
status: 2
--- prog
BEGIN { printf "x"; printf "%1$s %s\n", "a", "b" }
--- out -n
x
--- err~
.*: FATAL: file \(cmdline\) line 1: must use `count\$' on all formats or none
=== an argument index beyond the arguments or 0 is fatal
cmd: "$AWK" 'BEGIN { printf "%3$s\n", "a", "b" }'; "$AWK" 'BEGIN { printf "%0$s\n", "a" }'; "$AWK" 'BEGIN { x = sprintf("%2$s %s", 1, 2) }'
status: 2
--- err~
.*: FATAL: file \(cmdline\) line 1: argument index 3 greater than total number of supplied arguments
.*: FATAL: file \(cmdline\) line 1: argument index with `\$' must be > 0
.*: FATAL: file \(cmdline\) line 1: must use `count\$' on all formats or none
=== a scalar as match's array or split's separators is fatal, and split's two arrays must differ
cmd: "$AWK" 'function f(x) { match("a", /a/, x) } BEGIN { f(1) }'; "$AWK" 'function f(x) { split("a", a, " ", x) } BEGIN { f(1) }'; "$AWK" 'BEGIN { split("a,b", a, ",", a) }'
status: 2
--- err~
.*: FATAL: file \(cmdline\) line 1: match: third argument is not an array
.*: FATAL: file \(cmdline\) line 1: split: fourth argument is not an array
.*: FATAL: file \(cmdline\) line 1: split: cannot use the same array for second and fourth args
=== PROCINFO's elements
--- prog
BEGIN {
  print PROCINFO["platform"], PROCINFO["FS"], PROCINFO["strftime"], ("sorted_in" in PROCINFO)
  print (PROCINFO["pid"] > 1), (PROCINFO["ppid"] > 0), (PROCINFO["uid"] >= 0), (PROCINFO["euid"] >= 0), (PROCINFO["gid"] >= 0), (PROCINFO["egid"] >= 0)
  print (PROCINFO["version"] ~ /^[0-9]+\.[0-9]+/)
  "echo $PPID" | getline ppid; print (ppid == PROCINFO["pid"])
  PROCINFO["strftime"] = "%Y"; print (strftime() ~ /^[0-9][0-9][0-9][0-9]$/), length(strftime("%H:%M"))
}
--- out
posix FS %a %b %e %H:%M:%S %Z %Y 0
1 1 1 1 1 1
1
1
1 5
