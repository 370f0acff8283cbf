// The regex string builtins: sub and gsub, match, split.
#pragma once

#include <cstdint>

#include "values/cell.h"

// Replaces the first (global false) or every match of re in target's text
// by repl. Returns the number of substitutions. When nothing is replaced the
// target keeps its value and type.
int32_t substitute(bool global, cell* re, cell* repl, cell* target);
// Position of the first match in characters (0 when none); sets RSTART and
// RLENGTH.
double builtin_match(cell* subject, cell* re);
// Clears array and fills it with the pieces of subject; returns the count.
double builtin_split(cell* subject, cell* array, cell* separator);
