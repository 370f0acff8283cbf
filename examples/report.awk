# Columnar report: sales lines "region product units unit-price" become a
# table with an amount column, a subtotal after each region and a grand
# total. The input is expected to be grouped by region.
#
#   awk -f report.awk report.txt
#
# Lines starting with # and empty lines are skipped.

BEGIN {
    # A rule as wide as the table: 48 blanks turned into dashes.
    line = sprintf("%48s", "")
    gsub(/ /, "-", line)
    printf "%-8s %-12s %6s %8s %10s\n", "Region", "Product", "Units", "Price", "Amount"
    print line
}

/^#/ || NF == 0 { next }

$1 != region {
    if (region != "")
        subtotal()
    region = $1
}

{
    amount = $3 * $4
    printf "%-8s %-12s %6d %8.2f %10.2f\n", $1, $2, $3, $4, amount
    units += $3
    sum += amount
    total_units += $3
    total += amount
}

END {
    if (region != "")
        subtotal()
    printf "%-21s %6d %8s %10.2f\n", "Total", total_units, "", total
}

function subtotal() {
    printf "%-21s %6d %8s %10.2f\n", "  " region, units, "", sum
    print line
    units = sum = 0
}
