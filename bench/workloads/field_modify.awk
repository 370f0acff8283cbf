# $0 and NF modification: assigning fields rebuilds $0, assigning $0 re-splits, NF truncates.
{
    $2 = $2 "_" ($8 % 3)
    $9 = $1 + $4
    n += length($0)
    NF = 5
    $0 = $5 " " $3 " " $1
    m += NF + length($0)
    if (NR % 4 == 0) print
}
END { print n, m }
