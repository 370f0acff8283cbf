// Growable vector of fixed-size elements, addressed by index.
#pragma once

#include <cstddef>
#include <cstdint>

// Invariants: base <= fill <= limit; (fill - base) and (limit - base) are
// multiples of elem_size. Element i lives at base + i * elem_size. Growth
// moves the storage: pointers into it are valid only until the next push or
// explicit growth, so every table refers to elements by index.
struct dynvec {
  char* base;        // start of the storage (owned)
  char* limit;       // one past the end of the storage
  char* fill;        // one past the last element in use
  uint32_t elem_size;
};

// Storage for count elements from xzalloc.
void dynvec_init(dynvec* v, uint32_t elem_size, uint32_t count);
// As many whole elements as fit in 128 bytes.
void dynvec_init_default(dynvec* v, uint32_t elem_size);
// Enlarges by half (at least one element); fill keeps its index.
void dynvec_grow(dynvec* v);
// Appends a copy of *e (which may point into v itself); returns its index.
uint32_t dynvec_push(dynvec* v, const void* e);

// dynvec_push of an element of type T (whose size is elem_size): while
// there is room, the copy and the index without a call.
template <typename T>
inline uint32_t dynvec_push_value(dynvec* v, const T& e) {
  if ((size_t)(v->limit - v->fill) >= sizeof(T)) {
    __builtin_memcpy(v->fill, &e, sizeof(T));
    v->fill += sizeof(T);
    return (uint32_t)((size_t)(v->fill - v->base) / sizeof(T)) - 1;
  }
  return dynvec_push(v, &e);
}

// Makes room for count elements in all (the storage moves as by growth).
void dynvec_reserve(dynvec* v, uint32_t count);

// dynvec_push_value for the tables a compile fills, which only grow until
// the program runs and may get large: a full vector doubles, so that a big
// program's code is copied less often on the way.
template <typename T>
inline uint32_t dynvec_push_doubling(dynvec* v, const T& e) {
  if (__builtin_expect((size_t)(v->limit - v->fill) < sizeof(T), 0)) {
    uint32_t n = (uint32_t)((size_t)(v->limit - v->base) / sizeof(T));
    dynvec_reserve(v, n > (UINT32_MAX >> 1) ? UINT32_MAX : 2 * n + 1);
  }
  __builtin_memcpy(v->fill, &e, sizeof(T));
  v->fill += sizeof(T);
  return (uint32_t)((size_t)(v->fill - v->base) / sizeof(T)) - 1;
}

inline uint32_t dynvec_count(const dynvec* v) {
  return (uint32_t)((v->fill - v->base) / v->elem_size);
}
template <typename T>
inline T* dynvec_at(const dynvec* v, uint32_t i) {
  return reinterpret_cast<T*>(v->base) + i;
}
