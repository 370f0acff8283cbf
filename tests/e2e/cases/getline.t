# Every form of getline, what each one sets, and its results 1, 0 and -1.
=== plain getline reads the next record into $0, NF, NR and FNR
--- prog
NR == 1 { print "before", $0, NF, NR, FNR; r = getline; print "after", r, $0, NF, NR, FNR; next }
{ print "rule", $0, NR }
--- in
one
two words
three
--- out
before one 1 1 1
after 1 two words 2 2 2
rule three 3
=== getline var sets the variable, NR and FNR but not $0 or NF
--- prog
NR == 1 { r = getline v; print r, "[" v "]", $0, NF, NR, FNR }
--- in
a b
c d e
--- out
1 [c d e] a b 2 2 2
=== plain getline at the end of input gives 0 and changes nothing
--- prog
{ r = getline; print r, $0, NR; v = "kept"; r = getline v; print r, v, NR }
--- in
last
--- out
0 last 1
0 kept 1
=== getline < file sets $0 and NF, not NR or FNR
--- prog
NR == 1 { r = (getline < "f.txt"); print r, $0, NF, $2, NR, FNR }
--- in
main
--- file f.txt
x y z
--- out
1 x y z 3 y 1 1
=== getline var < file sets only the variable
--- prog
{ r = (getline v < "f.txt"); print r, v, $0, NF, NR }
--- in
main line
--- file f.txt
from file
--- out
1 from file main line 2 1
=== successive getlines read successive lines, then 0, and close starts over
--- prog
BEGIN {
  while ((r = (getline line < "f.txt")) > 0) print "got", line
  print "end", r, (getline line < "f.txt"), line
  print "close", close("f.txt")
  print (getline line < "f.txt"), line
}
--- file f.txt
1
2
--- out
got 1
got 2
end 0 0 2
close 0
1 1
=== getline from a missing file or a directory gives -1 and sets nothing
--- prog
BEGIN {
  v = "kept"; $0 = "rec ord"
  print (getline v < "missing.txt"), v
  print (getline < "missing.txt"), $0, NF
  print (getline v < "."), v
  print (getline < "subdir"), $0, NF
}
--- file subdir/f.txt
x
--- out
-1 kept
-1 rec ord 2
-1 kept
-1 rec ord 2
=== cmd | getline sets $0 and NF, not NR
--- prog
NR == 1 { r = ("echo a b c" | getline); print r, $0, NF, NR, FNR }
--- in
main
--- out
1 a b c 3 1 1
=== cmd | getline var sets only the variable, and reads successive lines
--- prog
BEGIN {
  cmd = "printf 'l1\\nl2\\n'"
  while ((cmd | getline v) > 0) print "got", v, NR
  print (cmd | getline v), v
  close(cmd)
  print (cmd | getline v), v
}
--- out
got l1 0
got l2 0
0 l2
1 l1
=== a command that prints nothing or fails gives 0
--- prog
BEGIN {
  print ("true" | getline), ("exit 3" | getline x), ("no_such_command_here 2>/dev/null" | getline y), "[" x y "]"
}
--- out
0 0 0 []
=== getline into $0 splits the new record
--- prog
{ r = (getline $0 < "f.txt"); print r, NF, $2, NR }
--- in
main
--- file f.txt
p q r
--- out
1 3 q 1
=== getline into a field rebuilds the record with OFS
--- prog
BEGIN { OFS = "-" }
{ getline $2 < "f.txt"; print; print NF; "echo new" | getline $5; print; print NF }
--- in
a b c
--- file f.txt
X
--- out
a-X-c
3
a-X-c--new
5
=== getline into NF cuts the record to the number read
--- prog
{ getline NF < "f.txt"; print; print NF }
--- in
a b c d
--- file f.txt
2
--- out
a b
2
=== getline into array elements, from a file and from a command
--- prog
BEGIN {
  getline a[1] < "f.txt"
  k = "key"
  ("echo " k) | getline a[k]
  print a[1], a["key"], length(a)
}
--- file f.txt
first
--- out
first key 2
=== getline var marks numeric text as a numeric string
--- prog
BEGIN { getline v < "f.txt"; print (v < 9), (v == 10) ; "echo 1e1" | getline w; print (w == 10), w }
--- file f.txt
10
--- out
0 1
1 1e1
=== getline from a name open for writing gives -1
--- prog
BEGIN {
  print "data" > "out.txt"
  v = "kept"
  print (getline v < "out.txt"), v
  print "x" | "cat"
  print ("cat" | getline v), v
  close("out.txt")
  print (getline v < "out.txt"), v
  print (getline v < "/dev/stdout"), (getline v < "/dev/stderr"), v
}
--- out
-1 kept
-1 kept
1 data
-1 -1 data
x
=== getline < "-" and < "/dev/stdin" read standard input, each with its own buffer
# The first stream takes the whole of the short input into its buffer, so the
# second one finds the end of input.
--- prog
BEGIN { r = (getline a < "-"); s = (getline b < "/dev/stdin"); print r, a, s, "[" b "]" }
--- in
first
second
--- out
1 first 0 []
=== getline from standard input while it is also the main input
# The main input has already taken the whole short input into its buffer.
--- prog
NR == 1 { while ((getline line < "-") > 0) n++; print $0, n + 0 }
END { print NR }
--- in
one
two
three
--- out
one 0
3
=== getline var gives each record its own text, long and short, whatever the variable held
# The variable's old text is shared with the array and with last: a new
# record must not be written over it.
--- prog
BEGIN {
  f = "f.txt"; line = 42
  while ((getline line < f) > 0) { all[++n] = line; last = line }
  for (i = 1; i <= n; i++) print i, length(all[i]), substr(all[i], 1, 12)
  print "last", last, (line == last)
  close(f); getline a[1] < f; x = a[1]; getline a[1] < f; print x, a[1]
}
--- file f.txt
short
a much longer line, longer than any small block a short text gets
s2

end
--- out
1 5 short
2 65 a much longe
3 2 s2
4 0 
5 3 end
last end 1
short a much longer line, longer than any small block a short text gets
=== a name read after close starts over; one name text by different strings is one stream
--- prog
BEGIN {
  a = "a.txt"; b = "b.txt"
  getline x < a; print x
  getline x < b; print x
  close(a)
  getline x < b; print x
  getline x < a; print x
  name = "a" ".txt"; getline x < name; print x
  print "w1" > "c.txt"; print "w2" > "c.txt"; close("c.txt")
  while ((getline x < "c.txt") > 0) print "read", x
}
--- file a.txt
a1
a2
--- file b.txt
b1
b2
--- out
a1
b1
b2
a1
a2
read w1
read w2
