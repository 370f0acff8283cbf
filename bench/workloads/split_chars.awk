# Splitting into characters: FS = "" and split(s, a, "") on every record.
BEGIN { FS = "" }
{
    n += split($0, ch, "")
    for (i = 1; i <= NF; i += 4) if ($i == ch[i]) same++
}
END { print n, same + 0 }
