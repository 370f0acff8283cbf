# Word frequency: count the words of the input, ignoring case and
# punctuation, and print them most frequent first (ties in alphabetical
# order).
#
#   awk -f wordfreq.awk wordfreq.txt
#
# A word is a run of letters, digits and apostrophes; everything else
# separates words.

{
    gsub(/[^A-Za-z0-9']+/, " ")
    for (i = 1; i <= NF; i++)
        count[tolower($i)]++
}

END {
    n = 0
    for (w in count)
        words[++n] = w
    sort(words, n)
    for (i = 1; i <= n; i++)
        printf "%4d %s\n", count[words[i]], words[i]
}

# Insertion sort of a[1..n]: higher counts first, then words in byte order.
function sort(a, n,    i, j, w) {
    for (i = 2; i <= n; i++) {
        w = a[i]
        for (j = i - 1; j > 0 && before(w, a[j]); j--)
            a[j + 1] = a[j]
        a[j + 1] = w
    }
}

function before(x, y) {
    if (count[x] != count[y])
        return count[x] > count[y]
    return x < y
}
