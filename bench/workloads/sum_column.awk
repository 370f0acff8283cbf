# Sum of one numeric column: record reading, default field splitting, string-to-number conversion.
{ s += $3 }
END { printf "%.2f\n", s }
