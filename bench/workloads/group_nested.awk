# Two-level group-by with arrays of arrays: per key and month, sums, counts and maxima (output sorted outside awk).
{ sum[$2][$8] += $3; cnt[$2][$8]++; if ($4 > max[$2][$8]) max[$2][$8] = $4 }
END { for (k in sum) for (m in sum[k]) printf "%s %s %d %.2f %d\n", k, m, cnt[k][m], sum[k][m], max[k][m] }
