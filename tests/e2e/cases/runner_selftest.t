# The case runner checked against ordinary shell commands, so these cases do
# not depend on the interpreter. The last cases run the runner itself (as
# $E2E_RUNNER) on fixture case files, to pin down its failure reports, its
# syntax errors and its exit statuses.

=== stdout is compared exactly, final newline included
cmd: printf 'one\ntwo\n'
--- out
one
two
=== out -n drops the final newline
cmd: printf 'no newline'
--- out -n
no newline
=== stdin is fed exactly
cmd: od -An -tx1
--- in
ab
--- out
 61 62 0a
=== in -n drops the final newline of the input
cmd: od -An -tx1
--- in -n
ab
--- out
 61 62
=== -e sections decode escapes to raw bytes
cmd: od -An -tx1
--- in -e -n
\0\x00\xff\xC3\xa9\t\n\r\\\a\b\f\v\e\0001
--- out
 00 00 ff c3 a9 09 0a 0d 5c 07 08 0c 0b 1b 00 30
 30 31
=== no in section means empty stdin
cmd: wc -c
--- out
0
=== the command runs in a fresh empty scratch directory
cmd: ls -A | wc -l
--- out
0
=== file sections create fixtures, in subdirectories too
cmd: cat data.txt sub/dir/last.txt; echo '|'; od -An -tx1 bin.dat
--- file data.txt
a b
c
--- file sub/dir/last.txt -n
no newline
--- file bin.dat -e -n
\x00\x80
--- out
a b
c
no newline|
 00 80
=== a backslash escapes content lines that begin like markers
cmd: sed 's/^/>/'
--- in
\--- not a section
\=== not a case
\\--- one backslash stays
\plain backslash stays
--- out
>--- not a section
>=== not a case
>\--- one backslash stays
>\plain backslash stays
=== status is compared
cmd: sh -c 'exit 3'
status: 3
=== stderr is not checked when a nonzero status is expected without err
cmd: echo whatever >&2; exit 1
status: 1
=== err compares stderr exactly
cmd: printf 'awk: oops\n' >&2; printf 'partial'; exit 2
status: 2
--- out -n
partial
--- err
awk: oops
=== err~ matches the whole stderr with an extended regex
cmd: echo 'awk: FATAL: line 42: no such thing' >&2; exit 2
status: 2
--- err~
awk: FATAL: line [0-9]+: .*
=== err~ -n for a pattern that spans lines
cmd: printf 'e1\ne2\ne3\n' >&2
--- err~ -n
(e[0-9]
)+
=== timeout: sets the limit in seconds
timeout: 3
cmd: sleep 0.1; echo done
--- out
done
=== env: adds variables and LC_ALL is C by default
env: FOO='a b' BAR="x\"y" EMPTY=
cmd: printf '%s|%s|%s|%s\n' "$FOO" "$BAR" "$EMPTY" "$LC_ALL"
--- out
a b|x"y||C
=== env: can override LC_ALL
env: LC_ALL=POSIX
cmd: echo "$LC_ALL"
--- out
POSIX
=== the default command puts opts, the program and args in that order
env: AWK=printf
opts: '<%s>\n'
args: 'two words' *.txt
--- file f.txt
--- prog
the
program
--- out
<the
program>
<two words>
<f.txt>
=== without a prog section the default command has no program word
env: AWK=echo
opts: -f x.awk
args: y
--- out
-f x.awk y
=== the commands get the default SIGPIPE
cmd: yes | head -n 1
--- out
y
=== the failure report shows diffs, statuses and the rerun command
cmd: ln -s "$E2E_RUNNER" runner && ln -s "$AWK" awk && ./runner ./awk bad.t; echo "exit $?"
--- file bad.t
\=== wrong line
cmd: printf 'a\nb\nc\nd\ne\nf\n'
\--- out
a
b
c
D
e
f
\=== status, with stderr shown though not checked
cmd: echo oops >&2; exit 3
status: 1
\=== stderr must be empty when status 0 is expected
cmd: echo warning >&2
\=== timeout
timeout: 0.3
cmd: sleep 5
\=== killed
cmd: kill -9 $$
\=== final newline and odd bytes
cmd: printf 'x\ty \0\377\303\251\\ '
\--- out
x y
\=== regex
cmd: echo 'awk: bad' >&2; exit 2
status: 2
\--- err~
awk: good
\=== passes
cmd: true
--- out
FAIL bad.t:1: wrong line
  stdout (- expected, + actual):
    @@ expected line 1, actual line 1 @@
     a
     b
     c
    -D
    +d
     e
     f
  rerun: ./runner ./awk bad.t 'wrong line'
FAIL bad.t:10: status, with stderr shown though not checked
  status: expected 1, got 3
  stderr (not checked):
     oops
  rerun: ./runner ./awk bad.t 'status, with stderr shown though not checked'
FAIL bad.t:13: stderr must be empty when status 0 is expected
  stderr (- expected, + actual):
    (expected empty)
    @@ expected line 1, actual line 1 @@
    +warning
  rerun: ./runner ./awk bad.t 'stderr must be empty when status 0 is expected'
FAIL bad.t:15: timeout
  status: expected 0, got timed out after 0.3 s (killed)
  rerun: ./runner ./awk bad.t timeout
FAIL bad.t:18: killed
  status: expected 0, got killed by signal 9 (Killed)
  rerun: ./runner ./awk bad.t killed
FAIL bad.t:20: final newline and odd bytes
  stdout (- expected, + actual):
    @@ expected line 1, actual line 1 @@
    -x y
    +x\ty \0\xffé\\\x20
    \ No newline at end
  rerun: ./runner ./awk bad.t 'final newline and odd bytes'
FAIL bad.t:24: regex
  stderr does not match the regex:
     awk: good
  actual stderr:
     awk: bad
  rerun: ./runner ./awk bad.t regex
1 passed, 7 failed
exit 1
=== a name filter selects one case exactly, else by substring
cmd: ln -s "$E2E_RUNNER" runner; for f in one o zzz; do ./runner /bin/sh c.t "$f"; echo "exit $?"; done 2>&1
--- file c.t
\=== one
cmd: true
\=== two
cmd: false
\=== one more
cmd: true
--- out
1 passed, 0 failed
exit 0
FAIL c.t:3: two
  status: expected 0, got 1
  rerun: ./runner /bin/sh c.t two
2 passed, 1 failed
exit 1
c.t: no case matches 'zzz'
exit 2
=== syntax errors name file and line and exit 2; so does a file without cases
cmd: for f in *.t; do "$E2E_RUNNER" "$AWK" $f; echo "exit $?"; done 2>&1
--- file a_key.t
\=== k
cmd: true
colour: blue
--- file b_section.t
\=== s
\--- output
--- file c_marker.t
\=== m
\--- out
\---
--- file d_escape.t
\=== e
\--- in -e
ok\q
--- file e_empty.t
# nothing but a comment
--- file f_dup.t
\=== same
\=== same
--- file g_before.t
stray text
--- out
a_key.t:3: unknown key 'colour' (expected args, opts, cmd, status, timeout or env)
exit 2
b_section.t:2: unknown section 'output' (expected prog, in, out, err, err~ or file NAME; a content line beginning with --- is written \---)
exit 2
c_marker.t:3: a section starts with '--- KIND' (a content line beginning with --- is written \---)
exit 2
d_escape.t:3: unknown escape \q in an -e section
exit 2
e_empty.t: no cases
exit 2
f_dup.t:2: duplicate case name 'same'
exit 2
g_before.t:1: expected '=== NAME' (comments start with '#')
exit 2
=== locale variables of the caller do not reach the commands
env: LANG=fr_FR.UTF-8 LC_CTYPE=fr_FR.UTF-8
cmd: "$E2E_RUNNER" "$AWK" l.t
--- file l.t
\=== l
cmd: echo "${LANG-unset} ${LC_CTYPE-unset} $LC_ALL"
\--- out
unset unset C
--- out
1 passed, 0 failed
=== large stdin, stdout and stderr at once do not deadlock
cmd: { echo '=== big'; echo 'cmd: yes e | head -n 100000 >&2; cat; yes t | head -n 100000'; echo '--- in'; yes i | head -n 100000; echo '--- out'; yes i | head -n 100000; yes t | head -n 100000; echo '--- err~ -n'; echo '(e'; echo ')*'; } > big.t && "$E2E_RUNNER" "$AWK" big.t
--- out
1 passed, 0 failed
