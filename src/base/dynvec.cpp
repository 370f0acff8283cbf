// Growable vector: the growth rule and the self-safe push.
#include "base/dynvec.h"

#include <cstring>

#include "base/diag.h"
#include "base/mem.h"

void dynvec_init(dynvec* v, uint32_t elem_size, uint32_t count) {
  v->base = static_cast<char*>(xzalloc((size_t)elem_size * count));
  v->fill = v->base;
  v->limit = v->base + (size_t)elem_size * count;
  v->elem_size = elem_size;
}

void dynvec_init_default(dynvec* v, uint32_t elem_size) {
  dynvec_init(v, elem_size, 128u / elem_size);
}

namespace {

// Moves the storage to a block of grown bytes, more than it has.
void move_storage(dynvec* v, uint32_t grown) {
  size_t fill_off = (size_t)(v->fill - v->base);
#ifdef AWK_STRESS_GROWTH
  size_t bytes = (size_t)(v->limit - v->base);
  // Always move the storage so that a stale pointer shows up at once.
  char* moved = static_cast<char*>(xmalloc(grown));
  std::memcpy(moved, v->base, bytes);
  std::memset(v->base, 0xA5, bytes);
  xfree(v->base);
  v->base = moved;
#else
  v->base = static_cast<char*>(xrealloc(v->base, grown));
#endif
  v->limit = v->base + grown;
  v->fill = v->base + fill_off;
}

}  // namespace

// Sizes are 32-bit unsigned on purpose: a wrap-around shows as a size that
// did not grow and is reported instead of allocating a short block.
void dynvec_grow(dynvec* v) {
  uint32_t bytes = (uint32_t)(v->limit - v->base);
  uint32_t n = bytes / v->elem_size;
  uint32_t grown = ((n * 3u) >> 1) * v->elem_size;
  if (grown < bytes + v->elem_size) grown = bytes + v->elem_size;
  if (grown <= bytes) fatal("mem req error");
  move_storage(v, grown);
}

void dynvec_reserve(dynvec* v, uint32_t count) {
  uint64_t want = (uint64_t)count * v->elem_size;
  uint32_t bytes = (uint32_t)(v->limit - v->base);
  if (want <= bytes) return;
  if (want > UINT32_MAX) fatal("mem req error");
  move_storage(v, (uint32_t)want);
}

uint32_t dynvec_push(dynvec* v, const void* e) {
  void* temp = nullptr;
  if ((size_t)(v->limit - v->fill) < v->elem_size) {
    // e may point into this very vector, whose storage is about to move.
    temp = xmalloc(v->elem_size);
    std::memcpy(temp, e, v->elem_size);
    e = temp;
    dynvec_grow(v);
  }
  std::memcpy(v->fill, e, v->elem_size);
  xfree(temp);
  v->fill += v->elem_size;
  return (uint32_t)((v->fill - v->base - v->elem_size) / v->elem_size);
}
