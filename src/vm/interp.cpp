// The machine: one dispatch loop over code_vec with the stack top and the
// instruction pointer in locals.
#include "vm/interp.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/diag.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "base/rcstr_chars.h"
#include "runtime/csv.h"
#include "runtime/field_modes.h"
#include "runtime/fields.h"
#include "runtime/format.h"
#include "runtime/header.h"
#include "runtime/input.h"
#include "runtime/procinfo.h"
#include "runtime/regex.h"
#include "runtime/streams.h"
#include "runtime/strfuncs.h"
#include "values/assoc.h"
#include "values/case_fold.h"
#include "values/convert.h"
#include "values/name_index.h"
#include "vm/builtins.h"
#include "vm/code_lines.h"
#include "vm/codes.h"
#include "vm/program.h"
#include "vm/reach.h"
#include "vm/rewrite.h"
#include "vm/sort_calls.h"
#include "vm/stack.h"

bool vm_exit_requested = false;
const char* vm_file_rules = nullptr;

namespace {

uint8_t* range_active = nullptr;

// The instruction pointer as the last instruction that may report began
// (just past its first word), read only when a message is reported, to
// name the statement's line. The dispatch table sends every code that may
// report through a note (L_note_*, one store) on its way to the handler;
// codes that cannot report, and the private codes, whose fast paths never
// report, go straight to their handlers, and note only on a path that may.
const int32_t* noted_ip = nullptr;
src_pos noted_position() {
  if (!noted_ip) return {0, 0};
  return code_line_at((int32_t)(noted_ip - code_at(0)) - 1);
}

// What a call needs of a function, read once from func_table so that a
// call does no table arithmetic. Indexed by function index; entry 0 unused.
struct call_target {
  int32_t body;               // code index after the function's TK_FUNCTION f
  int32_t params;             // number of parameters P
  int32_t need;               // cells the body may push above fp, parameters included
  const param_entry* kinds;   // kinds[1..P]: what a missing argument becomes
};
call_target* call_targets = nullptr;
// Code index of the words [TK_FUNC_NAME n, OP_HALT] that vm_call_function
// runs, written after the program's code by vm_init.
int32_t call_stub = 0;
// The most cells a run of one phase chain may push above its start.
int32_t chain_need = 0;

// Text of a subscript without converting the cell: strings as they are,
// numbers through CONVFMT into buf (integral values as integers).
struct key_text {
  const char* bytes;
  int32_t len;
};

key_text subscript_text(cell* key, char* buf) {
  if (key->flags & CELL_STR) return {rcstr_text(key->str), rcstr_len(key->str)};
  if (key->flags & CELL_NUM) {
    int64_t i;
    if (double_is_int64(key->num, &i)) return {buf, int64_to_text(buf, i)};
    to_str(key);
    return {rcstr_text(key->str), rcstr_len(key->str)};
  }
  scalar_check(key);
  if (key->flags == 0) return {"", 0};
  to_str(key);
  return {rcstr_text(key->str), rcstr_len(key->str)};
}

[[noreturn]] void scalar_in_array_context() { fatal_at("scalar in array context"); }

// The element of map named by key, created when absent. Always inline, as
// it was before the subarray codes used it too.
__attribute__((always_inline)) inline cell* map_elem(assoc* map, cell* key) {
  int64_t i;
  if (key->flags == CELL_NUM && double_is_int64(key->num, &i))
    return &assoc_insert_int(map, i)->value;
  if ((key->flags & CELL_STR) && key->str) return &assoc_insert(map, key->str)->value;
  char buf[24];
  key_text k = subscript_text(key, buf);
  if (key->flags & CELL_STR && k.bytes == rcstr_text(key->str) && key->str)
    return &assoc_insert(map, key->str)->value;
  return &assoc_insert_bytes(map, k.bytes, k.len)->value;
}

// The element of array cell x named by key, created when absent.
inline cell* array_elem(cell* x, cell* key) { return map_elem(x->map, key); }

// The bytes in $0 of field n, 1 <= n <= NF, of a split record, with *len,
// when the field is still a span there (not yet a cell, nor a CSV field to
// dequote): the text its cell would get. Null otherwise.
__attribute__((always_inline)) inline const char* record_span_bytes(int32_t n, int32_t* len) {
  const field_span s = field_spans[n];
  if (s.len < 0 || s.start < 0) return nullptr;
  *len = s.len;
  return rcstr_text(field_cell(0)->str) + s.start;
}

// The element of map named by field n, 1 <= n <= NF, of a split record,
// created when absent. A field that is still a span of $0 is looked up by
// its bytes there, without being made a cell.
__attribute__((always_inline)) inline cell* field_elem(assoc* map, int32_t n) {
  int32_t len;
  if (const char* bytes = record_span_bytes(n, &len)) return &assoc_insert_bytes(map, bytes, len)->value;
  cell key = cell_copy(field_read(n));
  cell* e = map_elem(map, &key);
  cell_release(&key);
  return e;
}

inline cell* array_of(cell* x) {
  array_check(x);
  if (!(x->flags & CELL_ARRAY)) scalar_in_array_context();
  return x;
}

// The name a message gives the array whose map is root: the global that
// holds it, else a parameter or local of a running function, innermost
// first.
const char* array_root_name(const assoc* root, int fp) {
  for (int32_t i = 1; i < global_count(); ++i) {
    const cell* c = global_cell(i);
    if ((c->flags & CELL_MAP_MASK) && c->map == root) return global_sym(i)->name;
  }
  const cell* base = stack_base();
  for (int f = fp; f > 0; f = (int)base[f + FRAME_CALLER_FP].num) {
    const func_rec* fr = func_at((int32_t)base[f + FRAME_FUNC].num);
    uint32_t params = dynvec_count(&fr->params);
    for (uint32_t k = 1; k < params; ++k) {
      const cell* c = base + f + k;
      if ((c->flags & CELL_MAP_MASK) && c->map == root) return dynvec_at<param_entry>(&fr->params, k)->name;
    }
  }
  return "(array)";
}

// Fatal: element e of the array container, a scalar used as an array
// (as_array) or an array used as a scalar, named as name["k1"]...["k"].
[[noreturn]] __attribute__((noinline, cold)) void element_misuse(const assoc* container,
                                                                 const cell* e, int fp,
                                                                 bool as_array) {
  char* path;
  const assoc* root = assoc_path(container, &path);
  char buf[ASSOC_INT_TEXT];
  int32_t len = 0;
  const char* key = assoc_key_text(assoc_entry_at(container, assoc_entry_index(container, e)), buf, &len);
  const char* name = array_root_name(root, fp);
  size_t size = std::strlen(name) + std::strlen(path) + (size_t)len + 64;
  char* text = static_cast<char*>(xmalloc(size));
  std::snprintf(text, size, as_array ? "attempt to use scalar `%s%s[\"%.*s\"]' as an array"
                                     : "attempt to use array `%s%s[\"%.*s\"]' in a scalar context",
                name, path, (int)len, key ? key : "");
  fatal_at(text);
}

// An element that may still become an array: one never given a value
// (uninitialised, as every new element is; an element given the unset
// value cannot be told from it) or one untyped (values/cell.h).
inline bool elem_untyped(const cell* e) { return e->flags == 0 || (e->flags & CELL_UNTYPED); }

// Elements whose flags have a map bit, out of line: an untyped element is
// read as uninitialised (and stays untyped) and becomes uninitialised when
// assigned (a map made in advance and never used goes); a subarray, or an
// untyped element that a callee has filled, is fatal either way.
__attribute__((noinline)) cell elem_read_untyped(const assoc* container, const cell* e, int fp) {
  if ((e->flags & CELL_UNTYPED) && !(e->map && e->map->used)) return zero_cell;
  element_misuse(container, e, fp, false);
}
__attribute__((noinline)) void elem_assign_untyped(const assoc* container, cell* e, int fp) {
  if (!(e->flags & CELL_UNTYPED) || (e->map && e->map->used)) element_misuse(container, e, fp, false);
  assoc_drop_value(e);
}

// The value of element e of container, for the stack: cell_copy, whose
// test of the flags also finds the maps.
__attribute__((always_inline)) inline cell elem_value(const assoc* container, const cell* e, int fp) {
  if (e->flags & (CELL_STR | CELL_MAP_MASK)) {
    if (__builtin_expect(e->flags & CELL_MAP_MASK, 0)) return elem_read_untyped(container, e, fp);
    rcstr_retain(e->str);
  }
  return *e;
}
// Element e of container about to be assigned: a scalar afterwards.
__attribute__((always_inline)) inline void elem_for_assign(const assoc* container, cell* e, int fp) {
  if (__builtin_expect(e->flags & CELL_MAP_MASK, 0)) elem_assign_untyped(container, e, fp);
}

// Element e of container used as an array: an absent or untyped element
// becomes a subarray (an untyped one keeps a map made in advance); a
// scalar is fatal.
__attribute__((noinline)) void elem_make_array(assoc* container, cell* e, int fp) {
  if (!elem_untyped(e)) element_misuse(container, e, fp, true);
  if (!e->map) assoc_new_sub(container, e);
  e->flags = CELL_ARRAY;
}
// The hold stack: the holds on subarrays the stack's cells refer to, one
// entry per cell that took one (vm/codes.h says which), in the order
// taken, an empty entry (null) where an argument turned out a scalar. Each
// entry's hold is given back by the code that takes the cell over, or by
// the OP_RELEASE_HOLDS the compiler puts after the cell's last use; a run
// ended by exit abandons its entries with its stack.
dynvec hold_stack = {};  // assoc*

void hold_push(assoc* sub) {
  if (!hold_stack.base) dynvec_init_default(&hold_stack, sizeof(assoc*));
  if (sub) assoc_hold(sub);
  dynvec_push(&hold_stack, &sub);
}
// The top entry becomes sub (held first: giving back the old one may free
// an orphan that holds sub), and the old one's hold is given back.
void hold_replace(assoc* sub) {
  assoc** top = reinterpret_cast<assoc**>(hold_stack.fill) - 1;
  assoc* old = *top;
  if (sub) assoc_hold(sub);
  *top = sub;
  if (old) assoc_release_hold(old);
}
void hold_release(int32_t n) {
  for (; n > 0; --n) {
    hold_stack.fill -= sizeof(assoc*);
    if (assoc* sub = *reinterpret_cast<assoc**>(hold_stack.fill)) assoc_release_hold(sub);
  }
}
inline int32_t hold_depth() { return hold_stack.base ? (int32_t)dynvec_count(&hold_stack) : 0; }

// The array cell of element e used as an array.
inline cell elem_array(assoc* container, cell* e, int fp) {
  if (!(e->flags & CELL_ARRAY)) elem_make_array(container, e, fp);
  return {CELL_ARRAY, 0.0, {e->map}};
}
// Element e of container passed as a bare argument: a subarray as an array
// cell, a scalar as its value. An absent or untyped one is passed untyped:
// to a user function (with_map) with a map made in advance, which the
// element owns, so that the callee can make it an array; to a builtin
// without one. *hold gets the map to hold, or null.
__attribute__((noinline)) cell elem_arg(assoc* container, cell* e, int fp, bool with_map,
                                        assoc** hold) {
  *hold = nullptr;
  if (!elem_untyped(e) && !(e->flags & CELL_ARRAY)) return cell_copy(e);
  if ((e->flags & CELL_ARRAY) || (e->map && e->map->used)) {
    cell a = elem_array(container, e, fp);
    *hold = a.map;
    return a;
  }
  if (!with_map) return {CELL_UNTYPED, 0.0, {nullptr}};
  if (!e->map) assoc_new_sub(container, e);
  *hold = e->map;
  return {CELL_UNTYPED, 0.0, {e->map}};
}

// The element of the array cell a named by the key above it, for the _TOP
// codes: the key is released.
inline cell* top_elem(cell* a) {
  cell* e = array_elem(a, a + 1);
  cell_release(a + 1);
  return e;
}

inline void set_number(cell* c, double v) {
  cell_release(c);
  c->flags = CELL_NUM;
  c->num = v;
  c->ptr = nullptr;
}

// Joins the n top cells with SUBSEP into the deepest one; returns the new top.
// The joined length is checked before the first append copies anything.
cell* join_subscripts(cell* sp, int n) {
  cell sep = cell_copy(global_cell(SLOT_SUBSEP));
  to_str(&sep);
  cell* first = sp - n + 1;
  int64_t total = (int64_t)(n - 1) * rcstr_len(sep.str);
  for (cell* c = first; c <= sp; ++c) total += rcstr_len(to_str(c)->str);
  rcstr_check_len(total);
  rcstr* acc = first->str;
  first->str = nullptr;
  for (cell* c = first + 1; c <= sp; ++c) {
    acc = rcstr_append(acc, sep.str);
    acc = rcstr_append(acc, c->str);
    cell_release(c);
  }
  first->str = acc;
  first->flags = CELL_STR;
  cell_release(&sep);
  return first;
}

// The element an element reference r designates (the subscript is below
// r, depth cells are above it). The cells above move down over r, so that
// the subscript is the lvalue's one cell; the caller lowers sp by one.
//
// The element is not checked here: every use of an lvalue is a scalar use
// that checks it (the assignment's scalar_check of its target, to_num,
// to_str), which makes an untyped element a scalar and names a subarray
// in its message (scalar_check_slow).
__attribute__((noinline, flatten)) cell* resolve_elem(cell* r, int depth, int fp) {
  int v = (int)r->num;
  cell* x = array_of(stack_base() + (v >= 0 ? v : fp - v));
  cell* e = array_elem(x, r - 1);
  // Mostly none (a step) or one cell (an assignment's value).
  if (depth == 1) {
    cell_move(&r[0], &r[1]);
  } else if (depth > 1) {
    std::memmove(r, r + 1, (size_t)depth * sizeof(cell));
  }
  return e;
}

// The deep lvalue a reference's num names.
inline const deep_ref* deep_ref_of(const cell* r) {
  return dynvec_at<deep_ref>(&deep_refs, (uint32_t)r->num);
}

// The element a deep reference r designates: the walk from its variable
// through the keys below r, which makes every array on the way (nothing
// else runs meanwhile, so no step needs a hold), then the element made a
// scalar for the assignment. The keys after the first are released and
// the depth cells above r move down over them and r, so that the first
// key is the lvalue's one cell. The caller lowers sp by the count of keys.
__attribute__((noinline)) cell* resolve_deep_elem(cell* r, int depth, int fp) {
  const deep_ref* d = deep_ref_of(r);
  cell* keys = r - d->keys;
  assoc* m = array_of(stack_base() + (d->var >= 0 ? d->var : fp - d->var))->map;
  for (int32_t k = 0; k + 1 < d->keys; ++k) {
    cell* e = map_elem(m, &keys[k]);
    if (!(e->flags & CELL_ARRAY)) elem_make_array(m, e, fp);
    m = e->map;
  }
  cell* e = map_elem(m, &keys[d->keys - 1]);
  elem_for_assign(m, e, fp);
  for (int32_t k = 1; k < d->keys; ++k) cell_release(&keys[k]);
  if (depth > 0) std::memmove(keys + 1, r + 1, (size_t)depth * sizeof(cell));
  return e;
}

// The cells an lvalue's reference r stands for: a variable's or a field's
// one, an element's two (subscript, reference), a deep element's its keys
// and one.
inline int lvalue_cells(const cell* r) {
  if (!(r->flags & CELL_REF_ELEM)) return 1;
  return (r->flags & CELL_REF_DEEP) ? deep_ref_of(r)->keys + 1 : 2;
}

// The cell an lvalue reference designates. ref is depth cells below sp. An
// element reference's two cells (subscript, reference) are collapsed into
// one, so that every lvalue occupies one cell; *sp moves accordingly.
// *field gets -1, a field number, or NF_FIELD_MARK for NF.
cell* resolve_lvalue_slow(cell** psp, int depth, int fp, int32_t* field) {
  cell* sp = *psp;
  cell* r = sp - depth;
  *field = -1;
  if (r->flags & CELL_REF_FIELD) {
    int32_t n = field_index(r->num);
    *field = n;
    return field_for_assign(n);
  }
  int v = (int)r->num;
  int index = v >= 0 ? v : fp - v;
  if (index == SLOT_NF) {
    fields_ready();
    *field = NF_FIELD_MARK;
  }
  cell* x = stack_base() + index;
  if (r->flags & CELL_REF_VAR) {
    scalar_check(x);
    return x;
  }
  if (r->flags & CELL_REF_ELEM) {
    *field = -1;
    if (r->flags & CELL_REF_DEEP) {
      *psp = sp - deep_ref_of(r)->keys;
      return resolve_deep_elem(r, depth, fp);
    }
    *psp = sp - 1;
    return resolve_elem(r, depth, fp);
  }
  fatal_at("assignment to bad lvalue");
}

// The common case inline: a reference to a scalar variable other than NF;
// an element reference goes straight to resolve_elem.
__attribute__((always_inline)) inline cell* resolve_lvalue(cell** psp, int depth, int fp,
                                                           int32_t* field) {
  cell* r = *psp - depth;
  if (r->flags == CELL_REF_VAR) {
    int v = (int)r->num;
    int index = v >= 0 ? v : fp - v;
    if (index != SLOT_NF) {
      cell* x = stack_base() + index;
      *field = -1;
      scalar_check(x);
      return x;
    }
  }
  if (r->flags == CELL_REF_ELEM) {
    *psp -= 1;
    *field = -1;
    return resolve_elem(r, depth, fp);
  }
  if (r->flags == (CELL_REF_ELEM | CELL_REF_DEEP)) {
    *psp -= deep_ref_of(r)->keys;
    *field = -1;
    return resolve_deep_elem(r, depth, fp);
  }
  // The VM's stack pointer must never have its address passed on, or it
  // stops living in a register: the slow path works on a copy.
  cell* moved = *psp;
  cell* x = resolve_lvalue_slow(&moved, depth, fp, field);
  *psp = moved;
  return x;
}

// cell_assign to the lvalue x, which may be an element that holds an
// array (resolve_elem leaves elements unchecked): such an element, found
// by the test that releases the old value, is not overwritten.
__attribute__((always_inline)) inline void assign_scalar(cell* x, const cell* v) {
  if (!(x->flags & CELL_NOT_STRING_MASK)) {
    if (x->str) rcstr_release(&x->str);
  } else {
    scalar_check(x);
  }
  cell_move(x, v);
  if (x->flags & CELL_STR) rcstr_retain(x->str);
}

// fmod, with integral operands below 2^53 done in integer arithmetic: the
// result is exact either way, and a zero keeps the dividend's sign as
// fmod's does.
inline double remainder_of(double a, double b) {
  if (a > -9007199254740992.0 && a < 9007199254740992.0 && b > -9007199254740992.0 &&
      b < 9007199254740992.0) {
    int64_t ia = (int64_t)a, ib = (int64_t)b;
    if ((double)ia == a && (double)ib == b && ib != 0) {
      double r = (double)(ia % ib);
      return r == 0 ? std::copysign(0.0, a) : r;
    }
  }
  return std::fmod(a, b);
}

[[noreturn]] __attribute__((noinline, cold)) void division_by_zero(int32_t op) {
  report("$%s", (op == TK_MOD || op == TK_MOD_ASSIGN) ? "division by zero in %" : "division by zero");
  std::abort();
}

// True when the code from p only pushes operands that do not read variable
// v (constants, fields, other variables), concatenates them onto the value
// in hand and then assigns it through the reference below that value.
inline bool concat_chain_assigns(const int32_t* p, int32_t v) {
  return concat_chain_after(p, v) != CHAIN_NONE;
}

// In v = v x, the left operand is a copy of v's own string, so appending to
// it copies the whole text every time. When v is about to be overwritten by
// the result and nothing reads it before then, v lets go of its reference
// (it becomes uninitialised until the assignment), and the append happens
// in place: repeated appends then take linear time. ref is the reference
// below the left operand; text is the left operand's string; next is the
// code after the concatenation, whose chain is known to assign and to read
// no variable when chain_checked.
void release_appended_variable(cell* base, int fp, const cell* ref, const rcstr* text,
                               const int32_t* next, bool chain_checked) {
  int v = (int)ref->num;
  int index = v >= 0 ? v : fp - v;
  cell* x = base + index;
  if (index == SLOT_NF || !(x->flags & CELL_STR) || x->str != text) return;
  if (!chain_checked && !concat_chain_assigns(next, v)) return;
  rcstr_release(&x->str);
  x->flags = 0;
}

// sub or gsub into field n beyond NF: the field is created, and NF raised,
// only when a replacement is made; otherwise the record stays as it was.
int32_t substitute_beyond_nf(bool global, cell* re, cell* repl, int32_t n) {
  cell text = cell_copy(&empty_field);
  int32_t count = substitute(global, re, repl, &text);
  if (count > 0) cell_assign(field_for_assign(n), &text);
  cell_release(&text);
  return count;
}

// Drops the placeholder cell below the top, keeping the top value.
inline cell* drop_below(cell* sp) {
  cell_release(sp - 1);
  cell_move(&sp[-1], &sp[0]);
  return sp - 1;
}

inline bool compare_numbers(int32_t op, double a, double b) {
  switch (op) {
    case TK_LT: return a < b;
    case TK_LE: return a <= b;
    case TK_NE: return a != b;
    case TK_EQ: return a == b;
    case TK_GT: return a > b;
    default: return a >= b;
  }
}

// A comparison is a scalar use of both operands: an untyped argument that
// was never used as an array compares as uninitialised.
int compare_cells(int32_t op, cell* l, cell* r) {
  scalar_check(l);
  scalar_check(r);
  strnum_resolve(l);
  strnum_resolve(r);
  if (cells_compare_numerically(l, r)) return compare_numbers(op, l->num, r->num);
  to_str(r);
  to_str(l);
  // Byte by byte over both lengths: a NUL is a byte like any other.
  int32_t ll = rcstr_len(l->str), rl = rcstr_len(r->str);
  int c = compare_text_now(rcstr_text(l->str), ll, rcstr_text(r->str), rl);
  switch (op) {
    case TK_LT: return c < 0;
    case TK_LE: return c <= 0;
    case TK_NE: return c != 0;
    case TK_EQ: return c == 0;
    case TK_GT: return c > 0;
    default: return c >= 0;
  }
}

// switch compares its value v with each case constant k in turn: a
// regex constant matches v's text; a number k and a number or numeric
// string v compare as numbers; anything else as texts, byte by byte (a
// number k by its CONVFMT text). v keeps whatever text it was given here
// for the cases after it, and its number: the value on the stack is the
// switch's own. Case constants are never uninitialised.
__attribute__((noinline)) bool case_matches_slow(cell* v, const cell* k) {
  if (!(v->flags & CELL_STR)) {
    // A number, or an uninitialised value (0 and ""), gains its text.
    cell t = cell_number(v->num);
    if (v->flags & CELL_NUM) to_str(&t);
    v->str = t.flags & CELL_STR ? t.str : rcstr_new("", 0);
    v->flags |= CELL_NUM | CELL_STR;
  }
  const rcstr* text = v->str;
  if (k->flags & CELL_REGEX)
    return regex_matches_n(reinterpret_cast<const compiled_regex*>(k->re), rcstr_text(text),
                           (size_t)rcstr_len(text));
  if ((k->flags & CELL_NUM) && (v->flags & CELL_NUM)) return v->num == k->num;
  char buf[NUM_BUF_SIZE];
  const char* kt;
  int32_t kl;
  if (k->flags & CELL_STR) {
    kt = rcstr_text(k->str);
    kl = rcstr_len(k->str);
  } else {
    int64_t i;
    kl = double_is_int64(k->num, &i) ? int64_to_text(buf, i) : num_format(buf, k->num, format_text(SLOT_CONVFMT));
    kt = buf;
  }
  return kl == rcstr_len(text) && std::memcmp(kt, rcstr_text(text), (size_t)kl) == 0;
}

__attribute__((noinline)) bool case_matches(cell* v, const cell* k) {
  if (v->flags & (CELL_MAP_MASK | CELL_MAYBE_NUM)) {
    scalar_check(v);
    strnum_resolve(v);
  }
  if ((k->flags & v->flags & CELL_STR)) {
    const rcstr* a = v->str;
    const rcstr* b = k->str;
    return rcstr_len(a) == rcstr_len(b) &&
           std::memcmp(rcstr_text(a), rcstr_text(b), (size_t)rcstr_len(a)) == 0;
  }
  if (k->flags == CELL_NUM && (v->flags & CELL_NUM)) return v->num == k->num;
  return case_matches_slow(v, k);
}

double arith(int32_t op, double a, double b) {
  switch (op) {
    case TK_POW:
    case TK_POW_ASSIGN: return std::pow(a, b);
    case TK_MUL:
    case TK_MUL_ASSIGN: return a * b;
    case TK_DIV:
    case TK_DIV_ASSIGN:
      if (b == 0) division_by_zero(op);
      return a / b;
    case TK_MOD:
    case TK_MOD_ASSIGN:
      if (b == 0) division_by_zero(op);
      return remainder_of(a, b);
    case TK_PLUS:
    case TK_ADD_ASSIGN: return a + b;
    default: return a - b;
  }
}


void stream_sink_write(void* ctx, const char* bytes, size_t n) {
  stream_write(static_cast<stream*>(ctx), bytes, n);
}

void write_cell_text(stream* s, cell* c, int slot) {
  if (c->flags & CELL_STR) {
    stream_write(s, rcstr_text(c->str), (size_t)rcstr_len(c->str));
    return;
  }
  if (c->flags == CELL_NUM) {
    // Written from a local buffer: the item is dropped after the print, so
    // it need not become a string. A format cell that is not yet a string
    // is left to to_str_fmt, which converts it first.
    char buf[NUM_BUF_SIZE];
    const cell* f = global_cell(slot);
    int64_t i;
    int n = double_is_int64(c->num, &i) ? int64_to_text(buf, i)
            : (f->flags & CELL_STR)     ? num_format(buf, c->num, f->str->bytes)
                                        : -1;
    if (n >= 0) {
      stream_write(s, buf, (size_t)n);
      return;
    }
  }
  to_str_fmt(c, slot);
  stream_write(s, rcstr_text(c->str), (size_t)rcstr_len(c->str));
}

void write_ors(stream* s) {
  cell* ors = global_cell(SLOT_ORS);
  if (!(ors->flags & CELL_STR)) to_str(ors);
  stream_write(s, rcstr_text(ors->str), (size_t)rcstr_len(ors->str));
}

// A bare print: $0 and ORS, or in CSV output $0 and a newline.
void write_record(stream* s) {
  const cell* r = record_cell();
  stream_write(s, rcstr_text(r->str), (size_t)rcstr_len(r->str));
  if (csv_mode.output)
    stream_write(s, "\n", 1);
  else
    write_ors(s);
}

// print items in CSV output: each item a CSV field (numbers formatted as
// print formats them), joined by the separator, ended by a newline; a
// record of one empty field is written "".
__attribute__((noinline)) void print_csv_items(stream* s, cell* items, int n) {
  char sep = csv_mode.output_separator;
  char small[256];
  for (int i = 0; i < n; ++i) {
    if (i) stream_write(s, &sep, 1);
    cell* c = &items[i];
    if (!(c->flags & CELL_STR)) to_str_fmt(c, SLOT_OFMT);
    const char* text = rcstr_text(c->str);
    size_t len = (size_t)rcstr_len(c->str);
    if (len == 0 && n == 1) {
      // One empty field is quoted: an empty line reads back as no field.
      stream_write(s, "\"\"", 2);
      continue;
    }
    if (!csv_needs_quotes(text, len, sep)) {
      stream_write(s, text, len);
      continue;
    }
    size_t size = csv_field_size(text, len, sep);
    char* buf = size <= sizeof small ? small : static_cast<char*>(xmalloc(size));
    csv_put_field(buf, text, len, sep);
    stream_write(s, buf, size);
    if (buf != small) xfree(buf);
  }
  stream_write(s, "\n", 1);
}

// print items: n cells ending at sp.
void print_items(stream* s, cell* items, int n) {
  if (csv_mode.output) {
    print_csv_items(s, items, n);
    return;
  }
  cell* ofs = global_cell(SLOT_OFS);
  cell ofs_copy = cell_copy(ofs);
  to_str(&ofs_copy);
  for (int i = 0; i < n; ++i) {
    if (i) stream_write(s, rcstr_text(ofs_copy.str), (size_t)rcstr_len(ofs_copy.str));
    write_cell_text(s, &items[i], SLOT_OFMT);
  }
  cell_release(&ofs_copy);
  write_ors(s);
}

// The stream of a print or printf statement: standard output, or the
// redirection's destination, which is then popped from the n items.
stream* output_stream(cell** psp, int32_t* n, int32_t redir) {
  if (redir != TK_GT && redir != TK_APPEND && redir != TK_PIPE) return stdout_stream;
  cell* dest = *psp;
  stream* s = redir == TK_PIPE ? get_stream(dest, false, "w")
                               : get_stream(dest, true, redir == TK_APPEND ? "a" : "w");
  cell_release(dest);
  *psp = dest - 1;
  --*n;
  return s;
}


// The element of map named by key, or null: the key is read as a
// subscript is, without creating the element.
__attribute__((always_inline)) inline cell* array_find(const assoc* map, cell* key) {
  int64_t n;
  if (key->flags == CELL_NUM && double_is_int64(key->num, &n)) return assoc_lookup_int(map, n);
  char buf[24];
  key_text k = subscript_text(key, buf);
  return assoc_lookup_bytes(map, k.bytes, k.len);
}

// key in map, for TK_IN.
__attribute__((always_inline)) inline bool array_has(const assoc* map, cell* key) {
  return array_find(map, key) != nullptr;
}

// The array v[k1]...[k(n-1)] of the array cell x and the n keys from
// keys, found without creating anything; null when one on the way is
// absent or untyped. A scalar on the way is fatal.
assoc* path_array(cell* x, cell* keys, int32_t n, int fp) {
  assoc* m = x->map;
  for (int32_t k = 0; k + 1 < n; ++k) {
    cell* e = array_find(m, keys + k);
    if (!e) return nullptr;
    if (!(e->flags & CELL_ARRAY)) {
      if (!elem_untyped(e)) element_misuse(m, e, fp, true);
      if (!(e->map && e->map->used)) return nullptr;
      e->flags = CELL_ARRAY;
    }
    m = e->map;
  }
  return m;
}

// delete map[key].
__attribute__((always_inline)) inline void array_delete(assoc* map, cell* key) {
  int64_t n;
  if (key->flags == CELL_NUM && double_is_int64(key->num, &n)) {
    assoc_delete_int(map, n);
    return;
  }
  char buf[24];
  key_text k = subscript_text(key, buf);
  assoc_delete_bytes(map, k.bytes, k.len);
}

// lvalue op= value, the reference below the value on top: the lvalue gets
// the result, which replaces both cells. Returns the new top.
__attribute__((always_inline)) inline cell* compound_assign_at(cell* sp, int fp, int32_t op) {
  int32_t field;
  cell* x = resolve_lvalue(&sp, 1, fp, &field);
  double a = to_num(x);
  double b = to_num(sp);
  if (op == TK_ADD_ASSIGN)
    x->num = a + b;
  else if (op == TK_MINUS_ASSIGN)
    x->num = a - b;
  else
    x->num = arith(op, a, b);
  --sp;
  cell_release(sp);
  cell_move(sp, x);
  if (field >= 0) field_assigned(field);
  return sp;
}

// lvalue++, lvalue--, ++lvalue or --lvalue (op) on the reference on top,
// which the old or the new value replaces. Returns the new top.
__attribute__((always_inline)) inline cell* step_lvalue(cell* sp, int fp, int32_t op) {
  int32_t field;
  cell* x = resolve_lvalue(&sp, 0, fp, &field);
  double old = to_num(x);
  double step = (op == TK_INCR || op == OP_PRE_INCR) ? 1 : -1;
  x->num = old + step;
  double result = (op == TK_INCR || op == TK_DECR) ? x->num - step : x->num;
  set_number(sp, result);
  if (field >= 0) field_assigned(field);
  return sp;
}

// One step of a for-in loop over the reference, the array and the index on
// top: the index moves to the next live entry, and while there is one the
// loop variable gets its key and *enter is set. Returns the new top.
__attribute__((always_inline)) inline cell* for_in_step(cell* sp, int fp, bool* enter) {
  assoc* map = array_of(sp - 1)->map;
  int32_t n = map->used;
  int32_t i = (int32_t)sp->num + 1;
  while (i < n && !assoc_entry_live(assoc_entry_at(map, i))) ++i;
  sp->num = i;
  *enter = i < n;
  if (i < n) {
    int32_t field;
    cell* x = resolve_lvalue(&sp, 2, fp, &field);
    rcstr* key = assoc_key_block(assoc_entry_at(map, i));
    cell_release(x);
    x->flags = CELL_STR;
    x->str = key;
    if (field >= 0) field_assigned(field);
  }
  return sp;
}

// The first step of a for-in loop, and every step of a sorted one. At the
// start PROCINFO["sorted_in"] may choose an order (sorted_in_keys, which
// may run the program's comparison function): the loop then walks the
// snapshot of the keys taken there, held by the index cell (its pointer
// the block, its number -2 - the offset of the next record: negative, like
// the -1 of the first step, so that one test sends both here), and visits
// every key of it, in the array still or not.
__attribute__((noinline)) cell* for_in_sorted_step(cell* sp, int fp, bool* enter) {
  if (!sp->ptr) {
    int32_t depth = (int32_t)(sp - stack_base());
    vm_sp = sp;
    rcstr* keys = sorted_in_keys(array_of(sp - 1)->map);
    sp = stack_base() + depth;
    if (!keys) return for_in_step(sp, fp, enter);
    sp->str = keys;
    sp->num = -2;
  }
  const rcstr* keys = sp->str;
  int32_t at = -2 - (int32_t)sp->num;
  *enter = at < keys->len;
  if (!*enter) return sp;
  int32_t len;
  std::memcpy(&len, keys->bytes + at, sizeof len);
  rcstr* key = rcstr_new(keys->bytes + at + sizeof len, len);
  sp->num = -2 - (at + (int32_t)sizeof len + len);
  int32_t field;
  cell* x = resolve_lvalue(&sp, 2, fp, &field);
  cell_release(x);
  x->flags = CELL_STR;
  x->str = key;
  if (field >= 0) field_assigned(field);
  return sp;
}

// Releases the cells from sp down to the frame at frame (n arguments
// passed) once a return has moved the result out: the locals made at entry
// lie above the arguments, and their maps are this call's own; maps that
// came in as arguments are the caller's.
__attribute__((always_inline)) inline void drop_frame(cell* sp, cell* frame, int32_t n) {
  for (cell* args_end = frame + n; sp > args_end; --sp) {
    if ((sp->flags & CELL_MAP_MASK) && sp->map) {
      assoc_free(sp->map);
      xfree(sp->map);
    } else {
      cell_release(sp);
    }
  }
  for (; sp > frame; --sp) cell_release(sp);
}

// print with n items (and the destination above them when redir says
// so) on top. Returns the new top.
__attribute__((always_inline)) inline cell* print_statement(cell* sp, int32_t n, int32_t redir) {
  stream* s = output_stream(&sp, &n, redir);
  if (n == 0)
    write_record(s);
  else
    print_items(s, sp - n + 1, n);
  while (n-- > 0) cell_release(sp--);
  stream_statement_done(s);
  return sp;
}

// printf with the format and its items, n cells (and the destination
// above them when redir says so), on top. Returns the new top.
__attribute__((always_inline)) inline cell* printf_statement(cell* sp, int32_t n, int32_t redir) {
  stream* s = output_stream(&sp, &n, redir);
  out_sink sink = {stream_sink_write, s};
  format_items(sink, sp - n + 1, n);
  while (n-- > 0) cell_release(sp--);
  stream_statement_done(s);
  return sp;
}

// Plain getline with n cells on top (the lvalue's reference when n is 1).
// The file rules may run as the input moves on, so nothing of the stack is
// held across the read: the variable is found after it. Returns the new
// top, which holds getline's result.
__attribute__((noinline)) cell* getline_main_call(cell* sp, int fp, int32_t n) {
  if (vm_file_rules) report("$non-redirected `getline' invalid inside `%s' rule\n", vm_file_rules);
  int32_t depth = (int32_t)(sp - stack_base());
  int32_t field = -1;
  int r;
  if (n == 1) {
    int32_t len = getline_main_read();
    sp = stack_base() + depth;
    cell* target = resolve_lvalue(&sp, 0, fp, &field);
    cell_release(sp--);
    if (len >= 0) getline_main_store(target, len);
    r = len >= 0;
  } else {
    r = getline_main() >= 0;
    sp = stack_base() + depth;
  }
  ++sp;
  *sp = cell_number(r);
  if (r == 1 && field >= 0) field_assigned(field);
  return sp;
}

// getline in its forms: n cells on top (the lvalue's reference when n
// counts one, the file or command below or above it by kind). Returns the
// new top, which holds getline's result.
__attribute__((always_inline)) inline cell* getline_call(cell* sp, int fp, int32_t n, int32_t kind) {
  if (n == 2 && kind == TK_PIPE) {
    // The command lies below the lvalue's cells: move it on top.
    int lv = lvalue_cells(sp);
    cell cmd = sp[-lv];
    std::memmove(sp - lv, sp - lv + 1, (size_t)lv * sizeof(cell));
    *sp = cmd;
  }
  if (kind != TK_LT && kind != TK_PIPE) return getline_main_call(sp, fp, n);
  stream* s = get_stream(sp, kind == TK_LT, "r");
  cell_release(sp--);
  --n;
  cell* target = nullptr;
  int32_t field = -1;
  if (n == 1) {
    target = resolve_lvalue(&sp, 0, fp, &field);
    scalar_check(target);
    cell_release(sp--);
  }
  int r = s == &null_stream ? -1 : do_getline(kind, s, target);
  ++sp;
  *sp = cell_number(r);
  if (r == 1 && field >= 0) field_assigned(field);
  return sp;
}

// sub or gsub with the regex, the replacement and the target's reference
// on top (an element reference is two cells, collapsed here into one).
// Returns the new top, which holds the number of substitutions.
template <bool Global>
cell* substitute_call(cell* sp, int32_t fp) {
  int32_t field;
  int32_t count;
  if ((sp->flags & CELL_REF_FIELD) && field_beyond_nf(field = field_index(sp->num))) {
    count = substitute_beyond_nf(Global, sp - 2, sp - 1, field);
  } else {
    cell* target = resolve_lvalue(&sp, 0, fp, &field);
    count = substitute(Global, sp - 2, sp - 1, target);
  }
  cell_release(sp--);
  cell_release(sp--);
  set_number(sp, count);
  if (count > 0 && field >= 0) field_assigned(field);
  return sp;
}

// The machine handlers of AWK_BUILTINS (vm/codes.h).
cell* vm_sub(cell* sp, int32_t, int32_t fp) { return substitute_call<false>(sp, fp); }
cell* vm_gsub(cell* sp, int32_t, int32_t fp) { return substitute_call<true>(sp, fp); }

// A value handler's call with K arguments on top of the stack, K known
// here: the result replaces them. Returns the new top.
template <auto F, int32_t K>
__attribute__((always_inline)) inline cell* call_with(cell* sp) {
  cell* args = sp + 1 - K;
  F(args, K);
  for (; sp > args; --sp) cell_release(sp);
  return args;
}

// A builtin call with argc arguments on top of the stack through the
// handler F of its row; returns the new top, which holds the result. argc
// lies between Min and Max; where they differ by one, each count gets its
// own call, so that the handler sees it as a constant.
template <auto F, int32_t Min, int32_t Max>
__attribute__((always_inline)) inline cell* call_builtin(cell* sp, int32_t argc, int32_t fp) {
  if constexpr (std::is_invocable_r_v<cell*, decltype(F), cell*, int32_t, int32_t>) {
    return F(sp, argc, fp);
  } else if constexpr (Min == Max) {
    return call_with<F, Min>(sp);
  } else if constexpr (Max == Min + 1) {
    return argc == Min ? call_with<F, Min>(sp) : call_with<F, Max>(sp);
  } else {
    cell* args = sp + 1 - argc;
    F(args, argc);
    for (; sp > args; --sp) cell_release(sp);
    return args;
  }
}

// Indirect calls of builtins: each row's handler behind one signature,
// the count it gets always within its row's run counts.
using builtin_entry = cell* (*)(cell* sp, int32_t argc, int32_t fp);
template <auto F, int32_t Min, int32_t Max>
cell* indirect_entry(cell* sp, int32_t argc, int32_t fp) {
  return call_builtin<F, Min, Max>(sp, argc, fp);
}
const builtin_entry builtin_entries[BUILTIN_COUNT] = {
#define AWK_BUILTIN_ENTRY(name, text, args, call, flags) \
  indirect_entry<call, builtin_run_min_args(args), builtin_max_args(args)>,
    AWK_BUILTINS(AWK_BUILTIN_ENTRY)
#undef AWK_BUILTIN_ENTRY
};

// What an indirect call's name names: the defined functions by their
// names, then the builtins (not those --posix hides). Made at the first
// indirect call; the name looked up last is kept with its answer.
struct callee_name {
  int32_t code;  // function index, or a builtin's code + INDIRECT_BUILTIN
  char* name;
};
constexpr int32_t INDIRECT_BUILTIN = 1 << 24;
dynvec callee_names = {};
name_index callee_index = {};
rcstr* last_callee_name = nullptr;
int32_t last_callee = 0;

void callee_names_init() {
  dynvec_init_default(&callee_names, sizeof(callee_name));
  callee_name dummy = {0, nullptr};
  dynvec_push(&callee_names, &dummy);
  name_index_init(&callee_index, &callee_names, offsetof(callee_name, name));
  auto add = [](int32_t code, const char* name) {
    if (name_index_find(&callee_index, name)) return;
    callee_name c = {code, const_cast<char*>(name)};
    name_index_add(&callee_index, (int32_t)dynvec_push(&callee_names, &c));
  };
  uint32_t n = dynvec_count(&func_table);
  for (uint32_t f = 1; f < n; ++f)
    if (func_at((int32_t)f)->status & FUNC_DEFINED) add((int32_t)f, func_at((int32_t)f)->name);
  for (int32_t b = TK_FIRST_BUILTIN; b <= TK_LAST_BUILTIN; ++b)
    if (!(posix_mode && (code_flags(b) & CODE_GAWK))) add(b + INDIRECT_BUILTIN, code_text(b));
}

// The function index, or builtin code + INDIRECT_BUILTIN, that the name
// cell names; fatal for any other name.
int32_t indirect_callee(cell* name) {
  to_str(name);
  if (name->str && name->str == last_callee_name) return last_callee;
  if (!callee_names.base) callee_names_init();
  int32_t i = name_index_find(&callee_index, rcstr_text(name->str));
  if (!i || std::strlen(rcstr_text(name->str)) != (size_t)rcstr_len(name->str)) {
    char text[200];
    std::snprintf(text, sizeof text, "`%s' is not a function, so it cannot be called indirectly",
                  rcstr_text(name->str));
    fatal_at(text);
  }
  rcstr_release(&last_callee_name);
  last_callee_name = name->str;
  rcstr_retain(last_callee_name);
  last_callee = dynvec_at<callee_name>(&callee_names, (uint32_t)i)->code;
  return last_callee;
}

const char* const arg_ordinals[] = {"first", "second", "third", "fourth", "fifth", "sixth"};

// An indirect call of builtin code with n arguments on top of the stack
// and the unused frame of OP_INDIRECT_FRAME below them: the arguments move
// down over the frame, are checked as the compiler would have checked
// them (their counts, arrays, no lvalue given), a left-out $0 is supplied,
// and the builtin runs. Returns the new top, which holds its result.
cell* call_builtin_indirect(cell* sp, int32_t n, int32_t code, int32_t fp) {
  const builtin_row* row = builtin_of(code);
  char text[200];
  if (n < row->min_args || n > row->max_args) {
    char counts[48];
    builtin_arity_text(counts, sizeof counts, row->min_args, row->max_args);
    std::snprintf(text, sizeof text, "function '%s' expected %s, got %d", row->text, counts, n);
    fatal_at(text);
  }
  cell* args = sp - n + 1;
  for (int32_t k = 0; k < n; ++k) {
    char c = builtin_arg_class(row->args, k);
    if (c == 'l' || c == 'L') {
      static const char* const counts[] = {"no", "one", "two", "three", "four", "five"};
      std::snprintf(text, sizeof text, "%s: can be called indirectly only with %s arguments",
                    row->text, counts[k < 6 ? k : 5]);
      fatal_at(text);
    }
    if (c == 'a') {
      array_check(&args[k]);
      if (!(args[k].flags & CELL_ARRAY)) {
        std::snprintf(text, sizeof text, "%s: %s argument is not an array", row->text,
                      arg_ordinals[k < 6 ? k : 5]);
        fatal_at(text);
      }
    }
  }
  cell* frame = args - FRAME_CELLS;
  std::memmove(frame, args, (size_t)n * sizeof(cell));
  sp = frame + n - 1;
  for (; n < row->max_args && builtin_class_supplied(builtin_arg_class(row->args, n)); ++n) {
    ++sp;
    if (builtin_arg_class(row->args, n) == 'L') {
      sp->flags = CELL_NUM | CELL_REF_FIELD;
      sp->num = 0;
      sp->ptr = nullptr;
    } else {
      *sp = cell_copy(field_read(0));
    }
  }
  return builtin_entries[code - TK_FIRST_BUILTIN](sp, n, fp);
}

// One code of AWK_SUBARRAY_INSTRUCTIONS (op, its operands at ip) on the
// stack top sp of a frame at fp; returns the new top.
__attribute__((noinline)) cell* subarray_code(int32_t op, const int32_t* ip, cell* sp, int fp) {
  // The variable of the codes with a v operand.
  auto var = [ip, fp]() {
    int32_t v = ip[0];
    return stack_base() + (v >= 0 ? v : fp - v);
  };
  switch (op) {
    case OP_SUBARRAY: {
      cell* x = array_of(var());
      cell* e = array_elem(x, sp);
      cell_release(sp);
      *sp = elem_array(x->map, e, fp);
      hold_push(sp->map);
      return sp;
    }
    case OP_ELEM_ARG:
    case OP_ELEM_PEEK: {
      cell* x = array_of(var());
      cell* e = array_elem(x, sp);
      cell_release(sp);
      assoc* hold;
      *sp = elem_arg(x->map, e, fp, op == OP_ELEM_ARG, &hold);
      hold_push(hold);
      return sp;
    }
    // The key on top, the subarray below it, whose hold is the top entry.
    case OP_SUBARRAY_TOP: {
      cell* a = sp - 1;
      cell v = elem_array(a->map, top_elem(a), fp);
      hold_replace(v.map);
      *a = v;
      return a;
    }
    case OP_ELEM_TOP: {
      cell* a = sp - 1;
      cell v = elem_value(a->map, top_elem(a), fp);
      hold_release(1);
      *a = v;
      return a;
    }
    case OP_ELEM_ARG_TOP:
    case OP_ELEM_PEEK_TOP: {
      cell* a = sp - 1;
      assoc* hold;
      cell v = elem_arg(a->map, top_elem(a), fp, op == OP_ELEM_ARG_TOP, &hold);
      hold_replace(hold);
      *a = v;
      return a;
    }
    case OP_DEEP_REF:
      ++sp;
      sp->flags = CELL_REF_ELEM | CELL_REF_DEEP;
      sp->num = ip[0];
      sp->ptr = nullptr;
      return sp;
    case OP_IN_SUB: {
      const assoc* map = sp->map;
      --sp;
      bool found = array_has(map, sp);
      set_number(sp, found);
      hold_release(1);
      return sp;
    }
    case OP_RELEASE_HOLDS:
      hold_release(ip[0]);
      return sp;
    default: {
      // OP_DELETE_PATH v n
      int32_t n = ip[1];
      if (assoc* m = path_array(array_of(var()), sp - n + 1, n, fp)) array_delete(m, sp);
      for (; n > 0; --n) cell_release(sp--);
      return sp;
    }
  }
}

}  // namespace

#ifdef AWK_FUZZ
// Fuzz builds bound every run: each backward jump and each function call
// spends one step, and a run that has spent them all ends like any fatal
// error. The fuzz harness restores the initial value before each input.
int64_t vm_fuzz_steps = 5000;
#define VM_FUZZ_STEP()                                              \
  do {                                                              \
    if (--vm_fuzz_steps < 0) fatal("fuzz step budget exhausted");   \
  } while (0)
#else
#define VM_FUZZ_STEP() ((void)0)
#endif

namespace {

// The frame at b of a call of function f made by the code before return_at
// with n arguments, as TK_FUNC_NAME fills it; the callee's target.
const call_target* enter_call(cell* b, int32_t f, ptrdiff_t return_at, int32_t n) {
  b->num = f;
  b[FRAME_RETURN_IP].num = (double)return_at;
  b[FRAME_NARGS].num = n;
  VM_FUZZ_STEP();
  return &call_targets[f];
}

// OP_INDIRECT_CALL (op; the name on top, the arguments below it, the frame
// below them) or OP_CALL_LATE (the arguments on top, no frame), with its
// operand at ip, on the stack top *psp: the target of the function to
// enter, its frame filled and *n its argument count; or null when a
// builtin ran, its result on the new top.
__attribute__((noinline)) const call_target* prepare_call(int32_t op, const int32_t* ip,
                                                          const int32_t* code, cell** psp,
                                                          int32_t fp, int32_t* n) {
  cell* sp = *psp;
  ptrdiff_t return_at = ip + 1 - code;
  if (op == OP_CALL_LATE) {
    const late_call* late = dynvec_at<late_call>(&late_calls, (uint32_t)*ip);
    *n = late->nargs;
    // The arguments move up over the frame they lack.
    cell* args = sp - *n + 1;
    std::memmove(args + FRAME_CELLS, args, (size_t)*n * sizeof(cell));
    for (int k = 0; k < FRAME_CELLS; ++k) args[k] = cell_number(0);
    *psp = sp += FRAME_CELLS;
    return enter_call(sp - *n, late->func, return_at, *n);
  }
  *n = *ip;
  int32_t callee = indirect_callee(sp);
  cell_release(sp--);
  if (callee >= INDIRECT_BUILTIN) {
    *psp = call_builtin_indirect(sp, *n, callee - INDIRECT_BUILTIN, fp);
    return nullptr;
  }
  if (*n > call_targets[callee].params)
    report("warning: function `%s' called with more arguments than declared", func_at(callee)->name);
  *psp = sp;
  return enter_call(sp - *n, callee, return_at, *n);
}

}  // namespace

cell cell_for_kind(uint32_t kind, int32_t index) {
  cell c = zero_cell;
  if (kind & SYM_ARRAY) {
    cell_make_array(&c);
    c.flags = CELL_ARRAY;
    return c;
  }
  if (kind == 0) cell_make_array(&c);
  c.flags = CELL_UNTYPED;
  c.num = index;
  return c;
}

void vm_init(int32_t range_count, const int32_t* entries, int n_entries) {
  range_active = static_cast<uint8_t*>(xzalloc((size_t)range_count + 1));
  machine_position_hook = noted_position;
  code_reach reach = reach_walk(entries, n_entries);
  // The dispatch indexes its table by the code word unchecked: every code
  // the machine can meet is checked here instead, once.
  if (reach.bad_code) fatal("!!! Unimplemented opcode %d", *code_at(reach.bad_code));
  for (int k = 0; k < n_entries; ++k)
    if (reach.entry_needs[k] > chain_need) chain_need = reach.entry_needs[k];
  // The chains start about this deep: their reserve moves the stack here,
  // at once, rather than by halves at the first run.
  stack_reserve(chain_need + VM_STACK_SLACK);
  uint32_t n = dynvec_count(&func_table);
  call_targets = static_cast<call_target*>(xzalloc((size_t)(n ? n : 1) * sizeof(call_target)));
  for (uint32_t i = 1; i < n; ++i) {
    const func_rec* f = func_at((int32_t)i);
    call_target* t = &call_targets[i];
    t->body = f->entry + 2;
    t->params = (int32_t)dynvec_count(&f->params) - 1;
    t->need = reach.func_needs[i];
    t->kinds = dynvec_at<param_entry>(&f->params, 0);
  }
  reach_free(&reach);
  // The code a call from outside the loop runs: the function's return
  // lands on the halt.
  const int32_t stub[] = {TK_FUNC_NAME, 0, OP_HALT};
  call_stub = (int32_t)dynvec_count(&code_vec);
  for (int32_t w : stub) dynvec_push(&code_vec, &w);
}

static int vm_run(int32_t entry, int* exit_status) {
  const int32_t* const code = code_at(0);
  const cell* const consts = dynvec_at<cell>(&const_table, 0);
  const int32_t* ip = code + entry;
  cell* sp = vm_sp;
  cell* base = stack_base();
  // Pushes of up to VM_STACK_SLACK cells fit below this mark.
  cell* room_end = stack_limit() - VM_STACK_SLACK;
  int fp = 0;
  // A call in progress between TK_FUNC_NAME (or TK_FUNCTION) and the entry.
  int32_t call_n = 0;
  const call_target* call_to = nullptr;

#define SYNC() (vm_sp = sp)
#define RELOAD() (sp = vm_sp, base = stack_base(), room_end = stack_limit() - VM_STACK_SLACK)
#define RESERVE(k)                                                   \
  do {                                                               \
    if (sp + (k) >= room_end) {                                      \
      SYNC();                                                        \
      while (vm_sp + (k) >= stack_limit() - VM_STACK_SLACK) stack_grow(); \
      RELOAD();                                                      \
    }                                                                \
  } while (0)
  // Pushes are not checked one by one: the chain reserves here what it may
  // push, and each function what its body may, at its entry (code_reach).
  RESERVE(chain_need);
#if defined(AWK_STRESS_GROWTH) || defined(AWK_FUZZ)
  // The test and fuzz builds check at every instruction that the stack
  // stays within what was reserved for the running chain or function.
  const int32_t chain_floor = (int32_t)(sp - base);
#define VM_CHECK_NEED()                                                             \
  do {                                                                              \
    int32_t depth_ = (int32_t)(sp - base);                                          \
    int32_t limit_ = fp ? fp + call_targets[(int32_t)base[fp + FRAME_FUNC].num].need \
                        : chain_floor + chain_need;                                 \
    if (depth_ > limit_) fatal("!!AWK BUG stack need exceeded by %d", depth_ - limit_); \
  } while (0)
#else
#define VM_CHECK_NEED() ((void)0)
#endif
#define VAR(v) ((v) > 0 ? base + (v) : base + fp - (v))
#define VM_NOTE() (noted_ip = ip)
// The private codes whose handlers may report, noted like the codes of
// the table; the other private codes report on no path or note it.
#define VM_NOTED_PRIVATE_CODES(X) \
  X(OP_NAME_NF)                   \
  X(OP_FUSED_NAME_ELEM)           \
  X(OP_FUSED_VAR_FIELD)           \
  X(OP_FUSED_MATCH_CONST)         \
  X(OP_FUSED_CONST_FIELD)         \
  X(OP_FUSED_ELEM_INCR)           \
  X(OP_FUSED_VAR_FIELD_ELEM_INCR) \
  X(OP_FUSED_CONST_FIELD_ELEM_INCR) \
  X(OP_FUSED_VAR_FIELD_CONCAT_PLAIN) \
  X(OP_FUSED_VAR_FIELD_CONCAT_ASSIGN) \
  X(OP_FUSED_CONST_FIELD_CONCAT_PLAIN) \
  X(OP_FUSED_CONST_FIELD_CONCAT_ASSIGN) \
  X(OP_FUSED_CONST_FIELD_THEN_STRING) \
  X(OP_CONCAT_PLAIN)              \
  X(OP_CONCAT_TO_ASSIGN)          \
  X(OP_CONCAT_CHECKED)            \
  X(OP_FUSED_CONCAT_CONST)        \
  X(OP_ASSIGN_CHECKED)            \
  X(OP_ADD_ASSIGN_CHECKED)        \
  X(OP_SUB_ASSIGN_CHECKED)
#define POP() (cell_release(sp), --sp)
#define PUSH_NUM(v) (++sp, sp->flags = CELL_NUM, sp->num = (v), sp->ptr = nullptr)
// The left operand l is a copy of the variable being assigned when
// its string has two holders and the reference ref lies below it.
#define CONCAT_RELEASE(l, ref, next, chain_checked)                           \
  do {                                                                         \
    if ((l)->str && (l)->str->refs == 1 && (ref)->flags == CELL_REF_VAR)       \
      release_appended_variable(base, fp, ref, (l)->str, next, chain_checked); \
  } while (0)

#ifdef AWK_SWITCH_DISPATCH
#define VM_CASE(op) case op:
#define VM_NEXT() goto vm_next
#define VM_DEFAULT default:
  for (;;) {
    VM_CHECK_NEED();
    int32_t opcode = *ip++;
    // Every instruction is noted, past its first word as the noted codes
    // of the computed-goto table are.
    VM_NOTE();
    switch (opcode) {
#else
  static void* labels[VM_CODE_LIMIT];
  static bool labels_ready = false;
  if (!labels_ready) {
    for (void*& l : labels) l = &&L_unimplemented;
    labels[CODE_NONE] = &&L_OP_HALT;
#define AWK_LABEL(name, ...) labels[name] = &&L_note_##name;
#define AWK_NO_LABEL(name, ...)
    AWK_CODES(AWK_LABEL, AWK_NO_LABEL, AWK_LABEL)
#undef AWK_NO_LABEL
#undef AWK_LABEL
    // Codes that never report, and those whose handlers note where they
    // may, skip the note.
#define AWK_DIRECT_LABEL(name) labels[name] = &&L_##name;
    AWK_DIRECT_LABEL(OP_JUMP)
    AWK_DIRECT_LABEL(TK_COLON)
    AWK_DIRECT_LABEL(TK_ELSE)
    AWK_DIRECT_LABEL(TK_BREAK)
    AWK_DIRECT_LABEL(TK_CONTINUE)
    AWK_DIRECT_LABEL(OP_POP)
    AWK_DIRECT_LABEL(OP_POP_N)
    AWK_DIRECT_LABEL(OP_PUSH_INT)
    AWK_DIRECT_LABEL(OP_RANGE_ACTIVE)
    AWK_DIRECT_LABEL(TK_FUNC_NAME)
    AWK_DIRECT_LABEL(TK_FUNCTION)
    AWK_DIRECT_LABEL(OP_HALT)
#undef AWK_DIRECT_LABEL
#define AWK_PRIVATE_LABEL(name, compiled) labels[name] = &&L_##name;
    VM_PRIVATE_CODES(AWK_PRIVATE_LABEL)
#undef AWK_PRIVATE_LABEL
#define AWK_NOTED_LABEL(name) labels[name] = &&L_note_##name;
    VM_NOTED_PRIVATE_CODES(AWK_NOTED_LABEL)
#undef AWK_NOTED_LABEL
    labels_ready = true;
  }
#define VM_CASE(op) L_##op:
  // vm_init has checked every code the machine can meet, and a rewrite only
  // writes private codes: the table needs no bounds check.
#define VM_NEXT()         \
  do {                    \
    VM_CHECK_NEED();      \
    opcode = *ip++;       \
    goto* labels[opcode]; \
  } while (0)
#define VM_DEFAULT L_unimplemented:
  int32_t opcode;
  VM_NEXT();
  {
    {
#endif

      // The fused codes of vm/rewrite.h, each falling back on the checked
      // code below that runs the first instruction of its sequence. (Here,
      // at the top of the loop, the compiler keeps the locals in registers
      // best for them: other places cost the calls and the arithmetic up
      // to a few percent more instructions.)
#include "vm/fused_cases.h"

      // The first run of an instruction that may start a fused sequence
      // writes the code first_run_code chooses over its first word and
      // runs that code.
      VM_CASE(TK_NAME)
      VM_CASE(TK_NUMBER)
      VM_CASE(TK_ERE)
      VM_CASE(TK_STRING)
      VM_CASE(TK_CONCAT)
      VM_CASE(OP_VAR_REF)
      VM_CASE(OP_ELEM_REF)
      VM_CASE(TK_ASSIGN)
      VM_CASE(TK_ADD_ASSIGN)
      VM_CASE(TK_MINUS_ASSIGN)
      VM_CASE(OP_CALL_FRAME) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        *self = first_run_code(*self, ip, consts);
        --ip;
      }
      VM_NEXT();

      VM_CASE(OP_NAME_NF) {
        fields_ready();
        goto name_plain;
      }

      // The slow path of the fused codes that start with TK_NAME.
      VM_CASE(OP_NAME_CHECKED) {
      name_checked:
        if (*ip == SLOT_NF) {
          VM_NOTE();
          fields_ready();
        }
      name_plain:
        cell* src = VAR(*ip);
        ++ip;
        ++sp;
        *sp = cell_copy(src);
      }
      VM_NEXT();

      VM_CASE(OP_NUMBER_CHECKED)
      VM_CASE(OP_ERE_CHECKED)
      VM_CASE(OP_STRING_CHECKED) {
      constant_checked:
        ++sp;
        *sp = cell_copy(&consts[*ip++]);
      }
      VM_NEXT();

      VM_CASE(OP_PUSH_INT) {
        PUSH_NUM((double)*ip++);
      }
      VM_NEXT();

      VM_CASE(OP_POP) { POP(); }
      VM_NEXT();

      VM_CASE(OP_POP_N) {
        int32_t n = *ip++;
        while (n-- > 0) POP();
      }
      VM_NEXT();

      VM_CASE(OP_TRUTH) {
        bool t = cell_truth(sp);
        set_number(sp, t);
      }
      VM_NEXT();

      VM_CASE(TK_NOT) {
        bool t = cell_truth(sp);
        set_number(sp, !t);
      }
      VM_NEXT();

      VM_CASE(OP_PROCINFO_FS) {
        SYNC();
        if (field_modes_live) procinfo_field_mode(field_mode_name());
      }
      VM_NEXT();

      VM_CASE(OP_NEGATE) {
        double v = to_num(sp);
        sp->num = -v;
      }
      VM_NEXT();

      VM_CASE(TK_PLUS) {
        double a = to_num(sp - 1);
        double b = to_num(sp);
        --sp;
        sp->num = a + b;
      }
      VM_NEXT();

      VM_CASE(TK_MINUS) {
        double a = to_num(sp - 1);
        double b = to_num(sp);
        --sp;
        sp->num = a - b;
      }
      VM_NEXT();

      VM_CASE(TK_MUL) {
        double a = to_num(sp - 1);
        double b = to_num(sp);
        --sp;
        sp->num = a * b;
      }
      VM_NEXT();

      VM_CASE(TK_DIV) {
        double a = to_num(sp - 1);
        double b = to_num(sp);
        if (b == 0) {
          SYNC();
          division_by_zero(TK_DIV);
        }
        --sp;
        sp->num = a / b;
      }
      VM_NEXT();

      VM_CASE(TK_MOD) {
        double a = to_num(sp - 1);
        double b = to_num(sp);
        if (b == 0) {
          SYNC();
          division_by_zero(TK_MOD);
        }
        --sp;
        sp->num = remainder_of(a, b);
      }
      VM_NEXT();

      VM_CASE(TK_POW) {
        double a = to_num(sp - 1);
        double b = to_num(sp);
        --sp;
        sp->num = std::pow(a, b);
      }
      VM_NEXT();


      VM_CASE(OP_CONCAT_PLAIN) {
        cell* l = sp - 1;
        to_str(l);
        to_str(sp);
        l->str = rcstr_append(l->str, sp->str);
        l->flags = CELL_STR;
        POP();
      }
      VM_NEXT();

      VM_CASE(OP_CONCAT_TO_ASSIGN)
      VM_CASE(OP_CONCAT_CHECKED) {
        cell* l = sp - 1;
        to_str(l);
        to_str(sp);
        CONCAT_RELEASE(l, sp - 2, ip, ip[-1] == OP_CONCAT_TO_ASSIGN);
        l->str = rcstr_append(l->str, sp->str);
        l->flags = CELL_STR;
        POP();
      }
      VM_NEXT();


      VM_CASE(TK_LT)
      VM_CASE(TK_LE)
      VM_CASE(TK_NE)
      VM_CASE(TK_EQ)
      VM_CASE(TK_GT)
      VM_CASE(TK_GE) {
        int r = compare_cells(ip[-1], sp - 1, sp);
        POP();
        set_number(sp, r);
      }
      VM_NEXT();

      VM_CASE(TK_REGMATCH)
      VM_CASE(TK_REGNOMATCH) {
        int32_t op = ip[-1];
        int nomatch = regex_match_cell(sp - 1, sp);
        POP();
        set_number(sp, op == TK_REGMATCH ? !nomatch : nomatch);
      }
      VM_NEXT();

      VM_CASE(TK_IN) {
        if (!(sp->flags & CELL_ARRAY)) array_of(sp);
        assoc* map = sp->map;
        --sp;
        set_number(sp, array_has(map, sp));
      }
      VM_NEXT();

      VM_CASE(TK_RBRACKET) { sp = join_subscripts(sp, *ip++); }
      VM_NEXT();

      VM_CASE(OP_JUMP)
      VM_CASE(TK_COLON)
      VM_CASE(TK_ELSE)
      VM_CASE(TK_BREAK)
      VM_CASE(TK_CONTINUE) {
        int32_t d = *ip++;
        ip += d;
        if (d < 0) VM_FUZZ_STEP();
      }
      VM_NEXT();

      VM_CASE(TK_IF)
      VM_CASE(TK_QUESTION) {
        int32_t d = *ip++;
        bool t = cell_truth(sp);
        POP();
        if (!t) ip += d;
      }
      VM_NEXT();

      VM_CASE(TK_WHILE) {
        int32_t d = *ip++;
        bool t = cell_truth(sp);
        POP();
        if (t) ip += d;
        if (t && d < 0) VM_FUZZ_STEP();
      }
      VM_NEXT();

      VM_CASE(TK_LAND) {
        int32_t d = *ip++;
        bool t = cell_truth(sp);
        if (!t) {
          set_number(sp, 0);
          ip += d;
        } else {
          POP();
        }
      }
      VM_NEXT();

      VM_CASE(TK_LOR) {
        int32_t d = *ip++;
        bool t = cell_truth(sp);
        if (t) {
          set_number(sp, 1);
          ip += d;
        } else {
          POP();
        }
      }
      VM_NEXT();

      VM_CASE(TK_DOLLAR) {
        ++ip;
        int32_t n = field_index(to_num(sp));
        *sp = cell_copy(field_read(n));
      }
      VM_NEXT();

      VM_CASE(OP_FIELD_REF) {
        ++ip;
        to_num(sp);
        sp->flags = CELL_NUM | CELL_REF_FIELD;
      }
      VM_NEXT();

      VM_CASE(TK_AT) {
        ++ip;
        SYNC();
        int32_t n = header_field(sp);
        cell_release(sp);
        *sp = cell_copy(n ? field_read(n) : &empty_field);
      }
      VM_NEXT();

      VM_CASE(OP_NAMED_FIELD_REF) {
        ++ip;
        SYNC();
        int32_t n = header_field(sp);
        if (!n) header_unknown_name(sp);
        cell_release(sp);
        sp->flags = CELL_NUM | CELL_REF_FIELD;
        sp->num = n;
        sp->ptr = nullptr;
      }
      VM_NEXT();

      VM_CASE(OP_VAR_REF_CHECKED) {
      var_ref_checked:
        ++sp;
        sp->flags = CELL_REF_VAR;
        sp->num = *ip++;
        sp->ptr = nullptr;
      }
      VM_NEXT();

      VM_CASE(OP_ELEM_REF_CHECKED) {
        ++sp;
        sp->flags = CELL_REF_ELEM;
        sp->num = *ip++;
        sp->ptr = nullptr;
      }
      VM_NEXT();

      VM_CASE(OP_ELEM) {
        int32_t v = *ip++;
        cell* x = array_of(VAR(v));
        cell* e = array_elem(x, sp);
        cell_release(sp);
        // cell_copy, whose test of the flags also finds an element with a
        // map: its array found again from the operand, out of the way.
        if (e->flags & (CELL_STR | CELL_MAP_MASK)) {
          if (__builtin_expect(e->flags & CELL_MAP_MASK, 0)) {
            *sp = elem_read_untyped(VAR(ip[-1])->map, e, fp);
            VM_NEXT();
          }
          rcstr_retain(e->str);
        }
        cell_move(sp, e);
      }
      VM_NEXT();

      // The codes of arrays of arrays (vm/codes.h), out of line: the loop
      // keeps its registers for the common codes.
      VM_CASE(OP_SUBARRAY)
      VM_CASE(OP_ELEM_ARG)
      VM_CASE(OP_ELEM_PEEK)
      VM_CASE(OP_SUBARRAY_TOP)
      VM_CASE(OP_ELEM_TOP)
      VM_CASE(OP_ELEM_ARG_TOP)
      VM_CASE(OP_ELEM_PEEK_TOP)
      VM_CASE(OP_DEEP_REF)
      VM_CASE(OP_IN_SUB)
      VM_CASE(OP_DELETE_PATH)
      VM_CASE(OP_RELEASE_HOLDS) {
        int32_t op = ip[-1];
        sp = subarray_code(op, ip, sp, fp);
        ip += code_operands(op);
      }
      VM_NEXT();

      VM_CASE(OP_ASSIGN_CHECKED) {
      assign_checked:
        int32_t field;
        cell* x = resolve_lvalue(&sp, 1, fp, &field);
        scalar_check(sp);
        assign_scalar(x, sp);
        sp = drop_below(sp);
        if (field >= 0) field_assigned(field);
      }
      VM_NEXT();

      VM_CASE(TK_POW_ASSIGN)
      VM_CASE(TK_MOD_ASSIGN)
      VM_CASE(TK_MUL_ASSIGN)
      VM_CASE(TK_DIV_ASSIGN)
      VM_CASE(OP_ADD_ASSIGN_CHECKED)
      VM_CASE(OP_SUB_ASSIGN_CHECKED) {
      compound_assign:
        SYNC();
        sp = compound_assign_at(sp, fp, code_as_compiled(ip[-1]));
      }
      VM_NEXT();

      VM_CASE(TK_INCR)
      VM_CASE(TK_DECR)
      VM_CASE(OP_PRE_INCR)
      VM_CASE(OP_PRE_DECR) { sp = step_lvalue(sp, fp, ip[-1]); }
      VM_NEXT();

      VM_CASE(TK_DELETE) {
        int v = (int)sp->num;
        cell* x = array_of(VAR(v));
        --sp;
        array_delete(x->map, sp);
        POP();
      }
      VM_NEXT();

      VM_CASE(OP_DELETE_ARRAY) {
        int v = (int)sp->num;
        cell* x = array_of(VAR(v));
        assoc_clear(x->map);
        --sp;
      }
      VM_NEXT();

      VM_CASE(OP_FOR_IN_NEXT) {
        int32_t d = *ip++;
        bool enter;
        if (__builtin_expect(sp->num < 0, 0)) {
          SYNC();
          sp = for_in_sorted_step(sp, fp, &enter);
          vm_sp = sp;
          RELOAD();
        } else {
          sp = for_in_step(sp, fp, &enter);
        }
        if (enter) ip += d;
      }
      VM_NEXT();

      VM_CASE(OP_CASE) {
        const cell* k = &consts[ip[0]];
        int32_t d = ip[1];
        ip += 2;
        if (case_matches(sp, k)) {
          POP();
          ip += d;
        }
      }
      VM_NEXT();


      VM_CASE(OP_MATCH_RECORD) {
        const cell* re_cell = &consts[*ip++];
        const rcstr* record = record_cell()->str;
        bool matched = regex_matches_n(reinterpret_cast<const compiled_regex*>(re_cell->re),
                                       rcstr_text(record), (size_t)rcstr_len(record));
        PUSH_NUM(matched);
      }
      VM_NEXT();

      VM_CASE(OP_RANGE_ACTIVE) {
        int32_t r = ip[0], d = ip[1];
        ip += 2;
        if (range_active[r]) ip += d;
      }
      VM_NEXT();

      VM_CASE(OP_RANGE_START) {
        int32_t r = ip[0], d = ip[1];
        ip += 2;
        bool t = cell_truth(sp);
        POP();
        if (!t)
          ip += d;
        else
          range_active[r] = 1;
      }
      VM_NEXT();

      VM_CASE(OP_RANGE_END) {
        int32_t r = *ip++;
        bool t = cell_truth(sp);
        POP();
        if (t) range_active[r] = 0;
      }
      VM_NEXT();

      VM_CASE(OP_CALL_FRAME_CHECKED) {
      call_frame_checked:
        // Every frame cell is a number; the result slot keeps its 0 until
        // the return moves the value in.
        sp[1] = cell_number(0);
        sp[2] = cell_number(0);
        sp[3] = cell_number(0);
        sp[4] = cell_number(0);
        sp[5] = cell_number(*ip++);
        sp += FRAME_CELLS;
      }
      VM_NEXT();


      VM_CASE(OP_INDIRECT_FRAME) {
        for (int k = 1; k <= FRAME_CELLS; ++k) sp[k] = cell_number(0);
        sp += FRAME_CELLS;
      }
      VM_NEXT();

      // Calls made otherwise than by TK_FUNC_NAME: out of line, then into
      // the function's entry as a direct call goes.
      VM_CASE(OP_INDIRECT_CALL)
      VM_CASE(OP_CALL_LATE) {
        SYNC();
        cell* moved = sp;
        call_to = prepare_call(ip[-1], ip, code, &moved, fp, &call_n);
        sp = moved;
        ++ip;
        if (!call_to) VM_NEXT();
        ip = code + call_to->body;
        goto function_entry;
      }

      // The call goes straight on into the function's entry, with the
      // argument count in hand instead of pushed and popped again.
      VM_CASE(TK_FUNC_NAME) {
        call_n = *ip++;
        cell* b = sp - call_n;
        b[FRAME_RETURN_IP].num = (double)(ip - code);
        b[FRAME_NARGS].num = call_n;
        VM_FUZZ_STEP();
        call_to = &call_targets[(int32_t)b->num];
        ip = code + call_to->body;
        goto function_entry;
      }

      VM_CASE(TK_FUNCTION) {
        call_to = &call_targets[*ip++];
        call_n = (int32_t)sp->num;
        --sp;
      function_entry:
        RESERVE(call_to->need);
        int32_t b = (int32_t)(sp - base) - call_n;
        base[b + FRAME_CALLER_FP].num = fp;
        fp = b;
        if (call_n != call_to->params) {
          for (int32_t n = call_n; n > call_to->params; --n) POP();
          for (int32_t n = call_n; n < call_to->params; ++n) {
            ++sp;
            *sp = cell_for_kind(call_to->kinds[n + 1].kind, (int32_t)(sp - base));
          }
        }
      }
      VM_NEXT();

      VM_CASE(TK_RETURN) {
      function_return:
        scalar_check(sp);
        cell* frame = base + fp;
        int32_t n = (int32_t)frame[FRAME_NARGS].num;
        // The result slot holds the number 0: the value moves in, and the
        // cell it leaves is not released.
        cell_move(&frame[FRAME_RESULT], sp);
        --sp;
        drop_frame(sp, frame, n);
        ip = code + (int32_t)frame[FRAME_RETURN_IP].num;
        fp = (int32_t)frame[FRAME_CALLER_FP].num;
        sp = frame + FRAME_RESULT;
      }
      VM_NEXT();

      VM_CASE(TK_EXIT) {
        double v = to_num(sp);
        --sp;
        int64_t iv = double_to_int64(v);
        if (iv != (int64_t)EXIT_NO_VALUE) *exit_status = (int)(iv & 255);
        SYNC();
        return CTRL_EXIT;
      }

      VM_CASE(TK_NEXT) {
        SYNC();
        return CTRL_NEXT;
      }

      VM_CASE(TK_NEXTFILE) {
        SYNC();
        return CTRL_NEXTFILE;
      }

      VM_CASE(OP_HALT) {
        SYNC();
        return CTRL_HALT;
      }

      VM_CASE(TK_PRINT) {
        int32_t n = ip[0], redir = ip[1];
        ip += 2;
        SYNC();
        sp = print_statement(sp, n, redir);
      }
      VM_NEXT();

      VM_CASE(TK_PRINTF) {
        int32_t n = ip[0], redir = ip[1];
        ip += 2;
        SYNC();
        sp = printf_statement(sp, n, redir);
      }
      VM_NEXT();

      VM_CASE(OP_PRINT_RECORD) {
        SYNC();
        write_record(stdout_stream);
        stream_statement_done(stdout_stream);
      }
      VM_NEXT();

      VM_CASE(TK_GETLINE) {
        int32_t n = ip[0], kind = ip[1];
        ip += 2;
        SYNC();
        sp = getline_call(sp, fp, n, kind);
        if (kind != TK_LT && kind != TK_PIPE) {
          vm_sp = sp;
          RELOAD();
          if (vm_exit_requested) return CTRL_EXIT;
        }
      }
      VM_NEXT();

      // Every builtin through the handler its row names. Only the handlers
      // of CODE_RUNS_CODE rows push through vm_sp or run awk code; for the
      // others the stack top stays in hand.
#define VM_BUILTIN(name, text, args, call, flags)                                          \
  VM_CASE(name) {                                                                          \
    int32_t argc = *ip++;                                                                  \
    if constexpr (((flags) & CODE_RUNS_CODE) != 0) SYNC();                                 \
    sp = call_builtin<call, builtin_run_min_args(args), builtin_max_args(args)>(sp, argc, fp); \
    if constexpr (((flags) & CODE_RUNS_CODE) != 0) {                                       \
      vm_sp = sp;                                                                          \
      RELOAD();                                                                            \
    }                                                                                      \
  }                                                                                        \
  VM_NEXT();
      AWK_BUILTINS(VM_BUILTIN)
#undef VM_BUILTIN

      VM_DEFAULT {
        SYNC();
        fatal("!!! Unimplemented opcode %d", ip[-1]);
      }
#ifndef AWK_SWITCH_DISPATCH
#define AWK_NOTE_LABEL(name, ...) \
  L_note_##name:                  \
  VM_NOTE();                      \
  goto L_##name;
#define AWK_NO_NOTE_LABEL(name, ...)
      AWK_CODES(AWK_NOTE_LABEL, AWK_NO_NOTE_LABEL, AWK_NOTE_LABEL)
#undef AWK_NO_NOTE_LABEL
#undef AWK_NOTE_LABEL
#define AWK_NOTE_PRIVATE(name) \
  L_note_##name:               \
  VM_NOTE();                   \
  goto L_##name;
      VM_NOTED_PRIVATE_CODES(AWK_NOTE_PRIVATE)
#undef AWK_NOTE_PRIVATE
#endif
      // The way into a shared part that may report from a fused code,
      // whose own entry took no note.
    note_assign_checked:
      VM_NOTE();
      goto assign_checked;
    note_compound_assign:
      VM_NOTE();
      goto compound_assign;
    note_function_return:
      VM_NOTE();
      goto function_return;
#ifdef AWK_SWITCH_DISPATCH
      case CODE_NONE: {
        SYNC();
        return CTRL_HALT;
      }
    }
  vm_next:;
  }
#else
    }
  }
#endif

#undef CONCAT_RELEASE
#undef SYNC
#undef RELOAD
#undef RESERVE
#undef VM_CHECK_NEED
#undef VAR
#undef POP
#undef PUSH_NUM
#undef VM_CASE
#undef VM_NOTE
#undef VM_NOTED_PRIVATE_CODES
#undef VM_NEXT
#undef VM_DEFAULT
#undef VM_FUZZ_STEP
}

cell vm_call_function(int32_t func, const cell* args, int32_t n) {
  stack_reserve(FRAME_CELLS + n);
  cell* sp = vm_sp;
  for (int k = 1; k < FRAME_CELLS; ++k) sp[k] = cell_number(0);
  sp[FRAME_CELLS] = cell_number(func);
  sp += FRAME_CELLS;
  for (int32_t k = 0; k < n; ++k) *++sp = cell_copy(&args[k]);
  vm_sp = sp;
  *code_at(call_stub + 1) = n;
  const int32_t* note = noted_ip;
  int status = -1;
  int r = vm_run(call_stub, &status);
  if (r == CTRL_EXIT) fatal_at("`exit' cannot be called in the current context");
  noted_ip = note;
  cell result = *vm_sp;
  --vm_sp;
  return result;
}

int run_block(int32_t entry, int* exit_status) {
  int depth = stack_depth();
#if defined(AWK_STRESS_GROWTH) || defined(AWK_FUZZ)
  int32_t holds = hold_depth();
#endif
  int r = vm_run(entry, exit_status);
  // Outside the machine no instruction runs: messages name no line.
  noted_ip = nullptr;
  if (r == CTRL_EXIT) {
    // exit abandons whatever frames and temporaries it left behind. The
    // holds they took stay on the hold stack, below whatever later runs
    // push and pop, and only keep an orphan alive.
    vm_sp = stack_base() + depth;
#if defined(AWK_STRESS_GROWTH) || defined(AWK_FUZZ)
    if (hold_stack.base) hold_stack.fill = hold_stack.base + (size_t)holds * sizeof(assoc*);
#endif
  }
  if (stack_depth() != depth) fatal("!!AWK BUG stack pointer offset: %d", stack_depth() - depth);
#if defined(AWK_STRESS_GROWTH) || defined(AWK_FUZZ)
  // The test and fuzz builds check that every hold taken was given back.
  if (hold_depth() != holds) fatal("!!AWK BUG hold stack offset: %d", hold_depth() - holds);
#endif
  return r;
}
