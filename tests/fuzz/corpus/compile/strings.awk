{ s = $0; gsub(/[aeiou]+/, "<&>", s); sub(/^x/, "y"); print toupper(s), tolower($1), length(s), substr(s, 2, 3), index(s, "b")
  if (match($0, /b+/)) print RSTART, RLENGTH
  n = split($0, parts, /,|;/); for (i = 1; i <= n; i++) printf "%s|", parts[i]; print "" }
