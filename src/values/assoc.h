// Associative arrays: open-addressing slots over an insertion-ordered entry list.
#pragma once

#include <cstdint>

#include "base/dynvec.h"
#include "base/rcstr.h"
#include "values/cell.h"

// One element. key holds one reference and is null once deleted; the value's
// string stays until the next clear or free.
struct assoc_entry {
  uint32_t hash;
  rcstr* key;
  cell value;
};

// Invariants: the slot count (mask + 1) is a power of two, 8 at first; a
// slot is 0 (empty), -1 (deleted) or k > 0 naming entry k - 1; every live
// entry is named by exactly one slot. used (entries appended since the last
// clear, deleted ones included) never exceeds limit, so at most four fifths
// of the slots are taken and a probe always ends. Elements = used - deleted.
struct assoc {
  int32_t mask;
  int32_t* slots;
  int32_t limit;
  int32_t used;
  int32_t deleted;
  dynvec entries;  // of assoc_entry, in first-insertion order
};

void assoc_init(assoc* map);
uint32_t assoc_hash(const char* bytes, int32_t len);
// The value cell for key, or null. Never inserts.
cell* assoc_lookup(const assoc* map, const rcstr* key);
cell* assoc_lookup_bytes(const assoc* map, const char* bytes, int32_t len);
// The entry for key, created uninitialised when absent (the map retains key).
assoc_entry* assoc_insert(assoc* map, rcstr* key);
// Same, for a key given as bytes: a key block is made only when inserting.
assoc_entry* assoc_insert_bytes(assoc* map, const char* bytes, int32_t len);
// The entry for the integer key n (its decimal text). Keys 0..SHARED_KEYS-1
// are blocks made once and shared by every map: keys are never written, so
// one block can name elements of many maps, and split() and numeric
// subscripts then allocate no key.
constexpr int32_t SHARED_KEYS = 65536;
inline assoc_entry* assoc_insert_int(assoc* map, int64_t n);
// A new entry for the integer key n, which the map must not hold (split()
// filling a cleared map): the same slot and entry as assoc_insert_int, with
// no key comparisons on the way.
assoc_entry* assoc_append_int(assoc* map, int64_t n);
// Gives a map with no entries since its last clear the slot count and limit
// that n insertions would grow it to, so that filling it rehashes nothing.
// (Where colliding keys sit may then differ from one-by-one growth; no
// lookup or iteration can tell.)
void assoc_reserve(assoc* map, int32_t n);
void assoc_delete(assoc* map, const rcstr* key);
void assoc_delete_bytes(assoc* map, const char* bytes, int32_t len);
// Back to the initial state, releasing every key and value.
void assoc_clear(assoc* map);
// Releases keys, values and storage; the record itself is the owner's.
void assoc_free(assoc* map);

inline int32_t assoc_length(const assoc* map) { return map->used - map->deleted; }
inline assoc_entry* assoc_entry_at(const assoc* map, int32_t i) {
  return dynvec_at<assoc_entry>(&map->entries, (uint32_t)i);
}

extern rcstr* assoc_shared_keys[SHARED_KEYS];
assoc_entry* assoc_insert_int_slow(assoc* map, int64_t n);
// Arrays filled in key order from 1 (split, a[NR], counting loops) hold key
// n at entry n - 1: an entry whose key is that very shared block is the
// element, found without hashing (a live key is in one entry only).
inline assoc_entry* assoc_insert_int(assoc* map, int64_t n) {
  // used is the entry count.
  if (n >= 1 && n < SHARED_KEYS && n <= map->used) {
    assoc_entry* e = assoc_entry_at(map, (int32_t)(n - 1));
    if (e->key == assoc_shared_keys[n] && e->key) return e;
  }
  return assoc_insert_int_slow(map, n);
}
