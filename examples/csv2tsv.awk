# CSV to TSV: with CSV input and TSV output the conversion is one line.
#
#   awk --csv -o tsv -f csv2tsv.awk csv2tsv.csv
#   awk --csv -o tsv '{ $1 = $1; print }' csv2tsv.csv      (the same)
#
# Assigning a field rebuilds the record from its fields, and with -o tsv
# they are joined by tabs and quoted as TSV needs: a field holding a tab, a
# quote or a line break is written in double quotes, with inner quotes
# doubled, so nothing is lost. Quoted CSV fields may hold commas, "" and
# line breaks; CR-LF line ends are read as newlines.

{ $1 = $1; print }
