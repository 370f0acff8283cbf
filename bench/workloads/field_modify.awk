# $0 and NF modification: assigning a field rebuilds $0, assigning $0 re-splits, NF truncates.
{
    $2 = $2 "_" ($8 % 3)
    n += length($0)
    NF = 5
    m += length($0)
    $0 = $5 " " $3
    k += NF
    if (NR % 4 == 0) print
}
END { print n, m, k }
