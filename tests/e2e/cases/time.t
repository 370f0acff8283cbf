# The time functions systime, strftime and mktime: fixed timestamps under
# TZ=UTC and under zones given as POSIX TZ strings (no time-zone database
# needed), long results, timestamps the C library cannot convert, and the
# argument counts.

=== strftime under UTC
env: TZ=UTC
--- prog
BEGIN {
  print strftime("%Y-%m-%d %H:%M:%S %Z", 0)
  print strftime("%Y-%m-%d %H:%M:%S %Z", 1720000000)
  print strftime("%Y-%m-%d %H:%M:%S", -1)
  # Timestamps are truncated toward zero; a text is read as a number.
  print strftime("%S", 1.9), strftime("%S", -1.5), strftime("%S", "61abc")
  print strftime("%A %B %j %U %u %w %y %e|%%|", 1720000000)
  print strftime(7, 0) "|" strftime("no conversions", 0) "|" strftime("", 0) "|"
  print strftime("%Y", 2^53)
}
--- out
1970-01-01 00:00:00 UTC
2024-07-03 09:46:40 UTC
1969-12-31 23:59:59
01 59 01
Wednesday July 185 26 3 3 24  3|%|
7|no conversions||
285428751
=== strftime in a zone east of UTC, and the utc flag
env: TZ=IST-5:30
--- prog
BEGIN {
  f = "%Y-%m-%d %H:%M:%S %Z %z"
  print strftime(f, 0)
  print strftime(f, 0, 1)
  print strftime(f, 1720000000, "yes")
  print strftime(f, 1720000000, 0)
  print strftime(f, 1720000000, "")
}
--- out
1970-01-01 05:30:00 IST +0530
1970-01-01 00:00:00 GMT +0000
2024-07-03 09:46:40 GMT +0000
2024-07-03 15:16:40 IST +0530
2024-07-03 15:16:40 IST +0530
=== strftime in a zone with summer time
env: TZ=EST5EDT,M3.2.0,M11.1.0
--- prog
BEGIN {
  f = "%Y-%m-%d %H:%M:%S %Z %z"
  print strftime(f, 0)
  print strftime(f, 1720000000)
  print strftime(f, 1700000000)
}
--- out
1969-12-31 19:00:00 EST -0500
2024-07-03 05:46:40 EDT -0400
2023-11-14 17:13:20 EST -0500
=== strftime without a timestamp is now, in the default format
# Retried when the second changes between the two calls.
env: TZ=UTC
--- prog
BEGIN {
  for (i = 0; i < 5; i++) {
    t = systime(); a = strftime(); b = strftime("%a %b %e %H:%M:%S %Z %Y", t); c = strftime("%s")
    if (t == systime()) break
  }
  print (a == b), (c == t)
  print (a ~ /^[A-Z][a-z][a-z] [A-Z][a-z][a-z] [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] UTC [0-9]+$/)
}
--- out
1 1
1
=== strftime grows its buffer for long results
env: TZ=UTC
--- prog
BEGIN {
  s = strftime("%3000Y", 0); print length(s), substr(s, 2990)
  f = sprintf("%5000s", ""); gsub(/ /, "%Y", f); s = strftime(f, 0)
  print length(s), substr(s, 1, 8), substr(s, 19993)
  f = sprintf("%100000s", ""); gsub(/ /, "ab", f); print length(strftime(f, 0))
  f = sprintf("%1000s", ""); gsub(/ /, "%c;", f); s = strftime(f, 0)
  print length(s), substr(s, 1, 25)
}
--- out
3000 00000001970
20000 19701970 19701970
200000
25000 Thu Jan  1 00:00:00 1970;
=== a result beyond the buffer's ceiling is a fatal error
# Output written before it is kept.
env: TZ=UTC
status: 2
--- prog
BEGIN { print "before"; s = strftime("%100000000Y", 0); print "after" }
--- out
before
--- err~
.*awk: FATAL: file \(cmdline\) line 1: strftime result too long
=== a NUL in the format is copied and the text after it formatted too
env: TZ=UTC
--- prog
{ printf "%s|\n", strftime($0, 86400) }
--- in -e
%d\0%m\0\0%Y
--- out -e
02\001\0\01970|
=== timestamps the C library cannot convert give the empty text
env: TZ=UTC
--- prog
BEGIN {
  nan = log(-1); inf = -log(0)
  print "[" strftime("%Y", 1e20) "][" strftime("%Y", -1e20) "][" strftime("%Y", nan) "]"
  print "[" strftime("%Y", inf) "][" strftime("%Y", -inf) "][" strftime("%Y", 1e300, 1) "]"
}
--- out
[][][]
[][][]
=== systime is whole seconds since the epoch
cmd: before=$(date +%s); t=$("$AWK" 'BEGIN { t = systime(); print (t == int(t)) ? t : "fraction" }'); after=$(date +%s); [ "$before" -le "$t" ] && [ "$t" -le "$after" ] && echo ok
--- out
ok
=== mktime under UTC
# Out-of-range parts are normalised; anything but six integers that fit
# is -1; text after the sixth integer (or the seventh, DST) is ignored.
env: TZ=UTC
--- prog
{ printf "%s => %s\n", $0, mktime($0) }
--- in
1970 01 01 00 00 00
2024 07 03 09 46 40
2024 13 01 00 00 00
2025 01 01 00 00 00
2024 02 30 25 61 61
2024 03 01 02 02 01
  +2024 1 1 0 0 0
-1 1 1 0 0 0
2024 1 1 0 0 0 and more
2024 1 1 0 0 0.5
2024 1 1 0 0
2024,1,1,0,0,0
1e3 1 1 0 0 0
99999999999 1 1 0 0 0
2024 1 1 0 0 99999999999999999999

x
--- out
1970 01 01 00 00 00 => 0
2024 07 03 09 46 40 => 1720000000
2024 13 01 00 00 00 => 1735689600
2025 01 01 00 00 00 => 1735689600
2024 02 30 25 61 61 => 1709344921
2024 03 01 02 02 01 => 1709258521
  +2024 1 1 0 0 0 => 1704067200
-1 1 1 0 0 0 => -62198755200
2024 1 1 0 0 0 and more => 1704067200
2024 1 1 0 0 0.5 => 1704067200
2024 1 1 0 0 => -1
2024,1,1,0,0,0 => -1
1e3 1 1 0 0 0 => -1
99999999999 1 1 0 0 0 => -1
2024 1 1 0 0 99999999999999999999 => -1
 => -1
x => -1
=== mktime in a zone with summer time, and the DST field
# A time in the spring gap moves forward; in the autumn overlap the DST
# field chooses, and -1 or no field lets the zone's rules choose.
env: TZ=EST5EDT,M3.2.0,M11.1.0
--- prog
{ t = mktime($0); print $0 " => " t, strftime("%Y %m %d %H %M %S %Z", t) }
END { print mktime(2024), mktime(""), mktime("1970 01 01 00 00 00") }
--- in
2024 07 01 12 00 00
2024 01 01 12 00 00
2024 03 10 02 30 00
2024 11 03 01 30 00 0
2024 11 03 01 30 00 1
2024 11 03 01 30 00 -1
--- out
2024 07 01 12 00 00 => 1719849600 2024 07 01 12 00 00 EDT
2024 01 01 12 00 00 => 1704128400 2024 01 01 12 00 00 EST
2024 03 10 02 30 00 => 1710055800 2024 03 10 03 30 00 EDT
2024 11 03 01 30 00 0 => 1730615400 2024 11 03 01 30 00 EST
2024 11 03 01 30 00 1 => 1730611800 2024 11 03 01 30 00 EDT
2024 11 03 01 30 00 -1 => 1730611800 2024 11 03 01 30 00 EDT
-1 -1 18000
=== argument counts of the time functions
cmd: ln -s "$AWK" awk && ./awk -c "$PROG"
status: 2
--- prog
BEGIN {
  systime(1); mktime(); mktime("a", "b", "c"); strftime("%Y", 0, 1, 2)
  x = systime() strftime() strftime("%Y") strftime("%Y", 0) strftime("%Y", 0, 1) mktime("") mktime("", 1)
}
--- err
./awk: file (cmdline) line 2: function 'systime' expected no args, got 1
./awk: file (cmdline) line 2: function 'mktime' expected 1 or 2 args, got 0
./awk: file (cmdline) line 2: function 'mktime' expected 1 or 2 args, got 3
./awk: file (cmdline) line 2: function 'strftime' expected at most 3 args, got 4
FATAL: 4 syntax error(s)
=== a program may take the time functions' names: its own function is called
# mktime, strftime and systime are gawk's, not POSIX's: a program that
# defines one (as a POSIX program may) keeps its own, called before and
# after the definition; a POSIX builtin's name stays reserved.
cmd: ln -s "$AWK" awk && ./awk "$PROG"; ./awk -c 'function substr(s) { return s }'
status: 2
--- prog
BEGIN { print mktime("x"), systime + 1 }
function mktime(s) { return "own " s }
END { print mktime("y") }
--- out
own x 1
own y
--- err
./awk: file (cmdline) line 1: syntax near 'substr'
    function substr(s) { return s }
             ^
FATAL: 1 syntax error(s)
