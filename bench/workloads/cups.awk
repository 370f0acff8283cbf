# A linked list of a million cups in an array indexed by number: random integer-keyed reads and writes.
BEGIN {
    n = 1000000
    split("3 8 9 1 2 5 4 6 7", start, " ")
    prev = start[1]
    for (i = 2; i <= 9; i++) { next_of[prev] = start[i]; prev = start[i] }
    for (i = 10; i <= n; i++) { next_of[prev] = i; prev = i }
    next_of[prev] = start[1]
    cur = start[1]
    for (move = 0; move < 1000000; move++) {
        a = next_of[cur]; b = next_of[a]; c = next_of[b]
        next_of[cur] = next_of[c]
        dest = cur - 1
        if (dest < 1) dest = n
        while (dest == a || dest == b || dest == c) { dest--; if (dest < 1) dest = n }
        next_of[c] = next_of[dest]
        next_of[dest] = a
        cur = next_of[cur]
    }
    x = next_of[1]; y = next_of[x]
    print x, y, x * y
}
