// Reference-counted byte strings with copy-on-write.
#pragma once

#include <cstddef>
#include <cstdint>

// One allocation: this header followed by cap text bytes.
// Invariants: bytes[len] == 0 and len + 1 <= cap. A block with refs > 0 is
// shared and never written; writers go through rcstr_write, which copies it
// first. A null pointer means no string and reads as the empty text.
// Embedded NULs are allowed within len bytes.
struct rcstr {
  int32_t refs;   // holders minus one
  int32_t len;    // text length, terminating NUL not counted
  uint32_t cap;   // text bytes the block can hold, NUL included
  char bytes[];   // the text and its NUL
};

// Longest text a string may hold. Lengths are signed 32-bit, and this keeps
// len plus the NUL and the few bytes of room that builders ask for ahead
// (case mapping, the input buffer) within that range. Every computation of
// a new length goes through rcstr_check_len before anything grows.
constexpr int32_t RCSTR_MAX_LEN = INT32_MAX - 15;

// Ends the run with "string too long" (positioned, status 2).
[[noreturn]] void rcstr_too_long();
// n as a string length; beyond RCSTR_MAX_LEN the run ends as above. Callers
// add lengths in 64 bits and check the sum here.
inline int32_t rcstr_check_len(int64_t n) {
  if (n > RCSTR_MAX_LEN) rcstr_too_long();
  return (int32_t)n;
}

// New unshared block holding a copy of n bytes (cap n + 1).
rcstr* rcstr_new(const char* bytes, int32_t n);
// Writes n bytes at pos of an unshared (or null) block; len becomes pos + n,
// which rcstr_check_len checks (as every write below does).
rcstr* rcstr_put(rcstr* s, int32_t pos, const char* bytes, int32_t n);
// Copy-on-write form of rcstr_put. With no bytes and pos beyond len it
// reserves room: len becomes pos and the new bytes are unspecified.
rcstr* rcstr_write(rcstr* s, int32_t pos, const char* bytes, int32_t n);
rcstr* rcstr_assign(rcstr* s, const rcstr* src);
// s's text := the n bytes; the block is reused in place when it is unshared
// and large enough (the common case for field and record buffers).
inline rcstr* rcstr_set(rcstr* s, const char* bytes, int32_t n) {
  if (s && s->refs == 0 && s->cap > (uint32_t)n) {
    __builtin_memcpy(s->bytes, bytes, (size_t)n);
    s->len = n;
    s->bytes[n] = 0;
    return s;
  }
  return rcstr_write(s, 0, bytes, n);
}
rcstr* rcstr_append(rcstr* s, const rcstr* src);

inline void rcstr_retain(rcstr* s) {
  if (s) ++s->refs;
}
// Frees a block whose last reference is gone (small blocks go back to
// their pool).
void rcstr_free_block(rcstr* s);
// Drops one reference through the holder, frees at the last, nulls the holder.
inline void rcstr_release(rcstr** holder) {
  rcstr* s = *holder;
  if (s) {
    if (s->refs-- == 0) rcstr_free_block(s);
    *holder = nullptr;
  }
}

inline const char* rcstr_text(const rcstr* s) { return s ? s->bytes : ""; }
inline int32_t rcstr_len(const rcstr* s) { return s ? s->len : 0; }
