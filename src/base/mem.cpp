// Allocation wrappers over malloc, realloc and calloc.
#include "base/mem.h"

#include <cstdlib>
#include <cstring>

#include "base/diag.h"

// A zero-byte request is rounded up to one byte so that a null result always
// means exhaustion. The message gives the size asked for in full: requests
// for strings reach beyond the range of an int.
void* xmalloc(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) fatal("xmalloc(%zu)", size);
  return p;
}

void* xrealloc(void* block, size_t size) {
  void* p = std::realloc(block, size ? size : 1);
  if (!p) fatal("xrealloc(%zu)", size);
  return p;
}

void* xzalloc(size_t size) {
  void* p = std::calloc(1, size ? size : 1);
  if (!p) fatal("xzalloc(%zu)", size);
  return p;
}

void xfree(void* block) { std::free(block); }

char* xstrdup(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* p = static_cast<char*>(xmalloc(n));
  std::memcpy(p, text, n);
  return p;
}
