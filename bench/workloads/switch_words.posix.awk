# switch_words in POSIX awk: the same cases as an if-else chain.
{
  for (i = 1; i <= NF; i++) {
    w = $i
    if (w == "trang") n[0]++
    else if (w == "hou") n[1]++
    else if (w == "lir") n[2]++
    else if (w == "cyng") n[3]++
    else if (w == "miond") n[4]++
    else if (w == "chung") n[5]++
    else if (w == "jiot") n[6]++
    else if (w == "da") n[7]++
    else if (w == "vyl") n[8]++
    else if (w == "greeck") n[9]++
    else if (w == "ea") n[10]++
    else if (w == "py") n[11]++
    else if (w == "eas") n[12]++
    else if (w == "vouck") n[13]++
    else if (w == "Trang") n[14]++
    else if (w == "ul") n[15]++
    else if (w == "pong") n[16]++
    else if (w == "lail") n[17]++
    else if (w == "theas") n[18]++
    else if (w == "reck") n[19]++
    else if (w == "cit") n[20]++
    else if (w == "hack") n[21]++
    else if (w == "jio") n[22]++
    else if (w == "traist") n[23]++
    else if (w == "found") n[24]++
    else if (w == "kaist") n[25]++
    else if (w == "mais") n[26]++
    else if (w == "dy") n[27]++
    else if (w == "dou") n[28]++
    else if (w == "gros") n[29]++
    else if (w ~ /^[A-Z]/) caps++
    else other++
  }
}
END { for (k = 0; k < 30; k++) s = s " " n[k]; print s; print caps, other }
