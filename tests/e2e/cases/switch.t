# The switch statement: number, string and regex cases compared in order,
# fall-through, default, break and continue. Outputs are gawk 5.2.1's.
=== cases of each kind, fall-through and default
--- prog
function kind(v) {
  out = ""
  switch (v) {
  case 1:
    out = out "one "
  case "two":
    out = out "two "
    break
  case /^t/:
    out = out "t-word "
    break
  case -3.5:
    out = out "minus "
    break
  default:
    out = out "other "
  case @/^z/:
    out = out "z-or-after-default "
  }
  return out
}
{ print $1 ": " kind($1) }
--- in
1
two
three
-3.5
zebra
9
--- out
1: one two 
two: two 
three: t-word 
-3.5: minus 
zebra: z-or-after-default 
9: other z-or-after-default 
=== the comparison: numbers with numbers and numeric strings, texts otherwise
--- prog
BEGIN {
  switch ("1.0") { case 1: print "number"; break; default: print "text" }
  x = "1.0"; switch (x + 0) { case 1: print "number"; break; default: print "text" }
  switch (u) { case 0: print "unset is 0"; break; case "": print "unset is empty" }
  switch (0.1 + 0.2) { case 0.3: print "equal"; break; default: print "not equal" }
  switch (12) { case /^1/: print "the text of a number matches" }
}
{ switch ($1) { case 1: print "field", $1, "is 1"; break; default: print "field", $1, "is not 1" } }
--- in
1.0
1e0
x
--- out
text
number
unset is 0
not equal
the text of a number matches
field 1.0 is 1
field 1e0 is 1
field x is not 1
=== break leaves the switch, continue the loop around it, return the function
--- prog
function first(s) { switch (substr(s, 1, 1)) { case "a": return "A"; case "b": return "B" } return "-" }
BEGIN {
  for (i = 0; i < 5; i++) {
    switch (i) {
    case 1: continue
    case 3: break
    default: printf "%d ", i
    }
    printf "[%d] ", i
  }
  print ""
  while (1) { switch (n++) { case 3: break; default: continue } break }
  print n, first("apple") first("banana") first("cherry")
  switch (1) { case 1: { print "a block" } case 2: print "falls into 2" }
  switch (7) { }
  print "after an empty switch"
}
--- out
0 [0] 2 [2] [3] 4 [4] 
4 AB-
a block
falls into 2
after an empty switch
=== a switch over a thousand string cases
--- prog
BEGIN {
  for (i = 0; i < 1000; i++) prog = prog sprintf("case \"k%d\": n += %d; break\n", i, i)
  print "BEGIN { for (r = 0; r < 3; r++) for (i = 0; i < 1000; i++) { s = \"k\" i; switch (s) {\n" prog "} } print n }" > "big.awk"
  close("big.awk")
  system("\"$AWK\" -f big.awk")
}
--- out
1498500
=== duplicate cases, a second default and statements before the first case are errors
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN {
  switch (x) { case 1: a; case "1": b; case 1.0: c; case /r/: d; case /r/: e }
  switch (x) { default: a; case "s": b; default: c; case "s": d }
  switch (x) { print "first"; case 2: b }
}
--- err
./awk: file (cmdline) line 2: duplicate case values in switch body: 1
./awk: file (cmdline) line 2: duplicate case values in switch body: 1
./awk: file (cmdline) line 3: duplicate `default' detected in switch body
./awk: file (cmdline) line 3: duplicate case values in switch body: s
./awk: file (cmdline) line 4: syntax near 'print'
      switch (x) { print "first"; case 2: b }
                   ^
FATAL: 5 syntax error(s)
=== a case needs a constant and a colon, a statement its terminator
status: 2
cmd: ln -s "$AWK" awk && for p in 'switch (x) { case y: a }' 'switch (x) { case 1 a }' 'switch (x) { case 1: a case 2: b }' 'case = 1'; do ./awk -c "BEGIN { $p }"; done 2>&1
--- out
./awk: file (cmdline) line 1: syntax near 'y'
    BEGIN { switch (x) { case y: a } }
                              ^
FATAL: 1 syntax error(s)
./awk: file (cmdline) line 1: syntax near 'a' -- ':' expected
    BEGIN { switch (x) { case 1 a } }
                                ^
FATAL: 1 syntax error(s)
./awk: file (cmdline) line 1: syntax near 'case' -- newline, ';', or '}' expected
    BEGIN { switch (x) { case 1: a case 2: b } }
                                   ^
FATAL: 1 syntax error(s)
./awk: file (cmdline) line 1: syntax near 'case'
    BEGIN { case = 1 }
            ^
FATAL: 1 syntax error(s)
=== under --posix switch, case and default are names
opts: --posix
--- prog
BEGIN { switch = 1; case = 2; default = 3; print switch + case + default }
--- out
6
