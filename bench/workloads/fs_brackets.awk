# Run with -F '[][]' : a bracket-expression field separator, hits per hour of the timestamp.
{ hits[substr($2, 13, 2)]++ }
END { for (h in hits) print h, hits[h] }
