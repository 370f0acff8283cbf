BEGIN { FS = ":"; OFS = "-"; ORS = "\n"; SUBSEP = "#"; CONVFMT = "%.2g"; OFMT = "%.3f"; a[1, 2] = 3; for (k in a) print k; print 3.14159, 0.1 + 0.2 ""; RS = ""; print ENVIRON["HOME"] != "", ARGC, ARGV[0] }
{ $3 = "new"; NF = 5; print; $0 = "a b"; print NF }
