// Sorting the elements of a map: the predefined orders of asort, asorti
// and PROCINFO["sorted_in"], and a stable sort for user comparisons.
#pragma once

#include <cstdint>

#include "values/assoc.h"

// The orders by name ("@ind_str_asc" ... ; "@unsorted" is SORT_NONE). Each
// is a total order over the live elements of one map, so its result does
// not depend on the map's entry order:
//   IND_STR   keys as texts (sort_compare_text)
//   IND_NUM   keys as numbers, equal numbers by key text
//   VAL_TYPE  uninitialised values first, then numbers (numeric strings
//             included) as VAL_NUM orders them, then strings as VAL_STR
//             does, then arrays
//   VAL_STR   uninitialised first, arrays last, the rest by the value's
//             text (numbers through CONVFMT), equal texts by key text
//   VAL_NUM   uninitialised first, arrays last, the rest by numeric value
//             (NaN above every number), equal values by the value's text
//             (where either has a text of its own), then by key text
// A descending order is the ascending one reversed, ties included.
enum sort_order : int32_t {
  SORT_NONE,
  SORT_IND_STR,
  SORT_IND_NUM,
  SORT_VAL_TYPE,
  SORT_VAL_STR,
  SORT_VAL_NUM,
  SORT_USER,  // a comparison function of the program
};

struct sort_how {
  sort_order order;
  bool desc;
};

// True, with *how set, when the len bytes of text are one of the names
// "@unsorted", "@ind_str_asc", ..., "@val_num_desc".
bool sort_order_named(const char* text, int32_t len, sort_how* how);

// The one string order of every sorting comparison: negative, 0 or
// positive as a sorts before, with or after b (compare_text_now: bytes, or
// characters with case folded while IGNORECASE is on).
int sort_compare_text(const char* a, int32_t al, const char* b, int32_t bl);

// The live elements of map in the order how gives (not SORT_USER): their
// entry indices in order, in a block from xmalloc that the caller frees.
// Returns the count. Values marked for a numeric-string test are tested on
// the way (strnum_resolve); nothing else of the map changes.
int32_t sort_entries(assoc* map, sort_how how, int32_t** order);

// A stable sort of order[0..n-1] by cmp (negative: a before b), for user
// comparisons; cmp may run any code that leaves order alone.
typedef int (*sort_cmp_fn)(int32_t a, int32_t b, void* ctx);
void sort_stable(int32_t* order, int32_t n, sort_cmp_fn cmp, void* ctx);
