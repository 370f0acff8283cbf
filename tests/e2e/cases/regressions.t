# Inputs that once crashed the interpreter, exhausted its memory or took
# far too long; most were found by the fuzz targets of tests/fuzz.
=== OFMT or CONVFMT with a conversion other than a floating one is rejected
cmd: ln -s "$AWK" awk && for f in '%s' '%sT.3f' '%d' '%*g' '%g %g' '%n' '%Lf'; do ./awk -v f="$f" 'BEGIN { OFMT = f; print "before"; print 3.5 }' 2>err; echo "status $?"; cat err; done; ./awk 'BEGIN { CONVFMT = "%s"; x = 0.5 ""; print "not reached" }' 2>err; echo "status $?"; cat err
--- out
before
status 2
./awk: FATAL: file (cmdline) line 1: error encoding 3.500000 via '%s'
before
status 2
./awk: FATAL: file (cmdline) line 1: error encoding 3.500000 via '%sT.3f'
before
status 2
./awk: FATAL: file (cmdline) line 1: error encoding 3.500000 via '%d'
before
status 2
./awk: FATAL: file (cmdline) line 1: error encoding 3.500000 via '%*g'
before
status 2
./awk: FATAL: file (cmdline) line 1: error encoding 3.500000 via '%g %g'
before
status 2
./awk: FATAL: file (cmdline) line 1: error encoding 3.500000 via '%n'
before
status 2
./awk: FATAL: file (cmdline) line 1: error encoding 3.500000 via '%Lf'
status 2
./awk: FATAL: file (cmdline) line 1: error encoding 0.500000 via '%s'
=== OFMT with one floating conversion, flags, %% and text, or with none
--- prog
BEGIN { OFMT = "[%+08.2lf%%]"; print 3.5; OFMT = "%#.3e|x"; print 0.25; OFMT = "none"; print 0.1 }
--- out
[+0003.50%]
2.500e-01|x
none
=== repetition operators that would make the regex compiler's work explode
# Each of these once took memory exponential in the count of operators or
# in the depth (gigabytes for 25 characters), or time quadratic in the
# optional copies.
cmd: ln -s "$AWK" awk && for r in 'a+++++++++++++++++++++++++++' '((((((((((((((((((((a+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+' 'a????????????????????????????????' 'a{1,32767}' '(a?){30000}' '((a{1,200}){1,200}){1,200}'; do ./awk -v r="$r" 'BEGIN { print ("aaa" ~ r) }'; echo "status $?"; done 2>&1; ./awk 'BEGIN { print "aaa" ~ /a++++++++++++++++++++++++++++++++/ }' 2>&1; echo "status $?"
timeout: 20
--- out
FATAL: bad regex 'a+++++++++++++++++++++++++++': Regular expression too big
status 2
FATAL: bad regex '((((((((((((((((((((a+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+)+': Regular expression too big
status 2
FATAL: bad regex 'a????????????????????????????????': Regular expression too big
status 2
FATAL: bad regex 'a{1,32767}': Regular expression too big
status 2
FATAL: bad regex '(a?){30000}': Regular expression too big
status 2
FATAL: bad regex '((a{1,200}){1,200}){1,200}': Regular expression too big
status 2
FATAL: bad regex 'a++++++++++++++++++++++++++++++++': Regular expression too big
status 2
=== a hundred thousand nested groups in a dynamic regex
# The regex compiler's recursion once overflowed the stack here.
cmd: ln -s "$AWK" awk && ./awk 'BEGIN { for (i = 0; i < 1000; i++) { l = l "("; r = r ")" } print "a" ~ (l "a" r); for (i = 0; i < 99000; i++) { l = l "("; r = r ")" } x = "a" ~ (l "a" r); print "not reached" }' 2> err.txt; echo "status $?"; cut -c 1-30 err.txt
timeout: 20
--- out
1
status 2
FATAL: bad regex '((((((((((((
=== a dynamic regex of nearly thirty thousand atoms
# Built from a record that a substitution had grown; its compile once took
# a gigabyte and eight seconds.
cmd: ln -s "$AWK" awk && ./awk 'BEGIN { r = "x"; for (i = 0; i < 5000; i++) r = r "|x" i; print "a" ~ r }' 2> err.txt; echo "status $?"; cut -c 1-30 err.txt
timeout: 20
--- out
status 2
FATAL: bad regex 'x|x0|x1|x2|x
=== an alternation of fifteen thousand branches, most of them empty
# Built by a substitution from a record of many '|'; its compile once took
# 1.5 GB, quadratic in the branches of the one alternation. As many
# branches in separate groups cost little and pass.
cmd: ln -s "$AWK" awk && ./awk 'BEGIN { r = sprintf("%15000s", ""); gsub(/ /, "|", r); print "z" ~ ("x" r "y)") }' 2> err.txt; echo "status $?"; cut -c 1-24 err.txt; ./awk 'BEGIN { r = "(a|b|c|d)"; for (i = 0; i < 11; i++) r = r r; print "z" ~ r }'
timeout: 20
--- out
status 2
FATAL: bad regex 'x|||||
0
=== large regexes within the limits still compile and match
--- prog
BEGIN {
  a = sprintf("%10000s", ""); gsub(/ /, "a", a)
  print (a ~ /^a{10000}$/), (a ~ ("^(aa){5000}$")), ("abab" ~ /^(a|b){1,600}$/), ("x" ~ /^(((x+)+)+)+$/)
  print ("10.1.200.3" ~ /^[0-9]{1,3}(\.[0-9]{1,3}){3}$/), ("aab" ~ /^a*?b/), ("ab" ~ /^((a?)?)?b$/)
}
--- out
1 1 1 1
1 1 1
=== gsub along a long text takes time linear in its length
# A search from each match once measured the rest of the text again.
cmd: head -c 4000000 /dev/zero | tr '\0' a | "$AWK" '{ n = gsub(/a/, "b"); m = gsub("b", "cd"); print n, m, length($0), substr($0, 7999999) }'
timeout: 20
--- out
4000000 4000000 8000000 cd
=== a number assigned to $0 while the old record is not split yet
# Splitting the old record then read the new value, which had no text.
--- prog
{ $0++; print; print NF, $1; $0 = 5; print NF, $1; $0 = -0.5; print NF, $1 }
--- in
a b
--- out
1
1 1
1 5
1 -0.5
=== interval expressions match: the literal prefilter skips past the closing brace
--- prog
BEGIN { print ("xaaaay" ~ /a{4}/), ("aaa" ~ /^a{4}$/), ("ab" ~ /^(a|b){2}$/), ("a}" ~ /^a{1}}$/), ("b{2}" ~ /b{2}/), (">aa<" ~ ">a{2,}<") }
--- out
1 0 1 1 0 1
=== a huge ARGC with few ARGV elements: the walk goes from one element to the next
# It once looked up every index below ARGC, which took days for 1e15.
timeout: 10
--- prog
BEGIN { ARGC = 1e15; ARGV[5] = "a.txt"; ARGV[3000000000] = "v=7"; ARGV[4e12] = "a.txt" }
{ print FILENAME, $0, v }
--- file a.txt
line
--- out
a.txt line 
a.txt line 7
=== program text is read a block at a time and lexed in runs
# A program file is read in blocks and handed to the lexer a line at a
# time; names, numbers, strings, blanks and comments are taken as runs of
# the line. Carriage returns are dropped wherever they stand, a NUL byte in
# a comment or string is read on, and a line longer than a block is whole.
cmd: { printf 'BEGIN { long = "'; i=0; while [ $i -lt 1200 ]; do printf 'abcdefghij'; i=$((i+1)); done; printf '"; print length(long) }\n'; } > long.awk && "$AWK" -f p.awk -f long.awk
--- file p.awk -e
# a comment with a NUL \0 byte and a carriage return \r in it
BEGIN {\r
  na\rme = 12\r34 + 5678\t\t; s = "a\rb\0c"   # trailing comment\r
  print name, length(s), s == "ab\0c", 123456789012345 + 1, 0x1A, 1e3, .5
  x=7;y=x"";print x y
}
--- out
6912 4 1 123456789012346 26 1000 0.5
77
12000
=== an @include read while the including file still has text in its read block
# Program files are read a block at a time: the text of the including file
# after the @include is kept while the included file is read.
cmd: { printf 'BEGIN { a = 1 }\n@include "b.awk"\nBEGIN { print f(a), g(3) }\n'; i=1; while [ $i -le 500 ]; do printf 'BEGIN { v%d = %d }\n' $i $i; i=$((i+1)); done; printf 'BEGIN { print v500 }\n'; } > a.awk && "$AWK" -f a.awk
--- file b.awk
function f(x) { return x * 2 }
# a comment
function g(y) { return y + 1 }
--- out
2 4
500
