# FPAT splitting of a CSV-like file with the CSV pattern of gawk's manual (a gawk extension).
BEGIN { FPAT = "([^,]*)|(\"[^\"]+\")" }
{ n += NF; s += $7 + $(NF - 1) }
END { print n, s }
