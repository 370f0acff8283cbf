// Associative arrays: hash, probe, growth, deletion markers, integer keys.
#include "values/assoc.h"

#include <cstddef>
#include <cstring>

#include "base/mem.h"
#include "values/convert.h"

void assoc_init(assoc* map) {
  map->holds = 0;
  map->parent = nullptr;
  map->parent_entry = 0;
  map->mask = 7;
  std::memset(map->first_slots, 0, sizeof map->first_slots);
  map->slots = map->first_slots;
  map->limit = 6;
  map->used = 0;
  map->deleted = 0;
  map->strays = 0;
  dynvec_init_default(&map->entries, sizeof(assoc_entry));
}

namespace {

// Bytes count as signed values; arithmetic wraps modulo 2^32. Four bytes
// at a time: h * 33^4 + b0 * 33^3 + b1 * 33^2 + b2 * 33 + b3 is four steps.
__attribute__((always_inline)) inline uint32_t hash_bytes(const char* bytes, int32_t len) {
  auto b = [bytes](int32_t i) { return (uint32_t)(int32_t)(signed char)bytes[i]; };
  uint32_t h = 5381;
  int32_t i = 0;
  for (; i + 4 <= len; i += 4)
    h = h * (33u * 33u * 33u * 33u) + b(i) * (33u * 33u * 33u) + b(i + 1) * (33u * 33u) +
        b(i + 2) * 33u + b(i + 3);
  switch (len - i) {
    case 3:
      h = h * (33u * 33u * 33u) + b(i) * (33u * 33u) + b(i + 1) * 33u + b(i + 2);
      break;
    case 2:
      h = h * (33u * 33u) + b(i) * 33u + b(i + 1);
      break;
    case 1:
      h = h * 33u + b(i);
      break;
    default:
      break;
  }
  return h;
}

}  // namespace

uint32_t assoc_hash(const char* bytes, int32_t len) { return hash_bytes(bytes, len); }

namespace {

// The integer whose decimal text the key is, or ASSOC_NO_INT. Most text
// keys are refused at their first byte.
inline int32_t int_of_text(const char* s, int32_t len) {
  if ((uint32_t)len - 1u > 10u) return ASSOC_NO_INT;
  unsigned c = (unsigned char)s[0];
  if (c - '0' > 9u && c != '-') return ASSOC_NO_INT;
  int32_t i = 0;
  if (c - '1' > 8u) {
    if (c == '0') return len == 1 ? 0 : ASSOC_NO_INT;
    if (c != '-' || len < 2 || (unsigned)(unsigned char)s[1] - '1' > 8u) return ASSOC_NO_INT;
    i = 1;
  }
  int64_t v = 0;
  for (; i < len; ++i) {
    unsigned d = (unsigned char)s[i] - '0';
    if (d > 9) return ASSOC_NO_INT;
    v = v * 10 + d;
  }
  if (c == '-') v = -v;
  if (v <= INT32_MIN || v > INT32_MAX) return ASSOC_NO_INT;
  return (int32_t)v;
}

// assoc_hash of the two digits of d (00 to 99) from a zero start.
constexpr struct pair_hash_table {
  uint32_t h[100];
  constexpr pair_hash_table() : h() {
    for (uint32_t d = 0; d < 100; ++d) h[d] = ('0' + d / 10) * 33u + ('0' + d % 10);
  }
} pair_hashes;

// assoc_hash of the decimal text of n without writing the text: the hash
// is 5381 * 33^len plus each character times 33 to the power of the number
// of characters after it, so the digits can be taken from the low end.
uint32_t hash_of_int_text(int32_t n) {
  uint32_t u = n < 0 ? 0u - (uint32_t)n : (uint32_t)n;
  uint32_t sum = 0;
  uint32_t weight = 1;
  while (u >= 100) {
    sum += pair_hashes.h[u % 100] * weight;
    weight *= 33u * 33u;
    u /= 100;
  }
  if (u >= 10) {
    sum += pair_hashes.h[u] * weight;
    weight *= 33u * 33u;
  } else {
    sum += ('0' + u) * weight;
    weight *= 33u;
  }
  uint32_t head = n < 0 ? 5381u * 33u + (uint32_t)'-' : 5381u;
  return head * weight + sum;
}

// The hashes of 0 .. known_hashes - 1, kept as keys are first hashed in
// increasing order (split() fills 1, 2, 3, ... again on every record).
uint32_t small_hashes[SHARED_KEYS];
int32_t known_hashes = 0;

uint32_t int_hash_slow(int32_t n) {
  if (n >= known_hashes && n - known_hashes < 64 && n < SHARED_KEYS) {
    while (known_hashes <= n) {
      small_hashes[known_hashes] = hash_of_int_text(known_hashes);
      ++known_hashes;
    }
    return small_hashes[n];
  }
  return hash_of_int_text(n);
}

inline uint32_t int_hash(int32_t n) {
  if ((uint32_t)n < (uint32_t)known_hashes) return small_hashes[n];
  return int_hash_slow(n);
}

// Whether entry index is a place of the integer key n.
inline bool at_place(int32_t index, int32_t n) { return n == index || n == index + 1; }

// The index of the entry holding the integer key n at one of its places,
// or -1.
inline int32_t placed_index(const assoc* map, int32_t n) {
  uint32_t used = (uint32_t)map->used;
  if ((uint32_t)n - 1u < used && assoc_entry_at(map, n - 1)->ikey == n) return n - 1;
  if ((uint32_t)n < used && assoc_entry_at(map, n)->ikey == n) return n;
  return -1;
}

struct probe_result {
  int32_t slot;  // where the key was found, or where it would be inserted
  bool found;
};

// The probe sequence of hash h; matches(e) says whether entry e holds the
// key (its stored hash has been compared already).
template <typename Matches>
__attribute__((always_inline)) inline probe_result probe(const assoc* map, uint32_t h,
                                                         Matches matches) {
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
      if (e->hash == h && matches(e)) return {(int32_t)i, true};
    } else if (first_deleted < 0) {
      first_deleted = (int32_t)i;
    }
    perturb >>= 5;
    i = (i * 5u + perturb + 1u) & mask;
  }
}

// Whether len bytes at a and b are equal. Keys are mostly short: up to 16
// bytes are compared as two loads from each end, which may overlap.
__attribute__((always_inline)) inline bool same_bytes(const char* a, const char* b, int32_t len) {
  if (len >= 8) {
    if (len > 16) return std::memcmp(a, b, (size_t)len) == 0;
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + len - 8, 8);
    std::memcpy(&b1, b + len - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (len >= 4) {
    uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 4);
    std::memcpy(&b0, b, 4);
    std::memcpy(&a1, a + len - 4, 4);
    std::memcpy(&b1, b + len - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  for (int32_t i = 0; i < len; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// A text key that is not an integer key; integer entries have no block and
// never match.
__attribute__((always_inline)) inline probe_result probe_text(const assoc* map, const char* bytes,
                                                              int32_t len, uint32_t h) {
  return probe(map, h, [bytes, len](const assoc_entry* e) {
    const rcstr* k = e->key;
    return k && k->len == len && same_bytes(k->bytes, bytes, len);
  });
}

__attribute__((always_inline)) inline probe_result probe_int(const assoc* map, int32_t n,
                                                             uint32_t h) {
  return probe(map, h, [n](const assoc_entry* e) { return e->ikey == n; });
}

// The slot an absent key with hash h takes: the first deleted slot of its
// probe, or the empty slot that ends it.
inline int32_t free_slot(const int32_t* slots, uint32_t mask, uint32_t h) {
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

// Frees the slot block unless it is the map's own first slots.
inline void release_slots(assoc* map) {
  if (map->slots != map->first_slots) xfree(map->slots);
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
  release_slots(map);
  map->slots = slots;
  map->mask = (int32_t)mask;
  map->limit = (int32_t)((old * 16u) / 10u);
}

// Appends the entry {h, ikey, key} (the map now holds key's reference) to
// a table that is not full. Entries since the clear are used, so the new
// one is entry used.
inline assoc_entry* push_entry(assoc* map, uint32_t h, int32_t ikey, rcstr* key) {
  dynvec* v = &map->entries;
  if ((size_t)(v->limit - v->fill) < sizeof(assoc_entry)) dynvec_grow(v);
  return assoc_push_entry(map, h, ikey, key);
}

// A new entry named by a slot (a text key, or an integer key that is not
// at its place): slot is the absent key's insertion slot, or -1 to find it
// here. A full table grows first.
assoc_entry* append_slotted(assoc* map, int32_t slot, uint32_t h, int32_t ikey, rcstr* key) {
  if (map->used == map->limit) {
    assoc_grow(map);
    slot = -1;
  }
  if (slot < 0) slot = free_slot(map->slots, (uint32_t)map->mask, h);
  assoc_entry* e = push_entry(map, h, ikey, key);
  map->slots[slot] = map->used;
  if (ikey != ASSOC_NO_INT) map->strays += 1;
  return e;
}

// A new entry for the integer key n at its place: no slot and no hash. It
// counts towards growth all the same, so that the table grows as it would
// with every entry in it.
inline assoc_entry* append_placed(assoc* map, int32_t n) {
  if (map->used == map->limit) assoc_grow(map);
  return push_entry(map, 0, n, nullptr);
}

// The entry for the integer key n (never ASSOC_NO_INT). While no integer
// key is away from its place, a key not at its place is absent and no
// entry is compared.
assoc_entry* insert_int(assoc* map, int32_t n) {
  int32_t i = placed_index(map, n);
  if (i >= 0) return assoc_entry_at(map, i);
  bool placed = at_place(map->used, n);
  if (map->strays == 0) {
    if (placed) return append_placed(map, n);
    return append_slotted(map, -1, int_hash(n), n, nullptr);
  }
  uint32_t h = int_hash(n);
  probe_result pr = probe_int(map, n, h);
  if (pr.found) return assoc_entry_at(map, map->slots[pr.slot] - 1);
  if (placed) return append_placed(map, n);
  return append_slotted(map, pr.slot, h, n, nullptr);
}

// The new entry for an absent text key, at its insertion slot; key, when
// given, holds its text (a null key is made from bytes).
__attribute__((noinline)) assoc_entry* add_text(assoc* map, int32_t slot, uint32_t h,
                                                const char* bytes, int32_t len, rcstr* key) {
  if (key) {
    rcstr_retain(key);
  } else {
    key = rcstr_new(bytes, len);
  }
  return append_slotted(map, slot, h, ASSOC_NO_INT, key);
}

// The entry for a key that is not an integer key.
inline assoc_entry* insert_text(assoc* map, const char* bytes, int32_t len, rcstr* key) {
  uint32_t h = hash_bytes(bytes, len);
  probe_result pr = probe_text(map, bytes, len, h);
  if (pr.found) return assoc_entry_at(map, map->slots[pr.slot] - 1);
  return add_text(map, pr.slot, h, bytes, len, key);
}

cell* lookup_int(const assoc* map, int32_t n) {
  int32_t i = placed_index(map, n);
  if (i >= 0) return &assoc_entry_at(map, i)->value;
  if (map->strays == 0) return nullptr;
  probe_result pr = probe_int(map, n, int_hash(n));
  return pr.found ? &assoc_entry_at(map, map->slots[pr.slot] - 1)->value : nullptr;
}

cell* lookup_text(const assoc* map, const char* bytes, int32_t len) {
  probe_result pr = probe_text(map, bytes, len, hash_bytes(bytes, len));
  return pr.found ? &assoc_entry_at(map, map->slots[pr.slot] - 1)->value : nullptr;
}

// A deleted element's subarray goes at once; other values wait for the
// next clear.
inline void drop_deleted_value(cell* value) {
  if ((value->flags & CELL_MAP_MASK) && value->map) assoc_drop_value(value);
}

void delete_at_slot(assoc* map, int32_t slot) {
  assoc_entry* e = assoc_entry_at(map, map->slots[slot] - 1);
  drop_deleted_value(&e->value);
  if (e->ikey != ASSOC_NO_INT) map->strays -= 1;
  e->ikey = ASSOC_NO_INT;
  rcstr_release(&e->key);
  map->slots[slot] = -1;
  map->deleted += 1;
}

void delete_int(assoc* map, int32_t n) {
  int32_t i = placed_index(map, n);
  if (i >= 0) {
    // A placed entry has no slot to mark.
    assoc_entry* e = assoc_entry_at(map, i);
    drop_deleted_value(&e->value);
    e->ikey = ASSOC_NO_INT;
    map->deleted += 1;
    return;
  }
  if (map->strays == 0) return;
  probe_result pr = probe_int(map, n, int_hash(n));
  if (pr.found) delete_at_slot(map, pr.slot);
}

void delete_text(assoc* map, const char* bytes, int32_t len) {
  probe_result pr = probe_text(map, bytes, len, hash_bytes(bytes, len));
  if (pr.found) delete_at_slot(map, pr.slot);
}

inline bool in_int_range(int64_t n) { return n > INT32_MIN && n <= INT32_MAX; }

}  // namespace

cell* assoc_lookup_bytes(const assoc* map, const char* bytes, int32_t len) {
  int32_t n = int_of_text(bytes, len);
  if (n != ASSOC_NO_INT) return lookup_int(map, n);
  return lookup_text(map, bytes, len);
}

cell* assoc_lookup(const assoc* map, const rcstr* key) {
  return assoc_lookup_bytes(map, rcstr_text(key), rcstr_len(key));
}

cell* assoc_lookup_int(const assoc* map, int64_t n) {
  if (in_int_range(n)) return lookup_int(map, (int32_t)n);
  char buf[24];
  return lookup_text(map, buf, int64_to_text(buf, n));
}

assoc_entry* assoc_insert(assoc* map, rcstr* key) {
  const char* bytes = rcstr_text(key);
  int32_t len = rcstr_len(key);
  int32_t n = int_of_text(bytes, len);
  if (n != ASSOC_NO_INT) return insert_int(map, n);
  // A null key is the empty text; the map then makes its own key block.
  return insert_text(map, bytes, len, key);
}

assoc_entry* assoc_insert_bytes(assoc* map, const char* bytes, int32_t len) {
  int32_t n = int_of_text(bytes, len);
  if (n != ASSOC_NO_INT) return insert_int(map, n);
  return insert_text(map, bytes, len, nullptr);
}

assoc_entry* assoc_insert_int_slow(assoc* map, int64_t n) {
  if (in_int_range(n)) return insert_int(map, (int32_t)n);
  char buf[24];
  return insert_text(map, buf, int64_to_text(buf, n), nullptr);
}

assoc_entry* assoc_append_int_slow(assoc* map, int32_t n) {
  if (at_place(map->used, n)) return append_placed(map, n);
  return append_slotted(map, -1, int_hash(n), n, nullptr);
}

void assoc_reserve(assoc* map, int32_t n) {
  if (map->used != 0 || map->limit >= n) return;
  uint32_t count = (uint32_t)map->mask + 1;
  int32_t limit = map->limit;
  while (limit < n) {
    limit = (int32_t)((count * 16u) / 10u);
    count *= 2;
  }
  release_slots(map);
  map->slots = static_cast<int32_t*>(xzalloc((size_t)count * sizeof(int32_t)));
  map->mask = (int32_t)(count - 1);
  map->limit = limit;
}

void assoc_delete(assoc* map, const rcstr* key) {
  assoc_delete_bytes(map, rcstr_text(key), rcstr_len(key));
}

void assoc_delete_bytes(assoc* map, const char* bytes, int32_t len) {
  int32_t n = int_of_text(bytes, len);
  if (n != ASSOC_NO_INT) {
    delete_int(map, n);
  } else {
    delete_text(map, bytes, len);
  }
}

void assoc_delete_int(assoc* map, int64_t n) {
  if (in_int_range(n)) {
    delete_int(map, (int32_t)n);
  } else {
    char buf[24];
    delete_text(map, buf, int64_to_text(buf, n));
  }
}

const char* assoc_key_text(const assoc_entry* e, char* buf, int32_t* len) {
  if (e->key) {
    *len = e->key->len;
    return e->key->bytes;
  }
  if (e->ikey == ASSOC_NO_INT) return nullptr;
  *len = int64_to_text(buf, e->ikey);
  return buf;
}

namespace {
rcstr* shared_keys[SHARED_KEYS];
}  // namespace

rcstr* assoc_key_block(const assoc_entry* e) {
  rcstr* key = e->key;
  if (!key) {
    char buf[ASSOC_INT_TEXT];
    int32_t n = e->ikey;
    if ((uint32_t)n >= (uint32_t)SHARED_KEYS) return rcstr_new(buf, int64_to_text(buf, n));
    key = shared_keys[n];
    if (!key) key = shared_keys[n] = rcstr_new(buf, int64_to_text(buf, n));
  }
  rcstr_retain(key);
  return key;
}

namespace {

// Subarrays let go of and not yet emptied: the work list that keeps the
// letting go of nested arrays from recursing. Made on the first subarray
// met, so that clearing a map without any allocates nothing.
struct drop_list {
  dynvec maps;  // of assoc*
};

__attribute__((noinline)) void drop_later(drop_list* d, assoc* sub) {
  sub->parent = nullptr;
  if (!d->maps.base) dynvec_init_default(&d->maps, sizeof(assoc*));
  dynvec_push(&d->maps, &sub);
}

// Releases every entry's key and value of map, handing its subarrays to d.
__attribute__((always_inline)) inline void release_entries(assoc* map, drop_list* d) {
  int32_t n = map->used;
  for (int32_t i = 0; i < n; ++i) {
    assoc_entry* e = assoc_entry_at(map, i);
    rcstr_release(&e->key);
    cell* v = &e->value;
    if (!(v->flags & CELL_NOT_STRING_MASK)) {
      if (v->str) rcstr_release(&v->str);
    } else if ((v->flags & CELL_MAP_MASK) && v->map) {
      drop_later(d, v->map);
      v->map = nullptr;
    }
  }
}

void free_storage(assoc* map) {
  xfree(map->entries.base);
  release_slots(map);
}

// Back to the state after assoc_init, the entries already released. The
// entry list keeps its storage (its capacity is not seen by anyone), and a
// map that never grew keeps its slot block too: split() clears its array
// on every record.
__attribute__((always_inline)) inline void reset(assoc* map) {
  map->entries.fill = map->entries.base;
  if (map->mask != 7) {
    release_slots(map);
    map->slots = map->first_slots;
    map->mask = 7;
  }
  std::memset(map->first_slots, 0, sizeof map->first_slots);
  map->limit = 6;
  map->used = 0;
  map->deleted = 0;
  map->strays = 0;
}

// Empties every subarray on the list: one nobody holds is freed, a held
// one stays as an empty orphan for its holders.
__attribute__((noinline)) void drain_list(drop_list* d) {
  while (d->maps.fill > d->maps.base) {
    d->maps.fill -= sizeof(assoc*);
    assoc* sub = *reinterpret_cast<assoc**>(d->maps.fill);
    release_entries(sub, d);
    if (sub->holds > 0) {
      reset(sub);
    } else {
      free_storage(sub);
      xfree(sub);
    }
  }
  xfree(d->maps.base);
}
inline void drain(drop_list* d) {
  if (d->maps.base) drain_list(d);
}

}  // namespace

void assoc_free(assoc* map) {
  drop_list d = {};
  release_entries(map, &d);
  free_storage(map);
  drain(&d);
}

void assoc_clear(assoc* map) {
  drop_list d = {};
  release_entries(map, &d);
  reset(map);
  drain(&d);
}

assoc* assoc_new_sub(assoc* map, cell* value) {
  assoc* sub = static_cast<assoc*>(xmalloc(sizeof(assoc)));
  assoc_init(sub);
  sub->parent = map;
  sub->parent_entry = assoc_entry_index(map, value);
  value->map = sub;
  return sub;
}

void assoc_drop_value(cell* value) {
  if (!(value->flags & CELL_NOT_STRING_MASK)) {
    if (value->str) rcstr_release(&value->str);
  } else if ((value->flags & CELL_MAP_MASK) && value->map) {
    drop_list d = {};
    drop_later(&d, value->map);
    drain(&d);
  }
  *value = zero_cell;
}

void assoc_copy_into(assoc* dst, const assoc* src) {
  // Pairs (copy, original) still to fill: nesting is walked by the list,
  // not by recursion.
  dynvec work;
  dynvec_init_default(&work, 2 * sizeof(assoc*));
  const assoc* pair[2] = {dst, src};
  dynvec_push(&work, pair);
  while (work.fill > work.base) {
    work.fill -= 2 * sizeof(assoc*);
    assoc* to;
    const assoc* from;
    std::memcpy(&to, work.fill, sizeof to);
    std::memcpy(&from, work.fill + sizeof to, sizeof from);
    assoc_reserve(to, assoc_length(from));
    for (int32_t i = 0; i < from->used; ++i) {
      const assoc_entry* e = assoc_entry_at(from, i);
      if (!assoc_entry_live(e)) continue;
      assoc_entry* ne = e->key ? assoc_insert(to, e->key) : assoc_insert_int(to, e->ikey);
      const cell* v = &e->value;
      if (!(v->flags & CELL_MAP_MASK)) {
        ne->value = cell_copy(v);
      } else if ((v->flags & CELL_ARRAY) && v->map) {
        assoc* sub = assoc_new_sub(to, &ne->value);
        ne->value.flags = CELL_ARRAY;
        const assoc* next[2] = {sub, v->map};
        dynvec_push(&work, next);
      }
    }
  }
  xfree(work.base);
}

void assoc_adopt(assoc* map, cell* value, assoc* sub) {
  sub->parent = map;
  sub->parent_entry = assoc_entry_index(map, value);
  value->flags = CELL_ARRAY;
  value->num = 0;
  value->map = sub;
}

void assoc_release_hold(assoc* sub) {
  if (--sub->holds > 0) return;
  if (!sub->parent) {
    // An orphan: its element went while it was held.
    drop_list d = {};
    drop_later(&d, sub);
    drain(&d);
    return;
  }
  if (sub->used != 0) return;
  cell* owner = &assoc_entry_at(sub->parent, sub->parent_entry)->value;
  if ((owner->flags & CELL_UNTYPED) && owner->map == sub) {
    // A map made in advance for a call that never used it: the element is
    // as new again.
    *owner = zero_cell;
    free_storage(sub);
    xfree(sub);
  }
}

void assoc_sub_used_as_scalar(assoc* sub) {
  if (sub->used != 0 || !sub->parent) return;
  cell* owner = &assoc_entry_at(sub->parent, sub->parent_entry)->value;
  if ((owner->flags & CELL_UNTYPED) && owner->map == sub) {
    *owner = zero_cell;
    sub->parent = nullptr;
    // Nobody else refers to it unless it is held.
    if (sub->holds == 0) {
      free_storage(sub);
      xfree(sub);
    }
  }
}

const assoc* assoc_path(const assoc* map, char** out) {
  // The keys from the innermost up, then written outermost first.
  dynvec keys;
  dynvec_init_default(&keys, sizeof(const assoc_entry*));
  const assoc* root = map;
  for (; root->parent; root = root->parent) {
    const assoc_entry* e = assoc_entry_at(root->parent, root->parent_entry);
    dynvec_push(&keys, &e);
  }
  size_t cap = 1;
  uint32_t n = dynvec_count(&keys);
  char buf[ASSOC_INT_TEXT];
  for (uint32_t i = 0; i < n; ++i) {
    int32_t len = 0;
    assoc_key_text(*dynvec_at<const assoc_entry*>(&keys, i), buf, &len);
    cap += (size_t)len + 4;
  }
  char* text = static_cast<char*>(xmalloc(cap));
  size_t w = 0;
  for (uint32_t i = n; i-- > 0;) {
    int32_t len = 0;
    const char* k = assoc_key_text(*dynvec_at<const assoc_entry*>(&keys, i), buf, &len);
    text[w++] = '[';
    text[w++] = '"';
    if (len) std::memcpy(text + w, k, (size_t)len);
    w += (size_t)len;
    text[w++] = '"';
    text[w++] = ']';
  }
  text[w] = 0;
  xfree(keys.base);
  *out = text;
  return root;
}
