# awk -c on valid programs: nothing on standard output or standard error,
# status 0, and no input read.
=== word count with a sorted report
opts: -c
--- prog
{
    for (i = 1; i <= NF; i++)
        count[tolower($i)]++
    words += NF; chars += length($0) + 1
}
END {
    for (w in count)
        printf "%-20s %d\n", w, count[w] | "sort -k2nr"
    close("sort -k2nr")
    print NR, words, chars
}
=== report generator with printf and redirections
opts: -c -f report.awk
--- file report.awk
BEGIN {
    FS = ":"
    printf "%-10s %8s %8s\n", "NAME", "HOURS", "PAY"
    line = sprintf("%30s", ""); gsub(/ /, "-", line); print line
}
$3 > 0 { pay = $2 * $3; total += pay; n++
         printf("%-10s %8.2f %8.2f\n", $1, $3, pay) }
$3 == 0 { idle[$1] }
END {
    if (n > 0)
        printf "%-10s %8s %8.2f\navg %.2f\n", "TOTAL", "", total, total / n
    else
        print "no pay" > "/dev/stderr"
    for (name in idle) print name, "did not work" >> "idle.txt"
    print "done" | "cat 1>&2"
}
=== functions with local arrays, recursion and array arguments
opts: -c -f sort.awk
--- file sort.awk
function qsort(A, left, right,   i, last) {
    if (left >= right)
        return
    swap(A, left, left + int((right - left + 1) * rand()))
    last = left
    for (i = left + 1; i <= right; i++)
        if (A[i] < A[left])
            swap(A, ++last, i)
    swap(A, left, last)
    qsort(A, left, last - 1)
    qsort(A, last + 1, right)
}
function swap(A, i, j,   t) { t = A[i]; A[i] = A[j]; A[j] = t }
function join(a, n, sep,    s, i, seen) {
    split("", seen)
    s = a[1]
    for (i = 2; i <= n; i++) {
        if (a[i] in seen) continue
        seen[a[i]]
        s = s sep a[i]
    }
    return s
}
function fact (n)
{
    return n <= 1 ? 1 : n * fact(n - 1)
}
{ line[NR] = $0 }
END { qsort(line, 1, NR); print join(line, NR, "\n"), fact(5) }
=== getline in every form, in pipelines and loops
opts: -c
--- prog
BEGIN {
    while (("ls -1" | getline name) > 0)
        files[++n] = name
    close("ls -1")
    "date +%Y" | getline year
    if ((getline line < "/etc/hostname") > 0) host = line
    while ((getline < ARGV[1]) > 0) lines++
    cmd = "sort"
    for (i = n; i > 0; i--) print files[i] | cmd
    close(cmd)
    getline; getline x; getline $2; getline a[1] < "f"; "cmd" | getline $0
    print year, host, lines > "/dev/stderr"
}
=== range patterns and pattern-only rules
opts: -c
--- prog
/^BEGIN_SECTION/, /^END_SECTION/ { inside++; next }
NR == 1, NR == 3
$1 == "start",
  $1 == "stop" { print NR ": " $0 }
/x/
!/y/ && NF
END { print inside + 0 }
=== regex-heavy code
opts: -c -f re.awk
--- file re.awk
$0 ~ /^[[:alpha:]_][[:alnum:]_]*$/ { ident++ }
/^[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?$/ { num++ }
$2 !~ "^(foo|bar)+$" && /a|b/ || !/c{2,3}/ { other++ }
{
    if (match($0, /[0-9]+/)) print substr($0, RSTART, RLENGTH)
    n = gsub(/[ \t]+/, " ")
    sub(/^ /, "")
    split($0, parts, /[,;]/)
    x = $0 ~ "a" "b"
    re = "^" $1 "$"
    if ($3 ~ re) print
    gsub(/\//, "\\/")
    gsub("\\.", "!", $4)
    if (/\$[0-9]+/ ~ 1) print "odd but valid"
    y = /=/
}
=== a program with CR-LF line ends
opts: -c -f crlf.awk
--- file crlf.awk -e
BEGIN {\r
    x = "a"\r
    if (x == "a")\r
        print "yes"\r
    else\r
        print "no"\r
}\r
=== comments, and a comment on a last line without a newline
opts: -c -f c.awk
--- file c.awk -n
# a comment
BEGIN { x = 1 }   # after code

# another one # with a hash
END { print x } # no newline at the end
=== a program of comments and blank lines only
opts: -c -f empty.awk
--- file empty.awk
# nothing here

   # indented
=== an empty program
opts: -c ''
=== line continuations, in code and inside a string
opts: -c -f cont.awk
--- file cont.awk
BEGIN { x = 1 + \
  2; s = "abc\
def"; if (x > 2 && \
  s != "") print \
  x, s
}
=== newlines where the grammar allows them
opts: -c -f nl.awk
--- file nl.awk
function f(a,
           b)
{
    return a &&
        b ||
        a
}
BEGIN {
    x = f(1,
          2)
    if (x)

        print "a"

    else

        print "b"
    do
        x++
    while (x < 3)
    for (i = 0;
         i < 3;
         i++)
        ;
    for (k in arr)
        delete arr[k]
    while (0)
        ;
    print "a",
          "b"
}
=== a first program file without a final newline runs into the next
# No newline comes between the two texts: after + a newline would be an
# error.
opts: -c -f a.awk -f b.awk
--- file a.awk -n
BEGIN { x = 1 +
--- file b.awk
  2 }
=== operators, statements and builtins in one program
opts: -c -f all.awk
--- file all.awk
BEGIN {
    a = b = c = 1; a += 1; a -= 1; a *= 2; a /= 2; a %= 3; a ^= 2; a **= 2
    x = -a ^ 2 ** 2 + !b - +c * 3 / 4 % 5
    s = a " " b (c) -1; t = $NF - 1 $(NF - 1)
    y = a < b || a <= b && a != b || a == b ? a > b : a >= b
    z = (1, 2) in arr; w = 1 in arr; v = !(a in arr)
    $0 = "x y z"; $2 = "q"; NF = 2; $(1 + 1)++; --$1; n = $1++ + ++$2
    i++; i--; ++i; --i
    delete arr; delete arr[1]; delete arr[1, 2]; arr[1, 2] = 3
    for (;;) break
    for (;;) { continue }
    while (0) { }
    do { } while (0)
    if (a) { } else if (b) { } else { }
    print; print a; print a, b; print(a, b); print (a)(b) > "/dev/null"
    printf "%s\n", a; printf("%s %s\n", a, b) >> "/dev/null"; print a | "cat"
    r = atan2(1, 2) cos(1) sin(1) exp(1) log(1) sqrt(1) int(1.5) rand() srand() srand(1)
    r = length length() length(s) length s tolower(s) toupper(s) system("")
    r = fflush() fflush("x") and(1, 2) or(1, 2, 3) xor(1, 2) lshift(1, 2) rshift(4, 1)
    r = close("x") index(s, "a") match(s, /a/) match(s, "a") split(s, parts)
    r = split(s, parts, /,/) split(s, parts, ",") sub(/a/, "b") gsub(/a/, "b", s)
    r = sub("a", "b", parts[1]) sprintf("%d", 1) sprintf("x") substr(s, 1) substr(s, 1, 2)
    r = "\x41\101\u20ac\/\"\\\a\b\f\n\r\t\v"
    r = 0x1F + 1e3 + .5 + 1.5e-3
    getline r < "/dev/null"
    exit
    exit 1
}
{ next }
{ nextfile }
END { exit a }
=== a program file read from standard input
opts: -c -f -
--- in
BEGIN { x = 1 }
{ print x }
