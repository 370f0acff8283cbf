# Join of two files on a key: the first file lists customers
# "id name...", the second orders "order-id customer-id amount". Each
# order is printed with its customer's name, and at the end each
# customer's total; orders of unknown customers are reported on stderr.
#
#   awk -f join.awk join_customers.txt join_orders.txt
#
# While the first file is read, NR (records so far) equals FNR (records
# of this file); that test picks the lines of the first file.

NR == FNR {
    id = $1
    $1 = ""
    sub(/^ +/, "")
    name[id] = $0
    next
}

$2 in name {
    printf "%-6s %-16s %8.2f\n", $1, name[$2], $3
    spent[$2] += $3
    next
}

{
    printf "order %s: unknown customer %s\n", $1, $2 > "/dev/stderr"
    unknown++
}

END {
    print ""
    for (id in name)
        printf "%-23s %8.2f\n", name[id], spent[id]
    if (unknown)
        exit 1
}
