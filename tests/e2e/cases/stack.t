# Expressions that need many stack cells at once, outside and inside
# functions: the value stack grows as needed.
=== print of 100000 items
cmd: { printf 'BEGIN { print '; seq -s , 100000; echo '}'; } > big.awk && seq -s ' ' 100000 > want.txt && "$AWK" -f big.awk > got.txt && cmp want.txt got.txt && wc -c < got.txt
--- out
588895
=== printf and a subscript list with thousands of items
cmd: { printf 'BEGIN { printf "%%s\\n"'; i=0; while [ $i -lt 3000 ]; do printf ', %d' $i; i=$((i+1)); done; printf '; a['; seq -s , 3000 | tr -d '\n'; printf '] = 1; for (k in a) n = split(k, parts, SUBSEP); print n, parts[3000] }\n'; } > big.awk && "$AWK" -f big.awk
--- out
0
3000 3000
=== a nested expression deeper than 1024 cells
cmd: { printf 'BEGIN { x = '; i=0; while [ $i -lt 3000 ]; do printf '1 + ('; i=$((i+1)); done; printf 1; i=0; while [ $i -lt 3000 ]; do printf ')'; i=$((i+1)); done; echo '; print x }'; } > deep.awk && "$AWK" -f deep.awk
--- out
3001
=== a deep expression and many arguments inside a recursive function
cmd: sh gen.sh > deep.awk && "$AWK" -f deep.awk
--- file gen.sh
printf 'function many('
i=1; while [ $i -lt 2000 ]; do printf 'a%d, ' $i; i=$((i+1)); done
printf 'a2000) { return a1 + a2000 }\n'
printf 'function f(n) { if (n == 0) return 0; return f(n - 1) + ('
i=0; while [ $i -lt 1500 ]; do printf '1 + ('; i=$((i+1)); done
printf 0
i=0; while [ $i -lt 1500 ]; do printf ')'; i=$((i+1)); done
printf ') }\n'
printf 'BEGIN { print f(20); print many('
i=1; while [ $i -lt 3000 ]; do printf '%d, ' $i; i=$((i+1)); done
printf '3000) }\n'
--- out
30000
2001
