# split into arrays: splitting very long lines into thousands of elements, then reading them.
{
    k = split($0, part, ";")
    total += k
    for (i = 1; i <= k; i += 2) if (part[i] ~ /=/) eq++
}
END { print total, eq + 0 }
