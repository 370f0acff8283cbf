function fib(n) { return n < 2 ? n : fib(n-1) + fib(n-2) }
function fill(a, n,  i) { for (i = 0; i < n; i++) a[i] = i * i; return n }
BEGIN { print fib(10); fill(arr, 5); for (k in arr) s += arr[k]; print s; delete arr[1]; print length(arr) }
