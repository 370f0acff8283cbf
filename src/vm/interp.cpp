// The machine: one dispatch loop over code_vec with the stack top and the
// instruction pointer in locals.
#include "vm/interp.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/diag.h"
#include "base/mem.h"
#include "base/rcstr_chars.h"
#include "runtime/csv.h"
#include "runtime/fields.h"
#include "runtime/format.h"
#include "runtime/header.h"
#include "runtime/input.h"
#include "runtime/process.h"
#include "runtime/regex.h"
#include "runtime/streams.h"
#include "runtime/strfuncs.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "vm/builtins.h"
#include "vm/codes.h"
#include "vm/program.h"
#include "vm/rewrite.h"
#include "vm/stack.h"
#include "vm/timefuncs.h"

namespace {

uint8_t* range_active = nullptr;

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

// True when the code from p only pushes operands that do not read variable
// v (constants, fields, other variables), concatenates them onto the value
// in hand and then assigns it through the reference below that value.
bool concat_chain_assigns(const int32_t* p, int32_t v) {
  int depth = 0;
  for (int k = 0; k < 16; ++k) {
    switch (code_as_compiled(*p)) {
      case TK_NUMBER:
      case TK_STRING:
        ++depth;
        p += 2;
        break;
      case TK_NAME:
        if (p[1] == v) return false;
        ++depth;
        p += 2;
        break;
      case TK_DOLLAR:
        p += 2;
        break;
      case TK_CONCAT:
        if (--depth < 0) return false;
        ++p;
        break;
      case TK_ASSIGN:
        return depth == 0;
      default:
        return false;
    }
  }
  return false;
}

// In v = v x, the left operand is a copy of v's own string, so appending to
// it copies the whole text every time. When v is about to be overwritten by
// the result and nothing reads it before then, v lets go of its reference
// (it becomes uninitialised until the assignment), and the append happens
// in place: repeated appends then take linear time. ref is the reference
// below the left operand; text is the left operand's string.
void release_appended_variable(cell* base, int fp, const cell* ref, const rcstr* text,
                               const int32_t* next) {
  int v = (int)ref->num;
  int index = v >= 0 ? v : fp - v;
  cell* x = base + index;
  if (index == SLOT_NF || !(x->flags & CELL_STR) || x->str != text) return;
  if (!concat_chain_assigns(next, v)) return;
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

int compare_cells(int32_t op, cell* l, cell* r) {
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

void vm_init_ranges(int32_t count) {
  range_active = static_cast<uint8_t*>(xzalloc((size_t)count + 1));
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

#define SYNC() (vm_sp = sp)
#define RELOAD() (sp = vm_sp, base = stack_base(), room_end = stack_limit() - VM_STACK_SLACK)
#define RESERVE(k)                                                   \
  do {                                                               \
    if (sp + (k) >= room_end) {                                      \
      SYNC();                                                        \
      stack_grow();                                                  \
      RELOAD();                                                      \
    }                                                                \
  } while (0)
#define VAR(v) ((v) > 0 ? base + (v) : base + fp - (v))
#define POP() (cell_release(sp), --sp)
#define PUSH_NUM(v) (++sp, sp->flags = CELL_NUM, sp->num = (v), sp->ptr = nullptr)

#ifdef AWK_SWITCH_DISPATCH
#define VM_CASE(op) case op:
#define VM_NEXT() goto vm_next
#define VM_DEFAULT default:
  for (;;) {
    int32_t opcode = *ip++;
    switch (opcode) {
#else
  static void* labels[VM_CODE_LIMIT];
  static bool labels_ready = false;
  if (!labels_ready) {
    for (void*& l : labels) l = &&L_unimplemented;
    labels[0] = &&L_OP_HALT;
#define AWK_LABEL(c, name, text, ops) labels[c] = &&L_##name;
    AWK_CODES(AWK_LABEL)
#undef AWK_LABEL
    labels[OP_NAME_CHECKED] = &&L_OP_NAME_CHECKED;
    labels[OP_VAR_REF_CHECKED] = &&L_OP_VAR_REF_CHECKED;
    labels[OP_NUMBER_CHECKED] = &&L_OP_NUMBER_CHECKED;
    labels[OP_FUSED_CONST_FIELD] = &&L_OP_FUSED_CONST_FIELD;
    labels[OP_FUSED_CONST_COMPARE_JUMP] = &&L_OP_FUSED_CONST_COMPARE_JUMP;
    labels[OP_FUSED_NAME_ELEM] = &&L_OP_FUSED_NAME_ELEM;
    labels[OP_ERE_CHECKED] = &&L_OP_ERE_CHECKED;
    labels[OP_FUSED_MATCH_CONST] = &&L_OP_FUSED_MATCH_CONST;
    labels[OP_FUSED_COMPARE_JUMP] = &&L_OP_FUSED_COMPARE_JUMP;
    labels[OP_FUSED_STEP] = &&L_OP_FUSED_STEP;
    labels[OP_FUSED_ASSIGN] = &&L_OP_FUSED_ASSIGN;
    labels[OP_FUSED_ADD_ASSIGN] = &&L_OP_FUSED_ADD_ASSIGN;
    labels_ready = true;
  }
#define VM_CASE(op) L_##op:
#define VM_NEXT()                                                          \
  do {                                                                     \
    opcode = *ip++;                                                        \
    goto* ((uint32_t)opcode < (uint32_t)VM_CODE_LIMIT ? labels[opcode] : &&L_unimplemented); \
  } while (0)
#define VM_DEFAULT L_unimplemented:
  int32_t opcode;
  VM_NEXT();
  {
    {
#endif

      VM_CASE(TK_NAME) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        if (fusable_compare_jump(ip)) {
          *self = OP_FUSED_COMPARE_JUMP;
          goto fused_compare_jump;
        }
        if (compiled_at(ip, 1) == OP_ELEM) {
          *self = OP_FUSED_NAME_ELEM;
          goto fused_name_elem;
        }
        *self = OP_NAME_CHECKED;
        goto name_checked;
      }

      VM_CASE(OP_NAME_CHECKED) {
      name_checked:
        RESERVE(1);
        int32_t v = *ip++;
        if (v == SLOT_NF) fields_ready();
        cell* src = VAR(v);
        ++sp;
        *sp = cell_copy(src);
      }
      VM_NEXT();

      // The jump that ends a fused comparison: TK_WHILE jumps when t holds
      // (a backward one is a loop step), TK_IF when it does not.
#define FUSED_BRANCH(t, jump, d)                     \
  do {                                               \
    if ((jump) == TK_WHILE ? (t) : !(t)) {           \
      ip += (d);                                     \
      if ((jump) == TK_WHILE && (d) < 0) VM_FUZZ_STEP(); \
    }                                                \
  } while (0)

      // The value a fused sequence pushes as its instruction at word k:
      // a constant, or a variable (NF brought up to date first).
#define FUSED_OPERAND(dst, k)             \
  do {                                    \
    if (compiled_at(ip, k) != TK_NAME) {  \
      dst = &consts[ip[(k) + 1]];         \
    } else {                              \
      if (ip[(k) + 1] == SLOT_NF) fields_ready(); \
      dst = VAR(ip[(k) + 1]);             \
    }                                     \
  } while (0)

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

      VM_CASE(OP_FUSED_COMPARE_JUMP) {
      fused_compare_jump:
        int32_t a = ip[0];
        if (a == SLOT_NF) fields_ready();
        const cell* l = VAR(a);
        const cell* r;
        FUSED_OPERAND(r, 1);
        if (l->flags == CELL_NUM && r->flags == CELL_NUM) {
          bool t = compare_numbers(compiled_at(ip, 3), l->num, r->num);
          int32_t jump = compiled_at(ip, 4);
          int32_t d = ip[5];
          ip += 6;
          FUSED_BRANCH(t, jump, d);
          VM_NEXT();
        }
        goto name_checked;
      }

      VM_CASE(TK_NUMBER) {
        int32_t* self = const_cast<int32_t*>(ip - 1);
        if (compiled_at(ip, 1) == TK_DOLLAR) {
          *self = OP_FUSED_CONST_FIELD;
          goto fused_const_field;
        }
        if (fusable_const_compare_jump(ip)) {
          *self = OP_FUSED_CONST_COMPARE_JUMP;
          goto fused_const_compare_jump;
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
        cell* re = const_cast<cell*>(&consts[ip[0]]);
        int nomatch = regex_match_cell(sp, re);
        set_number(sp, compiled_at(ip, 1) == TK_REGMATCH ? !nomatch : nomatch);
        ip += 2;
      }
      VM_NEXT();

      VM_CASE(OP_NUMBER_CHECKED)
      VM_CASE(OP_ERE_CHECKED)
      VM_CASE(TK_STRING) {
      constant_checked:
        RESERVE(1);
        ++sp;
        *sp = cell_copy(&consts[*ip++]);
      }
      VM_NEXT();

      VM_CASE(OP_FUSED_CONST_FIELD) {
      fused_const_field:
        const cell* c = &consts[ip[0]];
        if (c->flags != CELL_NUM) goto constant_checked;
        RESERVE(1);
        ip += 3;
        ++sp;
        *sp = cell_copy(field_read(field_index(c->num)));
      }
      VM_NEXT();

      VM_CASE(OP_FUSED_CONST_COMPARE_JUMP) {
      fused_const_compare_jump:
        const cell* c = &consts[ip[0]];
        if (sp->flags == CELL_NUM && c->flags == CELL_NUM) {
          bool t = compare_numbers(compiled_at(ip, 1), sp->num, c->num);
          POP();
          int32_t jump = compiled_at(ip, 2);
          int32_t d = ip[3];
          ip += 4;
          FUSED_BRANCH(t, jump, d);
          VM_NEXT();
        }
        goto constant_checked;
      }

      VM_CASE(OP_PUSH_INT) {
        RESERVE(1);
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

      VM_CASE(TK_CONCAT) {
        cell* l = sp - 1;
        to_str(l);
        to_str(sp);
        if (l->str && l->str->refs == 1 && sp[-2].flags == CELL_REF_VAR)
          release_appended_variable(base, fp, sp - 2, l->str, ip);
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
        if (fusable_step(ip)) {
          *self = OP_FUSED_STEP;
          goto fused_step;
        }
        if (fusable_assign(ip)) {
          *self = OP_FUSED_ASSIGN;
          goto fused_assign;
        }
        if (fusable_add_assign(ip)) {
          *self = OP_FUSED_ADD_ASSIGN;
          goto fused_add_assign;
        }
        *self = OP_VAR_REF_CHECKED;
        goto var_ref_checked;
      }

      VM_CASE(OP_VAR_REF_CHECKED)
      VM_CASE(OP_ELEM_REF) {
      var_ref_checked:
        RESERVE(1);
        uint32_t marker = ip[-1] == OP_ELEM_REF ? CELL_REF_ELEM : CELL_REF_VAR;
        ++sp;
        sp->flags = marker;
        sp->num = *ip++;
        sp->ptr = nullptr;
      }
      VM_NEXT();

      // The variable's slot as resolve_lvalue finds it; NF is left to the
      // instructions themselves, which keep the record in step.
#define FUSED_TARGET(x, index)                 \
  int32_t index = ip[0] >= 0 ? ip[0] : fp - ip[0]; \
  cell* x = base + index

      VM_CASE(OP_FUSED_STEP) {
      fused_step:
        FUSED_TARGET(x, index);
        if (index != SLOT_NF && x->flags == CELL_NUM) {
          int32_t op = compiled_at(ip, 1);
          x->num += (op == TK_INCR || op == OP_PRE_INCR) ? 1.0 : -1.0;
          ip += 3;
          VM_NEXT();
        }
        goto var_ref_checked;
      }

      VM_CASE(OP_FUSED_ASSIGN) {
      fused_assign:
        FUSED_TARGET(x, index);
        if (index != SLOT_NF && !(x->flags & CELL_MAP_MASK)) {
          const cell* src;
          FUSED_OPERAND(src, 1);
          if (!(src->flags & CELL_MAP_MASK)) {
            // Through a copy, as the stack would hold it: x may be src.
            cell value = cell_copy(src);
            cell_assign(x, &value);
            cell_release(&value);
            ip += 5;
            VM_NEXT();
          }
        }
        goto var_ref_checked;
      }

      VM_CASE(OP_FUSED_ADD_ASSIGN) {
      fused_add_assign:
        FUSED_TARGET(x, index);
        if (index != SLOT_NF && x->flags == CELL_NUM) {
          const cell* src;
          FUSED_OPERAND(src, 1);
          if (src->flags == CELL_NUM) {
            x->num = compiled_at(ip, 3) == TK_ADD_ASSIGN ? x->num + src->num : x->num - src->num;
            ip += 5;
            VM_NEXT();
          }
        }
        goto var_ref_checked;
      }
#undef FUSED_TARGET
#undef FUSED_OPERAND

      VM_CASE(OP_ELEM) {
        int32_t v = *ip++;
        cell* x = array_of(VAR(v));
        cell* e = array_elem(x, sp);
        cell_release(sp);
        *sp = cell_copy(e);
      }
      VM_NEXT();

      VM_CASE(TK_ASSIGN) {
        int32_t field;
        cell* x = resolve_lvalue(&sp, 1, fp, &field);
        scalar_check(sp);
        cell_assign(x, sp);
        sp = drop_below(sp);
        if (field >= 0) field_assigned(field);
      }
      VM_NEXT();

      VM_CASE(TK_POW_ASSIGN)
      VM_CASE(TK_MOD_ASSIGN)
      VM_CASE(TK_MUL_ASSIGN)
      VM_CASE(TK_DIV_ASSIGN)
      VM_CASE(TK_ADD_ASSIGN)
      VM_CASE(TK_MINUS_ASSIGN) {
        int32_t op = ip[-1];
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
        RESERVE(1);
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
        RESERVE(FRAME_CELLS);
        for (int i = 0; i < 4; ++i) PUSH_NUM(0);
        PUSH_NUM(*ip++);
      }
      VM_NEXT();

      VM_CASE(TK_FUNC_NAME) {
        RESERVE(1);
        int32_t n = *ip++;
        cell* b = sp - n;
        b[FRAME_RETURN_IP].num = (double)(ip - code);
        b[FRAME_NARGS].num = n;
        PUSH_NUM(n);
        VM_FUZZ_STEP();
        ip = code + func_at((int32_t)b->num)->entry;
      }
      VM_NEXT();

      VM_CASE(TK_FUNCTION) {
        func_rec* f = func_at(*ip++);
        int32_t params = (int32_t)dynvec_count(&f->params) - 1;
        int32_t n = (int32_t)sp->num;
        --sp;
        int32_t b = (int32_t)(sp - base) - n;
        base[b + FRAME_CALLER_FP].num = fp;
        fp = b;
        for (; n > params; --n) POP();
        for (; n < params; ++n) {
          RESERVE(1);
          uint32_t kind = dynvec_at<param_entry>(&f->params, (uint32_t)n + 1)->kind;
          *++sp = cell_for_kind(kind);
        }
      }
      VM_NEXT();

      VM_CASE(TK_RETURN) {
        ++ip;
        int32_t n = (int32_t)base[fp + FRAME_NARGS].num;
        scalar_check(sp);
        cell_assign(&base[fp + FRAME_RESULT], sp);
        POP();
        while (sp - base > fp + n) {
          if (sp->flags & CELL_MAP_MASK) {
            assoc_free(sp->map);
            xfree(sp->map);
          } else {
            cell_release(sp);
          }
          --sp;
        }
        int32_t ret = (int32_t)base[fp + FRAME_RETURN_IP].num;
        int32_t caller = (int32_t)base[fp + FRAME_CALLER_FP].num;
        // The arguments may hold strings; the frame cells are numbers.
        while (sp - base > fp) POP();
        sp = base + fp + FRAME_RESULT;
        ip = code + ret;
        fp = caller;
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
        RESERVE(1);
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

      VM_CASE(TK_CLOSE) {
        ++ip;
        SYNC();
        to_str(sp);
        int r = close_stream(rcstr_text(sp->str));
        set_number(sp, r);
      }
      VM_NEXT();

      VM_CASE(TK_FFLUSH) {
        int32_t argc = *ip++;
        RESERVE(1);
        SYNC();
        if (argc == 1) {
          int r = flush_builtin(sp);
          set_number(sp, r);
        } else {
          int r = flush_builtin(nullptr);
          PUSH_NUM(r);
        }
      }
      VM_NEXT();

      VM_CASE(TK_SYSTEM) {
        ++ip;
        SYNC();
        to_str(sp);
        int r = run_system(rcstr_text(sp->str));
        set_number(sp, r);
      }
      VM_NEXT();

      VM_CASE(TK_COS)
      VM_CASE(TK_SIN)
      VM_CASE(TK_EXP)
      VM_CASE(TK_LOG)
      VM_CASE(TK_SQRT)
      VM_CASE(TK_INT) {
        int32_t op = ip[-1];
        ++ip;
        bi_math(op, sp);
      }
      VM_NEXT();

      VM_CASE(TK_ATAN2) {
        ++ip;
        bi_atan2(sp - 1);
        POP();
      }
      VM_NEXT();

      VM_CASE(TK_RAND) {
        ++ip;
        RESERVE(1);
        PUSH_NUM(bi_rand());
      }
      VM_NEXT();

      VM_CASE(TK_SRAND) {
        int32_t argc = *ip++;
        RESERVE(1);
        if (argc == 1) {
          double seed = to_num(sp);
          sp->num = srand_seed(seed);
        } else {
          double prev = srand_seed((double)std::time(nullptr));
          PUSH_NUM(std::trunc(prev));
        }
      }
      VM_NEXT();

      VM_CASE(TK_LENGTH) {
        int32_t argc = *ip++;
        RESERVE(1);
        if (argc == 0) {
          const cell* r = field_cell(0);
          PUSH_NUM(rcstr_chars(r->str));
        } else {
          double len = bi_length(sp);
          set_number(sp, len);
        }
      }
      VM_NEXT();

      VM_CASE(TK_TOLOWER)
      VM_CASE(TK_TOUPPER) {
        int32_t op = ip[-1];
        ++ip;
        bi_case(op, sp);
      }
      VM_NEXT();

      VM_CASE(TK_AND)
      VM_CASE(TK_OR)
      VM_CASE(TK_XOR)
      VM_CASE(TK_LSHIFT)
      VM_CASE(TK_RSHIFT) {
        int32_t op = ip[-1];
        int32_t argc = *ip++;
        bi_bits(op, sp - argc + 1, argc);
        while (--argc > 0) POP();
      }
      VM_NEXT();

      VM_CASE(TK_INDEX) {
        ++ip;
        bi_index(sp - 1);
        POP();
      }
      VM_NEXT();

      VM_CASE(TK_MATCH) {
        ++ip;
        double r = builtin_match(sp - 1, sp);
        POP();
        set_number(sp, r);
      }
      VM_NEXT();

      VM_CASE(TK_SPLIT) {
        int32_t argc = *ip++;
        RESERVE(1);
        if (argc == 2 && csv_mode.input) {
          // Split as a CSV record is: no separator cell.
          double r = builtin_split(sp - 1, sp, nullptr);
          POP();
          set_number(sp, r);
          VM_NEXT();
        }
        if (argc == 2) {
          ++sp;
          *sp = cell_copy(global_cell(SLOT_FS));
        }
        double r = builtin_split(sp - 2, sp - 1, sp);
        POP();
        POP();
        set_number(sp, r);
      }
      VM_NEXT();

      VM_CASE(TK_SUB)
      VM_CASE(TK_GSUB) {
        int32_t op = ip[-1];
        ++ip;
        SYNC();
        int32_t field;
        int32_t count;
        if ((sp->flags & CELL_REF_FIELD) && field_beyond_nf(field = field_index(sp->num)))
          count = substitute_beyond_nf(op == TK_GSUB, sp - 2, sp - 1, field);
        else
          count = substitute(op == TK_GSUB, sp - 2, sp - 1, resolve_lvalue(&sp, 0, fp, &field));
        POP();
        POP();
        set_number(sp, count);
        if (count > 0 && field >= 0) field_assigned(field);
      }
      VM_NEXT();

      VM_CASE(TK_SPRINTF) {
        int32_t argc = *ip++;
        rcstr* text = format_to_string(sp - argc + 1, argc);
        while (argc-- > 1) POP();
        cell_release(sp);
        sp->flags = CELL_STR;
        sp->str = text;
      }
      VM_NEXT();

      VM_CASE(TK_SUBSTR) {
        int32_t argc = *ip++;
        bi_substr(sp - argc + 1, argc);
        while (--argc > 0) POP();
      }
      VM_NEXT();

      VM_CASE(TK_GENSUB) {
        // The compiler always passes four arguments, $0 for a missing target.
        ++ip;
        SYNC();
        builtin_gensub(sp - 3);
        POP();
        POP();
        POP();
      }
      VM_NEXT();

      VM_CASE(TK_SYSTIME) {
        ++ip;
        RESERVE(1);
        PUSH_NUM(bi_systime());
      }
      VM_NEXT();

      VM_CASE(TK_STRFTIME) {
        int32_t argc = *ip++;
        RESERVE(1);
        rcstr* text = bi_strftime(sp - argc + 1, argc);
        if (argc == 0) {
          ++sp;
        } else {
          while (--argc > 0) POP();
          cell_release(sp);
        }
        sp->flags = CELL_STR;
        sp->str = text;
      }
      VM_NEXT();

      VM_CASE(TK_MKTIME) {
        ++ip;
        double t = bi_mktime(sp);
        set_number(sp, t);
      }
      VM_NEXT();

      VM_CASE(TK_EOF)
      VM_CASE(TK_ERROR)
      VM_CASE(TK_NEWLINE)
      VM_CASE(TK_BUILTIN_FUNC)
      VM_CASE(TK_SEMI)
      VM_CASE(TK_COMMA)
      VM_CASE(TK_LBRACKET)
      VM_CASE(TK_LPAREN)
      VM_CASE(TK_RPAREN)
      VM_CASE(TK_LBRACE)
      VM_CASE(TK_RBRACE)
      VM_CASE(TK_APPEND)
      VM_CASE(TK_PIPE)
      VM_CASE(TK_BEGIN)
      VM_CASE(TK_END)
      VM_CASE(TK_FOR)
      VM_CASE(TK_DO)
      VM_DEFAULT {
        SYNC();
        fatal("!!! Unimplemented opcode %d", ip[-1]);
      }
#ifdef AWK_SWITCH_DISPATCH
      case 0: {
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
