# Typed regex constants @/re/: regex values that can be assigned, passed
# and returned, and act as the regex wherever one is read. Outputs are
# gawk 5.2.1's.
=== @/re/ in each regex context
--- prog
function matches(s, re) { return s ~ re }
function pick() { return @/[0-9]+/ }
BEGIN {
  r = @/a+b/
  print r, length(r), typeof(r)
  print ("xaab" ~ r), ("xb" !~ r), matches("zab", r), matches("zb", r)
  s = "caab"; n = sub(r, "X", s); print n, s
  s = "banana"; n = gsub(@/a/, "Y", s); print n, s
  print match("zzaab", r), RSTART, RLENGTH
  print gensub(r, "<&>", "g", "ab aab b")
  n = split("1ab2aab3", parts, r); print n, parts[1], parts[2], parts[3]
  n = split("x.y.z", parts, @/./); print n
  d = pick(); print typeof(d), d, gensub(d, "#", "g", "a12b3")
  a[1] = @/q/; print typeof(a[1]), ("q" ~ a[1])
  switch ("abc") { case @/^a/: print "case"; break; default: print "no" }
  c = r "!"; print typeof(c), c
}
--- out
a+b 3 regexp
1 1 1 0
1 cX
3 bYnYnY
3 3 3
<ab> <aab> b
3 1 2 3
6
regexp [0-9]+ a#b#
regexp 1
case
string a+b!
=== @/re/ as FS is the regex, even of one character, but a blank is the default
--- prog
BEGIN { FS = @/ /; $0 = "a b  c"; print NF; FS = @/./ }
{ print NF }
END { FS = @/[0-9]+/; $0 = "a1b22c"; print NF, $3 }
--- in
a.b.c
--- out
3
6
3 c
=== the text of @/re/ is written as it stands in the program
--- prog
BEGIN { r = @/a\/b\.c\x41/; print r, length(r), ("a/b.cA" ~ r), ("a/bxcA" ~ r) }
--- out
a\/b\.c\x41 11 1 0
=== under --posix @/re/ is no regex
cmd: ln -s "$AWK" awk && ./awk --posix 'BEGIN { r = @/a/ }'
status: 2
--- err
./awk: file (cmdline) line 1: @ names fields by the header: it needs -H, or header in the -i mode
FATAL: 1 syntax error(s)
