# A character loop over every word: length, substr(s, i, 1) and index on short strings.
{
    for (w = 1; w <= NF; w++) {
        s = $w
        len = length(s)
        for (i = 1; i <= len; i++)
            if (index("aeiou", substr(s, i, 1)) > 0) vowels++
        chars += len
    }
}
END { print vowels, chars }
