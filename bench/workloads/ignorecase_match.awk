# IGNORECASE: counting the lines that match a regex with case ignored (a gawk extension).
BEGIN { IGNORECASE = 1 }
/firefox/ { n++ }
/get \/api/ { m++ }
END { print n, m }
