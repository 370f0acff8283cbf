# NUL bytes are data in matching: ~, !~, match, index, sub, gsub, gensub,
# split with a regex and regex patterns see the whole text with its
# length, and \0 in a string literal is a NUL byte. The regexes answer as
# the C library's regexec over the whole text does: [^x] holds a NUL, the
# dot does not.
=== NUL bytes before, inside and after a match, in each matching builtin
# Each record twice (the first search of a regex goes to regexec, later
# ones to the DFA): ~ and !~, match and RLENGTH, index of "bc" and "c",
# sub, gsub, gensub with groups and with a count, split by a byte set
# (count, first and last length) and by a regex that searches (count, last
# length), a dynamic regex and a regex pattern.
opts: -f nul.awk
--- file nul.awk
# Each text twice: the first search of a regex goes to regexec, later
# ones to the DFA.
{
  for (r = 1; r <= 2; r++) {
    s = $0
    printf "%d %d %d %d|", ($0 ~ /b+c/), ($0 !~ /b+c/), match($0, /b+c/), RLENGTH
    printf "%d %d|", index($0, "bc"), index($0, "c")
    t = s; n = sub(/b+c/, "<&>", t); printf "%d %s|", n, t
    t = s; n = gsub(/[bc]/, "[&]", t); printf "%d %s|", n, t
    printf "%s|%s|", gensub(/(b+)(c)/, "\\2\\1", "g", s), gensub(/c/, "C", 2, s)
    n = split(s, p, /c+/); printf "%d %d %d|", n, length(p[1]), length(p[n])
    n = split(s, p, /[^a-z]c|xb/); printf "%d %d|", n, length(p[n])
    re = "b+c"; printf "%d|", ($0 ~ re)
    print (/b+c$/ ? "end" : "-")
  }
}
--- in -e
xbc\0bbc
\0bc
bc\0
b\0c
abc\0xbc\0c
--- out -e
1 0 2 2|2 3|1 x<bc>\0bbc|5 x[b][c]\0[b][b][c]|xcb\0cbb|xbc\0bbC|3 2 0|2 5|1|end
1 0 2 2|2 3|1 x<bc>\0bbc|5 x[b][c]\0[b][b][c]|xcb\0cbb|xbc\0bbC|3 2 0|2 5|1|end
1 0 2 2|2 3|1 \0<bc>|2 \0[b][c]|\0cb|\0bc|2 2 0|1 3|1|end
1 0 2 2|2 3|1 \0<bc>|2 \0[b][c]|\0cb|\0bc|2 2 0|1 3|1|end
1 0 1 2|1 2|1 <bc>\0|2 [b][c]\0|cb\0|bc\0|2 1 1|1 3|1|-
1 0 1 2|1 2|1 <bc>\0|2 [b][c]\0|cb\0|bc\0|2 1 1|1 3|1|-
0 1 0 -1|0 3|0 b\0c|2 [b]\0[c]|b\0c|b\0c|2 2 0|2 0|0|-
0 1 0 -1|0 3|0 b\0c|2 [b]\0[c]|b\0c|b\0c|2 2 0|2 0|0|-
1 0 2 2|2 3|1 a<bc>\0xbc\0c|5 a[b][c]\0x[b][c]\0[c]|acb\0xcb\0c|abc\0xbC\0c|4 2 0|3 0|1|-
1 0 2 2|2 3|1 a<bc>\0xbc\0c|5 a[b][c]\0x[b][c]\0[c]|acb\0xcb\0c|abc\0xbC\0c|4 2 0|3 0|1|-
=== a CSV field holding a NUL matches what follows it
opts: --csv
--- prog
{ re = "b$"; print ($1 ~ re), ($2 ~ /y$/), match($2, /y/), index($1, "b"), ($1 == "a\0b"), length($1) }
--- in -e
"a\0b",x\0y
--- out
1 1 3 3 1 3
=== \0 in a string literal is a NUL byte: length, comparison, output and matching
--- prog
BEGIN {
  s = "ab\0cd"
  print length(s), index(s, "cd"), index(s, "\0"), (s == "ab"), (s > "ab"), ("ab" < s)
  print s, match(s, /c/), gsub(/[^a-d]/, "@", s), s
  n = split("1\0002\0003", p, "\0"); print n, p[1] + p[2] + p[3]
}
--- out -e
5 4 3 0 1 1
ab\0cd 4 1 ab@cd
3 6
