// Assignments from the command line: -v name=value and name=value operands.
#include "runtime/assign.h"

#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "runtime/fields.h"
#include "runtime/live_specials.h"
#include "values/cell.h"
#include "values/convert.h"
#include "values/globals.h"

namespace {

bool is_name_start(unsigned char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
}
bool is_name_char(unsigned char ch) { return is_name_start(ch) || (ch >= '0' && ch <= '9'); }

// Splits text at its first '=' into a new name text and the value after it.
// Returns the name (caller frees it), or null when there is no '='.
char* split_assignment(const char* text, const char** value) {
  const char* eq = std::strchr(text, '=');
  if (!eq) return nullptr;
  size_t n = (size_t)(eq - text);
  char* name = static_cast<char*>(xmalloc(n + 1));
  std::memcpy(name, text, n);
  name[n] = 0;
  *value = eq + 1;
  return name;
}

}  // namespace

bool is_var_name(const char* text) {
  bool qualified = false;
  for (;;) {
    if (!is_name_start((unsigned char)*text)) return false;
    while (is_name_char((unsigned char)*++text)) {
    }
    if (*text == 0) return true;
    if (qualified || text[0] != ':' || text[1] != ':') return false;
    qualified = true;
    text += 2;
  }
}

int assign_var(const char* name, const char* value) {
  if (!is_var_name(name)) report("$Invalid variable name '%s'\n", name);
  // awk::name is the global name itself.
  if (std::strncmp(name, "awk::", 5) == 0) name += 5;
  int32_t slot = find_global(name);
  if (slot == 0) return 0;
  // A pending split would later overwrite NF with the field count.
  if (slot == SLOT_NF) fields_ready();
  special_named(slot);
  cell* c = global_cell(slot);
  if (c->flags & CELL_ARRAY) fatal("-v assignment to array");
  if (c->flags & CELL_UNTYPED) {
    // The empty map made in advance is let go rather than freed: a function
    // frame may share it while the global is still untyped.
    c->flags = 0;
    c->ptr = nullptr;
  }
  cell_release(c);
  char* copy = xstrdup(value);
  unescape(copy, 0);
  *c = cell_from_text(copy);
  xfree(copy);
  strnum_check(c);
  return 1;
}

int operand_assignment(const char* operand) {
  const char* value;
  char* name = split_assignment(operand, &value);
  if (!name) return 0;
  bool ok = is_var_name(name);
  if (ok) assign_var(name, value);
  xfree(name);
  return ok ? 1 : 0;
}

void apply_v_assignment(const char* text) {
  const char* value;
  char* name = split_assignment(text, &value);
  if (!name) fatal("bad -v assignment format");
  assign_var(name, value);
  xfree(name);
}
