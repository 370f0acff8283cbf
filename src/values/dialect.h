// The language a program is read in: awk with gawk's extensions (the
// default) or POSIX awk alone (--posix).
#pragma once

// Set by --posix before the compile and never changed afterwards. Then
// every keyword and builtin whose code row carries CODE_GAWK (vm/codes.h)
// and every special variable whose row carries SPECIAL_GAWK
// (values/specials.h) is an ordinary name, and the syntax of gawk's
// extensions (a[i][j], @name(...), @/re/) is not recognised, so a POSIX
// program that uses those words as names runs as written.
extern bool posix_mode;
