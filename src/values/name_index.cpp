// Hash index of a compile-time table's names: probe, insertion, growth.
#include "values/name_index.h"

#include <cstring>

#include "base/mem.h"

namespace {

constexpr uint32_t FIRST_SLOTS = 16;

const char* entry_name(const name_index* x, int32_t entry) {
  const char* e = x->table->base + (size_t)entry * x->table->elem_size + x->name_offset;
  const char* name;
  std::memcpy(&name, e, sizeof name);
  return name;
}

// FNV-1a over the name's bytes, mixed at the end: generated names (v1,
// v2, ...) differ in a byte or two, which the mix spreads over the low
// bits that pick a slot, so that they form no long runs of taken slots
// under linear probing.
uint32_t name_hash(const char* name) {
  uint32_t h = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p)
    h = (h ^ *p) * 16777619u;
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

// Linear probing over a table at most half full.
void put(name_slot* slots, uint32_t mask, name_slot s) {
  uint32_t i = s.hash & mask;
  while (slots[i].entry != 0) i = (i + 1) & mask;
  slots[i] = s;
}

void grow(name_index* x) {
  uint32_t old_count = x->mask + 1;
  uint32_t n = old_count * 2;
  name_slot* slots = static_cast<name_slot*>(xzalloc((size_t)n * sizeof(name_slot)));
  for (uint32_t i = 0; i < old_count; ++i)
    if (x->slots[i].entry != 0) put(slots, n - 1, x->slots[i]);
  xfree(x->slots);
  x->slots = slots;
  x->mask = n - 1;
}

}  // namespace

void name_index_init(name_index* x, const dynvec* table, uint32_t name_offset) {
  x->table = table;
  x->name_offset = name_offset;
  x->slots = static_cast<name_slot*>(xzalloc(FIRST_SLOTS * sizeof(name_slot)));
  x->mask = FIRST_SLOTS - 1;
  x->count = 0;
}

void name_index_clear(name_index* x) {
  if (x->count) std::memset(x->slots, 0, ((size_t)x->mask + 1) * sizeof(name_slot));
  x->count = 0;
}

void name_index_free(name_index* x) {
  xfree(x->slots);
  x->slots = nullptr;
  x->mask = 0;
  x->count = 0;
}

name_key name_key_of(const char* name) { return {name, name_hash(name)}; }

int32_t name_index_find(const name_index* x, const char* name) {
  return name_index_find_key(x, name_key_of(name));
}

int32_t name_index_find_key(const name_index* x, name_key key) {
  for (uint32_t i = key.hash & x->mask;; i = (i + 1) & x->mask) {
    const name_slot& s = x->slots[i];
    if (s.entry == 0) return 0;
    if (s.hash == key.hash && std::strcmp(entry_name(x, s.entry), key.name) == 0) return s.entry;
  }
}

void name_index_add(name_index* x, int32_t entry) {
  name_index_add_key(x, entry, name_key_of(entry_name(x, entry)));
}

void name_index_add_key(name_index* x, int32_t entry, name_key key) {
  if ((x->count + 1) * 2 > x->mask + 1) grow(x);
  put(x->slots, x->mask, {key.hash, entry});
  ++x->count;
}
