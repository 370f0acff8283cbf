# Recursive user function calls: call frames, argument passing and returns.
function fib(n) { return n < 2 ? n : fib(n - 1) + fib(n - 2) }
function ack(m, n) {
    if (m == 0) return n + 1
    if (n == 0) return ack(m - 1, 1)
    return ack(m - 1, ack(m, n - 1))
}
BEGIN {
    r = fib(33)
    for (i = 0; i < 40; i++) a += ack(2, 150)
    print r, a
}
