# Fields by header name (-H, or header in the -i mode string): FIELDS and @.
=== the header is not a record of the rules; FIELDS holds its names in order
args: a.csv b.csv
opts: --csv -H
--- prog
FNR == 1 { n = 0; for (i = 1; i in FIELDS; i++) s = s " " FIELDS[i]; print FILENAME ":" s; s = "" }
{ print NR, FNR, @"name", @"qty" }
END { print length(FIELDS), FIELDS[1] }
--- file a.csv
name,qty,"unit price"
pen,3,1.5
ink,2,4
--- file b.csv
qty,name
7,cap
--- out
a.csv: name qty unit price
1 1 pen 3
2 2 ink 2
b.csv: qty name
3 1 cap 7
2 qty
=== @ takes any expression; it is an lvalue; an unknown name reads as empty
opts: -i 'csv header'
--- prog
{
  @"total" = @"qty" * @("unit " "price")
  col = "qty"; @col += 1
  @"name"++
  sub(/p/, "P", @"name")
  print; print "[" @"nothing" "]", NF
}
--- in
name,qty,unit price,total
pen,3,1.5
--- out
1 4 1.5 4.5
[] 4
=== @ of a name repeated in the header is its first field; a field past NF reads as empty
opts: --csv -H
--- prog
{ print @"a", "[" @"c" "]", NF; @"c" = "z"; print }
--- in
a,b,a,c
1,2,3
--- out
1 [] 3
1 2 3 z
=== with CSV output, assigning by name rebuilds a CSV record
opts: --csv -H -o csv
--- prog
{ @"total" = @"qty" * @"price"; print }
--- in
item,qty,price,total
"pen, blue",2,1.25,
--- out
"pen, blue",2,1.25,2.5
=== assignment to a name not in the header is fatal and names it
opts: --csv -H
status: 2
--- prog
{ print "seen"; @"totl" = 1 }
--- in
total
5
--- out
seen
--- err~
.*: FATAL: file \(cmdline\) line 1: field name 'totl' is not in the header \(FILENAME=<stdin> FNR=1\)
=== header mode splits the header as any record: by FS without CSV input
opts: -H -F:
--- prog
{ print @"shell", @"user" } END { print FIELDS[2] }
--- in
user:shell
root:/bin/sh
--- out
/bin/sh root
shell
=== a file with no record has no names; a header without data runs no rule
args: h.csv empty.csv
opts: --csv -H
--- prog
{ print "rule" } END { print length(FIELDS), NR, "[" @"a" "]" }
--- file h.csv
a,b
--- file empty.csv -n
--- out
0 0 []
=== getline reads past the header as the main loop does; other streams have no header
args: d.csv
opts: --csv -H
--- prog
BEGIN { getline; print NR, @"x", $0; getline line < "d.csv"; print line }
--- file d.csv
x,y
1,2
--- out
1 1 1,2
x,y
=== @ outside header mode is a compile error; -c knows the CSV options
cmd: "$AWK" -c '{ print @"a" }'; echo "status $?"; "$AWK" -c --csv '{ @"a" = 1 }'; echo "status $?"; "$AWK" -c -k -H -o csv -i 'tsv comment=#' '{ @"a" = @"b" }'; echo "status $?"
--- out
status 2
status 2
status 0
--- err~
.*: file \(cmdline\) line 1: @ names fields by the header: it needs -H, or header in the -i mode
.*FATAL: 1 syntax error\(s\)
.*: file \(cmdline\) line 1: @ names fields by the header: it needs -H, or header in the -i mode
.*FATAL: 1 syntax error\(s\)
=== FIELDS used as a scalar in header mode is fatal when a header is read
opts: --csv -H
status: 2
--- prog
BEGIN { FIELDS = 1; print "begin" }
{ print }
--- in
a
b
--- out
begin
--- err~
.*: FATAL: FIELDS holds the names of the header fields: it cannot be a scalar
