// Sorting the elements of a map by the predefined orders, and the stable
// sort behind user comparisons.
#include "runtime/sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/mem.h"
#include "values/case_fold.h"
#include "values/convert.h"
#include "values/globals.h"

namespace {

// What one element is compared by. Texts are not NUL-terminated here:
// a key or value text may hold NULs. Pointers point into the map's blocks
// or into the arena of texts made for the sort; no awk code runs while they
// are in use, so the map cannot change under them.
struct sort_item {
  double num;        // the number compared: the key's (IND_NUM) or the value's
  const char* text;  // the value's text; null for a number without one
  const char* key;   // the key's text
  int32_t text_len;
  int32_t key_len;
  int32_t key_int;  // an integer key's value when it is 0 or more, else -1
  int32_t rank;   // the class compared first: 0 uninitialised ... 3 array
  int32_t entry;  // index in the map's entry list
};

// Texts made for the sort (integer keys, numbers as strings), one block;
// items hold offsets into it until it is complete, then pointers.
struct text_arena {
  char* bytes = nullptr;
  size_t used = 0, cap = 0;
  size_t put(const char* s, int32_t n) {
    if (used + (size_t)n > cap) {
      cap = std::max(cap * 2, used + (size_t)n + 4096);
      bytes = static_cast<char*>(xrealloc(bytes, cap));
    }
    std::memcpy(bytes + used, s, (size_t)n);
    used += (size_t)n;
    return used - (size_t)n;
  }
};

// NaN sorts above every number; two NaNs are equal.
inline int compare_num(double a, double b) {
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  bool an = std::isnan(a), bn = std::isnan(b);
  return (int)an - (int)bn;
}

inline int compare_keys(const sort_item& a, const sort_item& b) {
  return sort_compare_text(a.key, a.key_len, b.key, b.key_len);
}

// The class of a key where two values tie: the empty key, an integer key
// from 0 to 2^31 - 1, any other text.
inline int key_class(const sort_item& a) { return a.key_len == 0 ? 0 : a.key_int >= 0 ? 1 : 2; }

// Equal values are ordered by key: texts as texts, after them the empty
// key and the integer keys from 0 up, which stay in that order in a
// descending sort too.
template <bool Desc>
int compare_tied_keys(const sort_item& a, const sort_item& b) {
  int ca = key_class(a), cb = key_class(b);
  if ((ca == 2) != (cb == 2)) return (ca == 2) == Desc ? -1 : 1;
  if (ca == 2) return Desc ? compare_keys(b, a) : compare_keys(a, b);
  if (ca != cb) return ca < cb ? -1 : 1;
  return (a.key_int > b.key_int) - (a.key_int < b.key_int);
}

// Equal numbers: by their texts when either has one of its own (the other
// then written through CONVFMT).
int compare_number_texts(const sort_item& a, const sort_item& b) {
  if (!a.text && !b.text) return 0;
  char abuf[NUM_BUF_SIZE], bbuf[NUM_BUF_SIZE];
  const char* at = a.text;
  const char* bt = b.text;
  int32_t al = a.text_len, bl = b.text_len;
  if (!at) at = abuf, al = num_format(abuf, a.num, format_text(SLOT_CONVFMT));
  if (!bt) bt = bbuf, bl = num_format(bbuf, b.num, format_text(SLOT_CONVFMT));
  return sort_compare_text(at, al, bt, bl);
}

// The order of the values alone, ascending (0 for a tie).
template <sort_order O>
int compare_values(const sort_item& a, const sort_item& b) {
  if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
  if (a.rank == 0 || a.rank == 3) return 0;
  // Both ranks are equal: numbers and strings are one rank except in
  // VAL_TYPE, where rank 1 holds only numbers and rank 2 only strings.
  if (O == SORT_VAL_STR || (O == SORT_VAL_TYPE && a.rank == 2))
    return sort_compare_text(a.text, a.text_len, b.text, b.text_len);
  int c = compare_num(a.num, b.num);
  if (c || O == SORT_VAL_TYPE) return c;
  return compare_number_texts(a, b);
}

template <sort_order O, bool Desc>
int compare_items(const sort_item& a, const sort_item& b) {
  int c;
  if constexpr (O == SORT_IND_STR) {
    c = compare_keys(a, b);
  } else if constexpr (O == SORT_IND_NUM) {
    c = compare_num(a.num, b.num);
    if (!c) c = compare_keys(a, b);
  } else {
    c = compare_values<O>(a, b);
    if (!c) return compare_tied_keys<Desc>(a, b);
  }
  return Desc ? -c : c;
}

template <sort_order O>
void sort_items(sort_item* items, int32_t n, bool desc) {
  if (desc)
    std::sort(items, items + n, [](const sort_item& a, const sort_item& b) {
      return compare_items<O, true>(a, b) < 0;
    });
  else
    std::sort(items, items + n, [](const sort_item& a, const sort_item& b) {
      return compare_items<O, false>(a, b) < 0;
    });
}

constexpr int32_t RANK_UNSET = 0, RANK_NUMBER = 1, RANK_STRING = 2, RANK_ARRAY = 3;

// Fills item's value fields for order O from the value cell v; texts of
// numbers that the order always reads go into the arena (their offset in
// text, marked by a text_len below -1 until the arena is done).
void describe_value(sort_item* item, cell* v, sort_order order, text_arena* arena) {
  strnum_resolve(v);
  item->text = nullptr;
  item->text_len = 0;
  item->num = 0;
  if (v->flags == 0) {
    item->rank = RANK_UNSET;
    return;
  }
  if (v->flags & CELL_MAP_MASK) {
    item->rank = RANK_ARRAY;
    return;
  }
  bool has_text = (v->flags & CELL_STR) != 0;
  if (has_text) {
    item->text = rcstr_text(v->str);
    item->text_len = rcstr_len(v->str);
  }
  if (v->flags & CELL_NUM) {
    item->rank = RANK_NUMBER;
    item->num = v->num;
  } else {
    item->rank = order == SORT_VAL_TYPE ? RANK_STRING : RANK_NUMBER;
    item->num = order == SORT_VAL_NUM ? text_number(item->text) : 0;
  }
  if (order == SORT_VAL_STR && !has_text) {
    char buf[NUM_BUF_SIZE];
    int32_t n = num_format(buf, v->num, format_text(SLOT_CONVFMT));
    item->text = reinterpret_cast<const char*>(arena->put(buf, n));
    item->text_len = -2 - n;
  }
}

}  // namespace

int sort_compare_text(const char* a, int32_t al, const char* b, int32_t bl) {
  // With case folded while IGNORECASE is on, for every string order at once.
  return compare_text_now(a, al, b, bl);
}

bool sort_order_named(const char* text, int32_t len, sort_how* how) {
  static const struct {
    const char* name;
    sort_order order;
    bool desc;
  } names[] = {
      {"@unsorted", SORT_NONE, false},          {"@ind_str_asc", SORT_IND_STR, false},
      {"@ind_str_desc", SORT_IND_STR, true},    {"@ind_num_asc", SORT_IND_NUM, false},
      {"@ind_num_desc", SORT_IND_NUM, true},    {"@val_type_asc", SORT_VAL_TYPE, false},
      {"@val_type_desc", SORT_VAL_TYPE, true},  {"@val_str_asc", SORT_VAL_STR, false},
      {"@val_str_desc", SORT_VAL_STR, true},    {"@val_num_asc", SORT_VAL_NUM, false},
      {"@val_num_desc", SORT_VAL_NUM, true},
  };
  for (const auto& n : names) {
    if ((int32_t)std::strlen(n.name) == len && std::memcmp(n.name, text, (size_t)len) == 0) {
      how->order = n.order;
      how->desc = n.desc;
      return true;
    }
  }
  return false;
}

int32_t sort_entries(assoc* map, sort_how how, int32_t** order) {
  int32_t count = assoc_length(map);
  *order = static_cast<int32_t*>(xmalloc((size_t)(count ? count : 1) * sizeof(int32_t)));
  sort_item* items = static_cast<sort_item*>(xmalloc((size_t)(count ? count : 1) * sizeof(sort_item)));
  text_arena arena;
  int32_t n = 0;
  for (int32_t i = 0; i < map->used; ++i) {
    assoc_entry* e = assoc_entry_at(map, i);
    if (!assoc_entry_live(e)) continue;
    sort_item* it = &items[n++];
    it->entry = i;
    it->key_int = e->key ? -1 : e->ikey >= 0 ? e->ikey : -1;
    if (e->key) {
      it->key = e->key->bytes;
      it->key_len = e->key->len;
    } else {
      char buf[ASSOC_INT_TEXT];
      int32_t len = int64_to_text(buf, e->ikey);
      it->key = reinterpret_cast<const char*>(arena.put(buf, len));
      it->key_len = -2 - len;
    }
    if (how.order == SORT_IND_STR || how.order == SORT_IND_NUM) {
      it->rank = 0;
      it->text = nullptr;
      it->text_len = 0;
      it->num = how.order == SORT_IND_NUM ? (e->key ? text_number(e->key->bytes) : e->ikey) : 0;
    } else {
      describe_value(it, &e->value, how.order, &arena);
    }
  }
  // The arena is complete: offsets become pointers.
  for (int32_t i = 0; i < n; ++i) {
    sort_item* it = &items[i];
    if (it->key_len < -1) {
      it->key = arena.bytes + reinterpret_cast<size_t>(it->key);
      it->key_len = -2 - it->key_len;
    }
    if (it->text_len < -1) {
      it->text = arena.bytes + reinterpret_cast<size_t>(it->text);
      it->text_len = -2 - it->text_len;
    }
  }
  switch (how.order) {
    case SORT_IND_STR: sort_items<SORT_IND_STR>(items, n, how.desc); break;
    case SORT_IND_NUM: sort_items<SORT_IND_NUM>(items, n, how.desc); break;
    case SORT_VAL_TYPE: sort_items<SORT_VAL_TYPE>(items, n, how.desc); break;
    case SORT_VAL_STR: sort_items<SORT_VAL_STR>(items, n, how.desc); break;
    case SORT_VAL_NUM: sort_items<SORT_VAL_NUM>(items, n, how.desc); break;
    default: break;
  }
  for (int32_t i = 0; i < n; ++i) (*order)[i] = items[i].entry;
  xfree(items);
  xfree(arena.bytes);
  return n;
}

void sort_stable(int32_t* order, int32_t n, sort_cmp_fn cmp, void* ctx) {
  std::stable_sort(order, order + n, [cmp, ctx](int32_t a, int32_t b) { return cmp(a, b, ctx) < 0; });
}
