BEGIN { print x + 0, x "", length(x), (x == 0), (x == ""); if (!(1 in a)) print "no"; a["x"]; print length(a); delete a; print length(a) }
