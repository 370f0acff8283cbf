# Namespaces (@namespace, ns::name, awk::name) as gawk 5 has them. Every
# expected output here is what gawk prints.
=== names without :: belong to the current namespace; all upper case ones stay global
opts: -f ns.awk
--- file ns.awk
@namespace "foo"
BEGIN { x = 1; X = 2; Xy = 3; X_1 = 4; awk::y = 5; print foo::x, awk::X, Xy, awk::X_1, awk::y }
function f() { return "foo::f" }
@namespace "awk"
BEGIN { print x, foo::x, X, foo::Xy, X_1, y, foo::f() }
function f() { return "awk f" }
BEGIN { print f(), foo::f() }
--- out
1 2 3  5
 1 2 3  5 foo::f
awk f foo::f
=== special variables, keywords and standard builtins keep their meaning in a namespace
opts: -f ns.awk
args: data
--- file ns.awk
@namespace "q"
BEGIN { FS = ":"; n = split("a b", arr, " "); print n, length(arr), toupper("x") }
{ NR_seen = NR; print $2, NF, awk::NR }
END { print NR_seen, q::NR_seen, length(awk::NR_seen) }
--- file data
a:b:c
--- out
2 2 X
b 3 1
1 1 0
=== x::NR is a name of namespace x, not the special variable
--- prog
BEGIN { x::NR = 5; print NR, x::NR, awk::NR }
--- out
0 5 0
=== functions: definitions and calls take the namespace; awk::f and ns::f reach across
--- prog
function g() { return "awk g" }
@namespace "lib"
function g() { return "lib g" }
function h() { return g() " / " awk::g() }
@namespace "awk"
function lib::k() { return "lib k" }
function awk::top() { return "top" }
BEGIN { print g(), lib::g(), lib::h(), lib::k(), top() }
--- out
awk g lib g lib g / awk g lib k top
=== a function of the awk namespace is not found by its plain name in another
cmd: ln -s "$AWK" awk; ./awk -f ns.awk; echo "status $?"
--- file ns.awk
function f() { return 1 }
@namespace "q"
BEGIN { print f() }
--- out
status 2
--- err
./awk: file ns.awk line 3: Undefined function 'q::f'
FATAL: 1 syntax error(s)
=== parameters are local whatever the namespace; a qualified name is the global one
# In awk, awk::a is a itself, so inside f it is the parameter (as in gawk).
--- prog
@namespace "q"
function f(a, A) { q::a = 5; A = 6; return a "," A }
@namespace "awk"
function g(a) { awk::a = 7; return a }
function h(x) { x["k"] = 1 }
BEGIN { print q::f(1, 2), q::a, A; print g(1), a; h(arr); for (k in arr) print k }
--- out
1,6 5 
7 
k
=== gawk's own builtins are builtins in awk only: elsewhere their words are names
--- prog
@namespace "q"
function and(a, b) { return "q::and" }
BEGIN { systime = 5; print systime, q::systime, and(1, 3), awk::and(6, 3), length("ab") }
BEGIN { q::gensub = 3; gensub::x = 4; print q::gensub, gensub::x }
--- out
5 5 q::and 2 2
3 4
=== a namespace lasts to the end of its source: -e texts, -f files and included files
cmd: "$AWK" -e '@namespace "e"' -e 'BEGIN { x = 1; print awk::x, e::x }' && "$AWK" -f a.awk -f b.awk && "$AWK" -f m.awk
--- file a.awk
@namespace "a"
function f() { return "a::f" }
--- file b.awk
BEGIN { print f() }
function f() { return "awk::f" }
--- file inc.awk
@namespace "inc"
function f() { return "inc::f" }
--- file m.awk
@namespace "m"
@include "inc"
BEGIN { print f(), inc::f() }
function f() { return "m::f" }
--- out
1 
awk::f
m::f inc::f
=== -v and operand assignments take qualified names
cmd: "$AWK" -v q::x=3 -v awk::y=4 'BEGIN { print q::x, y } END { print q::z }' q::z=9 /dev/null
--- out
3 4
9
=== reserved and invalid names are errors, as in gawk
cmd: ln -s "$AWK" awk; sh run.sh 2>&1
--- file run.sh
for p in '@namespace "length"' '@namespace "if"' '@namespace "gensub"' '@namespace "1x"' \
    '@namespace "a::b"' '@namespace ""' '@namespace foo' 'BEGIN { @namespace "x" }' \
    'BEGIN { x::length = 1 }' 'BEGIN { length::x = 1 }' 'BEGIN { if::x = 1 }' \
    'BEGIN { x::BEGIN = 1 }' 'BEGIN { awk::length("x") }' 'BEGIN { x::y::z = 1 }' \
    'BEGIN { x :: y = 1 }' 'function f(q::a) { }' 'BEGIN { x:: = 1 }'; do
  ./awk "$p"; echo "status $?"
done
for p in '@namespace "awk"' '@namespace "NR"' '@namespace "FOO"' '@namespace "ord"'; do
  ./awk "$p"'; BEGIN { print "ok" }'; echo "status $?"
done
--- out
./awk: file (cmdline) line 1: using reserved identifier 'length' as a namespace is not allowed
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: using reserved identifier 'if' as a namespace is not allowed
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: using reserved identifier 'gensub' as a namespace is not allowed
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: namespace name '1x' must meet identifier naming rules
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: namespace name 'a::b' must meet identifier naming rules
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: namespace name '' must meet identifier naming rules
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: syntax near 'foo'
    @namespace foo
               ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: syntax near '@namespace'
    BEGIN { @namespace "x" }
            ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: using reserved identifier 'length' as second component of a qualified name is not allowed
    BEGIN { x::length = 1 }
            ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: using reserved identifier 'length' as a namespace is not allowed
    BEGIN { length::x = 1 }
            ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: using reserved identifier 'if' as a namespace is not allowed
    BEGIN { if::x = 1 }
            ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: using reserved identifier 'BEGIN' as second component of a qualified name is not allowed
    BEGIN { x::BEGIN = 1 }
            ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: using reserved identifier 'length' as second component of a qualified name is not allowed
    BEGIN { awk::length("x") }
            ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: identifier 'x::y::z': namespace separator can only appear once in a qualified name
    BEGIN { x::y::z = 1 }
            ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: syntax near ':' -- newline, ';', or '}' expected
    BEGIN { x :: y = 1 }
              ^
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: function 'f': parameter 'q::a' cannot contain a namespace
FATAL: 1 syntax error(s)
status 2
./awk: file (cmdline) line 1: 'x::' is not followed by a name
    BEGIN { x:: = 1 }
            ^
FATAL: 1 syntax error(s)
status 2
ok
status 0
ok
status 0
ok
status 0
ok
status 0
