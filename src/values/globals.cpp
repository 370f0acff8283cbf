// The value stack's storage and the global names, shared by the compiler,
// the machine and the runtime library.
#include "values/globals.h"

#include <cstddef>

#include "base/mem.h"
#include "values/name_index.h"

dynvec vm_stack;
dynvec global_syms;

namespace {

name_index global_index;

}  // namespace

void globals_init() {
  dynvec_init_default(&global_syms, sizeof(param_entry));
  name_index_free(&global_index);
  name_index_init(&global_index, &global_syms, offsetof(param_entry, name));
}

int32_t find_global(const char* name) { return name_index_find(&global_index, name); }
int32_t find_global_key(name_key key) { return name_index_find_key(&global_index, key); }

int32_t add_global(const char* name) { return add_global_key(name_key_of(name)); }

int32_t add_global_key(name_key key) {
  param_entry e = {0, keep_text(key.name)};
  int32_t i = (int32_t)dynvec_push_value(&global_syms, e);
  name_index_add_key(&global_index, i, key);
  return i;
}
