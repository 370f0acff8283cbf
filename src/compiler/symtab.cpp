// Compile-time tables: symbol lookup, kind inference, constants, emission.
#include "compiler/symtab.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "base/diag.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "base/rcstr_chars.h"
#include "compiler/lexer.h"
#include "runtime/fields.h"
#include "runtime/live_specials.h"
#include "runtime/regex.h"
#include "values/cell.h"
#include "values/name_index.h"
#include "vm/code_lines.h"
#include "vm/stack.h"

// Keeps the tables a program is compiled into: names of globals, functions and parameters,
// constant cells and code words. symtab_init has to run before any lookup or add, since it puts a
// dummy at index 0 of the name tables; that is why 0 can mean "not found". resolve_var turns the
// current token into a signed index, negative for a parameter and positive for a global, and
// mark_array and mark_scalar take that index to record how the name is used. Constants and code
// words are appended, and the position returned is how they are referred to later.
dynvec param_scope;
int32_t first_user_global;
int32_t last_code;

namespace {

// Name lookup for param_scope (reset with each new scope) and func_table;
// global_syms has its own (values/globals.h).
name_index local_index;
name_index func_index;

}  // namespace

namespace {

int32_t add_to(dynvec* v, name_index* x, name_key key) {
  param_entry e = {0, keep_text(key.name)};
  int32_t i = (int32_t)dynvec_push_value(v, e);
  name_index_add_key(x, i, key);
  return i;
}

void push_dummy(dynvec* v, uint32_t elem_size) {
  char zero[64] = {};
  (void)elem_size;
  dynvec_push(v, zero);
}

}  // namespace

void new_param_scope() {
  dynvec_init_default(&param_scope, sizeof(param_entry));
  push_dummy(&param_scope, sizeof(param_entry));
  if (local_index.slots)
    name_index_clear(&local_index);
  else
    name_index_init(&local_index, &param_scope, offsetof(param_entry, name));
}

void symtab_init() {
  static_assert(sizeof(func_rec) <= 64 && sizeof(param_entry) <= 64, "dummy entry fits");
  program_tables_init();
  push_dummy(&global_syms, sizeof(param_entry));
  push_dummy(&func_table, sizeof(func_rec));
  name_index_free(&func_index);
  name_index_init(&func_index, &func_table, offsetof(func_rec, name));
  new_param_scope();
  code_lines_reset();
  last_code = -1;
  emit(1);
  dynvec_init(&vm_stack, sizeof(cell), VM_STACK_INITIAL);
  dynvec_init_default(&field_store, sizeof(cell));
  dynvec_push(&const_table, &zero_cell);
  dynvec_push(&vm_stack, &zero_cell);
  vm_sp = stack_base();
  dynvec_push(&field_store, &zero_cell);
  field_cell(0)->str = rcstr_new("", 0);
  for (int slot = 1; slot < SLOT_FIRST_USER; ++slot) {
    // Under --posix a variable only gawk has keeps its slot under a name
    // no program can write (a blank first): its name is the program's.
    const char* name = special_rows[slot].name;
    char hidden[32];
    if (posix_mode && (special_rows[slot].flags & SPECIAL_GAWK)) {
      std::snprintf(hidden, sizeof hidden, " %s", name);
      name = hidden;
    }
    int32_t g = add_global(name);
    global_sym(g)->kind = special_rows[slot].array ? SYM_ARRAY : SYM_SCALAR;
    vm_push(&zero_cell);
  }
  first_user_global = SLOT_FIRST_USER;
}

// A program compiles to about one code word for every two bytes of its
// text, and to fewer constants and line entries than one for every
// sixteen, and global names than one for every sixty-four; a reserve
// beyond what is used costs address space only.
void symtab_expect_text(size_t bytes) {
  // The tables exist only while a compile runs (not when the lexer runs
  // alone, in tests).
  if (!code_vec.base || bytes < 4096) return;
  auto expect = [](dynvec* v, size_t more) {
    uint64_t want = (uint64_t)dynvec_count(v) + more;
    if (want < (UINT32_MAX >> 4)) dynvec_reserve(v, (uint32_t)want);
  };
  expect(&code_vec, bytes / 2);
  expect(&const_table, bytes / 16);
  expect(&code_lines, bytes / 16);
  expect(&global_syms, bytes / 64);
}

int32_t find_local(const char* name) { return name_index_find(&local_index, name); }
int32_t find_func(const char* name) {
  // The lexer asks before the tables exist when it runs alone (tests).
  return func_index.slots ? name_index_find(&func_index, name) : 0;
}
int32_t find_local_key(name_key key) {
  return local_index.count ? name_index_find_key(&local_index, key) : 0;
}
int32_t find_func_key(name_key key) {
  return func_index.slots ? name_index_find_key(&func_index, key) : 0;
}

int32_t add_local(const char* name) { return add_local_key(name_key_of(name)); }
int32_t add_local_key(name_key key) { return add_to(&param_scope, &local_index, key); }

int32_t add_func(const char* name) {
  func_rec f = {};
  f.name = keep_text(name);
  // No parameter list (not even the dummy) until a definition moves its
  // scope in; an empty vector tells the definition it is the first.
  dynvec_init_default(&f.params, sizeof(param_entry));
  int32_t i = (int32_t)dynvec_push(&func_table, &f);
  name_index_add(&func_index, i);
  return i;
}

int32_t resolve_var() {
  const char* text = tok_text;
  // One hash of each spelling serves every table.
  name_key key = name_key_of(text);
  int32_t i = find_local_key(tok_local_name == text ? key : name_key_of(tok_local_name));
  if (i) return -i;
  i = find_global_key(key);
  if (!i) i = add_global_key(key);
  if (i < SLOT_FIRST_USER) special_named(i);
  if (find_func_key(key)) report("var '%s' used as function name\n", text);
  return i;
}

void mark_array(int32_t index) {
  param_entry* e = index < 0 ? local_sym(-index) : global_sym(index);
  if (e->kind & SYM_SCALAR)
    report(index < 0 ? "scalar param '%s' used as array\n" : "scalar var '%s' used as array\n",
           e->name);
  // Kind bits are or-ed in, so repeating the same use changes nothing.
  e->kind |= SYM_ARRAY;
}

void mark_scalar(int32_t index) {
  param_entry* e = index < 0 ? local_sym(-index) : global_sym(index);
  if (e->kind & SYM_ARRAY)
    report(index < 0 ? "array param '%s' used as scalar\n" : "array var '%s' used as scalar\n",
           e->name);
  e->kind |= SYM_SCALAR;
}

int32_t const_number(double value) {
  cell c = {CELL_NUM, value, {nullptr}};
  return (int32_t)dynvec_push_doubling(&const_table, c);
}

int32_t const_string(const char* text, int32_t len) {
  // Pinned: a constant lives as long as the program and is never written.
  cell c = {CELL_STR, 0.0, {nullptr}};
  c.str = rcstr_new_kept(text, len);
  // Found once here, so that appending or measuring a constant never
  // scans it while the program runs.
  rcstr_find_ascii(c.str);
  return (int32_t)dynvec_push_doubling(&const_table, c);
}

int32_t const_regex(const char* pattern) {
  if (int32_t known = const_regex_with_text(pattern)) return known;
  compiled_regex* cr = regex_new(pattern);
  cell c = {CELL_REGEX | (*pattern ? 0u : CELL_EMPTY_REGEX), 0.0, {nullptr}};
  c.re = &cr->platform;
  int32_t index = (int32_t)dynvec_push_doubling(&const_table, c);
  program_note_regex_text(index, pattern);
  return index;
}

int32_t const_typed_regex(const char* pattern, const char* text, int32_t len) {
  cell c = cell_from_bytes(text, len);
  c.flags |= CELL_TYPED_REGEX;
  regex_typed_add(c.str, regex_new(pattern));
  return (int32_t)dynvec_push_doubling(&const_table, c);
}

int32_t const_uninit() { return (int32_t)dynvec_push_doubling(&const_table, zero_cell); }

// A word comes from the line of the token consumed last, which is never
// past what it compiles: operators are emitted after their operands. After
// a newline the words belong to the current token's line instead.
namespace {

inline src_pos emit_position() {
  bool after_newline = prev_tok == TK_NEWLINE || prev_tok_pos.source == 0;
  return after_newline ? tok_pos : prev_tok_pos;
}

}  // namespace

int32_t emit(int32_t word) {
  last_code = (int32_t)dynvec_push_doubling(&code_vec, word);
  code_lines_note(last_code, emit_position());
  return last_code;
}

// Both words come from one position, noted at the first.
int32_t emit2(int32_t a, int32_t b) {
  if (__builtin_expect((size_t)(code_vec.limit - code_vec.fill) < 2 * sizeof(int32_t), 0)) {
    dynvec_push_doubling(&code_vec, a);
    last_code = (int32_t)dynvec_push_doubling(&code_vec, b);
  } else {
    int32_t words[2] = {a, b};
    __builtin_memcpy(code_vec.fill, words, sizeof words);
    code_vec.fill += sizeof words;
    last_code = (int32_t)((size_t)(code_vec.fill - code_vec.base) / sizeof(int32_t)) - 1;
  }
  code_lines_note(last_code - 1, emit_position());
  return last_code;
}
