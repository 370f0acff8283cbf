# Histogram: numbers, one per line (the first field), are counted in
# buckets of equal width and drawn as bars of # marks, scaled so that
# the longest bar is at most 40 marks (a bucket that holds any value shows
# at least one).
#
#   awk -f histogram.awk histogram.txt
#   awk -v width=50 -f histogram.awk histogram.txt
#
# Lines whose first field is not a number are skipped.

BEGIN {
    if (width <= 0)
        width = 100
}

$1 ~ /^-?[0-9]+(\.[0-9]*)?$/ {
    b = int($1 / width)
    if ($1 < 0 && b * width != $1)
        b--                      # round down below zero too
    count[b]++
    if (n == 0 || b < lo) lo = b
    if (n == 0 || b > hi) hi = b
    if (count[b] > most) most = count[b]
    n++
}

END {
    if (n == 0)
        exit
    scale = most > 40 ? 40 / most : 1
    for (b = lo; b <= hi; b++) {
        marks = int(count[b] * scale + 0.5)
        if (marks == 0 && count[b] > 0)
            marks = 1            # a bucket with values always shows
        bar = sprintf("%*s", marks, "")
        gsub(/ /, "#", bar)
        printf "%6d - %-6d %4d%s\n", b * width, (b + 1) * width - 1, count[b],
            (bar == "" ? "" : " " bar)
    }
    printf "%d values, %d buckets of %d\n", n, hi - lo + 1, width
}
