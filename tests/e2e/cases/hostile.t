# Hostile data, programs and surroundings. Each case gives its result or one
# clean message with status 2: never a crash, a hang or lost output.
#
# Covered in other files: deep nesting, huge literals and binary bytes as a
# program (program_limits.t); a record of 102400 fields and one more
# (fields.t); FS longer than 63 bytes, directories and missing files as
# operands and as output (errors.t); /dev/full, unwritable standard output
# and a reader that stops early (output.t); getline from missing files,
# directories and commands that fail (getline.t). CSV data: a 10 MB quoted
# field, a million fields and 100,000 newlines in a field (csv_input.t).
=== NUL bytes in data are ordinary characters of records and fields
--- prog
{ print length($0), NF, length($1), substr($0, 3, 3); print }
--- in -e
a\0b c\0d
--- out -e
7 2 3 b c
a\0b c\0d
=== regular expressions see a text past its NUL bytes
--- prog
{ print ($0 ~ /b/), match($0, /b/), sub(/b/, "c"), gsub(/a/, "x"); print }
--- in -e
a\0b
--- out -e
1 3 1 1
x\0c
=== a NUL escape is a byte of a string literal, sprintf %c of 0 makes a NUL character
--- prog
BEGIN { s = "a\0b"; t = sprintf("%c", 0); u = "x" t "y"; print length(s), s, length(t), length(u), (s == "a"), (s > "a"), (u == "x\0y") }
--- out -e
3 a\0b 1 3 0 1 1
=== a NUL byte in program text is fatal where it stands
opts: -f prog.awk
status: 2
--- file prog.awk -e
BEGIN { print "before" }\n\0
--- err~
.*: FATAL: file prog\.awk line 2: null char

=== invalid UTF-8 bytes count as one character each in the string functions
--- prog
{ print length($0), length($2), substr($0, 4, 2), index($0, "\xff"), toupper($0) }
--- in -e
caf\xc3\xa9 \xff\xfe x
--- out -e
9 2 \xc3\xa9  6 CAF\xc3\x89 \xff\xfe X
=== regular expressions match invalid UTF-8 byte by byte
--- prog
{ print ($0 ~ /^caf.\xff+$/), ($0 ~ /^caf..\xff+$/), match($0, /\xff+/), RSTART, RLENGTH; n = gsub(/[\x80-\xff]/, "?"); print n, $0 }
--- in -e
caf\xc3\xa9\xff\xff
--- out
0 1 5 5 2
4 caf????
=== printf %c of a text that does not decode writes U+FFFD
--- prog
BEGIN { printf "%c|%c\n", "\xff", "\xc3" }
--- out -e
\xef\xbf\xbd|\xef\xbf\xbd
=== a single line of 100 megabytes
cmd: head -c 100000000 /dev/zero | tr '\0' a | "$AWK" '{ print length($0), NF, substr($0, 99999999) }'
timeout: 120
--- out
100000000 1 aa
=== results past the longest string end with "string too long", output kept
# A string holds at most 2^31 - 16 bytes; a longer result ends the run
# before anything is allocated for it. The giant cases run under a memory
# limit of a few GiB: ulimit -v for the plain build; the sanitizer build
# reserves more address space than any such limit allows, so there its
# allocator is told instead to fail (return null for) any request above
# the limit. $0 is rebuilt when it is read, after the field assignments.
timeout: 600
cmd: if grep -q __asan_init "$AWK"; then export ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1:max_allocation_size_mb=6144"; else ulimit -v 6291456; fi; ln -s "$AWK" awk; for p in concat rebuild subscript sprintf sub case; do echo "$p"; ./awk -f gib.awk -f $p.awk 2>err.txt; echo "status $?"; cat err.txt; done
--- file gib.awk
# gib(c, k): the text c doubled k times (1 GiB from one byte and k = 30).
function gib(c, k) { while (k-- > 0) c = c c; return c }
--- file concat.awk
BEGIN { s = gib("x", 30); print "one GiB"; t = s s; print "not reached" }
--- file rebuild.awk
BEGIN { s = gib("x", 30); $1 = s; print NF; $2 = s; print NF; t = $0; print "not reached" }
--- file subscript.awk
BEGIN { s = gib("x", 30); a[s]; print length(a); a[s, s]; print "not reached" }
--- file sprintf.awk
BEGIN { s = gib("x", 30); t = sprintf("%s", s); print t == s; t = sprintf("%s%s", s, s); print "not reached" }
--- file sub.awk
# A result past 1 GiB is built; one past the longest string is refused.
BEGIN {
  s = gib("x", 28)
  print sub(/x+/, "&&&&&&", s), length(s)
  s = gib("x", 28)
  print gsub(/x*/, "&&&&&&&&&", s)
  print "not reached"
}
--- file case.awk
# 2^31 - 16 bytes: case mapping builds a result of the same length, but
# the 300 two-byte characters at the end become three bytes long in
# upper case.
BEGIN {
  s = gib("x", 30)
  for (i = 0; i < 300; i++) u = u "\xc9\x90"
  t = s substr(s, 617) u
  s = ""
  print tolower(t) == t
  t = toupper(t)
  print "not reached"
}
--- out
concat
one GiB
status 2
./awk: FATAL: file concat.awk line 1: string too long
rebuild
1
2
status 2
./awk: FATAL: file rebuild.awk line 1: string too long
subscript
1
status 2
./awk: FATAL: file subscript.awk line 1: string too long
sprintf
1
status 2
./awk: FATAL: file sprintf.awk line 1: string too long
sub
1 1610612736
status 2
./awk: FATAL: file sub.awk line 8: string too long
case
1
status 2
./awk: FATAL: file case.awk line 12: string too long
=== a request the memory limit refuses ends with the allocator's message, output kept
cmd: if grep -q __asan_init "$AWK"; then export ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1:max_allocation_size_mb=512"; else ulimit -v 1048576; fi; "$AWK" 'BEGIN { print "before"; s = "x"; for (i = 0; i < 30; i++) s = s s; print "not reached" }'
status: 2
--- out
before
--- err~
(==[0-9]+==WARNING: AddressSanitizer failed to allocate 0x[0-9a-f]+ bytes
)?FATAL: x(m|re|z)alloc\([0-9]+\)
=== a record past the longest string from a pipe is "record too long"
timeout: 300
cmd: if grep -q __asan_init "$AWK"; then export ASAN_OPTIONS="$ASAN_OPTIONS:allocator_may_return_null=1:max_allocation_size_mb=6144"; else ulimit -v 6291456; fi; ln -s "$AWK" awk; head -c 2200000000 /dev/zero | ./awk 'BEGIN { print "begin" } { n++ } END { print n }'
status: 2
--- out
begin
--- err
./awk: FATAL: file (cmdline) line 0: record too long
=== a regex RS over a long record from a pipe takes linear time
# Every read from a pipe brings at most a pipe's worth, and each search goes
# on where the last one stopped: no separator at all, a run in which a
# match stays possible all along (x+y over x...x), and a separator that
# grows with each read (\n+ over newlines).
timeout: 120
cmd: for c in a x; do head -c 200000000 /dev/zero | tr '\0' $c | "$AWK" -v RS='x+y' '{ print NR, length($0) }'; done; (echo first; head -c 200000000 /dev/zero | tr '\0' '\n'; echo last) | "$AWK" -v RS='\n+' '{ print NR, $0 }'
--- out
1 200000000
1 200000000
1 first
2 last
=== a record longer than 102400 fields is fatal when it is read, used or not
cmd: ln -s "$AWK" awk && yes x | head -n 102401 | tr '\n' ' ' > wide.txt && ./awk 'BEGIN { print "begin" } { n++ } END { print "end" }' wide.txt
status: 2
--- out
begin
--- err
./awk: FATAL: file (cmdline) line 0: bad field num 102401
=== a million fields assigned in turn, and a hundred thousand appended one by one
# Each assignment leaves $0 to be rebuilt when it is read, so these end in
# linear time; the speed itself is bench/field_scaling's.
timeout: 60
cmd: "$AWK" 'BEGIN { for (i = 1; i <= 1000000; i++) printf "%s%d", (i > 1 ? "," : ""), i % 10; print "" }' > wide.csv && "$AWK" --csv '{ for (i = 1; i <= NF; i++) $i = i; print NF, length($0), substr($0, length($0) - 14) }' wide.csv && echo x | "$AWK" '{ for (i = 1; i < 100000; i++) $(NF + 1) = i; print NF, length($0); for (i = 1; i <= NF; i++) $i = ""; print NF, length($0) }'
--- out
1000000 6888895  999999 1000000
100000 588889
100000 99999
=== recursion 200000 calls deep, with a local array in every frame
timeout: 60
--- prog
function f(n) { return n == 0 ? 0 : 1 + f(n - 1) }
function g(n,  a) { a[n] = n; if (n > 0) g(n - 1); return length(a) }
BEGIN { print f(200000), g(200000) }
--- out
200000 1
=== printf with every flag on every conversion
--- prog
BEGIN {
  printf "%-+ #0'12.3d|%-+ #0'12.3i|%-+ #0'12.3o|%-+ #0'12.3x|%-+ #0'12.3X|%-+ #0'12.3u|\n", 42, -42, 8, 255, 255, 7
  printf "%-+ #0'12.3f|%-+ #0'12.3e|%-+ #0'12.3E|%-+ #0'12.3g|%-+ #0'12.3G|\n", 3.14159, 31415.9, 0.000314, 2, 1e-10
  printf "%-+ #0'12.3s|%-+ #0'12.3c|%+ #0'12.3s|%+ #0'12.3d|% 012.3f|%#012.3x|\n", "abcdef", "xyz", "ab", 5, 2.5, 255
}
--- out
+042        |-042        |010         |0x0ff       |0X0FF       |007         |
+3.142      |+3.142e+04  |+3.140E-04  |+2.00       |+1.00E-10   |
abc         |x           |          ab|        +005| 0000002.500|       0x0ff|
=== huge widths and precisions up to the limit of 16777216
timeout: 60
--- prog
BEGIN {
  print length(sprintf("%16777216d", 7)), length(sprintf("%.16777216f", 1)), length(sprintf("%-16777216s|", "x"))
  print length(sprintf("%*d", 1e10, 1)), length(sprintf("%.*d", 1e300, 1)), length(sprintf("%*s|", -1e10, "x"))
}
--- out
16777216 16777218 16777217
16777216 16777216 16777217
=== a width or precision written past the limit is a bad format
cmd: ln -s "$AWK" awk && for f in '%16777217d' '%.999999999999e' '%2147483648s'; do ./awk "BEGIN { printf \"$f\", 1 }"; echo "status $?"; done 2>&1
--- out
./awk: FATAL: file (cmdline) line 0: bad printf format <%16777217d>
status 2
./awk: FATAL: file (cmdline) line 0: bad printf format <%.999999999999e>
status 2
./awk: FATAL: file (cmdline) line 0: bad printf format <%2147483648s>
status 2
=== a string or regex cut off by the end of the command line
cmd: ln -s "$AWK" awk && ./awk 'BEGIN { print "abc'; echo "status $?"; ./awk 'BEGIN { print /abc'; echo "status $?"; ./awk 'BEGIN { print "abc\'; echo "status $?"
--- out
status 2
status 2
status 2
--- err
./awk: file (cmdline) line 0: unterminated string or regex
./awk: file (cmdline) line 0: syntax near '' -- newline, ';', or '}' expected
FATAL: terminated with error(s)
./awk: file (cmdline) line 0: unterminated string or regex
./awk: file (cmdline) line 0: syntax near '' -- newline, ';', or '}' expected
FATAL: terminated with error(s)
./awk: FATAL: file (cmdline) line 0: EOF in string or regex

=== a string or regex cut off by the end of a program file without a final newline
cmd: ln -s "$AWK" awk && ./awk -f str.awk; echo "status $?"; ./awk -f cont.awk; echo "status $?"; ./awk -f re.awk; echo "status $?"
--- file str.awk -n
BEGIN { print "abc
--- file cont.awk -n
BEGIN { print "abc\
--- file re.awk -n
BEGIN { x = /ab\
--- out
status 2
status 2
status 2
--- err
./awk: file str.awk line 1: unterminated string or regex
./awk: file str.awk line 1: syntax near '' -- newline, ';', or '}' expected
FATAL: terminated with error(s)
./awk: FATAL: file cont.awk line 1: EOF in string or regex

./awk: FATAL: file re.awk line 1: EOF in string or regex

=== a binary file as input: every byte is kept, newlines end records
cmd: python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(256)) * 64)' > bin.dat && "$AWK" -b '{ bytes += length($0) + 1; n += NF } END { print NR, bytes, n }' bin.dat
--- out
65 16385 129
=== a file that opens but cannot be read, as an operand and with getline
# /proc/self/mem opens for anyone and fails to read at offset 0 (EIO), even
# for root, who can read a file of mode 000.
cmd: ln -s "$AWK" awk && ./awk 'BEGIN { print (getline line < "/proc/self/mem") } { print }' /proc/self/mem
status: 2
--- out
-1
--- err
./awk: FATAL: file (cmdline) line 0: read error on /proc/self/mem: Input/output error
=== program files that are missing, directories or unreadable
cmd: ln -s "$AWK" awk && mkdir adir && for f in missing.awk adir /proc/self/mem; do ./awk -f ok.awk -f "$f"; echo "status $?"; done 2>&1
--- file ok.awk
BEGIN { print "not run" }
--- out
FATAL: Can't open missing.awk
status 2
FATAL: Can't open adir
status 2
FATAL: Can't open /proc/self/mem
status 2
=== with standard output closed, a file opened later does not take its place
cmd: ln -s "$AWK" awk && ./awk 'BEGIN { print "to file" > "f.txt"; print "to stdout" }' >&-; echo "status $?"; cat f.txt
--- out
status 2
to file
--- err
FATAL: write error on /dev/stdout: Bad file descriptor
=== with standard input closed, reading it is a read error and files still open
cmd: ln -s "$AWK" awk && ./awk 'BEGIN { getline l < "a.txt"; print l } { print "record" }' <&-; echo "status $?"
--- file a.txt
from file
--- out
from file
status 2
--- err
./awk: FATAL: file (cmdline) line 0: read error on <stdin>: Bad file descriptor
=== three thousand output files opened and closed in turn
cmd: "$AWK" 'BEGIN { for (i = 1; i <= 3000; i++) { print i > ("f" i); close("f" i) } }' && ls | grep -c '^f' && cat f3000
--- out
3000
3000
=== output files past the descriptor limit: a clean fatal error, earlier output kept
cmd: ln -s "$AWK" awk && ulimit -n 64 && ./awk 'BEGIN { print "first"; for (i = 1; i <= 3000; i++) print i > ("f" i) }'; echo "status $?"; cat f1
--- out
first
status 2
1
--- err~
\./awk: FATAL: file \(cmdline\) line 0: cannot open 'f[0-9]+'
=== getline from files past the descriptor limit gives -1
cmd: "$AWK" 'BEGIN { for (i = 1; i <= 3000; i++) { print "line", i > ("in" i); close("in" i) } }' && ulimit -n 64 && "$AWK" 'BEGIN { for (i = 1; i <= 3000; i++) if ((getline l < ("in" i)) < 0) { print "-1 after", (i > 40); break } }'
--- out
-1 after 1
=== pipes past the descriptor limit: a clean fatal error for output, -1 for getline
cmd: ln -s "$AWK" awk && ulimit -n 64 && ./awk 'BEGIN { for (i = 1; i <= 1000; i++) if ((("echo " i) | getline l) < 0) { print "getline -1 after", (i > 20); break } }' && ./awk 'BEGIN { for (i = 1; i <= 1000; i++) print i | ("cat > /dev/null; : " i) }'; echo "status $?"
--- out
getline -1 after 1
status 2
--- err~
\./awk: FATAL: file \(cmdline\) line 0: cannot open 'cat > /dev/null; : [0-9]+'
=== environment entries without "=" are skipped
cmd: ln -s "$AWK" awk && python3 exec.py 'BEGIN { for (k in ENVIRON) print k "=" ENVIRON[k]; print length(ENVIRON) }' 'A=1' 'NOEQUALS' 'B==2' '=empty' 'C='
--- file exec.py
# exec.py PROGRAM ENTRY...: runs ./awk PROGRAM with exactly these
# environment entries, which os.execve cannot make when one lacks "=".
import ctypes, sys
libc = ctypes.CDLL(None, use_errno=True)
def vector(items):
    v = (ctypes.c_char_p * (len(items) + 1))()
    for i, s in enumerate(items):
        v[i] = s.encode()
    return v
libc.execve(b"./awk", vector(["./awk", sys.argv[1]]), vector(sys.argv[2:]))
sys.exit("execve failed: %d" % ctypes.get_errno())
--- out
A=1
B==2
=empty
C=
4
=== a name twice in the environment is fatal before BEGIN
cmd: ln -s "$AWK" awk && python3 exec.py 'BEGIN { print "begin" }' 'A=1' 'B=2' 'A=3'; echo "status $?"; python3 exec.py 'BEGIN { print "begin" }' 'C=' 'C=x'; echo "status $?"; python3 exec.py 'BEGIN { print "begin" }' 'D=1' 'D'; echo "status $?"
--- file exec.py
import ctypes, sys
libc = ctypes.CDLL(None, use_errno=True)
def vector(items):
    v = (ctypes.c_char_p * (len(items) + 1))()
    for i, s in enumerate(items):
        v[i] = s.encode()
    return v
libc.execve(b"./awk", vector(["./awk", sys.argv[1]]), vector(sys.argv[2:]))
sys.exit("execve failed: %d" % ctypes.get_errno())
--- out
status 2
status 2
begin
status 0
--- err
./awk: FATAL: file (cmdline) line 0: env var dup? (A=3)
./awk: FATAL: file (cmdline) line 0: env var dup? (C=x)
=== CSV input: a quote on every byte, CR storms, all 256 byte values
cmd: head -c 100000 /dev/zero | tr '\0' '"' > q && "$AWK" --csv '{ print NR, NF, length($0), length($1) }' q && head -c 100000 /dev/zero | tr '\0' '\r' | "$AWK" --csv '{ print NR, NF, length($0) }' && { head -c 50000 /dev/zero | tr '\0' '\r'; printf '\n"'; head -c 50000 /dev/zero | tr '\0' '\r'; printf '\r\n"\n'; } | "$AWK" --csv '{ print NR, NF, length($0), length($1) }' && i=0 && while [ $i -lt 256 ]; do printf "\\$(printf %o $i)"; i=$((i+1)); done > bin && cat bin bin bin | "$AWK" -b --csv '{ n += NF; l += length($0) } END { print NR, n, l }'
--- out
1 1 100000 49999
1 1 100000
1 1 49999 49999
2 1 50003 50001
4 7 765
=== CSV input: a header of 100000 names
cmd: i=1; { while [ $i -le 100000 ]; do printf 'c%d,' $i; i=$((i+1)); done; printf 'last\n'; i=1; while [ $i -le 100001 ]; do printf '%d,' $i; i=$((i+1)); done; echo; } > wide.csv && "$AWK" --csv -H '{ print @"c1", @"c99999", @"last", length(FIELDS), NF }' wide.csv
timeout: 60
--- out
1 99999 100001 100001 100002
=== CSV input: an unterminated quote of a megabyte of lines keeps every byte
cmd: { printf 'a,"'; yes 'x,y' | head -n 250000; } > open.csv && "$AWK" --csv '{ print NR, NF, length($2), substr($2, length($2) - 3, 3) }' open.csv 2>err.txt && cat err.txt | sed 's/.*warning: //'
--- out
1 2 1000000 x,y
unterminated quoted field in open.csv, record 1: read to the end of the file
=== regular expressions see a long text whole, past its NUL bytes
# A literal after the NUL is found; a match across it needs the NUL in the
# regex ([^x] holds it, . does not).
--- prog
{ print ($0 ~ /bbb/), ($0 ~ /aaa/), ($0 ~ /a+bbb/), ($0 ~ /zz|bbb/), ($0 ~ /^a+$/), ($0 ~ /a[^x]b/), ($0 ~ /a.b/) }
--- in -e
aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\0bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb
bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\0aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
--- out
1 1 0 1 0 1 0
1 1 0 1 0 0 0
