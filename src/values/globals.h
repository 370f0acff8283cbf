// The global variables as the running program shares them: their cells at
// the bottom of the value stack, the special variables at fixed slots, and
// their names. The compiler adds the names; the runtime, the machine and
// the driver find cells by slot or by name.
#pragma once

#include <cstdint>

#include "base/dynvec.h"
#include "values/cell.h"
#include "values/specials.h"

// The value stack's storage (cells). Cell 0 is reserved and all zero; cells
// 1..SPECIAL_COUNT are the special variables at their slots
// (values/specials.h), user globals follow at their symbol
// index, and the machine's frames and temporaries lie above (vm/stack.h).
// The storage moves when it grows: a cell is always found again from its
// index, never kept by address across anything that may push.
extern dynvec vm_stack;

inline cell* stack_base() { return reinterpret_cast<cell*>(vm_stack.base); }
inline cell* global_cell(int i) { return stack_base() + i; }
inline cell* stack_limit() { return reinterpret_cast<cell*>(vm_stack.limit); }

constexpr uint32_t SYM_ARRAY = 4;
constexpr uint32_t SYM_SCALAR = 8;

// A variable's name and the uses the compiler has seen of it.
struct param_entry {
  uint32_t kind;  // SYM_ARRAY, SYM_SCALAR, both after a reported conflict, or 0
  char* name;
};

// Entry i names global cell i, in order of first appearance; entry 0 is a
// dummy and entries 1..SPECIAL_COUNT are the special variables.
extern dynvec global_syms;  // param_entry

inline param_entry* global_sym(int32_t i) { return dynvec_at<param_entry>(&global_syms, (uint32_t)i); }
inline int32_t global_count() { return (int32_t)dynvec_count(&global_syms); }

struct name_key;  // values/name_index.h

// Empties global_syms (the caller pushes the dummy entry).
void globals_init();
// Index of the global named exactly name (bytes compared), or 0: a hash
// lookup (values/name_index.h), so compiling stays linear in the names.
int32_t find_global(const char* name);
int32_t find_global_key(name_key key);
// Appends a global of kind 0 named name and returns its index.
int32_t add_global(const char* name);
int32_t add_global_key(name_key key);
