/^a/, /^c/ { print "range", $0 } $2 ~ /[0-9]+/ && !/skip/ { print "num" } NR == 2 { next } NR > 5 { nextfile } END { print NR }
