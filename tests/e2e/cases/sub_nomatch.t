# sub and gsub that replace nothing leave their target as it was: same value,
# same type, no record update. Each case sets the no-match call next to the
# same call with a match.
=== on a field: no match keeps the record's blanks, a match rebuilds with OFS
--- prog
{ r = sub(/zzz/, "", $2); print r, $0; r = gsub(/zzz/, "", $3); print r, $0; r = sub(/b/, "B", $2); print r, $0 }
--- in
a   b   c
--- out
0 a   b   c
0 a   b   c
1 a B c
=== on $0: no match does not split again, a match splits with the current FS
--- prog
BEGIN { FS = ":" }
{
  FS = " "
  r = gsub(/zzz/, ""); print r, NF, $1
  r = sub(/zzz/, "", $0); print r, NF, $1
  r = gsub(/d/, "D"); print r, NF, $1, $0
}
--- in
a:b:c d
--- out
0 3 a
0 3 a
1 2 a:b:c a:b:c D
=== on a number variable: no match keeps the number, a match makes a string
--- prog
BEGIN {
  x = 10; r = sub(/z/, "", x); print r, x, (x < 9)
  y = 10; r = sub(/0/, "5", y); print r, y, (y < 9)
  z = 10; r = gsub(/z/, "", z); print r, z, (z < 9)
  CONVFMT = "%.2f"; f = 0.1; r = sub(/z/, "", f); print r, f; r = sub(/1/, "7", f); print r, f
}
--- out
0 10 0
1 15 1
0 10 0
0 0.1
1 0.70
=== on an uninitialised variable: no match keeps it uninitialised
--- prog
BEGIN { r = sub(/z/, "y", u); print r, (u == 0), (u == ""), length(u); r = sub(/^/, "y", v); print r, v, (v == 0) }
--- out
0 1 1 0
1 y 0
=== on a numeric string field: no match keeps it numeric, a match makes a string
--- prog
{ r = sub(/z/, "", $1); print r, ($1 < 9), $0; r = sub(/1/, "1", $2); print r, ($2 < 9), $0 }
--- in
10   10
--- out
0 0 10   10
1 1 10 10
=== on a field beyond NF: no match creates nothing, a match creates the field
# In BEGIN, where the record is empty, and on a record of two fields, with
# sub, gsub, a field far beyond NF and one just past it; a later $1 = $1
# shows that no empty fields were added.
--- prog
BEGIN {
  OFS = "-"
  r = sub(/z/, "", $2); print r " " NF " " length($0)
  r = gsub(/z/, "y", $5); print r " " NF " " length($0)
  r = gsub(/$/, "x", $3); print r " " NF " " $0
}
{
  r = sub(/z/, "", $4); print r " " NF " " $0
  r = gsub(/z/, "y", $100); print r " " NF " " $0
  $1 = $1; print NF " " $0
  r = sub(/^/, "y", $4); print r " " NF " " $0
  r = gsub(/z*/, "w", $6); print r " " NF " " $0
  r = sub(/z/, "", $7); print r " " NF " " $0
}
--- in
a b
--- out
0 0 0
0 0 0
1 3 --x
0 2 a b
0 2 a b
2 a-b
1 4 a-b--y
1 6 a-b--y--w
0 6 a-b--y--w
=== on a field beyond NF: the field number is still checked
cmd: ln -s "$AWK" awk; for p in 'BEGIN { sub(/z/, "", $(-1)) }' 'BEGIN { gsub(/z/, "", $102401) }'; do ./awk "$p"; echo "status $?"; done 2>&1
--- out
./awk: FATAL: file (cmdline) line 1: bad field num -1
status 2
./awk: FATAL: file (cmdline) line 1: bad field num 102401
status 2
=== on an array element: no match keeps the number
--- prog
BEGIN { a["k"] = 10; r = gsub(/x/, "y", a["k"]); print r, (a["k"] < 9); r = gsub(/0/, "5", a["k"]); print r, a["k"], (a["k"] < 9) }
--- out
0 0
1 15 1
=== on NF: no match changes nothing, a match rebuilds the record
--- prog
BEGIN { OFS = "-" }
{ r = sub(/z/, "", NF); print r " " $0; r = sub(/3/, "2", NF); print r " " NF " " $0 }
--- in
a b c
--- out
0 a b c
1 2 a-b
