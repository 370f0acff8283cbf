// asort, asorti and the order of for-in loops under PROCINFO["sorted_in"]:
// the orders of runtime/sort.h and comparison functions of the program.
#pragma once

#include <cstdint>

#include "base/rcstr.h"
#include "values/assoc.h"
#include "values/cell.h"

// The machine handlers of asort(src [, dest [, how]]) and asorti: src's
// values (asort) or keys (asorti) sorted by how (a predefined order's name
// or a function's; by default "@val_type_asc" and "@ind_str_asc") become
// dest[1..n] (src itself without dest); the result is n. They may run the
// program's comparison function, so they keep no pointer into the stack
// across the sort.
cell* vm_asort(cell* sp, int32_t argc, int32_t fp);
cell* vm_asorti(cell* sp, int32_t argc, int32_t fp);

// The keys of map in the order PROCINFO["sorted_in"] names, for a for-in
// loop starting over it: a block of records, each a 32-bit length (in the
// machine's byte order) and that many key bytes. Null when sorted_in is
// absent, empty or "@unsorted", or map is empty: the loop then walks the
// map itself. Fatal "sort comparison function `%s' is not defined" for a
// name that is neither an order nor a function.
rcstr* sorted_in_keys(assoc* map);
