// Associative arrays: open-addressing slots over an insertion-ordered entry
// list, integer keys kept as numbers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/dynvec.h"
#include "base/rcstr.h"
#include "values/cell.h"

// An entry's ikey when its key is not the decimal text of an integer in
// (INT32_MIN, INT32_MAX], and after deletion.
constexpr int32_t ASSOC_NO_INT = INT32_MIN;

// One element. A key that is the decimal text of an integer in that range
// (digits with no leading zero, a '-' before a nonzero value: "7", "-12",
// not "07", "-0" or "+7") is held as that integer in ikey and key is null;
// its text is made when asked for. Any other key is the block key, holding
// one reference, and ikey is ASSOC_NO_INT. A deleted entry has neither; the
// value's string stays until the next clear or free (a subarray goes at
// once). hash is assoc_hash of
// the key's text for an entry named by a slot, 0 for one at its place.
struct assoc_entry {
  uint32_t hash;
  int32_t ikey;
  rcstr* key;
  cell value;
};

// Entry i is the place of the integer keys i and i + 1: arrays filled in
// key order from 0 or from 1 (split, a[NR], counting loops) hold each key
// at its place, where it is found by its number alone.
//
// Invariants: the slot count (mask + 1) is a power of two, 8 at first; a
// slot is 0 (empty), -1 (deleted) or k > 0 naming entry k - 1. Every live
// entry is named by exactly one slot, except an integer key at its place,
// which no slot names. used (entries appended since the last clear, deleted
// ones and placed ones included) never exceeds limit, so at most four
// fifths of the slots are taken, a probe always ends and the table grows
// as if every entry had a slot. Elements = used - deleted. strays counts
// the live integer keys away from their place (the ones slots name); while
// it is 0, the integer key n is present exactly when entry n - 1 or entry n
// holds it, and no probe is needed to know.
//
// Arrays of arrays: an element's value may be an array (CELL_ARRAY) or an
// untyped cell with a map made in advance (CELL_UNTYPED, see
// values/cell.h; a new element is uninitialised, which may still become
// either); either way the element owns that map, a subarray, and
// parent and parent_entry name the element (entry indexes stay put until
// a clear, which lets every element go first). A variable's map has no
// parent and is never held. holds counts the holds the machine has on a
// subarray while cells on its stack refer to it (vm/interp.cpp). When its
// element goes (deleted, made a scalar, or its array cleared or freed), a
// subarray nobody holds is freed with everything below it; a held one
// becomes an orphan: no parent, emptied the same way, and freed when its
// last hold goes. A map made in advance that its last hold leaves unused
// goes back to none (the element is as new again). Nothing below recurses
// over the depth of nesting: subarrays are let go through a work list.
struct assoc {
  int32_t holds;
  int32_t mask;
  int32_t* slots;
  int32_t limit;
  int32_t used;
  int32_t deleted;
  int32_t strays;
  assoc* parent;         // the array whose element owns this subarray, or null
  int32_t parent_entry;  // that element's entry index in parent
  dynvec entries;        // of assoc_entry, in first-insertion order
  // The first eight slots, in the map itself: slots points here exactly
  // while mask is 7, so that a new map costs no slot block of its own.
  int32_t first_slots[8];
};

void assoc_init(assoc* map);
uint32_t assoc_hash(const char* bytes, int32_t len);
// The value cell for key, or null. Never inserts.
cell* assoc_lookup(const assoc* map, const rcstr* key);
cell* assoc_lookup_bytes(const assoc* map, const char* bytes, int32_t len);
// The same for the key that is the decimal text of n.
cell* assoc_lookup_int(const assoc* map, int64_t n);
// The entry for key, created uninitialised when absent (the map retains
// key when it keeps it as text).
assoc_entry* assoc_insert(assoc* map, rcstr* key);
// Same, for a key given as bytes: a key block is made only when inserting.
assoc_entry* assoc_insert_bytes(assoc* map, const char* bytes, int32_t len);
// The entry for the key that is the decimal text of n.
inline assoc_entry* assoc_insert_int(assoc* map, int64_t n);
// A new entry for the integer key n (not ASSOC_NO_INT), which the map must
// not hold (split() filling a cleared map): the same slot and entry as
// assoc_insert_int, with no search on the way.
inline assoc_entry* assoc_append_int(assoc* map, int32_t n);
// Gives a map with no entries since its last clear the slot count and limit
// that n insertions would grow it to, so that filling it rehashes nothing.
// (Where colliding keys sit may then differ from one-by-one growth; no
// lookup or iteration can tell.)
void assoc_reserve(assoc* map, int32_t n);
void assoc_delete(assoc* map, const rcstr* key);
void assoc_delete_bytes(assoc* map, const char* bytes, int32_t len);
void assoc_delete_int(assoc* map, int64_t n);
// Back to the initial state, releasing every key and value.
void assoc_clear(assoc* map);
// Releases keys, values and storage; the record itself is the owner's.
void assoc_free(assoc* map);

// The index of the entry whose value cell is value, a cell of map's list.
inline int32_t assoc_entry_index(const assoc* map, const cell* value) {
  const char* at = reinterpret_cast<const char*>(value) - offsetof(assoc_entry, value);
  return (int32_t)((at - map->entries.base) / (ptrdiff_t)sizeof(assoc_entry));
}
// Makes the element value of map (a value cell of one of its entries) an
// untyped element with a new empty subarray that it owns; the caller sets
// the flags it wants (CELL_ARRAY or CELL_UNTYPED) and returns the map.
assoc* assoc_new_sub(assoc* map, cell* value);
// Lets go of an element's value before it is overwritten or dropped: its
// string, or its subarray (freed, or left to its holders as an orphan).
// The value is uninitialised afterwards.
void assoc_drop_value(cell* value);
// Fills dst, which has no entries, with copies of src's elements in src's
// order, every subarray below them copied too (asort and asorti keep the
// source). An untyped element is copied as a new one.
void assoc_copy_into(assoc* dst, const assoc* src);
// Makes sub, a map no element owns, the subarray that the element value
// of map (uninitialised) owns.
void assoc_adopt(assoc* map, cell* value, assoc* sub);
// One more hold on a subarray, and one less: at the last, an orphan is
// freed and an unused map made in advance goes back to none.
inline void assoc_hold(assoc* sub) { ++sub->holds; }
void assoc_release_hold(assoc* sub);
// An untyped element's map made in advance, that a function given the
// element used as a scalar: the element becomes an uninitialised scalar,
// and the map an orphan its holds free.
void assoc_sub_used_as_scalar(assoc* sub);
// The map's variable or element path a message names, from the outermost
// array: the text after the root's name, ["k1"]["k2"]..., written into
// *out (an xmalloc'd text, keys as they are), and the root map.
const assoc* assoc_path(const assoc* map, char** out);

inline int32_t assoc_length(const assoc* map) { return map->used - map->deleted; }
inline assoc_entry* assoc_entry_at(const assoc* map, int32_t i) {
  return dynvec_at<assoc_entry>(&map->entries, (uint32_t)i);
}
inline bool assoc_entry_live(const assoc_entry* e) { return e->key || e->ikey != ASSOC_NO_INT; }

// Room for the text of any integer key and its NUL.
constexpr int ASSOC_INT_TEXT = 12;
// The text of a live entry's key: its block's bytes, or the digits written
// into buf. Null for a deleted entry.
const char* assoc_key_text(const assoc_entry* e, char* buf, int32_t* len);
// A new reference to a block holding the text of a live entry's key (the
// for-in loop variable). Integer keys below SHARED_KEYS share one block
// made once for all maps (blocks with holders are never written); others
// get a new block.
constexpr int32_t SHARED_KEYS = 65536;
rcstr* assoc_key_block(const assoc_entry* e);

assoc_entry* assoc_insert_int_slow(assoc* map, int64_t n);
assoc_entry* assoc_append_int_slow(assoc* map, int32_t n);

// Writes entry used of the list, its value the uninitialised scalar (a
// new element, which may still become a subarray), where the list has room
// for it; the caller names it by a slot when it needs one.
inline assoc_entry* assoc_push_entry(assoc* map, uint32_t h, int32_t ikey, rcstr* key) {
  dynvec* v = &map->entries;
  assoc_entry* e = reinterpret_cast<assoc_entry*>(v->fill);
  e->hash = h;
  e->ikey = ikey;
  e->key = key;
  e->value.flags = 0;
  e->value.num = 0.0;
  e->value.ptr = nullptr;
  v->fill += sizeof(assoc_entry);
  map->used += 1;
  return e;
}

// A key appended at its place with room in the table and the list (split()
// after assoc_reserve) is one entry written, with no slot and no hash.
inline assoc_entry* assoc_append_int(assoc* map, int32_t n) {
  const dynvec* v = &map->entries;
  int32_t used = map->used;
  if ((n == used + 1 || n == used) && used < map->limit &&
      (size_t)(v->limit - v->fill) >= sizeof(assoc_entry))
    return assoc_push_entry(map, 0, n, nullptr);
  return assoc_append_int_slow(map, n);
}
// The key of an array filled in key order from 1 is at entry n - 1.
inline assoc_entry* assoc_insert_int(assoc* map, int64_t n) {
  // used is the entry count; the unsigned test also refuses n < 1.
  if ((uint64_t)n - 1 < (uint64_t)map->used) {
    assoc_entry* e = assoc_entry_at(map, (int32_t)(n - 1));
    if (e->ikey == n) return e;
  }
  return assoc_insert_int_slow(map, n);
}
