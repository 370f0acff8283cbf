# String building by concatenation in a loop: repeated appends to a growing string.
{
    s = ""
    for (i = NF; i > 0; i--) s = s $i " "
    t = t substr(s, 1, 1)
    if (length(t) >= 4096) { h += length(t); t = "" }
    n += length(s)
}
END { print n, h + length(t) }
