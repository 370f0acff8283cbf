// The language a program is read in: awk with gawk's extensions (the
// default) or POSIX awk alone (--posix).
#pragma once

// Set by --posix (driver/options.cpp) before the compile and never changed
// afterwards. Then every keyword and builtin whose code row carries
// CODE_GAWK (vm/codes.h) and every special variable whose row carries
// SPECIAL_GAWK (values/specials.h) is an ordinary name, the syntax of
// gawk's extensions (a[i][j], @name(...), @/re/) is not recognised, and
// the regexes read \y, \s ... as their characters
// (regex_gawk_operators, runtime/regex_translate.h), so a POSIX program
// that uses those words as names runs as written.
extern bool posix_mode;

// Whether gawk's extensions that no table row marks are on: those inside
// POSIX builtins (match's array argument, split's separators argument and
// printf's positional arguments, %1$s).
inline bool gawk_extensions_on() { return !posix_mode; }
