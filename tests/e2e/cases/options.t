# The command line: long options, the CSV options and their errors.
=== --version prints the name and version on stdout; -V keeps its meaning
cmd: "$AWK" --version; echo "status $?"; "$AWK" -V | "$AWK" '{ print ($0 ~ /^<[A-Z][a-z][a-z] [ 0-9][0-9] [0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]>$/) }'
--- out
awk 1.0.0
status 0
1
=== --help prints the usage text on stdout and exits 0
cmd: "$AWK" --help; echo "status $?"
--- out
Usage:
awk [-F sepstring] [-v assignment]... program [argument...]
or:
awk [-F sepstring] -f progfile [-f progfile]...
               [-v assignment]...  [argument...]
also:
-V show version
-b use bytes, not characters
-c compile only, do not run
status 0
=== --version, --help and -V report a write error into a full device and a closed stdout
cmd: for o in --version --help -V; do "$AWK" $o > /dev/full; echo "$o full $?"; "$AWK" $o >&-; echo "$o closed $?"; done
--- out
--version full 2
--version closed 2
--help full 2
--help closed 2
-V full 2
-V closed 2
--- err
FATAL: write error on /dev/stdout: No space left on device
FATAL: write error on /dev/stdout: Bad file descriptor
FATAL: write error on /dev/stdout: No space left on device
FATAL: write error on /dev/stdout: Bad file descriptor
FATAL: write error on /dev/stdout: No space left on device
FATAL: write error on /dev/stdout: Bad file descriptor
=== an unknown long option is a usage error that names it, abbreviations included
cmd: "$AWK" --frobnicate 'BEGIN { print 1 }'; echo "status $?"; "$AWK" --vers; echo "status $?"; "$AWK" --csv=yes 'BEGIN { }'; echo "status $?"
--- out
status 2
status 2
status 2
--- err~
.*: unrecognized option '--frobnicate'
FATAL: Option error\.
Usage:
.*
.*: unrecognized option '--vers'
FATAL: Option error\.
Usage:
.*
.*: option '--csv' doesn't allow an argument
FATAL: Option error\.
Usage:
.*
=== -- still ends the options; options after the program text are operands
cmd: printf 'a,b\n' > --csv && "$AWK" -- '{ print NF, FILENAME }' --csv && "$AWK" '{ print NF, FILENAME }' --csv && "$AWK" --csv -- '{ print NF }' --csv
--- out
1 --csv
1 --csv
2
=== --csv and -k may follow -f and other options
cmd: printf '{ print NF }\n' > p.awk && printf 'a,"b,c"\n' | "$AWK" -f p.awk --csv && printf 'a,"b,c"\n' | "$AWK" -v x=1 -f p.awk -k -b
--- out
2
2
=== a mode string with an unknown mode or option is a usage error that names it
cmd: for m in xml '' 'csv sep=;' 'csv separator=ab' 'csv separator="' 'tsv comment=\t' 'csv header=1'; do "$AWK" -i "$m" 'BEGIN { print "ran" }'; echo "status $?"; done; for m in json 'csv header' 'tsv separator=\n'; do "$AWK" -o "$m" 'BEGIN { print "ran" }'; echo "status $?"; done; "$AWK" -i; echo "status $?"
--- out
status 2
status 2
status 2
status 2
status 2
status 2
status 2
status 2
status 2
status 2
status 2
--- err~
FATAL: unknown input mode 'xml' \(use csv or tsv\)
FATAL: unknown input mode '' \(use csv or tsv\)
FATAL: bad input mode option 'sep=;' \(use separator=C, comment=C or header; C one character, not a quote or line end\)
FATAL: bad input mode option 'separator=ab' \(use separator=C, comment=C or header; C one character, not a quote or line end\)
FATAL: bad input mode option 'separator="' \(use separator=C, comment=C or header; C one character, not a quote or line end\)
FATAL: bad input mode 'tsv comment=\\t' \(the comment character is the separator\)
FATAL: bad input mode option 'header=1' \(use separator=C, comment=C or header; C one character, not a quote or line end\)
FATAL: unknown output mode 'json' \(use csv or tsv\)
FATAL: bad output mode option 'header' \(use separator=C; C one character, not a quote or line end\)
FATAL: bad output mode option 'separator=\\n' \(use separator=C; C one character, not a quote or line end\)
.*: option requires an argument -- 'i'
FATAL: Option error\.
Usage:
.*
=== the last mode option wins; header mode adds up
cmd: printf 'h;x\n1;2\n' | "$AWK" --csv -H -i 'csv separator=;' '{ print NF, @"x" }' && printf 'a\tb\n' | "$AWK" -i tsv -k '{ print NF }'
--- out
2 2
1
