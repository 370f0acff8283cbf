# group_nested in POSIX awk: the two keys joined with SUBSEP.
{ sum[$2, $8] += $3; cnt[$2, $8]++; if ($4 > max[$2, $8]) max[$2, $8] = $4 }
END { for (km in sum) { split(km, p, SUBSEP); printf "%s %s %d %.2f %d\n", p[1], p[2], cnt[km], sum[km], max[km] } }
