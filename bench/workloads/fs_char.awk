# Run with -F, : splitting on a one-character field separator, many fields per record.
{ n += NF; s += $7 + $(NF - 1) }
END { print n, s }
