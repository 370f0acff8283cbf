# Case-folded word frequency: tolower on every field and an array increment (output sorted outside awk).
{ for (i = 1; i <= NF; i++) freq[tolower($i)]++ }
END { for (w in freq) print w, freq[w] }
