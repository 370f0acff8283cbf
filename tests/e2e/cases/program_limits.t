# Hostile program texts: deep nesting, huge literals, binary bytes and
# truncated programs. Each gives its result or one clean message, never a
# crash or a hang. Nesting counts expression, field and statement levels;
# past 20000 the compile stops with "nesting too deep".
=== ten thousand nested parentheses compile and run
cmd: o=$(head -c 10000 /dev/zero | tr '\0' '('); c=$(head -c 10000 /dev/zero | tr '\0' ')'); "$AWK" "BEGIN { print ${o}1 + 1$c }"
--- out
2
=== ten thousand nested blocks compile and run
cmd: o=$(head -c 10000 /dev/zero | tr '\0' '{'); c=$(head -c 10000 /dev/zero | tr '\0' '}'); "$AWK" "BEGIN $o print \"deep\" $c"
--- out
deep
=== ten thousand nested if statements and a long chain of assignments
cmd: i=$(yes 'if (1) ' | head -n 10000 | tr -d '\n'); a=$(yes 'x = ' | head -n 10000 | tr -d '\n'); "$AWK" "BEGIN { $i y = 1; $a 7; print x, y }"
--- out
7 1
=== nesting past the limit is one positioned fatal error
cmd: ln -s "$AWK" awk && o=$(head -c 30000 /dev/zero | tr '\0' '(') && ./awk -c "BEGIN { x = ${o}1 }"
status: 2
--- err
./awk: FATAL: file (cmdline) line 0: nesting too deep
=== a million nested braces, parentheses, nots or dollars in a program file
cmd: ln -s "$AWK" awk && sh run.sh
--- file run.sh
for unit in '{' '(' '!' '$'; do
  { printf 'BEGIN { x = 1 }\nEND { x = 1; '; head -c 1000000 /dev/zero | tr '\0' "$unit"; echo; } > deep.awk
  ./awk -c -f deep.awk
  echo "status $?"
done 2>&1
--- out
./awk: FATAL: file deep.awk line 2: nesting too deep
status 2
./awk: FATAL: file deep.awk line 2: nesting too deep
status 2
./awk: FATAL: file deep.awk line 2: nesting too deep
status 2
./awk: FATAL: file deep.awk line 2: nesting too deep
status 2
=== a string literal of one megabyte
cmd: { printf 'BEGIN { s = "'; head -c 1000000 /dev/zero | tr '\0' a; printf '"; print length(s), substr(s, 999999) }\n'; } > big.awk && "$AWK" -f big.awk
--- out
1000000 aa
=== a numeric literal of six hundred digits is one number
cmd: { printf 'BEGIN { print 1'; yes 0 | head -n 600 | tr -d '\n'; printf 'e-600, 0.'; yes 0 | head -n 600 | tr -d '\n'; printf '5e600 }\n'; } > num.awk && "$AWK" -f num.awk
--- out
1 0.5
=== a megabyte of numbers and points lexes quickly
# 1.1.1.1 is the number 1.1 followed by the numbers .1 .1 ...
cmd: { printf 'BEGIN { x = '; yes 1. | head -n 300000 | tr -d '\n'; printf '1; print length(x) }\n'; } > dots.awk && "$AWK" -f dots.awk
timeout: 20
--- out
900000
=== a hundred thousand statements on one line
cmd: s=$(yes 'x = x + 1;' | head -n 100000 | tr -d '\n'); echo "BEGIN { $s print x }" > long.awk && "$AWK" -f long.awk
timeout: 20
--- out
100000
=== binary bytes as a program
cmd: ln -s "$AWK" awk && ./awk -c -f bin.awk
status: 2
--- file bin.awk -e -n
\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00>\x00
--- err -e
./awk: FATAL: file bin.awk line 1: Unexpected token '\x7f'
=== NUL bytes in a string literal and in a comment of a program file
# A NUL byte is a byte of the literal's value; in a comment it is skipped.
opts: -f nul.awk
--- file nul.awk -e
BEGIN { s = "ab\0cd"; print length(s), s } # a \0 in a comment
--- out -e
5 ab\0cd
=== program text that cannot be read whole ends with a message, and nothing runs
# Under a memory limit: 100 MB of address space for the release build; the
# sanitizer build cannot start under one, so there a single allocation over
# 64 MB fails instead. /dev/zero stops at its first NUL byte; a line longer
# than memory allows, after a first line that would print, is the
# allocation failure.
cmd: ln -s "$AWK" awk && sh run.sh
timeout: 60
--- file run.sh
if grep -q __asan_init "$AWK"; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}allocator_may_return_null=1:max_allocation_size_mb=64"
else
  ulimit -v 100000
fi
./awk -f /dev/zero
echo "status $?"
{ echo 'BEGIN { print "ran" }'; printf 'BEGIN { x = 1 } #'; head -c 100000000 /dev/zero | tr '\0' ' '; echo; } |
  ./awk -f - 2> err.txt
echo "status $?"
grep -v AddressSanitizer err.txt | sed 's/([0-9]*)/(N)/'
--- out
status 2
status 2
FATAL: xrealloc(N)
--- err
./awk: FATAL: file /dev/zero line 1: null char

=== forty thousand globals and twenty thousand functions keep their names apart
# Every global is set, then read back; every function is called before its
# definition, and its parameter shadows the global of the same name only
# inside it; -v reaches the global named last. The second program repeats
# the name clashes after the tables have grown: each is reported once, at
# its line, in order.
cmd: ln -s "$AWK" awk && python3 gen.py && ./awk -v late=given -f big.awk && ./awk -c -f clash.awk
status: 2
timeout: 60
--- file gen.py
G, F, P = 40000, 20000, 1000
with open("big.awk", "w") as f:
    f.write("BEGIN {\n" + "".join("v%d = %d\n" % (i, i) for i in range(G)) + "}\n")
    f.write("BEGIN {\n" + "".join("s += v%d\n" % i for i in range(G)) + "print \"sum\", s }\n")
    f.write("BEGIN {\n" + "".join("t += f%d(1)\n" % i for i in range(F)) + "print \"calls\", t }\n")
    f.write("".join("function f%d(v%d) { return v%d + %d }\n" % (i, i, i, i) for i in range(F)))
    f.write("BEGIN { print \"after\", v0, v%d, v%d; print \"late\", late }\n" % (F - 1, G - 1))
with open("clash.awk", "w") as f:
    f.write("BEGIN {\n" + "".join("w%d = %d\n" % (i, i) for i in range(G)) + "}\n")
    f.write("".join("function g%d(a) { return a }\n" % i for i in range(F)))
    params = ", ".join("p%d" % i for i in range(P))
    f.write("function w%d() { }\n" % (G - 1))
    f.write("BEGIN { g%d = 1 }\n" % (F - 1))
    f.write("function g0(a) { }\n")
    f.write("function many(%s, p%d) { }\n" % (params, P - 1))
    f.write("function special(a, FS) { }\n")
    f.write("BEGIN { nowhere(1) }\n")
--- out
sum 799980000
calls 200010000
after 0 19999 39999
late given
--- err
./awk: file clash.awk line 60003: function name 'w39999' previously defined
./awk: file clash.awk line 60004: var 'g19999' used as function name
./awk: file clash.awk line 60005: dup defined function 'g0'
./awk: file clash.awk line 60006: function 'many' dup param 'p999'
./awk: file clash.awk line 60007: function 'special' param 'FS' matches special var
./awk: file clash.awk line 60008: Undefined function 'nowhere'
FATAL: 6 syntax error(s)
=== an unterminated string at the end of the command-line program
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN { x = "abc
--- err
./awk: file (cmdline) line 0: unterminated string or regex
./awk: file (cmdline) line 0: syntax near '' -- newline, ';', or '}' expected
FATAL: terminated with error(s)
=== every prefix and every suffix of a program compiles or fails cleanly
# Status 0 or 2 only: a signal or any other status is printed.
cmd: sh run.sh
timeout: 120
--- file run.sh
n=$(wc -c < p.awk)
i=0
while [ "$i" -le "$n" ]; do
  head -c "$i" p.awk > t.awk
  "$AWK" -c -f t.awk > /dev/null 2>&1
  s=$?; [ "$s" -eq 0 ] || [ "$s" -eq 2 ] || echo "prefix $i: status $s"
  tail -c "$i" p.awk > t.awk
  "$AWK" -c -f t.awk > /dev/null 2>&1
  s=$?; [ "$s" -eq 0 ] || [ "$s" -eq 2 ] || echo "suffix $i: status $s"
  i=$((i + 1))
done
echo "checked $n"
--- file p.awk
function f(a, b,   k) { for (k in a) if (a[k] ~ /x[0-9]+\/y/) return k; return "" }
BEGIN { FS = ","; s = "a\tb\"c\\d\101\x41"; while ((getline line < "f") > 0) n++ }
NR == 1, /end/ { $2 = $1 " " $3; print > ("out" NR); next }
$1 ~ "^#" || !NF { printf("%s %d\n", $0, n) | "sort"; delete seen[$1, $2] }
{ do { i++ } while (i < 3); for (;;) break; x = y ? z : w; a[$1]++ }
END { for (k in a) sum += a[k] ^ 2 ** 1; print f(a, 1), sum, length, substr("abc", 2) }
--- out
checked 460
