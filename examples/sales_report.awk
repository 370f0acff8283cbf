# Sales per region from a CSV file with a header, written as CSV.
#
#   awk --csv -H -o csv -f sales_report.awk sales.csv
#
# The columns are found by their names in the header (@"region",
# @"amount"), so their order in the file does not matter and other columns
# may come and go. Quoted fields may hold commas, "" and line breaks; with
# -o csv, print quotes what needs it (the region "North, East"). A row
# without an amount is reported on stderr and left out, and the run then
# ends with status 1.

NR == 1 {
    # FIELDS holds the header's names: make sure the ones used are there.
    for (i = 1; i in FIELDS; i++)
        have[FIELDS[i]] = 1
    if (!("region" in have) || !("amount" in have)) {
        print FILENAME ": the header needs region and amount" > "/dev/stderr"
        status = 2
        exit
    }
}

@"amount" == "" {
    printf "%s: order %s has no amount\n", FILENAME, @"order" > "/dev/stderr"
    status = 1
    next
}

{
    total[@"region"] += @"amount"
    orders[@"region"]++
}

END {
    if (status == 2)
        exit status
    print "region", "orders", "total", "average"
    for (r in total)
        print r, orders[r], sprintf("%.2f", total[r]), sprintf("%.2f", total[r] / orders[r])
    exit status
}
