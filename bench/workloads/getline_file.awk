# getline from a file: reading records with getline var < file and getline < file in BEGIN.
BEGIN {
    f = ARGV[1]
    while ((getline line < f) > 0) { n++; c += length(line) }
    close(f)
    while ((getline < f) > 0) { s += $3; k += NF }
    printf "%d %d %.2f %d\n", n, c, s, k
}
