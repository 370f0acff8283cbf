// Builtin functions of the machine: math, random numbers, bit operations and
// the string functions. Each takes its arguments as consecutive stack cells
// (first argument first), leaves the result in args[0] and leaves the
// popping of the other cells to the machine.
#pragma once

#include <cstdint>
#include <cstring>

#include "values/cell.h"

// Random-number generator state: a counter, a xorshift word and an
// add-with-carry pair; all arithmetic modulo 2^32.
struct rng_state_t {
  uint32_t c, x, y, z, carry;
};
extern rng_state_t rng_state;
extern double srand_value;

uint32_t rng_next();
void rng_seed(uint32_t s);
// Stores the seed, reseeds, returns the previous seed.
double srand_seed(double seed);

void bi_math(int32_t code, cell* x);          // cos, sin, exp, log, sqrt, int
void bi_atan2(cell* args);
double bi_rand();
void bi_bits(int32_t code, cell* args, int argc);  // and, or, xor, lshift, rshift
void bi_case(int32_t code, cell* s);          // tolower, toupper
double bi_length_slow(cell* c);
void bi_index_slow(cell* args);
void bi_substr_slow(cell* args, int argc);

// Flags of a cell whose value is its text: a string, a numeric string, or
// input text not yet tested (to_str leaves each a plain string).
inline bool bi_text_cell(const cell* c) {
  return (c->flags & ~(CELL_NUM | CELL_STRNUM | CELL_MAYBE_NUM)) == CELL_STR && c->str;
}

// length(c): characters, bytes under -b, or elements. Inline for a text
// known ASCII.
inline double bi_length(cell* c) {
  if (bi_text_cell(c) && c->str->ascii) return c->str->len;
  return bi_length_slow(c);
}

// Where the tlen bytes of t first start in the len bytes of s, or null; NUL
// bytes are bytes like any other. A short s is searched here byte by byte,
// which costs less than memmem's setting up.
inline const char* bi_find(const char* s, int32_t len, const char* t, int32_t tlen) {
  if (tlen == 0) return s;
  if (tlen > len) return nullptr;
  if (tlen == 1) return static_cast<const char*>(std::memchr(s, t[0], (size_t)len));
  if (len > 32) return static_cast<const char*>(memmem(s, (size_t)len, t, (size_t)tlen));
  for (const char* last = s + (len - tlen); s <= last; ++s) {
    if (*s != t[0]) continue;
    int32_t k = 1;
    while (k < tlen && s[k] == t[k]) ++k;
    if (k == tlen) return s;
  }
  return nullptr;
}

// index(s, t). Inline for a text known ASCII, where the position is the
// byte offset; out of line otherwise.
inline void bi_index(cell* args) {
  cell* hay = &args[0];
  if (bi_text_cell(hay) && hay->str->ascii && bi_text_cell(&args[1])) {
    const char* s = hay->str->bytes;
    const char* hit = bi_find(s, hay->str->len, args[1].str->bytes, args[1].str->len);
    double r = hit ? (double)(hit - s + 1) : 0;
    rcstr_release(&hay->str);
    hay->flags = CELL_NUM;
    hay->num = r;
    return;
  }
  bi_index_slow(args);
}

// substr(s, m [, n]). Inline for a text known ASCII with whole positions
// inside it, the shape of a loop over a text's characters: byte arithmetic,
// one-byte results from the pinned table. Everything else out of line.
inline void bi_substr(cell* args, int argc) {
  cell* s = &args[0];
  if (bi_text_cell(s) && s->str->ascii && args[1].flags == CELL_NUM &&
      (argc == 2 || args[2].flags == CELL_NUM)) {
    rcstr* str = s->str;
    int32_t len = str->len;
    double m = args[1].num;
    double n = argc == 3 ? args[2].num : (double)len;
    // NaN fails both tests; within them the conversions are defined.
    if (m >= 1 && m <= len && n >= 0 && n <= len) {
      int32_t from = (int32_t)m - 1;
      int32_t take = (int32_t)n;
      if (take > len - from) take = len - from;
      s->flags = CELL_STR;
      if (take == len) return;
      rcstr* piece;
      if (take == 1) {
        piece = rcstr_byte((unsigned char)str->bytes[from]);
      } else {
        piece = rcstr_new(str->bytes + from, take);
        piece->ascii = 1;
      }
      // s held a reference to str, so str is not null here.
      if (str->refs-- == 0) rcstr_free_block(str);
      s->str = piece;
      return;
    }
  }
  bi_substr_slow(args, argc);
}
