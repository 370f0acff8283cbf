# ENVIRON, ARGV and ARGC, and -v assignments.
=== ENVIRON holds the environment in its order, values as numeric strings
cmd: env -i LC_ALL=C FOO=bar NUM=42 'SP=a b' 'EQ=x=y' EMPTY= "$AWK" "$PROG"
--- prog
BEGIN {
  for (k in ENVIRON) print k "=[" ENVIRON[k] "]"
  print (ENVIRON["NUM"] == 42.0), (ENVIRON["FOO"] == 0), length(ENVIRON), ("HOME" in ENVIRON)
}
--- out
LC_ALL=[C]
FOO=[bar]
NUM=[42]
SP=[a b]
EQ=[x=y]
EMPTY=[]
1 0 6 0
=== ARGV holds the program name and the operands, ARGC counts them
# Options end at the program text: what follows it are operands, even
# when they look like options.
cmd: ln -s "$AWK" awk && ./awk "$PROG" 10 'a b' x=1 -- -v -x && ./awk "$PROG"
--- prog
BEGIN { for (i = 0; i < ARGC; i++) print i, "[" ARGV[i] "]"; print ARGC, length(ARGV), (ARGV[1] == 10.0) }
--- out
0 [./awk]
1 [10]
2 [a b]
3 [x=1]
4 [--]
5 [-v]
6 [-x]
7 7 1
0 [./awk]
1 1 0
=== -v values are visible in BEGIN as numeric strings when they look numeric
opts: -v n=1 -v 'sp= 12 ' -v h=0x1A -v e= -v s=abc -v f=3.0
--- prog
BEGIN { print (n == 1), (n == "1"), (sp == 12), (h == 26), (e == 0), (e == ""), (s == 0), (f == 3), f }
--- out
1 1 1 1 0 1 0 1 3.0
=== -v values take escapes
opts: -v 's=a\tb' -v 'q=x\qy' -v 'o=\101\x42' -v 'b=back\\slash' -v 'n=l1\nl2'
--- prog
BEGIN { print s; print q; print o; print b; print n }
--- out -e
a\tb
xqy
AB
back\\slash
l1
l2
=== -v applies in order, sets special variables, and ignores unknown names
opts: -v x=1 -v x=2 -v FS=: -v OFS=- -v unused=5
--- prog
BEGIN { print x } { $1 = $1; print; print NF }
--- in
a:b:c
--- out
2
a-b-c
3
=== -v assigned to NF or $0-related variables does not split anything
opts: -v NF=3 -v NR=10
--- prog
BEGIN { print NF, NR, "[" $0 "]" } { print NR, NF }
--- in
a
--- out
3 10 []
11 1
=== -v to a variable the program only passes to a function
opts: -v u=5
--- prog
function f(p) { return p + 1 } BEGIN { print f(u) }
--- out
6
=== invalid -v assignments are fatal before BEGIN runs
cmd: ln -s "$AWK" awk && sh run.sh
--- file run.sh
for v in 9x=1 a.b=2 =3 'x y=4' noequals; do
  ./awk -v "$v" 'BEGIN { print "ran" }' 2>err
  echo "$v: status $?"
  cat err
done
./awk -v a=1 'BEGIN { a[1] = 2; print "ran" }' 2>err
echo "array: status $?"
cat err
--- out
9x=1: status 2
./awk: FATAL: Invalid variable name '9x'
a.b=2: status 2
./awk: FATAL: Invalid variable name 'a.b'
=3: status 2
./awk: FATAL: Invalid variable name ''
x y=4: status 2
./awk: FATAL: Invalid variable name 'x y'
noequals: status 2
FATAL: bad -v assignment format
array: status 2
FATAL: -v assignment to array
