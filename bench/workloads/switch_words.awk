# A switch over string cases on every word: the compare-and-jump chain of thirty cases, a regex case and a default.
{
  for (i = 1; i <= NF; i++) {
    switch ($i) {
    case "trang": n[0]++; break
    case "hou": n[1]++; break
    case "lir": n[2]++; break
    case "cyng": n[3]++; break
    case "miond": n[4]++; break
    case "chung": n[5]++; break
    case "jiot": n[6]++; break
    case "da": n[7]++; break
    case "vyl": n[8]++; break
    case "greeck": n[9]++; break
    case "ea": n[10]++; break
    case "py": n[11]++; break
    case "eas": n[12]++; break
    case "vouck": n[13]++; break
    case "Trang": n[14]++; break
    case "ul": n[15]++; break
    case "pong": n[16]++; break
    case "lail": n[17]++; break
    case "theas": n[18]++; break
    case "reck": n[19]++; break
    case "cit": n[20]++; break
    case "hack": n[21]++; break
    case "jio": n[22]++; break
    case "traist": n[23]++; break
    case "found": n[24]++; break
    case "kaist": n[25]++; break
    case "mais": n[26]++; break
    case "dy": n[27]++; break
    case "dou": n[28]++; break
    case "gros": n[29]++; break
    case /^[A-Z]/: caps++; break
    default: other++
    }
  }
}
END { for (k = 0; k < 30; k++) s = s " " n[k]; print s; print caps, other }
