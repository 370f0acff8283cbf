# IGNORECASE: case is ignored in regex matching, index and string
# comparisons while it is not zero. Expected outputs are gawk 5.2.1's.
=== every regex context, and nothing once it is 0 again
--- prog
BEGIN { IGNORECASE = 1
  print ("ABC" ~ /abc/), ("ABC" ~ "a.c"), ("ABC" !~ /abc/), match("xxABc", /abc/), RSTART, RLENGTH
  s = "Hello HELLO hello"; n = gsub(/hello/, "X", s); print n, s
  s = "aAbB"; sub(/b/, "-", s); print s
  print gensub(/(l+)O/, "<\\1>", "g", "HeLLo wOrLD")
  n = split("aXbxc", arr, /x/); print n, arr[1], arr[2], arr[3]
  n = split("aXYbxyc", arr, "xy"); print n, arr[1], arr[2], arr[3]
  n = patsplit("aBcAbC", p, /b/); print n, p[1], p[2]
  print ("K" ~ /[a-z]/), ("k" ~ /[^A-Z]/), ("Q" ~ /[[:lower:]]/), ("q" ~ /[[:upper:]]+/)
  IGNORECASE = 0
  print ("ABC" ~ /abc/), match("xxABc", /abc/), ("abc" == "ABC"), index("FooBAR", "bar")
}
--- out
1 1 0 3 3 3
3 X X X
aA-B
He<LL> wOrLD
3 a b c
3 a b c
2 B b
1 0 1 1
0 0 0 0
=== a one-character separator keeps its case
--- prog
BEGIN { IGNORECASE = 1
  n = split("aXbxc", arr, "x"); print n, arr[1], arr[2]
  FS = "x"; $0 = "aXbxc"; print NF
  FS = "x|y"; $0 = "aXbYc"; print NF
}
--- out
2 aXb c
2
3
=== FS, FPAT and a regex pattern of the main loop
--- prog
BEGIN { IGNORECASE = 1; FS = "SEP" }
NR == 1 { print NF, $2; FPAT = "[a-c]+" }
NR == 2 { print NF, $1, $2 }
/ZZ/ { print "matched", NR }
--- in
asepbSePc
xABCyabcZz
--- out
3 b
2 ABC abc
matched 2
=== index and string comparisons
--- prog
BEGIN { IGNORECASE = 1
  print index("FooBAR", "bar"), index("ÀÉÎ", "éî"), index("abc", ""), index("ab", "ABC")
  print ("abc" == "ABC"), ("abc" < "ABD"), ("Z" > "_"), ("été" == "ÉTÉ"), ("a" != "A")
  print ("ab" < "AB"), ("ab" <= "AB"), ("b" >= "A"), ("x" == "y")
}
--- out
4 2 1 0
1 1 1 1 0
0 1 1 0
=== UTF-8 letters fold in every case form
--- prog
BEGIN { IGNORECASE = 1
  print ("xÉTÉ" ~ /été/), ("ǅ" ~ /ǆ/), ("Σ" ~ /σ/), ("ς" ~ /Σ/), ("ДОМ" ~ /дом/), ("дом" ~ "ДОМ")
  print gensub(/(д)(о)м/, "\\2\\1", "g", "ДОМ дом"), match("xxДом", /дом/), RSTART, RLENGTH
  # р and Р differ in their first byte: the folded pattern has a group of
  # its own, which the group numbers must not see.
  print gensub(/р(а)(б)?/, "<\\1\\2>", "g", "РА рАБ"), ("Р" ~ /р/)
}
--- out
1 1 1 1 1 1
ОД од 3 3 3
<А> <АБ> 1
=== array subscripts keep their case
--- prog
BEGIN { IGNORECASE = 1; a["X"] = 1; print ("x" in a), ("X" in a), length(a) }
--- out
0 1 1
=== from the command line
opts: -v IGNORECASE=1
--- prog
/abc/ { print "yes", ($0 == "ABC") }
--- in
ABC
--- out
yes 1
=== as an operand assignment
args: IGNORECASE=1 -
--- prog
/abc/ { print "yes" }
--- in
ABC
--- out
yes
=== any true value turns it on
--- prog
BEGIN { split("1|0|\"0\"|\"a\"|\"\"|0.5", v, "|")
  IGNORECASE = 1; r = r ("A" ~ /a/)
  IGNORECASE = 0; r = r ("A" ~ /a/)
  IGNORECASE = "0"; r = r ("A" ~ /a/)
  IGNORECASE = ""; r = r ("A" ~ /a/)
  IGNORECASE = 0.5; r = r ("A" ~ /a/)
  print r
}
--- in
--- out
10101
