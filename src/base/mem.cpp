// Allocation wrappers over malloc, realloc and calloc.
#include "base/mem.h"

#include <cstddef>
#include <cstdint>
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

namespace {

constexpr size_t KEEP_BLOCK = 16384, KEEP_LONGEST = 256;
char* keep_at = nullptr;
size_t keep_left = 0;

// n bytes (at most KEEP_LONGEST) from the current block.
inline char* keep_cut(size_t n) {
  if (n > keep_left) {
    keep_at = static_cast<char*>(xmalloc(KEEP_BLOCK));
    keep_left = KEEP_BLOCK;
  }
  char* p = keep_at;
  keep_at += n;
  keep_left -= n;
  return p;
}

}  // namespace

char* keep_text(const char* text) {
  size_t n = std::strlen(text) + 1;
  if (n > KEEP_LONGEST) return xstrdup(text);
  char* p = keep_cut(n);
  std::memcpy(p, text, n);
  return p;
}

void* keep_block(size_t size) {
  constexpr size_t ALIGN = alignof(std::max_align_t);
  if (size > KEEP_LONGEST) return xmalloc(size);
  // Texts and blocks share the blocks: the cut starts at the next aligned
  // byte, or a new block (aligned) when the rest does not hold it.
  size_t skip = (size_t)(-(uintptr_t)keep_at) & (ALIGN - 1);
  if (skip + size > keep_left) keep_left = skip = 0;
  keep_cut(skip);
  return keep_cut(size);
}

char* xstrdup(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* p = static_cast<char*>(xmalloc(n));
  std::memcpy(p, text, n);
  return p;
}
