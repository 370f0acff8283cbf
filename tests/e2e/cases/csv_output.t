# CSV and TSV output (-o csv|tsv): print with arguments writes CSV fields,
# a changed field or NF rebuilds $0 as a CSV record.
=== print quotes a field holding the separator, a quote, CR or LF, or starting with a blank
opts: -o csv
--- prog
BEGIN {
  print "plain", "a,b", "say \"hi\"", "", " lead", "\tx", "in side", "cr\rx", "two\nlines"
  print "trail ", "x", ""
  print
}
--- out -e
plain,"a,b","say ""hi""",," lead","\tx",in side,"cr\rx","two
lines"
trail ,x,

=== numbers are formatted as print formats them; OFS and ORS are not used; printf is unchanged
opts: -o csv
--- prog
BEGIN {
  OFS = ";"; ORS = "|"; OFMT = "%.2f"; CONVFMT = "%.3f"
  x = 3.14159; print 1, x, 1e6, -0.5, 2^53 + 1
  printf "%s,%s\n", "a,b", x
}
--- out
1,3.14,1000000,-0.50,9007199254740992
a,b,3.142
=== a bare print writes $0 as it is; a changed field rebuilds $0 as a CSV record
opts: --csv -o csv
--- prog
{ print; $1 = $1; print; $2 = "x,y"; print; NF = 4; print; print $2, $4 }
--- in
a,"b c","d""e"
--- out
a,"b c","d""e"
a,b c,"d""e"
a,"x,y","d""e"
a,"x,y","d""e",
"x,y",
=== CSV to TSV and back, with a separator of one's own
cmd: printf 'a,"b\tc","d,e",f\n' > in.csv && "$AWK" --csv -o tsv '{ $1 = $1; print }' in.csv > out.tsv && cat out.tsv && "$AWK" -i tsv -o 'csv separator=;' '{ $1 = $1; print }' out.tsv
--- out
a	"b	c"	d,e	f
a;b	c;d,e;f
=== CSV output from ordinary input
opts: -F: -o csv
--- prog
{ print $1, $5; $1 = $1; print }
--- in
root:x:0:0:Root, the super user:/root
--- out
root,"Root, the super user"
root,x,0,0,"Root, the super user",/root
=== output to files and pipes is CSV too
cmd: "$AWK" -o csv 'BEGIN { print "a b", "c,d" > "f.csv"; print "e\"", 1 | "cat"; close("cat"); close("f.csv"); while ((getline l < "f.csv") > 0) printf "%s\n", l; print l }'
--- out
"e""",1
a b,"c,d"
"a b,""c,d"""
=== a conversion keeps every byte of every field
cmd: i=0; while [ $i -lt 256 ]; do printf "\\$(printf %o $i)"; i=$((i+1)); done > bin && "$AWK" -b -o csv 'BEGIN { RS = "^$" } { s = $0; print s, s s, "x" s }' bin > out.csv && "$AWK" -b --csv '{ print length($1), length($2), length($3), NF, substr($1, 35, 1) substr($1, 45, 1) }' out.csv && "$AWK" --csv -o csv '{ $1 = $1; print }' out.csv | cmp - out.csv && echo same
--- out
256 512 257 3 ",
same
=== a record of one empty field is written "" and reads back as one field
# print "", a field rebuilt from "" or from an empty line, and NF = 1 write
# ""; an empty field beside others and a record of no fields stay unquoted.
# The output is read back and its fields counted.
cmd: printf '""\n\nx\n' | "$AWK" --csv -o csv '{ print ""; print $1; $1 = $1; print; print "", "" } END { $0 = ""; print; NF = 1; print }' > out.csv && cat out.csv && "$AWK" --csv '{ printf "%d", NF } END { print "" }' out.csv && "$AWK" -o tsv 'BEGIN { print ""; $3 = ""; NF = 1; print }'
--- out
""
""
""
,
""
""
""
,
""
x
x
,

""
11121112111201
""
""
