# awk as grep -c: two literal regexes counted over every record.
/Firefox/ { f++ }
/bingbot/ { b++ }
END { print f + 0, b + 0 }
