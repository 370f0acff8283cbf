# printf and sprintf of numbers: integer, fixed, hex and exponent formatting and formatted output.
{
    printf "%d %.2f %x|\n", $1, $3, $6
    s = sprintf("%.3e", $5)
    n += length(s)
}
END { print n }
