// Case-folded regex text for IGNORECASE: the same pattern with every
// letter standing for itself in either case.
#pragma once

#include <cstdint>

// A pattern as regcomp reads it (after regex_translate) rewritten so that
// it matches what the pattern matches with case ignored: an ASCII letter
// c becomes [cC]; a bracket expression gains the other case of the letters
// it names (of the ranges' letters too, and [:lower:] beside [:upper:]);
// a UTF-8 letter (outside brackets, which hold bytes) becomes the set of
// its case forms (tolower, toupper), as a bracket of last bytes when they
// differ only there, else as a group of alternatives. Under -b only ASCII
// letters fold. The text is xmalloc'ed.
//
// groups: when groups were added, the number the platform gives each of
// the pattern's own groups (groups[k] for group k, groups[0] = 0), and
// *count the pattern's own count; null (and *count 0) when none was added.
struct folded_pattern {
  char* text;
  int32_t* groups;
  int32_t count;
};
folded_pattern regex_fold_pattern(const char* pattern);
