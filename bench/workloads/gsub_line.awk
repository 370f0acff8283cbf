# gsub on every line: regex substitution with & building a new record each time.
{ n += gsub(/[0-9][0-9][0-9][0-9]+/, "<&>"); m += length($0) }
END { print n, m }
