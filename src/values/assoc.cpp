// Associative arrays: hash, probe, growth, deletion markers.
#include "values/assoc.h"

#include <cstring>

#include "base/mem.h"
#include "values/convert.h"

void assoc_init(assoc* map) {
  map->mask = 7;
  map->slots = static_cast<int32_t*>(xzalloc(8 * sizeof(int32_t)));
  map->limit = 6;
  map->used = 0;
  map->deleted = 0;
  dynvec_init_default(&map->entries, sizeof(assoc_entry));
}

// Bytes count as signed values; arithmetic wraps modulo 2^32.
uint32_t assoc_hash(const char* bytes, int32_t len) {
  uint32_t h = 5381;
  for (int32_t i = 0; i < len; ++i) h = h * 33u + (uint32_t)(int32_t)(signed char)bytes[i];
  return h;
}

namespace {

struct probe_result {
  int32_t slot;   // where the key was found, or where it would be inserted
  bool found;
};

inline bool key_equals(const rcstr* k, const char* bytes, int32_t len) {
  return k && k->len == len && std::memcmp(k->bytes, bytes, (size_t)len) == 0;
}

probe_result probe(const assoc* map, const char* bytes, int32_t len, uint32_t h) {
  uint32_t mask = (uint32_t)map->mask;
  uint32_t i = h & mask;
  uint32_t perturb = h;
  int32_t first_deleted = -1;
  const assoc_entry* entries = dynvec_at<assoc_entry>(&map->entries, 0);
  for (;;) {
    int32_t k = map->slots[i];
    if (k == 0) return {first_deleted >= 0 ? first_deleted : (int32_t)i, false};
    if (k > 0) {
      const assoc_entry* e = &entries[k - 1];
      if (e->hash == h && key_equals(e->key, bytes, len)) return {(int32_t)i, true};
    } else if (first_deleted < 0) {
      first_deleted = (int32_t)i;
    }
    perturb >>= 5;
    i = (i * 5u + perturb + 1u) & mask;
  }
}

// The slot an absent key with hash h takes: the first deleted slot of its
// probe, or the empty slot that ends it.
int32_t free_slot(const int32_t* slots, uint32_t mask, uint32_t h) {
  uint32_t i = h & mask;
  uint32_t perturb = h;
  int32_t first_deleted = -1;
  for (int32_t k; (k = slots[i]) != 0;) {
    if (k < 0 && first_deleted < 0) first_deleted = (int32_t)i;
    perturb >>= 5;
    i = (i * 5u + perturb + 1u) & mask;
  }
  return first_deleted >= 0 ? first_deleted : (int32_t)i;
}

void assoc_grow(assoc* map) {
  uint32_t old = (uint32_t)map->mask + 1;
  uint32_t mask = 2 * old - 1;
  int32_t* slots = static_cast<int32_t*>(xzalloc((size_t)(2 * old) * sizeof(int32_t)));
  const assoc_entry* entries = dynvec_at<assoc_entry>(&map->entries, 0);
  for (uint32_t s = 0; s < old; ++s) {
    int32_t k = map->slots[s];
    if (k > 0) slots[free_slot(slots, mask, entries[k - 1].hash)] = k;
  }
  xfree(map->slots);
  map->slots = slots;
  map->mask = (int32_t)mask;
  map->limit = (int32_t)((old * 16u) / 10u);
}

// Appends the entry for key (whose reference the map now holds), named by
// slot. Entries since the clear are used, so the new one is entry used.
assoc_entry* append_entry(assoc* map, int32_t slot, uint32_t h, rcstr* key) {
  dynvec* v = &map->entries;
  if ((size_t)(v->limit - v->fill) < sizeof(assoc_entry)) dynvec_grow(v);
  assoc_entry* e = reinterpret_cast<assoc_entry*>(v->fill);
  *e = {h, key, zero_cell};
  v->fill += sizeof(assoc_entry);
  map->used += 1;
  map->slots[slot] = map->used;
  return e;
}

assoc_entry* insert_at(assoc* map, probe_result pr, const char* bytes, int32_t len, uint32_t h,
                       rcstr* key) {
  if (map->used == map->limit) {
    assoc_grow(map);
    pr = probe(map, bytes, len, h);
  }
  if (key) {
    rcstr_retain(key);
  } else {
    key = rcstr_new(bytes, len);
  }
  return append_entry(map, pr.slot, h, key);
}

}  // namespace

cell* assoc_lookup_bytes(const assoc* map, const char* bytes, int32_t len) {
  uint32_t h = assoc_hash(bytes, len);
  probe_result pr = probe(map, bytes, len, h);
  if (!pr.found) return nullptr;
  return &assoc_entry_at(map, map->slots[pr.slot] - 1)->value;
}

cell* assoc_lookup(const assoc* map, const rcstr* key) {
  return assoc_lookup_bytes(map, rcstr_text(key), rcstr_len(key));
}

assoc_entry* assoc_insert(assoc* map, rcstr* key) {
  const char* bytes = rcstr_text(key);
  int32_t len = rcstr_len(key);
  uint32_t h = assoc_hash(bytes, len);
  probe_result pr = probe(map, bytes, len, h);
  if (pr.found) return assoc_entry_at(map, map->slots[pr.slot] - 1);
  // A null key is the empty text; the map then makes its own key block.
  return insert_at(map, pr, bytes, len, h, key);
}

assoc_entry* assoc_insert_bytes(assoc* map, const char* bytes, int32_t len) {
  uint32_t h = assoc_hash(bytes, len);
  probe_result pr = probe(map, bytes, len, h);
  if (pr.found) return assoc_entry_at(map, map->slots[pr.slot] - 1);
  return insert_at(map, pr, bytes, len, h, nullptr);
}

// The shared key blocks, made on first use.
rcstr* assoc_shared_keys[SHARED_KEYS];

namespace {
uint32_t shared_hashes[SHARED_KEYS];

inline rcstr* shared_key(int64_t n) {
  rcstr* key = assoc_shared_keys[n];
  if (!key) {
    char buf[24];
    int len = int64_to_text(buf, n);
    key = assoc_shared_keys[n] = rcstr_new(buf, len);
    shared_hashes[n] = assoc_hash(buf, len);
  }
  return key;
}
}  // namespace

assoc_entry* assoc_insert_int_slow(assoc* map, int64_t n) {
  if (n < 0 || n >= SHARED_KEYS) {
    char buf[24];
    return assoc_insert_bytes(map, buf, int64_to_text(buf, n));
  }
  rcstr* key = shared_key(n);
  // Arrays filled in key order from 0 hold key n at entry n (the inline
  // part has looked at entry n - 1).
  int32_t count = map->used;
  if (n < count && assoc_entry_at(map, (int32_t)n)->key == key) return assoc_entry_at(map, (int32_t)n);
  uint32_t h = shared_hashes[n];
  probe_result pr = probe(map, key->bytes, key->len, h);
  if (pr.found) return assoc_entry_at(map, map->slots[pr.slot] - 1);
  return insert_at(map, pr, key->bytes, key->len, h, key);
}

void assoc_reserve(assoc* map, int32_t n) {
  if (map->used != 0 || map->limit >= n) return;
  uint32_t count = (uint32_t)map->mask + 1;
  int32_t limit = map->limit;
  while (limit < n) {
    limit = (int32_t)((count * 16u) / 10u);
    count *= 2;
  }
  xfree(map->slots);
  map->slots = static_cast<int32_t*>(xzalloc((size_t)count * sizeof(int32_t)));
  map->mask = (int32_t)(count - 1);
  map->limit = limit;
}

assoc_entry* assoc_append_int(assoc* map, int64_t n) {
  if (n < 0 || n >= SHARED_KEYS) return assoc_insert_int(map, n);
  rcstr* key = shared_key(n);
  uint32_t h = shared_hashes[n];
  if (map->used == map->limit) assoc_grow(map);
  rcstr_retain(key);
  return append_entry(map, free_slot(map->slots, (uint32_t)map->mask, h), h, key);
}

void assoc_delete(assoc* map, const rcstr* key) {
  assoc_delete_bytes(map, rcstr_text(key), rcstr_len(key));
}

void assoc_delete_bytes(assoc* map, const char* bytes, int32_t len) {
  uint32_t h = assoc_hash(bytes, len);
  probe_result pr = probe(map, bytes, len, h);
  if (!pr.found) return;
  assoc_entry* e = assoc_entry_at(map, map->slots[pr.slot] - 1);
  rcstr_release(&e->key);
  map->slots[pr.slot] = -1;
  map->deleted += 1;
}

void assoc_free(assoc* map) {
  int32_t n = (int32_t)dynvec_count(&map->entries);
  for (int32_t i = 0; i < n; ++i) {
    assoc_entry* e = assoc_entry_at(map, i);
    rcstr_release(&e->key);
    cell_release(&e->value);
  }
  xfree(map->entries.base);
  xfree(map->slots);
}

// The state after a clear is the initial one (8 slots, limit 6, no
// entries). The entry list keeps its storage (its capacity is not seen by
// anyone), and a map that never grew keeps its slot block too: split()
// clears its array on every record.
void assoc_clear(assoc* map) {
  int32_t n = (int32_t)dynvec_count(&map->entries);
  for (int32_t i = 0; i < n; ++i) {
    assoc_entry* e = assoc_entry_at(map, i);
    rcstr_release(&e->key);
    cell_release(&e->value);
  }
  map->entries.fill = map->entries.base;
  if (map->mask != 7) {
    xfree(map->slots);
    map->slots = static_cast<int32_t*>(xzalloc(8 * sizeof(int32_t)));
    map->mask = 7;
  } else {
    std::memset(map->slots, 0, 8 * sizeof(int32_t));
  }
  map->limit = 6;
  map->used = 0;
  map->deleted = 0;
}
