BEGIN { x = (1 + ; print "a }
function f(a, a) { return }
/unterminated
