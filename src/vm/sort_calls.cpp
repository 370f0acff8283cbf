// asort, asorti and the order of for-in loops under PROCINFO["sorted_in"].
#include "vm/sort_calls.h"

#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "runtime/procinfo.h"
#include "runtime/sort.h"
#include "values/convert.h"
#include "vm/interp.h"
#include "vm/program.h"
#include "vm/stack.h"

namespace {

// An order read from a name: a predefined one, or the function func.
struct order_spec {
  sort_how how;
  int32_t func;
};

// The index of the defined function named by the len bytes of name, or 0.
int32_t function_named(const char* name, int32_t len) {
  uint32_t n = dynvec_count(&func_table);
  for (uint32_t i = 1; i < n; ++i) {
    const func_rec* f = func_at((int32_t)i);
    if ((f->status & FUNC_DEFINED) && (int32_t)std::strlen(f->name) == len &&
        std::memcmp(f->name, name, (size_t)len) == 0)
      return (int32_t)i;
  }
  return 0;
}

order_spec order_of(const rcstr* name) {
  order_spec o = {{SORT_NONE, false}, 0};
  const char* text = rcstr_text(name);
  int32_t len = rcstr_len(name);
  if (sort_order_named(text, len, &o.how)) return o;
  o.func = function_named(text, len);
  if (!o.func) report("$sort comparison function `%s' is not defined\n", text);
  o.how.order = SORT_USER;
  return o;
}

// The live elements of a map as the program sees them, copied before a
// comparison function runs: it may change the map while the sort goes on.
// A subarray value is held until the copies are freed.
struct element_copies {
  int32_t n;
  cell* keys;    // string cells
  cell* values;  // copies of the values
  int32_t func;
};

element_copies copy_elements(const assoc* map, int32_t func) {
  element_copies c;
  int32_t count = assoc_length(map);
  c.n = 0;
  c.func = func;
  c.keys = static_cast<cell*>(xmalloc((size_t)(count ? count : 1) * sizeof(cell)));
  c.values = static_cast<cell*>(xmalloc((size_t)(count ? count : 1) * sizeof(cell)));
  for (int32_t i = 0; i < map->used; ++i) {
    const assoc_entry* e = assoc_entry_at(map, i);
    if (!assoc_entry_live(e)) continue;
    c.keys[c.n].flags = CELL_STR;
    c.keys[c.n].num = 0;
    c.keys[c.n].str = assoc_key_block(e);
    c.values[c.n] = cell_copy(&e->value);
    // The function may delete the subarray while the sort still needs it.
    if ((e->value.flags & CELL_MAP_MASK) && e->value.map) assoc_hold(e->value.map);
    ++c.n;
  }
  return c;
}

void free_copies(element_copies* c) {
  for (int32_t i = 0; i < c->n; ++i) {
    cell_release(&c->keys[i]);
    if ((c->values[i].flags & CELL_MAP_MASK) && c->values[i].map)
      assoc_release_hold(c->values[i].map);
    else
      cell_release(&c->values[i]);
  }
  xfree(c->keys);
  xfree(c->values);
}

// cmp(i1, v1, i2, v2) of the program: its result as a number, negative
// when element a sorts first.
int user_compare(int32_t a, int32_t b, void* ctx) {
  const element_copies* c = static_cast<const element_copies*>(ctx);
  cell args[4] = {c->keys[a], c->values[a], c->keys[b], c->values[b]};
  cell r = vm_call_function(c->func, args, 4);
  double d = to_num(&r);
  cell_release(&r);
  return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// The elements of map in order: into copies (a comparison function) or
// as entry indices of map (a predefined order). Returns the count; order
// is the caller's to free, and the copies with free_copies when func is set.
int32_t sorted_elements(assoc* map, const order_spec& o, int32_t** order, element_copies* copies) {
  if (o.how.order != SORT_USER) return sort_entries(map, o.how, order);
  *copies = copy_elements(map, o.func);
  int32_t n = copies->n;
  *order = static_cast<int32_t*>(xmalloc((size_t)(n ? n : 1) * sizeof(int32_t)));
  for (int32_t i = 0; i < n; ++i) (*order)[i] = i;
  sort_stable(*order, n, user_compare, copies);
  return n;
}

[[noreturn]] void not_an_array(const char* name, const char* which) {
  report("$%s: %s argument is not an array\n", name, which);
  __builtin_unreachable();
}

assoc* array_argument(cell* c, const char* name, const char* which) {
  array_check(c);
  if (!(c->flags & CELL_ARRAY)) not_an_array(name, which);
  return c->map;
}

// A sorted value as dest gets it: a subarray is copied whole, before dest
// is emptied (dest may be src, or hold it), into a map no element owns
// yet; an untyped element is a new one.
cell sorted_value(const cell* v) {
  if (!(v->flags & CELL_MAP_MASK)) return cell_copy(v);
  if (!(v->flags & CELL_ARRAY) || !v->map) return zero_cell;
  assoc* copy = static_cast<assoc*>(xmalloc(sizeof(assoc)));
  assoc_init(copy);
  assoc_copy_into(copy, v->map);
  return {CELL_ARRAY, 0, {copy}};
}

cell* sort_builtin(cell* sp, int32_t argc, bool by_index) {
  const char* name = by_index ? "asorti" : "asort";
  cell* args = sp - argc + 1;
  assoc* src = array_argument(&args[0], name, "first");
  assoc* dest = argc >= 2 ? array_argument(&args[1], name, "second") : src;
  order_spec o = {{by_index ? SORT_IND_STR : SORT_VAL_TYPE, false}, 0};
  if (argc >= 3) {
    to_str(&args[2]);
    if (rcstr_len(args[2].str) > 0) o = order_of(args[2].str);
    if (o.how.order == SORT_NONE) o.how.order = by_index ? SORT_IND_STR : SORT_VAL_TYPE;
  } else if (argc == 2 && dest == src) {
    report("warning: asort/asorti: using the same array as source and destination without a "
           "third argument is silly.\n");
  }
  int32_t depth = (int32_t)(sp - stack_base());
  vm_sp = sp;
  int32_t* order;
  element_copies copies = {0, nullptr, nullptr, 0};
  int32_t n = sorted_elements(src, o, &order, &copies);
  // The results are taken before dest is emptied: dest may be src.
  cell* out = static_cast<cell*>(xmalloc((size_t)(n ? n : 1) * sizeof(cell)));
  for (int32_t i = 0; i < n; ++i) {
    int32_t k = order[i];
    if (copies.keys) {
      out[i] = by_index ? cell_copy(&copies.keys[k]) : sorted_value(&copies.values[k]);
    } else {
      assoc_entry* e = assoc_entry_at(src, k);
      if (by_index) {
        out[i].flags = CELL_STR;
        out[i].num = 0;
        out[i].str = assoc_key_block(e);
      } else {
        out[i] = sorted_value(&e->value);
      }
    }
  }
  if (copies.keys) free_copies(&copies);
  xfree(order);
  assoc_clear(dest);
  assoc_reserve(dest, n);
  for (int32_t i = 0; i < n; ++i) {
    cell* v = &assoc_append_int(dest, i + 1)->value;
    if (out[i].flags & CELL_ARRAY)
      assoc_adopt(dest, v, out[i].map);
    else
      *v = out[i];
  }
  xfree(out);
  sp = stack_base() + depth;
  args = sp - argc + 1;
  for (; sp > args; --sp) cell_release(sp);
  cell_set_num(args, n);
  return args;
}

}  // namespace

cell* vm_asort(cell* sp, int32_t argc, int32_t) { return sort_builtin(sp, argc, false); }
cell* vm_asorti(cell* sp, int32_t argc, int32_t) { return sort_builtin(sp, argc, true); }

rcstr* sorted_in_keys(assoc* map) {
  const cell* setting = procinfo_get("sorted_in", 9);
  if (!setting || assoc_length(map) == 0) return nullptr;
  cell name = cell_copy(setting);
  to_str(&name);
  if (rcstr_len(name.str) == 0) {
    cell_release(&name);
    return nullptr;
  }
  order_spec o = order_of(name.str);
  cell_release(&name);
  if (o.how.order == SORT_NONE) return nullptr;
  int32_t* order;
  element_copies copies = {0, nullptr, nullptr, 0};
  int32_t n = sorted_elements(map, o, &order, &copies);
  rcstr* block = nullptr;
  int32_t at = 0;
  for (int32_t i = 0; i < n; ++i) {
    char buf[ASSOC_INT_TEXT];
    int32_t len;
    const char* text;
    if (copies.keys) {
      text = rcstr_text(copies.keys[order[i]].str);
      len = rcstr_len(copies.keys[order[i]].str);
    } else {
      text = assoc_key_text(assoc_entry_at(map, order[i]), buf, &len);
    }
    block = rcstr_put(block, at, reinterpret_cast<const char*>(&len), (int32_t)sizeof len);
    at += (int32_t)sizeof len;
    block = rcstr_put(block, at, text, len);
    at += len;
  }
  if (copies.keys) free_copies(&copies);
  xfree(order);
  return block;
}
