# BEGINFILE and ENDFILE, ARGIND and ERRNO: the rules around each file, in
# order; nextfile; unreadable files; getline moving the main input on; exit
# inside the rules. Expected outputs are gawk 5.2.1's.
=== several rules in order around each file, empty files included
args: f1 empty f2
--- prog
BEGINFILE { print "bf1", FILENAME, FNR, NR, ARGIND }
BEGINFILE { print "bf2" }
{ print "rec", $0, FNR, NR }
ENDFILE { print "ef1", FILENAME, FNR, NR, $0 }
ENDFILE { print "ef2" }
END { print "end", FILENAME, FNR, NR, $0 }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf1 f1 0 0 1
bf2
rec a 1 1
rec b 2 2
ef1 f1 2 2 b
ef2
bf1 empty 0 2 2
bf2
ef1 empty 0 2 
ef2
bf1 f2 0 2 3
bf2
rec c 1 3
rec d 2 4
ef1 f2 2 4 d
ef2
end f2 2 4 d
=== nextfile in BEGINFILE skips the file, ENDFILE still runs
args: f1 f2
--- prog
BEGINFILE { print "bf", FILENAME; if (FILENAME == "f1") nextfile }
{ print "rec", $0 }
ENDFILE { print "ef", FILENAME, FNR }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf f1
ef f1 0
bf f2
rec c
rec d
ef f2 2
=== nextfile in a rule ends the file: its ENDFILE runs
args: f1 f2
--- prog
{ print "rec", $0; nextfile }
ENDFILE { print "ef", FILENAME, FNR, $0 }
END { print "end", NR }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
rec a
ef f1 1 a
rec c
ef f2 1 c
end 2
=== an unreadable file is skipped when BEGINFILE does nextfile on ERRNO
args: nosuch f1 /nonexistent/x f2
--- prog
BEGINFILE { print "bf", FILENAME, FNR, ARGIND, "[" ERRNO "]"; if (ERRNO != "") nextfile }
{ print "rec", $0 }
ENDFILE { print "ef", FILENAME, "[" ERRNO "]" }
END { print "end", NR }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf nosuch 0 1 [No such file or directory]
bf f1 0 2 []
rec a
rec b
ef f1 []
bf /nonexistent/x 0 3 [No such file or directory]
bf f2 0 4 []
rec c
rec d
ef f2 []
end 4
=== getline crossing files runs the file rules
args: f1 f2
--- prog
BEGIN { while ((getline line) > 0) print "B", line, FILENAME, FNR }
BEGINFILE { print "bf", FILENAME }
ENDFILE { print "ef", FILENAME, FNR }
END { print "end", NR }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf f1
B a f1 1
B b f1 2
ef f1 2
bf f2
B c f2 1
B d f2 2
ef f2 2
end 4
=== getline var in a rule crossing a file boundary
args: f1 f2
--- prog
BEGINFILE { print "bf", FILENAME }
{ print "r", $0; while ((getline x) > 0) print "g", x, FILENAME, FNR, NR }
ENDFILE { print "ef", FILENAME }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf f1
r a
g b f1 2 2
ef f1
bf f2
g c f2 1 3
g d f2 2 4
ef f2
=== exit in BEGINFILE runs END
args: f1 f2
status: 3
--- prog
BEGINFILE { print "bf", FILENAME; exit 3 }
{ print "not read" }
ENDFILE { print "no ef" }
END { print "end", NR }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf f1
end 0
=== exit in BEGINFILE reached from getline in BEGIN
args: f1
status: 4
--- prog
BEGIN { print "got", (getline line), line; print "not here" }
BEGINFILE { print "bf", FILENAME; exit 4 }
END { print "end" }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf f1
end
=== exit in ENDFILE
args: f1 f2
--- prog
{ print "r", $0 }
ENDFILE { print "ef", FILENAME; exit }
END { print "end", NR }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
r a
r b
ef f1
end 2
=== exit in a rule skips ENDFILE
args: f1 f2
--- prog
{ print; exit }
ENDFILE { print "ef" }
END { print "end" }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
a
end
=== file rules alone read the input
args: f1 f2
--- prog
BEGINFILE { print "bf", FILENAME }
ENDFILE { print "ef", FILENAME, FNR, NR }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf f1
ef f1 2 2
bf f2
ef f2 2 4
=== ARGIND skips assignments and empty operands
args: f1 f1 v=7 f2
--- prog
BEGIN { ARGV[2] = "" }
BEGINFILE { print "bf", FILENAME, ARGIND, v }
FNR == 1 { print ARGIND }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
bf f1 1 
1
bf f2 4 7
4
=== ERRNO after getline, close and a directory
--- prog
BEGIN {
  print (getline x < "nosuch"), ERRNO
  print (getline x < "f1"), x, ERRNO
  ERRNO = ""
  print close("never"), ERRNO
  print (getline x < "."), ERRNO
}
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
-1 No such file or directory
1 a No such file or directory
-1 close of redirection that was never opened
-1 Is a directory
=== ERRNO is emptied as each file opens
args: f1
--- prog
BEGIN { getline x < "nosuch"; print "[" ERRNO "]" }
{ print "[" ERRNO "]"; getline y < "nosuch"; print "[" ERRNO "]" }
--- file f1
a
b
--- file f2
c
d
--- file empty -n

--- out
[No such file or directory]
[]
[No such file or directory]
[No such file or directory]
[No such file or directory]
=== an unreadable file is fatal when BEGINFILE does not skip it
args: f1 nosuch f2
status: 2
--- prog
BEGINFILE { print "bf", FILENAME, ERRNO }
{ print }
--- file f1
a
--- out
bf f1 
a
bf nosuch No such file or directory
--- err~
.*: FATAL: can't open nosuch
=== next and nextfile where the file rules forbid them, plain getline in them
status: 2
--- prog
BEGINFILE { next }
ENDFILE { nextfile }
BEGINFILE { getline; getline x; getline < "f"; "cmd" | getline }
ENDFILE { getline }
--- err~
.*: file \(cmdline\) line 1: `next' used in BEGINFILE action
.*: file \(cmdline\) line 2: `nextfile' used in ENDFILE action
.*: file \(cmdline\) line 3: non-redirected `getline' invalid inside `BEGINFILE' rule
.*: file \(cmdline\) line 3: non-redirected `getline' invalid inside `BEGINFILE' rule
.*: file \(cmdline\) line 4: non-redirected `getline' invalid inside `ENDFILE' rule
FATAL: 5 syntax error\(s\)
=== plain getline in a function called from BEGINFILE is fatal
args: f1
status: 2
--- prog
function g() { getline; print "g", $0 }
BEGINFILE { g() }
--- file f1
a
--- err~
.*: FATAL: file \(cmdline\) line 1: non-redirected `getline' invalid inside `BEGINFILE' rule
