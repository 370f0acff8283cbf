# One million array inserts, lookups and deletes: hashing, probing and key conversion.
BEGIN {
    for (i = 0; i < 1000000; i++) a[i] = i
    for (i = 0; i < 1000000; i++) if ((i * 7) in a) hit++
    for (i = 0; i < 1000000; i++) b["key" i] = i
    for (i = 0; i < 1000000; i += 2) delete b["key" i]
    for (k in b) left++
    for (i = 0; i < 1000000; i++) delete a[i]
    for (k in a) stray++
    print hit, left, stray + 0
}
