BEGIN { re = "^[[:alpha:]]+$"; print ("abc" ~ re), ("a1" ~ re), ("x" ~ /x|y/), match("aaa", /a*/), RLENGTH, ("a.b" ~ /a\.b/), ("a+b" ~ "a\\+b"), ("\t" ~ /[\t]/) }
