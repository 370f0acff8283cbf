BEGIN { while ((getline line < "data") > 0) n++; close("data"); "echo hi" | getline v; close("echo hi"); print n, v > "/dev/stderr"; print "out" | "cat"; close("cat"); fflush(); system("") }
{ print > "out.txt"; print >> "app.txt" } END { getline; getline x; print NR, x }
