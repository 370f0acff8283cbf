# A formatted report row per record: sprintf("%.2f") and a printf of strings, integers, an exponent and a percentage.
{
    amount = sprintf("%.2f", $3 * 1.19)
    printf "%-10s %-6s %4d %10s %9.3e %5.1f%%\n", $2, $8, $4 % 1000, amount, $6, $7
}
