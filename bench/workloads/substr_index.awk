# substr, index and length in a loop: string builtins on short strings.
{
    len = length($0)
    for (i = 1; i <= len; i += 4) {
        t = substr($0, i, 6)
        if (index(t, "ea") > 0) n++
        m += length(t)
    }
}
END { print n, m }
