# The words gawk adds (func, switch, case, default, its builtins) and
# --posix, which makes every one of them an ordinary name again.
=== func is another spelling of function
--- prog
func twice(x) { return 2 * x }
BEGIN { print twice(21) }
--- out
42
=== a program keeps its own function or variable named like a gawk-only builtin
# gawk refuses such a program ("`asort' is a built-in function, it cannot
# be redefined"); a POSIX program may use these names, and here it runs.
# Calls compiled before the definition call the program's function too,
# also with a count the builtin would refuse.
--- prog
BEGIN { print and(6, 3), gensub(/x/, "y"), strftime }
function and(a, b) { return "own and " a b }
function gensub(re, s) { return "own gensub " re "," s }
END { systime = "a variable"; print systime, and(1, 2), typeof(v) }
function typeof(v) { return "own typeof" }
--- in
x
--- out
own and 63 own gensub 0,y 
a variable own and 12 own typeof
=== the POSIX builtins' names stay reserved
cmd: ln -s "$AWK" awk && ./awk -c 'function length(s) { return 1 }'
status: 2
--- err
./awk: file (cmdline) line 1: syntax near 'length'
    function length(s) { return 1 }
             ^
FATAL: 1 syntax error(s)
=== --posix runs a POSIX program that uses gawk's words as names
opts: --posix
--- prog
function func(switch, case) { return switch + case }
BEGIN { default = 3; print default + func(1, 2) }
function typeof(x) { return "mine" }
BEGIN { and = 1; print and, typeof(1), systime + 0 }
--- out
6
1 mine 0
=== --posix turns every gawk extension off, and nothing else
# Under --posix func is a name, and ** and the \x escapes stay.
cmd: ln -s "$AWK" awk && for p in 'print and(1, 3)' 'print gensub(1, 2, 3)' 'print typeof(x)' 'x = func'; do ./awk --posix "BEGIN { $p }"; done 2>&1; ./awk -P 'BEGIN { print 2 ** 3, length("\x41"); fflush(); print "posix" }' 2>&1
--- out
./awk: file (cmdline) line 1: Undefined function 'and'
FATAL: 1 syntax error(s)
./awk: file (cmdline) line 1: Undefined function 'gensub'
FATAL: 1 syntax error(s)
./awk: file (cmdline) line 1: Undefined function 'typeof'
FATAL: 1 syntax error(s)
8 1
posix
=== under --posix the directives, namespaces and gawk's variables and patterns are gone
# @include is no directive (a header field reference, refused), a::b no name,
# FPAT and BEGINFILE plain names, \y the letter y.
cmd: ln -s "$AWK" awk && ./awk -P '@include "lib"' 2>&1 | head -1; ./awk -P 'BEGIN { a::b = 1 }' 2>&1 | head -1; echo 'ab y' | ./awk -P 'BEGIN { FPAT = "[a-z]" } BEGINFILE { print "bf" } { print NF, ($0 ~ /\y/) }' 2>/dev/null
--- out
./awk: file (cmdline) line 1: @ names fields by the header: it needs -H, or header in the -i mode
./awk: file (cmdline) line 1: syntax near ':' -- newline, ';', or '}' expected
2 1
