# for-in loops in PROCINFO["sorted_in"] order over a million elements: by numeric index, by value (a gawk extension; no tied values: gawk breaks ties between integer indices by its storage order).
BEGIN {
    x = 7
    for (i = 0; i < 1000000; i++) {
        x = (x * 69069 + 1) % 4294967296
        a[x % 100000000] = i
    }
    PROCINFO["sorted_in"] = "@ind_num_asc"
    h = 0
    for (k in a) h = (h * 31 + k) % 1000000007
    print length(a), h
    PROCINFO["sorted_in"] = "@val_num_desc"
    h = 0
    for (k in a) h = (h * 31 + k) % 1000000007
    print h
}
