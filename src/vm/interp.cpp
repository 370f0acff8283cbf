// The machine: one dispatch loop over code_vec with the stack top and the
// instruction pointer in locals.
#include "vm/interp.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/diag.h"
#include "base/mem.h"
#include "base/rcstr_chars.h"
#include "runtime/csv.h"
#include "runtime/fields.h"
#include "runtime/format.h"
#include "runtime/header.h"
#include "runtime/input.h"
#include "runtime/regex.h"
#include "runtime/streams.h"
#include "runtime/strfuncs.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "vm/builtins.h"
#include "vm/codes.h"
#include "vm/program.h"
#include "vm/reach.h"
#include "vm/rewrite.h"
#include "vm/stack.h"

namespace {

uint8_t* range_active = nullptr;

// What a call needs of a function, read once from func_table so that a
// call does no table arithmetic. Indexed by function index; entry 0 unused.
struct call_target {
  int32_t body;               // code index after the function's TK_FUNCTION f
  int32_t params;             // number of parameters P
  int32_t need;               // cells the body may push above fp, parameters included
  const param_entry* kinds;   // kinds[1..P]: what a missing argument becomes
};
call_target* call_targets = nullptr;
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

// The element of array cell x named by key, created when absent.
cell* array_elem(cell* x, cell* key) {
  int64_t i;
  if (key->flags == CELL_NUM && double_is_int64(key->num, &i))
    return &assoc_insert_int(x->map, i)->value;
  if ((key->flags & CELL_STR) && key->str) return &assoc_insert(x->map, key->str)->value;
  char buf[24];
  key_text k = subscript_text(key, buf);
  if (key->flags & CELL_STR && k.bytes == rcstr_text(key->str) && key->str)
    return &assoc_insert(x->map, key->str)->value;
  return &assoc_insert_bytes(x->map, k.bytes, k.len)->value;
}

inline cell* array_of(cell* x) {
  array_check(x);
  if (!(x->flags & CELL_ARRAY)) scalar_in_array_context();
  return x;
}

inline cell frame_cell(double v) {
  cell c;
  c.flags = CELL_NUM;
  c.num = v;
  c.ptr = nullptr;
  return c;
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
__attribute__((noinline, flatten)) cell* resolve_elem(cell* r, int depth, int fp) {
  int v = (int)r->num;
  cell* x = array_of(stack_base() + (v >= 0 ? v : fp - v));
  cell* e = array_elem(x, r - 1);
  // Mostly none (a step) or one cell (an assignment's value).
  if (depth == 1) {
    r[0] = r[1];
  } else if (depth > 1) {
    std::memmove(r, r + 1, (size_t)depth * sizeof(cell));
  }
  return e;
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
    *psp = sp - 1;
    *field = -1;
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
  // The VM's stack pointer must never have its address passed on, or it
  // stops living in a register: the slow path works on a copy.
  cell* moved = *psp;
  cell* x = resolve_lvalue_slow(&moved, depth, fp, field);
  *psp = moved;
  return x;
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

// What the code from p does with the value in hand, read as compiled:
// CHAIN_NONE unless it only pushes operands (constants, fields, variables),
// concatenates them onto that value and then assigns it through the
// reference below it; then CHAIN_ASSIGNS, or CHAIN_READS when a variable
// is among the operands. With v, a chain that reads v is CHAIN_NONE.
enum concat_chain { CHAIN_NONE, CHAIN_ASSIGNS, CHAIN_READS };
concat_chain concat_chain_after(const int32_t* p, int32_t v) {
  int depth = 0;
  bool reads = false;
  for (int k = 0; k < 16; ++k) {
    switch (code_as_compiled(*p)) {
      case TK_NUMBER:
      case TK_STRING:
        ++depth;
        p += 2;
        break;
      case TK_NAME:
        if (p[1] == v) return CHAIN_NONE;
        reads = true;
        ++depth;
        p += 2;
        break;
      case TK_DOLLAR:
        p += 2;
        break;
      case TK_CONCAT:
        if (--depth < 0) return CHAIN_NONE;
        ++p;
        break;
      case TK_ASSIGN:
        if (depth != 0) return CHAIN_NONE;
        return reads ? CHAIN_READS : CHAIN_ASSIGNS;
      default:
        return CHAIN_NONE;
    }
  }
  return CHAIN_NONE;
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
  sp[-1] = sp[0];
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
  int c = std::strcmp(rcstr_text(l->str), rcstr_text(r->str));
  switch (op) {
    case TK_LT: return c < 0;
    case TK_LE: return c <= 0;
    case TK_NE: return c != 0;
    case TK_EQ: return c == 0;
    case TK_GT: return c > 0;
    default: return c >= 0;
  }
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
  const cell* r = field_cell(0);
  stream_write(s, rcstr_text(r->str), (size_t)rcstr_len(r->str));
  if (csv_mode.output)
    stream_write(s, "\n", 1);
  else
    write_ors(s);
}

// print items in CSV output: each item a CSV field (numbers formatted as
// print formats them), joined by the separator, ended by a newline.
__attribute__((noinline)) void print_csv_items(stream* s, cell* items, int n) {
  char sep = csv_mode.output_separator;
  char small[256];
  for (int i = 0; i < n; ++i) {
    if (i) stream_write(s, &sep, 1);
    cell* c = &items[i];
    if (!(c->flags & CELL_STR)) to_str_fmt(c, SLOT_OFMT);
    const char* text = rcstr_text(c->str);
    size_t len = (size_t)rcstr_len(c->str);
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

// output_stream for a caller whose stack pointer must stay in a register.
inline stream* output_stream_at(cell*& sp, int32_t* n, int32_t redir) {
  cell* moved = sp;
  stream* s = output_stream(&moved, n, redir);
  sp = moved;
  return s;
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

// A builtin call with argc arguments on top of the stack through the
// handler F of its row; returns the new top, which holds the result. argc
// lies between Min and Max; when they agree it is known here.
template <auto F, int32_t Min, int32_t Max>
__attribute__((always_inline)) inline cell* call_builtin(cell* sp, int32_t argc, int32_t fp) {
  if constexpr (std::is_invocable_r_v<cell*, decltype(F), cell*, int32_t, int32_t>) {
    return F(sp, argc, fp);
  } else {
    if constexpr (Min == Max) argc = Min;
    cell* args = sp + 1 - argc;
    F(args, argc);
    for (; sp > args; --sp) cell_release(sp);
    return args;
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

cell cell_for_kind(uint32_t kind) {
  cell c = zero_cell;
  if (kind == 0) {
    cell_make_array(&c);
    c.flags = CELL_UNTYPED;
  } else if (kind & SYM_ARRAY) {
    cell_make_array(&c);
    c.flags = CELL_ARRAY;
  }
  return c;
}

void vm_init(int32_t range_count, const int32_t* entries, int n_entries) {
  range_active = static_cast<uint8_t*>(xzalloc((size_t)range_count + 1));
  code_reach reach = reach_walk(entries, n_entries);
  // The dispatch indexes its table by the code word unchecked: every code
  // the machine can meet is checked here instead, once.
  int32_t words = (int32_t)dynvec_count(&code_vec);
  for (int32_t i = 1; i < words; ++i)
    if (reach.starts[i] && (uint32_t)*code_at(i) >= (uint32_t)CODE_LIMIT)
      fatal("!!! Unimplemented opcode %d", *code_at(i));
  for (int k = 0; k < n_entries; ++k)
    if (reach.entry_needs[k] > chain_need) chain_need = reach.entry_needs[k];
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
#define POP() (cell_release(sp), --sp)
#define PUSH_NUM(v) (++sp, sp->flags = CELL_NUM, sp->num = (v), sp->ptr = nullptr)

#ifdef AWK_SWITCH_DISPATCH
#define VM_CASE(op) case op:
#define VM_NEXT() goto vm_next
#define VM_DEFAULT default:
  for (;;) {
    VM_CHECK_NEED();
    int32_t opcode = *ip++;
    switch (opcode) {
#else
  static void* labels[VM_CODE_LIMIT];
  static bool labels_ready = false;
  if (!labels_ready) {
    for (void*& l : labels) l = &&L_unimplemented;
    labels[0] = &&L_OP_HALT;
#define AWK_LABEL(name, ...) labels[name] = &&L_##name;
#define AWK_NO_LABEL(name, ...)
    AWK_CODES(AWK_LABEL, AWK_NO_LABEL, AWK_LABEL)
#undef AWK_NO_LABEL
#undef AWK_LABEL
#define AWK_PRIVATE_LABEL(name) labels[name] = &&L_##name;
    AWK_PRIVATE_LABEL(OP_NAME_CHECKED)
    AWK_PRIVATE_LABEL(OP_NAME_NF)
    AWK_PRIVATE_LABEL(OP_VAR_REF_CHECKED)
    AWK_PRIVATE_LABEL(OP_NUMBER_CHECKED)
    AWK_PRIVATE_LABEL(OP_FUSED_CONST_FIELD)
    AWK_PRIVATE_LABEL(OP_FUSED_NAME_ELEM)
    AWK_PRIVATE_LABEL(OP_ERE_CHECKED)
    AWK_PRIVATE_LABEL(OP_FUSED_MATCH_CONST)
    AWK_PRIVATE_LABEL(OP_FUSED_RETURN_VAR)
    AWK_PRIVATE_LABEL(OP_FUSED_VAR_FIELD)
    AWK_PRIVATE_LABEL(OP_STRING_CHECKED)
    AWK_PRIVATE_LABEL(OP_FUSED_CONCAT_CONST)
    AWK_PRIVATE_LABEL(OP_CONCAT_PLAIN)
    AWK_PRIVATE_LABEL(OP_CONCAT_TO_ASSIGN)
    AWK_PRIVATE_LABEL(OP_CONCAT_CHECKED)
    AWK_PRIVATE_LABEL(OP_ASSIGN_CHECKED)
    AWK_PRIVATE_LABEL(OP_ADD_ASSIGN_CHECKED)
    AWK_PRIVATE_LABEL(OP_SUB_ASSIGN_CHECKED)
    AWK_PRIVATE_LABEL(OP_CALL_FRAME_CHECKED)
    AWK_PRIVATE_LABEL(OP_FUSED_CALL)
#define AWK_CALL_LABELS(kind) AWK_PRIVATE_LABEL(OP_FUSED_CALL_##kind)
    VM_CALL_ARGS(AWK_CALL_LABELS)
#undef AWK_CALL_LABELS

#define AWK_JUMP_SHAPE_LABELS(name, kind)                    \
  AWK_PRIVATE_LABEL(OP_FUSED_##kind##_VAR_VAR_##name)         \
  AWK_PRIVATE_LABEL(OP_FUSED_##kind##_VAR_CONST_##name)       \
  AWK_PRIVATE_LABEL(OP_FUSED_##kind##_TOP_CONST_##name)       \
  AWK_PRIVATE_LABEL(OP_FUSED_##kind##_VAR_VAR_TRUTH_##name)   \
  AWK_PRIVATE_LABEL(OP_FUSED_##kind##_VAR_CONST_TRUTH_##name) \
  AWK_PRIVATE_LABEL(OP_FUSED_##kind##_TOP_CONST_TRUTH_##name)
#define AWK_JUMP_LABELS(name, test) \
  AWK_JUMP_SHAPE_LABELS(name, JUMP) AWK_JUMP_SHAPE_LABELS(name, VALUE)
    VM_JUMP_TESTS(AWK_JUMP_LABELS)
#undef AWK_JUMP_LABELS
#undef AWK_JUMP_SHAPE_LABELS
#define AWK_ARITH_LABELS(name, code, result)         \
  AWK_PRIVATE_LABEL(OP_FUSED_VAR_##name##_CONST)     \
  AWK_PRIVATE_LABEL(OP_FUSED_VAR_##name##_VAR)       \
  AWK_PRIVATE_LABEL(OP_FUSED_TOP_##name##_CONST)
    VM_FUSED_ARITH(AWK_ARITH_LABELS)
#undef AWK_ARITH_LABELS
#define AWK_STATEMENT_LABELS(name) \
  AWK_PRIVATE_LABEL(OP_FUSED_##name) AWK_PRIVATE_LABEL(OP_FUSED_##name##_JUMP)
    VM_STATEMENT_CODES(AWK_STATEMENT_LABELS)
#undef AWK_STATEMENT_LABELS
#undef AWK_PRIVATE_LABEL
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

      // The first run of an instruction that may start a fused sequence
      // writes the code for it over the first word and runs that code.
      VM_CASE(TK_NAME) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        if (int32_t fused = fused_name_code(ip, consts)) {
          *self = fused;
          --ip;
          VM_NEXT();
        }
        if (compiled_at(ip, 1) == OP_ELEM) {
          *self = OP_FUSED_NAME_ELEM;
          goto fused_name_elem;
        }
        *self = *ip == SLOT_NF ? OP_NAME_NF : OP_NAME_CHECKED;
        goto name_checked;
      }

      VM_CASE(OP_NAME_NF) {
        fields_ready();
        goto name_plain;
      }

      // The slow path of the fused codes that start with TK_NAME.
      VM_CASE(OP_NAME_CHECKED) {
      name_checked:
        if (*ip == SLOT_NF) fields_ready();
      name_plain:
        cell* src = VAR(*ip);
        ++ip;
        ++sp;
        *sp = cell_copy(src);
      }
      VM_NEXT();

      VM_CASE(OP_FUSED_NAME_ELEM) {
      fused_name_elem:
        RESERVE(1);
        const cell* key = VAR(ip[0]);
        int64_t n;
        if (ip[0] != SLOT_NF && key->flags == CELL_NUM && double_is_int64(key->num, &n)) {
          cell* x = array_of(VAR(ip[2]));
          cell* e = &assoc_insert_int(x->map, n)->value;
          ++sp;
          *sp = cell_copy(e);
          ip += 3;
          VM_NEXT();
        }
        goto name_checked;
      }

      // A variable operand of a fused sequence; NF is brought up to date.
#define FUSED_VAR(v) ((v) == SLOT_NF ? (fields_ready(), base + SLOT_NF) : VAR(v))
      // A taken jump of a fused sequence whose jump's displacement is the
      // word before ip; a backward one is a loop step.
#define FUSED_JUMP()                 \
  do {                               \
    int32_t d = ip[-1];              \
    ip += d;                         \
    if (d < 0) VM_FUZZ_STEP();       \
  } while (0)
      // One test in its six shapes of a kind: JUMP (the jump pops) or
      // VALUE (TK_LAND or TK_LOR, which leave 0 or 1 when they jump; the
      // jump's code is the word before its displacement, as compiled, for
      // nothing rewrites a jump). extra is 1 for the OP_TRUTH shapes.
// The VAR shapes, once a and b are read: six words (and the OP_TRUTH)
// passed, the jump taken when the test holds.
#define VM_JUMP_VAR_TAIL(test, extra, is_value) \
  do {                                          \
    ip += 6 + (extra);                          \
    if (test) {                                 \
      if (is_value) PUSH_NUM(ip[-2] == TK_LOR); \
      FUSED_JUMP();                             \
    }                                           \
    VM_NEXT();                                  \
  } while (0)
#define VM_JUMP_SHAPES(name, test, kind, truth, extra, is_value)      \
  VM_CASE(OP_FUSED_##kind##_VAR_VAR##truth##name) {                   \
    const cell* l = FUSED_VAR(ip[0]);                                 \
    const cell* r = FUSED_VAR(ip[2]);                                 \
    if (l->flags == CELL_NUM && r->flags == CELL_NUM) {               \
      double a = l->num, b = r->num;                                  \
      VM_JUMP_VAR_TAIL(test, extra, is_value);                        \
    }                                                                 \
    goto name_checked;                                                \
  }                                                                   \
  VM_CASE(OP_FUSED_##kind##_VAR_CONST##truth##name) {                 \
    const cell* l = FUSED_VAR(ip[0]);                                 \
    if (l->flags == CELL_NUM) {                                       \
      double a = l->num, b = consts[ip[2]].num;                       \
      VM_JUMP_VAR_TAIL(test, extra, is_value);                        \
    }                                                                 \
    goto name_checked;                                                \
  }                                                                   \
  VM_CASE(OP_FUSED_##kind##_TOP_CONST##truth##name) {                 \
    if (sp->flags == CELL_NUM) {                                      \
      double a = sp->num, b = consts[ip[0]].num;                      \
      ip += 4 + (extra);                                              \
      if (test) {                                                     \
        if (is_value)                                                 \
          sp->num = ip[-2] == TK_LOR;                                 \
        else                                                          \
          --sp;                                                       \
        FUSED_JUMP();                                                 \
      } else {                                                        \
        --sp;                                                         \
      }                                                               \
      VM_NEXT();                                                      \
    }                                                                 \
    goto constant_checked;                                            \
  }
#define VM_JUMP_HANDLERS(name, test)                        \
  VM_JUMP_SHAPES(name, test, JUMP, _, 0, false)             \
  VM_JUMP_SHAPES(name, test, JUMP, _TRUTH_, 1, false)       \
  VM_JUMP_SHAPES(name, test, VALUE, _, 0, true)             \
  VM_JUMP_SHAPES(name, test, VALUE, _TRUTH_, 1, true)
      VM_JUMP_TESTS(VM_JUMP_HANDLERS)
#undef VM_JUMP_HANDLERS
#undef VM_JUMP_SHAPES
#undef VM_JUMP_VAR_TAIL
#undef FUSED_JUMP

      // The fused arithmetic: a and b are plain numbers, as the operator
      // would have made them; a division's constant is not 0.
#define VM_ARITH_HANDLERS(name, code, result)                         \
  VM_CASE(OP_FUSED_VAR_##name##_CONST) {                              \
    const cell* l = VAR(ip[0]);                                       \
    if (l->flags == CELL_NUM) {                                       \
      double a = l->num, b = consts[ip[2]].num;                       \
      ip += 4;                                                        \
      PUSH_NUM(result);                                               \
      VM_NEXT();                                                      \
    }                                                                 \
    goto name_plain;                                                  \
  }                                                                   \
  VM_CASE(OP_FUSED_VAR_##name##_VAR) {                                \
    const cell* l = VAR(ip[0]);                                       \
    const cell* r = VAR(ip[2]);                                       \
    if (l->flags == CELL_NUM && r->flags == CELL_NUM) {               \
      double a = l->num, b = r->num;                                  \
      if ((code == TK_DIV || code == TK_MOD) && b == 0) goto name_plain; \
      ip += 4;                                                        \
      PUSH_NUM(result);                                               \
      VM_NEXT();                                                      \
    }                                                                 \
    goto name_plain;                                                  \
  }                                                                   \
  VM_CASE(OP_FUSED_TOP_##name##_CONST) {                              \
    if (sp->flags == CELL_NUM) {                                      \
      double a = sp->num, b = consts[ip[0]].num;                      \
      ip += 2;                                                        \
      sp->num = result;                                               \
      VM_NEXT();                                                      \
    }                                                                 \
    goto constant_checked;                                            \
  }
      VM_FUSED_ARITH(VM_ARITH_HANDLERS)
#undef VM_ARITH_HANDLERS

      VM_CASE(OP_FUSED_VAR_FIELD) {
        const cell* i = FUSED_VAR(ip[0]);
        if (i->flags == CELL_NUM) {
          int32_t n = field_index(i->num);
          ip += 3;
          ++sp;
          *sp = cell_copy(field_read(n));
          VM_NEXT();
        }
        goto name_checked;
      }

      VM_CASE(OP_FUSED_RETURN_VAR) {
        // The variable's value goes on the stack as TK_NAME would push it.
        cell* src = VAR(*ip);
        ip += 2;
        ++sp;
        *sp = cell_copy(src);
        goto function_return;
      }

      VM_CASE(TK_NUMBER) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        if (compiled_at(ip, 1) == TK_DOLLAR) {
          *self = OP_FUSED_CONST_FIELD;
          goto fused_const_field;
        }
        if (int32_t fused = fused_number_code(ip, consts)) {
          *self = fused;
          --ip;
          VM_NEXT();
        }
        *self = OP_NUMBER_CHECKED;
        goto constant_checked;
      }

      VM_CASE(TK_ERE) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        int32_t next = compiled_at(ip, 1);
        if (next == TK_REGMATCH || next == TK_REGNOMATCH) {
          *self = OP_FUSED_MATCH_CONST;
          goto fused_match_const;
        }
        *self = OP_ERE_CHECKED;
        goto constant_checked;
      }

      VM_CASE(OP_FUSED_MATCH_CONST) {
      fused_match_const:
        // A regex cell is only read: the copy the stack would hold shares it.
        // The next word is the operator as compiled: nothing rewrites it.
        cell* re = const_cast<cell*>(&consts[ip[0]]);
        int nomatch = regex_match_cell(sp, re);
        set_number(sp, ip[1] == TK_REGMATCH ? !nomatch : nomatch);
        ip += 2;
      }
      VM_NEXT();

      VM_CASE(TK_STRING) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        *self = compiled_at(ip, 1) == TK_CONCAT ? OP_FUSED_CONCAT_CONST : OP_STRING_CHECKED;
        --ip;
        VM_NEXT();
      }

      VM_CASE(OP_NUMBER_CHECKED)
      VM_CASE(OP_ERE_CHECKED)
      VM_CASE(OP_STRING_CHECKED) {
      constant_checked:
        ++sp;
        *sp = cell_copy(&consts[*ip++]);
      }
      VM_NEXT();

      VM_CASE(OP_FUSED_CONST_FIELD) {
      fused_const_field:
        const cell* c = &consts[ip[0]];
        if (c->flags != CELL_NUM) goto constant_checked;
        ip += 3;
        ++sp;
        *sp = cell_copy(field_read(field_index(c->num)));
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

      // What follows a concatenation is looked at once, when it first runs.
      VM_CASE(TK_CONCAT) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        concat_chain chain = concat_chain_after(ip, 0);
        *self = chain == CHAIN_NONE      ? OP_CONCAT_PLAIN
                : chain == CHAIN_ASSIGNS ? OP_CONCAT_TO_ASSIGN
                                         : OP_CONCAT_CHECKED;
        --ip;
        VM_NEXT();
      }

      // The left operand l is a copy of the variable being assigned when
      // its string has two holders and the reference ref lies below it.
#define CONCAT_RELEASE(l, ref, next, chain_checked)                           \
  do {                                                                         \
    if ((l)->str && (l)->str->refs == 1 && (ref)->flags == CELL_REF_VAR)       \
      release_appended_variable(base, fp, ref, (l)->str, next, chain_checked); \
  } while (0)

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

      // The constant's text is appended without being pushed.
      VM_CASE(OP_FUSED_CONCAT_CONST) {
        to_str(sp);
        CONCAT_RELEASE(sp, sp - 1, ip + 2, false);
        sp->str = rcstr_append(sp->str, consts[ip[0]].str);
        sp->flags = CELL_STR;
        ip += 2;
      }
      VM_NEXT();
#undef CONCAT_RELEASE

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
        if (!(sp->flags & CELL_MAP_MASK)) scalar_in_array_context();
        assoc* map = sp->map;
        --sp;
        int64_t n;
        bool found;
        if (sp->flags == CELL_NUM && double_is_int64(sp->num, &n)) {
          found = assoc_lookup_int(map, n) != nullptr;
        } else {
          char buf[24];
          key_text k = subscript_text(sp, buf);
          found = assoc_lookup_bytes(map, k.bytes, k.len) != nullptr;
        }
        set_number(sp, found);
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

      VM_CASE(OP_VAR_REF) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        if (int32_t fused = fused_var_ref_code(ip, consts)) {
          *self = fused;
          --ip;
          VM_NEXT();
        }
        *self = OP_VAR_REF_CHECKED;
        goto var_ref_checked;
      }

      VM_CASE(OP_VAR_REF_CHECKED)
      VM_CASE(OP_ELEM_REF) {
      var_ref_checked:
        uint32_t marker = ip[-1] == OP_ELEM_REF ? CELL_REF_ELEM : CELL_REF_VAR;
        ++sp;
        sp->flags = marker;
        sp->num = *ip++;
        sp->ptr = nullptr;
      }
      VM_NEXT();

      // The variable a fused assignment assigns: never NF, whose
      // assignment goes through the record.
#define FUSED_TARGET() VAR(ip[0])
      // After a statement: a twin goes on to take the plain jump at ip.
#define THEN(jump)                    \
  do {                                \
    if (jump) {                       \
      int32_t d = ip[1];              \
      ip += 2 + d;                    \
      if (d < 0) VM_FUZZ_STEP();      \
    }                                 \
  } while (0)

#define VM_VAR_STATEMENTS(suffix, jump)                     \
  VM_STEP_STATEMENT(INCR, +, suffix, jump)                  \
  VM_STEP_STATEMENT(DECR, -, suffix, jump)                  \
  VM_CASE(OP_FUSED_ASSIGN_VAR##suffix) {                    \
    cell* x = FUSED_TARGET();                               \
    if (!(x->flags & CELL_MAP_MASK)) {                      \
      const cell* src = FUSED_VAR(ip[2]);                   \
      if (!(src->flags & CELL_MAP_MASK)) {                  \
        /* Through a copy, as the stack would hold it: x may be src. */ \
        cell value = cell_copy(src);                        \
        cell_assign(x, &value);                             \
        cell_release(&value);                               \
        ip += 5;                                            \
        THEN(jump);                                         \
        VM_NEXT();                                          \
      }                                                     \
    }                                                       \
    goto var_ref_checked;                                   \
  }                                                         \
  VM_CASE(OP_FUSED_ASSIGN_CONST##suffix) {                  \
    cell* x = FUSED_TARGET();                               \
    if (!(x->flags & CELL_MAP_MASK)) {                      \
      cell_assign(x, &consts[ip[2]]);                       \
      ip += 5;                                              \
      THEN(jump);                                           \
      VM_NEXT();                                            \
    }                                                       \
    goto var_ref_checked;                                   \
  }                                                         \
  VM_ADD_STATEMENTS(ADD, +, suffix, jump)                   \
  VM_ADD_STATEMENTS(SUB, -, suffix, jump)
#define VM_STEP_STATEMENT(name, sign, suffix, jump)         \
  VM_CASE(OP_FUSED_##name##suffix) {                        \
    cell* x = FUSED_TARGET();                               \
    if (x->flags == CELL_NUM) {                             \
      x->num = x->num sign 1.0;                             \
      ip += 3;                                              \
      THEN(jump);                                           \
      VM_NEXT();                                            \
    }                                                       \
    goto var_ref_checked;                                   \
  }
#define VM_ADD_STATEMENTS(name, sign, suffix, jump)         \
  VM_CASE(OP_FUSED_##name##_VAR##suffix) {                  \
    cell* x = FUSED_TARGET();                               \
    if (x->flags == CELL_NUM) {                             \
      const cell* src = FUSED_VAR(ip[2]);                   \
      if (src->flags == CELL_NUM) {                         \
        x->num = x->num sign src->num;                      \
        ip += 5;                                            \
        THEN(jump);                                         \
        VM_NEXT();                                          \
      }                                                     \
    }                                                       \
    goto var_ref_checked;                                   \
  }                                                         \
  VM_CASE(OP_FUSED_##name##_CONST##suffix) {                \
    cell* x = FUSED_TARGET();                               \
    if (x->flags == CELL_NUM) {                             \
      x->num = x->num sign consts[ip[2]].num;               \
      ip += 5;                                              \
      THEN(jump);                                           \
      VM_NEXT();                                            \
    }                                                       \
    goto var_ref_checked;                                   \
  }
      VM_VAR_STATEMENTS(, false)
      VM_VAR_STATEMENTS(_JUMP, true)
#undef VM_VAR_STATEMENTS
#undef VM_ADD_STATEMENTS
#undef VM_STEP_STATEMENT
#undef FUSED_TARGET
#undef FUSED_VAR

      VM_CASE(OP_ELEM) {
        int32_t v = *ip++;
        cell* x = array_of(VAR(v));
        cell* e = array_elem(x, sp);
        cell_release(sp);
        *sp = cell_copy(e);
      }
      VM_NEXT();

      VM_CASE(TK_ASSIGN) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        *self = compiled_at(ip, 0) == OP_POP ? with_jump(OP_FUSED_ASSIGN_POP, ip + 1) : OP_ASSIGN_CHECKED;
        --ip;
        VM_NEXT();
      }

      // An assignment statement: the value is not left for the pop, it
      // moves into a scalar variable other than NF.
#define VM_ASSIGN_POP(suffix, jump)                                   \
  VM_CASE(OP_FUSED_ASSIGN_POP##suffix) {                              \
    if (sp[-1].flags == CELL_REF_VAR) {                               \
      int v = (int)sp[-1].num;                                        \
      int index = v >= 0 ? v : fp - v;                                \
      cell* x = base + index;                                         \
      if (index != SLOT_NF && !(x->flags & CELL_MAP_MASK) &&          \
          !(sp->flags & CELL_NOT_STRING_MASK)) {                      \
        cell_release(x);                                              \
        *x = *sp;                                                     \
        sp -= 2;                                                      \
        ++ip;                                                         \
        THEN(jump);                                                   \
        VM_NEXT();                                                    \
      }                                                               \
    }                                                                 \
    goto assign_checked;                                              \
  }
      VM_ASSIGN_POP(, false)
      VM_ASSIGN_POP(_JUMP, true)
#undef VM_ASSIGN_POP

      VM_CASE(OP_ASSIGN_CHECKED) {
      assign_checked:
        int32_t field;
        cell* x = resolve_lvalue(&sp, 1, fp, &field);
        scalar_check(sp);
        cell_assign(x, sp);
        sp = drop_below(sp);
        if (field >= 0) field_assigned(field);
      }
      VM_NEXT();

      VM_CASE(TK_ADD_ASSIGN)
      VM_CASE(TK_MINUS_ASSIGN) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        bool add = *self == TK_ADD_ASSIGN;
        if (compiled_at(ip, 0) == OP_POP)
          *self = with_jump(add ? OP_FUSED_ADD_ASSIGN_POP : OP_FUSED_SUB_ASSIGN_POP, ip + 1);
        else
          *self = add ? OP_ADD_ASSIGN_CHECKED : OP_SUB_ASSIGN_CHECKED;
        --ip;
        VM_NEXT();
      }

      // A compound assignment statement on numbers: the value is not left
      // for the pop. The reference is to a scalar variable other than NF.
#define VM_COMPOUND_POP(name, sign, suffix, jump)                       \
  VM_CASE(OP_FUSED_##name##_ASSIGN_POP##suffix) {                       \
    if (sp[-1].flags == CELL_REF_VAR && sp->flags == CELL_NUM) {        \
      int v = (int)sp[-1].num;                                          \
      int index = v >= 0 ? v : fp - v;                                  \
      cell* x = base + index;                                           \
      if (index != SLOT_NF && x->flags == CELL_NUM) {                   \
        x->num = x->num sign sp->num;                                   \
        sp -= 2;                                                        \
        ++ip;                                                           \
        THEN(jump);                                                     \
        VM_NEXT();                                                      \
      }                                                                 \
    }                                                                   \
    goto compound_assign;                                               \
  }
      VM_COMPOUND_POP(ADD, +, , false)
      VM_COMPOUND_POP(SUB, -, , false)
      VM_COMPOUND_POP(ADD, +, _JUMP, true)
      VM_COMPOUND_POP(SUB, -, _JUMP, true)
#undef VM_COMPOUND_POP
#undef THEN

      VM_CASE(TK_POW_ASSIGN)
      VM_CASE(TK_MOD_ASSIGN)
      VM_CASE(TK_MUL_ASSIGN)
      VM_CASE(TK_DIV_ASSIGN)
      VM_CASE(OP_ADD_ASSIGN_CHECKED)
      VM_CASE(OP_SUB_ASSIGN_CHECKED) {
      compound_assign:
        int32_t op = code_as_compiled(ip[-1]);
        int32_t field;
        cell* x = resolve_lvalue(&sp, 1, fp, &field);
        double a = to_num(x);
        double b = to_num(sp);
        SYNC();
        if (op == TK_ADD_ASSIGN)
          x->num = a + b;
        else if (op == TK_MINUS_ASSIGN)
          x->num = a - b;
        else
          x->num = arith(op, a, b);
        --sp;
        cell_release(sp);
        *sp = *x;
        if (field >= 0) field_assigned(field);
      }
      VM_NEXT();

      VM_CASE(TK_INCR)
      VM_CASE(TK_DECR)
      VM_CASE(OP_PRE_INCR)
      VM_CASE(OP_PRE_DECR) {
        int32_t op = ip[-1];
        int32_t field;
        cell* x = resolve_lvalue(&sp, 0, fp, &field);
        double old = to_num(x);
        double step = (op == TK_INCR || op == OP_PRE_INCR) ? 1 : -1;
        x->num = old + step;
        double result = (op == TK_INCR || op == TK_DECR) ? x->num - step : x->num;
        set_number(sp, result);
        if (field >= 0) field_assigned(field);
      }
      VM_NEXT();

      VM_CASE(TK_DELETE) {
        int v = (int)sp->num;
        cell* x = array_of(VAR(v));
        --sp;
        int64_t n;
        if (sp->flags == CELL_NUM && double_is_int64(sp->num, &n)) {
          assoc_delete_int(x->map, n);
        } else {
          char buf[24];
          key_text k = subscript_text(sp, buf);
          assoc_delete_bytes(x->map, k.bytes, k.len);
        }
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
        cell* arr = array_of(sp - 1);
        assoc* map = arr->map;
        int32_t n = map->used;
        int32_t i = (int32_t)sp->num + 1;
        while (i < n && !assoc_entry_live(assoc_entry_at(map, i))) ++i;
        sp->num = i;
        if (i < n) {
          int32_t field;
          cell* x = resolve_lvalue(&sp, 2, fp, &field);
          rcstr* key = assoc_key_block(assoc_entry_at(map, i));
          cell_release(x);
          x->flags = CELL_STR;
          x->str = key;
          if (field >= 0) field_assigned(field);
          ip += d;
        }
      }
      VM_NEXT();

      VM_CASE(OP_MATCH_RECORD) {
        const cell* re_cell = &consts[*ip++];
        const rcstr* record = field_cell(0)->str;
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

      VM_CASE(OP_CALL_FRAME) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        int32_t fused = fused_call_code(ip, consts);
        *self = fused ? fused : OP_CALL_FRAME_CHECKED;
        --ip;
        VM_NEXT();
      }

      VM_CASE(OP_CALL_FRAME_CHECKED) {
      call_frame_checked:
        // Every frame cell is a number; the result slot keeps its 0 until
        // the return moves the value in.
        sp[1] = frame_cell(0);
        sp[2] = frame_cell(0);
        sp[3] = frame_cell(0);
        sp[4] = frame_cell(0);
        sp[5] = frame_cell(*ip++);
        sp += FRAME_CELLS;
      }
      VM_NEXT();

      // A call whose arguments are simple: the frame, the arguments and
      // the call's own bookkeeping in one step. For the argument whose code
      // starts at word at (ip[0] is the function): the cell it reads,
      // whether it can be pushed here, the cell it pushes, and its length.
#define CALL_ARG_SOURCE_VAR(at) VAR(ip[(at) + 1])
#define CALL_ARG_SOURCE_CONST(at) (&consts[ip[(at) + 1]])
#define CALL_ARG_SOURCE_VAR_ADD_CONST(at) VAR(ip[(at) + 1])
#define CALL_ARG_SOURCE_VAR_SUB_CONST(at) VAR(ip[(at) + 1])
#define CALL_ARG_OK_VAR(x) true
#define CALL_ARG_OK_CONST(x) true
#define CALL_ARG_OK_VAR_ADD_CONST(x) ((x)->flags == CELL_NUM)
#define CALL_ARG_OK_VAR_SUB_CONST(x) ((x)->flags == CELL_NUM)
#define CALL_ARG_VAR(x, at) cell_copy(x)
#define CALL_ARG_CONST(x, at) cell_copy(x)
#define CALL_ARG_VAR_ADD_CONST(x, at) frame_cell((x)->num + consts[ip[(at) + 3]].num)
#define CALL_ARG_VAR_SUB_CONST(x, at) frame_cell((x)->num - consts[ip[(at) + 3]].num)
#define CALL_WORDS_VAR 2
#define CALL_WORDS_CONST 2
#define CALL_WORDS_VAR_ADD_CONST 5
#define CALL_WORDS_VAR_SUB_CONST 5
      // The frame of a call with n arguments whose TK_FUNC_NAME is word
      // end, and the entry into the function once the arguments are pushed.
#define CALL_FRAME_FOR(n, end)                                \
  do {                                                        \
    call_to = &call_targets[ip[0]];                           \
    sp[1] = frame_cell(0);                                    \
    sp[2] = frame_cell((double)(ip - code + (end) + 2));      \
    sp[3] = frame_cell(0);                                    \
    sp[4] = frame_cell(n);                                    \
    sp[5] = frame_cell(ip[0]);                                \
    sp += FRAME_CELLS;                                        \
  } while (0)
#define CALL_ENTER(n)                                         \
  do {                                                        \
    call_n = (n);                                             \
    VM_FUZZ_STEP();                                           \
    ip = code + call_to->body;                                \
    goto function_entry;                                      \
  } while (0)

      VM_CASE(OP_FUSED_CALL) {
        CALL_FRAME_FOR(0, 1);
        CALL_ENTER(0);
      }
#define VM_CALL_HANDLER(kind)                               \
  VM_CASE(OP_FUSED_CALL_##kind) {                             \
    const cell* x = CALL_ARG_SOURCE_##kind(1);                \
    if (!CALL_ARG_OK_##kind(x)) goto call_frame_checked;      \
    sp[FRAME_CELLS + 1] = CALL_ARG_##kind(x, 1);              \
    CALL_FRAME_FOR(1, 1 + CALL_WORDS_##kind);                 \
    sp += 1;                                                  \
    CALL_ENTER(1);                                            \
  }
      VM_CALL_ARGS(VM_CALL_HANDLER)
#undef VM_CALL_HANDLER
#undef CALL_ENTER
#undef CALL_FRAME_FOR
#undef CALL_WORDS_VAR
#undef CALL_WORDS_CONST
#undef CALL_WORDS_VAR_ADD_CONST
#undef CALL_WORDS_VAR_SUB_CONST
#undef CALL_ARG_SOURCE_VAR
#undef CALL_ARG_SOURCE_CONST
#undef CALL_ARG_SOURCE_VAR_ADD_CONST
#undef CALL_ARG_SOURCE_VAR_SUB_CONST
#undef CALL_ARG_OK_VAR
#undef CALL_ARG_OK_CONST
#undef CALL_ARG_OK_VAR_ADD_CONST
#undef CALL_ARG_OK_VAR_SUB_CONST
#undef CALL_ARG_VAR
#undef CALL_ARG_CONST
#undef CALL_ARG_VAR_ADD_CONST
#undef CALL_ARG_VAR_SUB_CONST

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
          for (int32_t n = call_n; n < call_to->params; ++n)
            *++sp = cell_for_kind(call_to->kinds[n + 1].kind);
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
        frame[FRAME_RESULT] = *sp;
        --sp;
        // The locals made at entry lie above the arguments; their maps are
        // this call's own. Maps that came in as arguments are the caller's.
        for (cell* args_end = frame + n; sp > args_end; --sp) {
          if (sp->flags & CELL_MAP_MASK) {
            assoc_free(sp->map);
            xfree(sp->map);
          } else {
            cell_release(sp);
          }
        }
        for (; sp > frame; --sp) cell_release(sp);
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
        stream* s = output_stream_at(sp, &n, redir);
        if (n == 0)
          write_record(s);
        else
          print_items(s, sp - n + 1, n);
        while (n-- > 0) POP();
        stream_statement_done(s);
      }
      VM_NEXT();

      VM_CASE(TK_PRINTF) {
        int32_t n = ip[0], redir = ip[1];
        ip += 2;
        SYNC();
        stream* s = output_stream_at(sp, &n, redir);
        out_sink sink = {stream_sink_write, s};
        format_items(sink, sp - n + 1, n);
        while (n-- > 0) POP();
        stream_statement_done(s);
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
        if (n == 2 && kind == TK_PIPE) {
          // The command lies below the lvalue's cells: move it on top.
          int lv = (sp->flags & CELL_REF_ELEM) ? 2 : 1;
          cell cmd = sp[-lv];
          std::memmove(sp - lv, sp - lv + 1, (size_t)lv * sizeof(cell));
          *sp = cmd;
        }
        stream* s = nullptr;
        if (kind == TK_LT || kind == TK_PIPE) {
          s = get_stream(sp, kind == TK_LT, "r");
          POP();
          --n;
        }
        cell* target = nullptr;
        int32_t field = -1;
        if (n == 1) {
          target = resolve_lvalue(&sp, 0, fp, &field);
          POP();
        }
        int r = s == &null_stream ? -1 : do_getline(kind == TK_LT || kind == TK_PIPE ? kind : 1, s, target);
        PUSH_NUM(r);
        if (r == 1 && field >= 0) field_assigned(field);
      }
      VM_NEXT();

      // Every builtin through the handler its row names.
#define VM_BUILTIN(name, text, args, call, flags)                                          \
  VM_CASE(name) {                                                                          \
    int32_t argc = *ip++;                                                                  \
    SYNC();                                                                                \
    sp = call_builtin<call, builtin_run_min_args(args), builtin_max_args(args)>(sp, argc, fp); \
  }                                                                                        \
  VM_NEXT();
      AWK_BUILTINS(VM_BUILTIN)
#undef VM_BUILTIN

      VM_DEFAULT {
        SYNC();
        fatal("!!! Unimplemented opcode %d", ip[-1]);
      }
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

#undef SYNC
#undef RELOAD
#undef RESERVE
#undef VM_CHECK_NEED
#undef VAR
#undef POP
#undef PUSH_NUM
#undef VM_CASE
#undef VM_NEXT
#undef VM_DEFAULT
#undef VM_FUZZ_STEP
}

int run_block(int32_t entry, int* exit_status) {
  int depth = stack_depth();
  int r = vm_run(entry, exit_status);
  if (r == CTRL_EXIT) {
    // exit abandons whatever frames and temporaries it left behind.
    vm_sp = stack_base() + depth;
  }
  if (stack_depth() != depth) fatal("!!AWK BUG stack pointer offset: %d", stack_depth() - depth);
  return r;
}
