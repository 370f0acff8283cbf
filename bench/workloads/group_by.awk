# Group-by on a key with arrays: array lookup/update with string keys (output sorted outside awk).
{ sum[$2] += $3; cnt[$2]++; if ($4 > max[$2]) max[$2] = $4 }
END { for (k in sum) printf "%s %d %.2f %d\n", k, cnt[k], sum[k], max[k] }
