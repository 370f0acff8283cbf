# Pure arithmetic loop in BEGIN: the dispatch loop, variable access and number operations.
BEGIN {
    x = 0; y = 1
    for (i = 1; i <= 6000000; i++) {
        x = x + i * 3 % 7
        y = (y * 1.000001 + x / 1000) % 100000
    }
    printf "%d %.4f\n", x, y
}
