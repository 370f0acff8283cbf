// Regular expressions over the platform's POSIX ERE: compile, match, search.
#pragma once

#include <regex.h>

#include "values/cell.h"

// Compiles text (an empty text as "()") with flags, which always include
// REG_EXTENDED; failure is fatal "bad regex '%s': %s".
void regex_compile(regex_t* re, const char* text, int flags);
// The regex for a cell: a regex constant's own, or the cell's text (after
// to_str and regex-mode escape processing on a private copy) compiled into
// storage. Release it with regex_release(result, c).
regex_t* regex_from_cell(regex_t* storage, cell* c);
void regex_release(regex_t* re, const cell* c);
// 0 when the subject (converted with to_str) matches, 1 when it does not.
int regex_match_cell(cell* subject, cell* re_cell);
// Leftmost-longest match in a NUL-terminated text: 0 with byte offsets, or 1.
int regex_search(const regex_t* re, const char* text, int* start, int* end, int eflags);
// As regex_search, but only matches at least one byte long count.
int regex_search_nonempty(const regex_t* re, const char* text, int* start, int* end, int eflags);
// regexec over exactly [start, start + len) with REG_STARTEND; m may be null.
int regex_search_range(const regex_t* re, const char* start, int len, size_t nmatch,
                       regmatch_t* m, int eflags);
