# In-place editing (-i inplace, @include "inplace", @load "inplace"): each
# file operand's output replaces it; the files' contents are checked after
# each run, and faults leave the original as it was with no file beside it.
=== each file operand gets its own output; BEGIN and END write to standard output
cmd: printf 'a\nb\n' > f1; printf 'c\nd\n' > f2; chmod 640 f2; "$AWK" -i inplace 'BEGIN { print "begin" } { print FILENAME ": " $0 } END { print "end", NR }' f1 f2; echo "--"; cat f1 f2; ls -l f1 f2 | cut -c1-10; ls
--- out
begin
end 4
--
f1: a
f1: b
f2: c
f2: d
-rw-r--r--
-rw-r-----
f1
f2
=== BEGINFILE and ENDFILE write into the file being edited
cmd: printf 'a\nb\n' > f1; printf 'c\n' > f2; "$AWK" -i inplace 'BEGINFILE { print "bf", FILENAME } { print toupper($0) } ENDFILE { print "ef", FILENAME } END { print "end" }' f1 f2; echo "--"; cat f1 f2
--- out
end
--
bf f1
A
B
ef f1
bf f2
C
ef f2
=== @include "inplace", @load "inplace" and --include inplace are the same
cmd: for p in '@include "inplace"' '@load "inplace"'; do printf 'x\n' > f; "$AWK" "$p"'; { print "[" $0 "]" }' f; cat f; done; printf 'y\n' > f; "$AWK" --include inplace '{ print "<" $0 ">" }' f; cat f; printf 'z\n' > f; "$AWK" -l inplace '{ print "{" $0 "}" }' f; cat f
--- out
[x]
[x]
<y>
{z}
=== a suffix keeps the original under that name; inplace::suffix comes before INPLACE_SUFFIX
cmd: printf 'one\n' > f; "$AWK" -i inplace -v inplace::suffix=.bak '{ print "1:" $0 }' f; "$AWK" -i inplace -v INPLACE_SUFFIX=.orig '{ print "2:" $0 }' f; "$AWK" -i inplace -v INPLACE_SUFFIX=.old 'BEGIN { inplace::suffix = ".new" } { print "3:" $0 }' f; for x in f f.bak f.orig f.new; do echo "$x: $(cat $x)"; done; ls
--- out
f: 3:2:1:one
f.bak: one
f.orig: 1:one
f.new: 2:1:one
f
f.bak
f.new
f.orig
=== inplace::enable = 0 turns editing off for the files after; -v sets it before the first
# gawk sets inplace::enable to 1 in a BEGIN action of its own, so that a -v
# assignment to it has no effect there; here it is 1 before the -v
# assignments, which then work.
cmd: printf 'a\n' > f1; printf 'b\n' > f2; printf 'c\n' > f3; "$AWK" -i inplace 'BEGIN { print "[" inplace::enable "]" } { print "x" $0 } FILENAME == "f2" { inplace::enable = 0 }' f1 f2 f3; echo "--"; cat f1 f2 f3; "$AWK" -i inplace -v inplace::enable=0 '{ print "y" $0 }' f1; cat f1
--- out
[1]
xc
--
xa
xb
c
yxa
xa
=== what commands and the special names write goes into the file too; standard error does not
cmd: printf 'a\n' > f; "$AWK" -i inplace '{ print "print"; system("echo system"); print "pipe" | "cat"; close("cat"); print "stdout" > "/dev/stdout"; print "stderr" > "/dev/stderr" }' f; echo "--"; cat f
--- out
--
print
system
pipe
stdout
--- err
stderr
=== exit ends the file's edit with what was written, before END; nextfile ends it too
cmd: printf 'a\nb\nc\n' > f; "$AWK" -i inplace '{ print "x" $0 } NR == 2 { exit 3 } END { print "end" }' f; echo "status $?"; cat f; printf '1\n2\n' > g; printf '3\n4\n' > h; "$AWK" -i inplace '{ print "n" $0; nextfile }' g h; cat g h
--- out
end
status 3
xa
xb
n1
n3
=== a fatal error in the middle of a file leaves the original, and no file beside it
cmd: printf 'a\nb\nc\n' > f; "$AWK" -i inplace '{ print "x" $0 } NR == 2 { print substr($0, 1) > "no/such/dir" }' f; echo "status $?"; cat f; ls -a
--- out
status 2
a
b
c
.
..
f
--- err~
.*: FATAL: file \(cmdline\) line 1: cannot open 'no/such/dir' \(FILENAME=f FNR=2\)
=== SIGTERM or SIGHUP in the middle of a file leaves the original, and no file beside it
cmd: sh run.sh
--- file run.sh
for sig in TERM HUP; do
  printf 'a\nb\nc\n' > f
  rm -f ready
  "$AWK" -i inplace '{ print "x" $0 } NR == 2 { printf "" > "ready"; close("ready"); while (1) { } }' f &
  pid=$!
  while [ ! -f ready ]; do sleep 0.02; done
  kill -$sig $pid
  wait $pid 2>/dev/null
  echo "status $?"
  rm ready
  cat f
  ls -a
done
--- out
status 143
a
b
c
.
..
f
run.sh
status 129
a
b
c
.
..
f
run.sh
=== no new file can be made in the directory: fatal, the original stays
# Root may write into a directory of mode 555, so then /proc/version (a
# regular file where nobody can make one) stands in for it.
cmd: sh run.sh; echo "status $?"; cat ro/f; ls -a ro
--- file run.sh
mkdir ro
printf 'a\n' > ro/f
chmod 555 ro
target=ro/f
if touch ro/probe 2>/dev/null; then rm ro/probe; target=/proc/version; fi
"$AWK" -i inplace '{ print "x" $0 }' "$target" > /dev/null
--- out
status 2
a
.
..
f
--- err~
.*: FATAL: in-place editing of '(ro/f|/proc/version)': cannot create a new file beside it: .*
=== standard input is read as it is: as "-" with a warning, and with no operand at all
cmd: printf 'file\n' > ./-; echo in | "$AWK" -i inplace '{ print "x" $0 }' -; echo in | "$AWK" -i inplace '{ print "y" $0 }'; "$AWK" -i inplace '{ print "z" $0 }' ./-; cat ./-; "$AWK" -i inplace '{ print }' /dev/null
--- out
xin
yin
zfile
--- err~
.*: warning: in-place editing skips '-': it is standard input
.*: warning: in-place editing skips '/dev/null': it is no regular file
=== a file given twice is edited twice, the second time as the first left it
# gawk opens the second one before the first is replaced, so its second
# pass reads the original and the first pass's output is lost.
cmd: printf 'a\nb\n' > f; "$AWK" -i inplace '{ print FNR "t" $0 }' f f; cat f; ls
--- out
1t1ta
2t2tb
f
=== a file that cannot be opened is fatal before anything is made
cmd: printf 'a\n' > f; "$AWK" -i inplace '{ print "x" $0 }' f missing; echo "status $?"; cat f; ls
--- out
status 2
xa
f
--- err~
.*: FATAL: can't open missing
=== under --sandbox in-place editing is refused
cmd: printf 'a\n' > f; "$AWK" --sandbox -i inplace '{ print "x" $0 }' f; echo "status $?"; cat f
--- out
status 2
a
--- err
FATAL: extensions are not allowed in sandbox mode
