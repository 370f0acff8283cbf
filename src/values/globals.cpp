// The value stack's storage and the global names, shared by the compiler,
// the machine and the runtime library.
#include "values/globals.h"

#include <cstring>

#include "base/mem.h"

dynvec vm_stack;
dynvec global_syms;

void globals_init() { dynvec_init_default(&global_syms, sizeof(param_entry)); }

int32_t find_global(const char* name) {
  uint32_t n = dynvec_count(&global_syms);
  for (uint32_t i = 1; i < n; ++i)
    if (std::strcmp(global_sym((int32_t)i)->name, name) == 0) return (int32_t)i;
  return 0;
}

int32_t add_global(const char* name) {
  param_entry e = {0, xstrdup(name)};
  return (int32_t)dynvec_push(&global_syms, &e);
}
