# asort and asorti of a million elements: numbers, then string indices (a gawk extension).
BEGIN {
    x = 1
    for (i = 0; i < 1000000; i++) {
        x = (x * 69069 + 1) % 4294967296
        a[i] = x % 1000000007
    }
    n = asort(a)
    h = 0
    for (i = 1; i <= n; i += 997) h = (h * 31 + a[i]) % 1000000007
    print n, a[1], a[n], h
    for (i = 0; i < 1000000; i++) {
        x = (x * 69069 + 1) % 4294967296
        b["k" x] = i
    }
    n = asorti(b, c)
    h = 0
    for (i = 1; i <= n; i += 997) h = (h * 31 + b[c[i]]) % 1000000007
    print n, c[1], c[n], h
}
