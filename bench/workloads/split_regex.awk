# split() by a one-byte string and by a regex per record: time parts and path parts counted.
{
    n += split($4, t, ":")
    hours[t[2]]++
    m += split($7, parts, /[\/?]/)
}
END { print n, m; for (h in hours) print h, hours[h] }
