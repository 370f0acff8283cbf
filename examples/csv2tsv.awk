# CSV to TSV: convert simple comma-separated values to tab-separated
# values.
#
#   awk -f csv2tsv.awk csv2tsv.csv
#
# What it understands: fields separated by commas; a field in double
# quotes may hold commas, and "" inside it stands for one double quote;
# a carriage return at the end of a line (CR-LF files) is dropped.
#
# Its limits, which a full CSV reader would not have: each line is one
# record, so a quoted field cannot hold a line break (such a line is
# reported as an unterminated quoted field, and the run ends with status
# 1); TSV has no quoting, so a tab inside a field is written as a blank;
# blanks around fields are kept as they are.

{
    sub(/\r$/, "")
    rest = $0
    out = ""
    for (n = 1; ; n++) {
        if (substr(rest, 1, 1) == "\"") {
            if (match(rest, /^"([^"]|"")*"/)) {
                field = substr(rest, 2, RLENGTH - 2)
                gsub(/""/, "\"", field)
                rest = substr(rest, RLENGTH + 1)
            } else {
                printf "%s:%d: unterminated quoted field\n", FILENAME, FNR > "/dev/stderr"
                status = 1
                field = substr(rest, 2)
                rest = ""
            }
            # Text between a closing quote and the next comma is kept.
            if (match(rest, /^[^,]+/)) {
                field = field substr(rest, 1, RLENGTH)
                rest = substr(rest, RLENGTH + 1)
            }
        } else {
            match(rest, /^[^,]*/)
            field = substr(rest, 1, RLENGTH)
            rest = substr(rest, RLENGTH + 1)
        }
        gsub(/\t/, " ", field)
        out = (n == 1 ? field : out "\t" field)
        if (rest == "")
            break
        # rest starts with the comma that ends this field
        rest = substr(rest, 2)
    }
    print out
}

END {
    exit status
}
