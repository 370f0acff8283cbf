// The regex string builtins: sub, gsub and gensub, match, split.
#pragma once

#include <cstdint>

#include "values/cell.h"

// Replaces the first (global false) or every match of re in target's text
// by repl. Returns the number of substitutions. When nothing is replaced the
// target keeps its value and type.
int32_t substitute(bool global, cell* re, cell* repl, cell* target);
// gensub(re, repl, how, target) over args[0..3]: leaves in args[0] the
// target's text with the match that how selects ("g" or "G": every match,
// else the how-th) replaced; the other cells are left for the caller to pop.
void builtin_gensub(cell* args);
// Position of the first match in characters (0 when none); sets RSTART and
// RLENGTH. With array (not null): it is emptied, then holds the match as
// array[0] and each group n that took part as array[n] (texts that may
// count as numbers), with array[n SUBSEP "start"] and array[n SUBSEP
// "length"] in characters; a group that took no part has no element.
double builtin_match(cell* subject, cell* re, cell* array);
// Clears array and fills it with the pieces of subject; returns the count.
// With seps (not null, and then a separator too), seps is emptied and gets
// the separators (see split_into_array_seps).
double builtin_split(cell* subject, cell* array, cell* separator, cell* seps = nullptr);
