# Count of lines matching a literal regex: regex matching of a fixed string on every record.
/HTTP\/1\.1" 404/ { n++ }
END { print n + 0 }
