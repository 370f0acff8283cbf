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

char* keep_text(const char* text) {
  constexpr size_t BLOCK = 16384, LONGEST = 256;
  static char* block = nullptr;
  static size_t left = 0;
  size_t n = std::strlen(text) + 1;
  if (n > LONGEST) return xstrdup(text);
  if (n > left) {
    block = static_cast<char*>(xmalloc(BLOCK));
    left = BLOCK;
  }
  char* p = block;
  std::memcpy(p, text, n);
  block += n;
  left -= n;
  return p;
}

char* xstrdup(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* p = static_cast<char*>(xmalloc(n));
  std::memcpy(p, text, n);
  return p;
}
