# printf and sprintf of numbers: number formatting and formatted output.
{
    printf "%d %8.2f %e %x %-6s|\n", $1, $3, $5, $6, $2
    s = sprintf("%05d:%.3g:%o", $4, $7, $8)
    n += length(s)
}
END { print n }
