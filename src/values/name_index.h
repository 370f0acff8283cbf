// Hash index of a symbol table's names: entry numbers found by name.
#pragma once

#include <cstdint>

#include "base/dynvec.h"

// An index over one table whose entries each hold a char* name
// (global_syms, param_scope, func_table). The table keeps the names and the
// numbering; the index holds only entry numbers, so an entry keeps the
// number it was appended with and the table its order.
//
// Invariants: the slot count (mask + 1) is a power of two and at least
// twice count, so every probe meets an empty slot; a slot is empty (entry 0,
// each table's dummy) or holds an entry number from 1 on with the hash of
// that entry's name; every entry added is in exactly one slot. Entries are
// never removed: a scope that ends is reset whole.
struct name_slot {
  uint32_t hash;
  int32_t entry;
};

struct name_index {
  const dynvec* table;   // the indexed table (its struct, which does not move)
  uint32_t name_offset;  // byte offset of the char* name inside an entry
  name_slot* slots;
  uint32_t mask;
  uint32_t count;  // entries added
};

// A name with its hash, for the lookups of one name in several indexes.
struct name_key {
  const char* name;
  uint32_t hash;
};
name_key name_key_of(const char* name);

// An empty index over table; any earlier slots of x are not freed.
void name_index_init(name_index* x, const dynvec* table, uint32_t name_offset);
void name_index_free(name_index* x);
// Empties x, keeping its slots: the index of a table that is reset often.
void name_index_clear(name_index* x);
// The entry whose name equals name byte for byte, or 0.
int32_t name_index_find(const name_index* x, const char* name);
int32_t name_index_find_key(const name_index* x, name_key key);
// Adds entry (already in the table, its name not yet indexed).
void name_index_add(name_index* x, int32_t entry);
// The same for the entry named key.name.
void name_index_add_key(name_index* x, int32_t entry, name_key key);
