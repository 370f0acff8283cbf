# $0 ~ pat with the regex in a variable: a dynamic regex matched on every record.
BEGIN { pat = "\" (404|500) [0-9]+ " }
$0 ~ pat { n++ }
END { print n + 0 }
