# getline var < file over a large log: record reading into a variable, counting lines and bytes.
BEGIN {
    for (i = 1; i < ARGC; i++) {
        while ((getline line < ARGV[i]) > 0) { n++; c += length(line) }
        close(ARGV[i])
    }
    print n, c
}
