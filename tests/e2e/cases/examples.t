# The programs of examples/, run on the input files beside them and compared
# with the expected output kept there too (NAME.out), so the examples in the
# README stay true. ctest sets EXAMPLES to the examples directory; to rerun a
# case by hand, set it first:
#   EXAMPLES=$PWD/examples build/tests/e2e_runner build/awk tests/e2e/cases/examples.t
# A difference shows as the diff on stdout.
=== word frequency
cmd: e=${EXAMPLES:?}; "$AWK" -f "$e/wordfreq.awk" "$e/wordfreq.txt" > got && diff -u "$e/wordfreq.out" got
=== columnar report with printf
cmd: e=${EXAMPLES:?}; "$AWK" -f "$e/report.awk" "$e/report.txt" > got && diff -u "$e/report.out" got
=== join of two files, an unknown key reported on stderr with status 1
cmd: e=${EXAMPLES:?}; "$AWK" -f "$e/join.awk" "$e/join_customers.txt" "$e/join_orders.txt" > got; echo "exit $?"; diff -u "$e/join.out" got
--- out
exit 1
--- err
order o102: unknown customer c9
=== histogram with the default bucket width
cmd: e=${EXAMPLES:?}; "$AWK" -f "$e/histogram.awk" "$e/histogram.txt" > got && diff -u "$e/histogram.out" got
=== histogram with a bucket width given by -v
cmd: e=${EXAMPLES:?}; "$AWK" -v width=50 -f "$e/histogram.awk" "$e/histogram.txt" > got && diff -u "$e/histogram_50.out" got
=== histogram scales long bars to 40 marks, keeping one mark for a small bucket
cmd: { yes 5 | head -n 100; yes 15 | head -n 50; echo 25; } | "$AWK" -v width=10 -f "${EXAMPLES:?}/histogram.awk"
--- out
     0 - 9       100 ########################################
    10 - 19       50 ####################
    20 - 29        1 #
151 values, 3 buckets of 10
=== histogram puts negative values in buckets below zero
cmd: "$AWK" -v width=10 -f "${EXAMPLES:?}/histogram.awk" nums
--- file nums
-5
-10
-11
0
9
10
--- out
   -20 - -11       1 #
   -10 - -1        2 ##
     0 - 9         2 ##
    10 - 19        1 #
6 values, 4 buckets of 10
=== histogram of no numbers prints nothing
cmd: printf 'x\n\n' | "$AWK" -f "${EXAMPLES:?}/histogram.awk"
=== csv to tsv
cmd: e=${EXAMPLES:?}; "$AWK" --csv -o tsv -f "$e/csv2tsv.awk" "$e/csv2tsv.csv" > got && diff -u "$e/csv2tsv.out" got
=== csv to tsv reads CR-LF line ends as newlines, inside quotes too
cmd: "$AWK" --csv -o tsv -f "${EXAMPLES:?}/csv2tsv.awk"
--- in -e
a,"b,c"\r
,d,\r
"x\r
y",z\r
--- out -e
a\tb,c
\td\t
"x
y"\tz
=== sales per region by header names, with a missing amount reported and status 1
cmd: e=${EXAMPLES:?}; cp "$e/sales.csv" . && "$AWK" --csv -H -o csv -f "$e/sales_report.awk" sales.csv > got; echo "exit $?"; diff -u "$e/sales_report.out" got
--- out
exit 1
--- err
sales.csv: order 1005 has no amount
=== sales report: columns in any order; a header without the columns it needs
cmd: printf 'amount,region\n5,W\n"1.5","W"\n' | "$AWK" --csv -H -o csv -f "${EXAMPLES:?}/sales_report.awk"; echo "exit $?"; printf 'order,total\n1,2\n' | "$AWK" --csv -H -o csv -f "${EXAMPLES:?}/sales_report.awk"; echo "exit $?"
--- out
region,orders,total,average
W,2,6.50,3.25
exit 0
exit 2
--- err
<stdin>: the header needs region and amount
