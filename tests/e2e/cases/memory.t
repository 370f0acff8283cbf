# Memory stays bounded in long loops: each program runs with a count n and
# with 10 n, and the peak resident set of the long run (VmHWM, which the
# program reads from /proc/self/status at its end) may not exceed that of
# the short one by more than a small margin (a tenth plus 384 kB), which a
# leak of a few dozen bytes per iteration passes.
=== long loops of getline and close, sub and gsub, split and output keep their memory
timeout: 120
cmd: python3 grow.py "$AWK"
--- file grow.py
import os, subprocess, sys

awk = sys.argv[1]
# Under AddressSanitizer freed blocks wait in a quarantine and would count
# as growth; empty it so that memory is reused at once.
os.environ["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0"

with open("lines.txt", "w") as f:
    for i in range(20):
        f.write("line %d with some words and the number %d\n" % (i, i * 7))

# name, program, n, standard input (n copies of a line) or none
checks = [
    ("getline < file, close", 'BEGIN { for (i = 0; i < n; i++) { while ((getline l < "lines.txt") > 0) c++; close("lines.txt") } print c }', 2000, None),
    ("cmd | getline, close", 'BEGIN { for (i = 0; i < n; i++) { "echo " i | getline v; close("echo " i) } print v }', 30, None),
    ("print > file, close", 'BEGIN { for (i = 0; i < n; i++) { print i > ("out" (i % 7)); close("out" (i % 7)) } }', 300, None),
    ("sub and gsub per record", '{ gsub(/a/, "<&&>"); sub(/b/, "[&]"); n += gsub(/[0-9]+/, "#") } END { print n }', 3000, "a b c " * 50 + "1 22 333\n"),
    ("gsub over a long text", 'BEGIN { s = sprintf("%100000s", ""); for (i = 0; i < n; i++) { t = s; c += gsub(/ /, "ab", t) } print c }', 20, None),
    ("split and sprintf", 'BEGIN { for (i = 0; i < n; i++) { k = split(sprintf("%d,%s,%.3f", i, "x" i, i / 3), a, ","); s = s substr(a[2], 1, 0) } print k }', 20000, None),
    ("$0 and fields assigned", '{ for (i = 0; i < 20; i++) { $0 = $0; $3 = "x" i; NF = 5 } } END { print NR }', 3000, "a b c d e f g h\n"),
]

# Appended to each program: print the peak resident set, in kB.
REPORT = ' END { while ((getline l < "/proc/self/status") > 0) if (l ~ /^VmHWM:/) { split(l, w); print "hwm", w[2] } }'

def peak_kb(program, n, line):
    data = (line * n).encode() if line else b""
    out = subprocess.run([awk, "-v", "n=%d" % n, program + REPORT], input=data, stdout=subprocess.PIPE, check=True).stdout
    for l in out.decode().splitlines():
        if l.startswith("hwm "):
            return int(l.split()[1])
    sys.exit("%s: no VmHWM reported" % program)

for name, program, n, line in checks:
    small = peak_kb(program, n, line)
    large = peak_kb(program, 10 * n, line)
    if large > small * 1.1 + 384:
        print("%s: grows from %d KB to %d KB" % (name, small, large))
    else:
        print("%s: bounded" % name)
--- out
getline < file, close: bounded
cmd | getline, close: bounded
print > file, close: bounded
sub and gsub per record: bounded
gsub over a long text: bounded
split and sprintf: bounded
$0 and fields assigned: bounded
