// Namespaces: the current one and the checks of @namespace.
#include "compiler/namespace.h"

#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "compiler/lexer.h"
#include "vm/codes.h"

const char* current_namespace = nullptr;

void namespace_reset() { current_namespace = nullptr; }

namespace {

// A keyword, or a builtin when gawk's own count (they are builtins in awk
// only) or the builtin is not one of them; an extension's not loaded is
// no builtin.
bool reserved_word(const char* text, int32_t len, bool gawk_builtins) {
  int32_t k = lookup_word(text, len);
  if (!k || !is_builtin_code(k)) return k != 0;
  uint32_t flags = builtin_of(k)->flags;
  if ((flags & CODE_EXTENSION) && !ordchr_loaded) return false;
  return gawk_builtins || !(flags & CODE_GAWK);
}

bool is_identifier(const char* s) {
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(*s)) return false;
  for (++s; *s; ++s)
    if (!letter(*s) && !(*s >= '0' && *s <= '9')) return false;
  return true;
}

}  // namespace

bool reserved_name(const char* text, int32_t len) { return reserved_word(text, len, false); }

void namespace_set(const char* name, bool apply) {
  if (!is_identifier(name)) {
    report("namespace name '%s' must meet identifier naming rules\n", name);
    return;
  }
  if (reserved_word(name, (int32_t)std::strlen(name), true)) {
    report("using reserved identifier '%s' as a namespace is not allowed\n", name);
    return;
  }
  if (!apply) return;
  // The names live as long as the compiled program, which keeps them.
  current_namespace = std::strcmp(name, "awk") == 0 ? nullptr : xstrdup(name);
}
