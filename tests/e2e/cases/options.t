# The command line: long options, the CSV options and their errors.
=== --version prints the name and version on stdout; -V keeps its meaning
cmd: "$AWK" --version; echo "status $?"; "$AWK" -V | "$AWK" '{ print ($0 ~ /^<[A-Z][a-z][a-z] [ 0-9][0-9] [0-9][0-9][0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]>$/) }'
--- out
auk 1.0.0
status 0
1
=== --help prints the usage text and every option on stdout and exits 0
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

Options (a long option may be shortened while it stays unambiguous):
  -F fs, --field-separator=fs   the field separator FS
  -f file, --file=file          program text from file (AWKPATH is searched)
  -e text, --source=text        program text; -f and -e mix, in order
  -v var=value, --assign=var=value
                                assign to var before the program starts
  -i file, --include=file       include a source file once (AWKPATH is
                                searched); -i inplace edits files in place
  -i mode                       CSV or TSV input when the first word is csv
                                or tsv: csv|tsv [separator=C] [comment=C]
                                [header]
  -k, --csv                     CSV input: the same as -i csv
  -H                            the first record of each file names the fields
  -o mode                       CSV or TSV output: csv|tsv [separator=C]
  -l name, --load=name          load a built-in extension: inplace or ordchr
  -S, --sandbox                 no system(), no redirection, no input files
                                but the operands
  -b, --characters-as-bytes     work on bytes, not characters
  -P, --posix                   POSIX awk alone: gawk's words are ordinary
                                names, its syntax and regex operators off
  -c                            compile only, do not run
  -V                            show the date and time of the build
  --version                     show the name and version
  --help                        show this text
  --                            end the options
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
=== an unknown or ambiguous long option is a usage error that names it
cmd: "$AWK" --frobnicate 'BEGIN { print 1 }'; echo "status $?"; "$AWK" --s 'BEGIN { }'; echo "status $?"; "$AWK" --csv=yes 'BEGIN { }'; echo "status $?"; "$AWK" --file; echo "status $?"
--- out
status 2
status 2
status 2
status 2
--- err~
.*: unrecognized option '--frobnicate'
FATAL: Option error\.
Usage:
.*
.*: option '--s' is ambiguous; possibilities: '--source' '--sandbox'
FATAL: Option error\.
Usage:
.*
.*: option '--csv' doesn't allow an argument
FATAL: Option error\.
Usage:
.*
.*: option '--file' requires an argument
FATAL: Option error\.
Usage:
.*
=== each long option takes its argument after = or as the next word, and any unambiguous prefix
cmd: sh run.sh
--- file run.sh
printf 'BEGIN { print "file", x }\n' > p.awk
"$AWK" --file=p.awk --assign=x=1
"$AWK" --file p.awk --assign x=2
"$AWK" --fil p.awk --as x=3
echo 'a:b' | "$AWK" --field-separator=: '{ print $2 }'
echo 'a;b' | "$AWK" --fie ';' '{ print $2 }'
"$AWK" --source='BEGIN { print "source" }' --so 'BEGIN { print "so" }'
"$AWK" --vers
"$AWK" --he | sed -n 1p
printf 'a,"b,c"\n' | "$AWK" --cs '{ print NF }'
"$AWK" --characters-as-bytes 'BEGIN { print length("\303\251") }'
"$AWK" --ch 'BEGIN { print length("\303\251") }'
"$AWK" --load=ordchr 'BEGIN { print ord("A") }'
"$AWK" --lo ordchr 'BEGIN { print chr(66) }'
printf 'function lib() { return "lib" }\n' > lib.awk
"$AWK" --include=lib 'BEGIN { print lib() }'
"$AWK" --inc lib.awk 'BEGIN { print lib() }'
"$AWK" --sandbox 'BEGIN { print "sandbox" }'
"$AWK" --sa 'BEGIN { print "sa"; system("") }'; echo "status $?"
--- out
file 1
file 2
file 3
b
b
source
so
auk 1.0.0
Usage:
2
2
2
65
B
lib
lib
sandbox
sa
status 2
--- err~
.*: FATAL: file \(cmdline\) line 1: 'system' function not allowed in sandbox mode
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
=== a mode string with an unknown mode option is a usage error that names it
# -i takes a mode string only when its first word is csv or tsv: any other
# argument names a file to include.
cmd: for m in 'csv sep=;' 'csv separator=ab' 'csv separator="' 'tsv comment=\t' 'csv header=1'; do "$AWK" -i "$m" 'BEGIN { print "ran" }'; echo "status $?"; done; for m in xml json 'csv header' 'tsv separator=\n'; do "$AWK" -o "$m" 'BEGIN { print "ran" }'; echo "status $?"; done; "$AWK" -i; echo "status $?"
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
--- err~
FATAL: bad input mode option 'sep=;' \(use separator=C, comment=C or header; C one character, not a quote or line end\)
FATAL: bad input mode option 'separator=ab' \(use separator=C, comment=C or header; C one character, not a quote or line end\)
FATAL: bad input mode option 'separator="' \(use separator=C, comment=C or header; C one character, not a quote or line end\)
FATAL: bad input mode 'tsv comment=\\t' \(the comment character is the separator\)
FATAL: bad input mode option 'header=1' \(use separator=C, comment=C or header; C one character, not a quote or line end\)
FATAL: unknown output mode 'xml' \(use csv or tsv\)
FATAL: unknown output mode 'json' \(use csv or tsv\)
FATAL: bad output mode option 'header' \(use separator=C; C one character, not a quote or line end\)
FATAL: bad output mode option 'separator=\\n' \(use separator=C; C one character, not a quote or line end\)
.*: option requires an argument -- 'i'
FATAL: Option error\.
Usage:
.*
=== -i with any first word but csv or tsv includes a file; --include always does
cmd: printf 'BEGIN { print "csv.awk included" }\n' > csv.awk; printf 'BEGIN { print "xml.awk included" }\n' > xml.awk; printf 'a,b\n' | "$AWK" -i csv '{ print NF }'; "$AWK" -i 'xml' 'BEGIN { }' -i; "$AWK" -i xml 'BEGIN { }'; "$AWK" --include csv 'BEGIN { }'; "$AWK" -i '' 'BEGIN { }'; echo "status $?"; "$AWK" -i json 'BEGIN { }'; echo "status $?"
--- out
2
xml.awk included
xml.awk included
csv.awk included
status 2
status 2
--- err
FATAL: can't open source file '': No such file or directory
FATAL: can't open source file 'json': No such file or directory
=== the last mode option wins; header mode adds up
cmd: printf 'h;x\n1;2\n' | "$AWK" --csv -H -i 'csv separator=;' '{ print NF, @"x" }' && printf 'a\tb\n' | "$AWK" -i tsv -k '{ print NF }'
--- out
2 2
1
