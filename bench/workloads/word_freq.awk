# Word frequency: a field loop with array increments, many distinct keys (output sorted outside awk).
{ for (i = 1; i <= NF; i++) freq[$i]++ }
END { for (w in freq) print w, freq[w] }
