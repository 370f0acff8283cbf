// Start-up of the special variables and the three run phases.
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "base/diag.h"
#include "base/mem.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "driver/driver.h"
#include "runtime/assign.h"
#include "runtime/field_modes.h"
#include "runtime/fields.h"
#include "runtime/format.h"
#include "runtime/inplace.h"
#include "runtime/input.h"
#include "runtime/procinfo.h"
#include "runtime/regex.h"
#include "runtime/streams.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "vm/builtins.h"
#include "vm/codes.h"
#include "vm/interp.h"
#include "vm/program.h"
#include "vm/rule_literals.h"
#include "vm/stack.h"

// Takes a compiled program through its run: special variables, BEGIN, the record loop, END and
// clean-up. startup_vars fills the cells symtab_init placed on the stack, pushes cells for the
// user's globals and then applies the -v assignments, which need both. The phases share
// exit_status, which is -1 until a status is set, while the result of run_block tells how a block
// ended.
extern char** environ;

namespace {

void set_string(int slot, const char* text) {
  cell* c = global_cell(slot);
  cell_release(c);
  *c = cell_from_text(text);
}

void set_number_var(int slot, double v) { cell_set_num(global_cell(slot), v); }

void make_array_var(int slot) {
  cell* c = global_cell(slot);
  cell_release(c);
  *c = zero_cell;
  cell_make_array(c);
  c->flags = CELL_ARRAY;
}

// ARGV[k] = text, a string that may look numeric.
void argv_put(int k, const char* text) {
  cell* argv_cell = global_cell(SLOT_ARGV);
  char buf[NUM_BUF_SIZE];
  // Subscripts are strings, so element 2 is stored under the bytes "2".
  int len = num_format(buf, k, "%.6g");
  assoc_entry* e = assoc_insert_bytes(argv_cell->map, buf, len);
  cell_release(&e->value);
  e->value = cell_from_text(text);
  strnum_check(&e->value);
}

void build_environ() {
  make_array_var(SLOT_ENVIRON);
  assoc* map = global_cell(SLOT_ENVIRON)->map;
  for (char** env = environ; env && *env; ++env) {
    const char* entry = *env;
    const char* eq = std::strchr(entry, '=');
    if (!eq) continue;
    // The name is passed with its length because '=' follows it, not a zero byte. "A=b=c" is
    // stored as A with the value "b=c".
    assoc_entry* e = assoc_insert_bytes(map, entry, (int32_t)(eq - entry));
    if (e->value.flags & CELL_STR) report("$env var dup? (%s)", entry);
    e->value = cell_from_text(eq + 1);
    strnum_check(&e->value);
  }
}

void push_user_globals() {
  int32_t n = global_count();
  // Room for them all at once: the stack moves once, not once a half.
  if (n > first_user_global) stack_reserve(n - first_user_global);
  for (int32_t i = first_user_global; i < n; ++i) {
    cell c = cell_for_kind(global_sym(i)->kind, i);
    stack_reserve(1);
    *++vm_sp = c;
  }
}

// How the rows of AWK_SPECIALS give a special variable its start value.
void start_NUMBER(int slot, double v) { set_number_var(slot, v); }
void start_STRING(int slot, const char* text) { set_string(slot, text); }
void start_DRIVER(int, int) {}

void startup_vars(int first_operand, int argc, char** argv, const char* fs, assign_item* assigns) {
#define AWK_SPECIAL_START(name, kind, start, value, flags) start_##start(SLOT_##name, value);
  AWK_SPECIALS(AWK_SPECIAL_START)
#undef AWK_SPECIAL_START
  build_environ();
  procinfo_init();
  make_array_var(SLOT_ARGV);
  int k = 0;
  argv_put(k++, progname);
  for (int i = first_operand; i < argc; ++i) argv_put(k++, argv[i]);
  set_number_var(SLOT_ARGC, k);
  set_string(SLOT_FS, fs);
  field_modes_start();
  push_user_globals();
  inplace_start();
  for (assign_item* a = assigns; a; a = a->next) apply_v_assignment(a->text);
}

int exit_status = -1;

// file_rules_hook: the BEGINFILE or ENDFILE chain, when the program has it.
int run_file_rules(bool begin) {
  int32_t chain = begin ? beginfile_start : endfile_start;
  if (!chain) return FILE_RULES_DONE;
  // BEGINFILE rules see no record: the last file's is gone.
  if (begin) set_record("", 0);
  const char* outer = vm_file_rules;
  vm_file_rules = begin ? "BEGINFILE" : "ENDFILE";
  int r = run_block(chain, &exit_status);
  vm_file_rules = outer;
  if (r == CTRL_EXIT) {
    vm_exit_requested = true;
    return FILE_RULES_EXIT;
  }
  return r == CTRL_NEXTFILE ? FILE_RULES_NEXTFILE : FILE_RULES_DONE;
}

void main_loop(int* exit_status) {
  int a = 0;
  // Without rules (END alone) the records are only read and counted.
  if (*code_at(main_start) == OP_HALT) {
    read_main_rest();
    return;
  }
  // Rules that only match literals against the record: the records that
  // hold none of them are passed in the buffer.
  const compiled_regex* literals[SKIP_REGEX_MAX];
  int literal_count = main_rule_literals(main_start, literals, SKIP_REGEX_MAX);
  while (a != CTRL_EXIT && *exit_status == -1) {
    if (literal_count) skip_unmatched_records(literals, literal_count);
    if (getline_main() < 0) break;
    a = run_block(main_start, exit_status);
    if (a == CTRL_NEXTFILE) open_next_input();
  }
}

void free_regex_constants() {
  uint32_t n = dynvec_count(&const_table);
  // Entry 0 is the shared zero cell pushed by symtab_init, so the constants start at 1.
  for (uint32_t i = 1; i < n; ++i) {
    cell* c = dynvec_at<cell>(&const_table, i);
    if (c->flags & CELL_REGEX) {
      regex_delete(reinterpret_cast<compiled_regex*>(c->re));
      c->re = nullptr;
      c->flags = 0;
    }
  }
}

}  // namespace

void run_program(int first_operand, int argc, char** argv, const char* fs, assign_item* assigns) {
  fatal_hook = streams_flush_on_fatal;
  warning_hook = flush_standard_streams;
  input_position_hook = input_position_text;
  input_init();
  fields_init();
  startup_vars(first_operand, argc, argv, fs, assigns);
  streams_init();
  srand_seed(1);
  const int32_t entries[] = {begin_start, main_start, end_start, beginfile_start, endfile_start};
  vm_init(range_count, entries, 5);
  if (beginfile_start || endfile_start) file_rules_hook = run_file_rules;
  int r = 0;
  if (begin_start) r = run_block(begin_start, &exit_status);
  if (r != CTRL_EXIT && main_start) main_loop(&exit_status);
  // A file being edited in place is done before END, even after exit (END
  // writes to standard output), and so is one END itself read into.
  inplace_file_done();
  if (end_start) run_block(end_start, &exit_status);
  inplace_file_done();
  fields_free();
  free_regex_constants();
  regex_cache_free();
  streams_finish();
  if (exit_status >= 0) std::exit(exit_status);
}
