# Run with -F '[][ "]+' : splitting records with a regular-expression field separator.
{ n += NF; b += $10; if ($9 >= 400) e++ }
END { printf "%d %.0f %d\n", n, b, e }
