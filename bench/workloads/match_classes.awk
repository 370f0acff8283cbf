# Regex with alternation and bracket classes: the general regex engine on every record.
/"(POST|PUT|DELETE) \/(api|user|cart)\/[a-z]+[0-9]+[.a-z]* / { n++ }
/[Bb]ot|spider|[Cc]rawl/ { b++ }
END { print n + 0, b + 0 }
