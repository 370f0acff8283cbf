# Run with -F '[][ "]+' : splitting records with a regular-expression field separator.
{ n += NF; b += $10; if ($9 >= 400) e++ }
END { print n, b, e }
