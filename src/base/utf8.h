// UTF-8 primitives: decode, encode, count characters, advance by characters.
#pragma once

#include <cstdint>

// Set by -b before anything runs: counting and offsets then work on bytes.
extern bool bytes_mode;

// Decodes the character at s (avail >= 1 bytes readable). Returns its length
// 1..4 and stores the code point; 0 for a NUL byte; -1 for an invalid
// sequence; -2 when a valid lead byte needs more than avail bytes. Callers
// treat every result <= 0 as a one-byte character.
int utf8_read_char(int32_t* out, const char* s, int avail);
// Writes 1..4 bytes (buf has room for 4); no range check.
int utf8_encode(char* buf, uint32_t cp);
// Offset of the first byte above 0x7F in len bytes, len when there is none:
// the bytes before it are one character each (whatever bytes_mode says).
int utf8_ascii_prefix(const char* s, int len);
// Copies the n bytes at from to to (which do not overlap) and tells whether
// every one is below 0x80: the test rides on the copy, sixteen bytes at a
// time, so that a text copied in is known ASCII at almost no cost.
inline bool utf8_copy_ascii(char* to, const char* from, int32_t n) {
  constexpr uint64_t HIGH = 0x8080808080808080ull;
  uint64_t a, b;
  if (n >= 16) {
    // Sixteen-byte vectors, two at a time; the last sixteen bytes overlap
    // some already copied.
    typedef char block __attribute__((vector_size(16)));
    block acc = {}, x, y;
    int32_t i = 0;
    for (; n - i >= 32; i += 32) {
      __builtin_memcpy(&x, from + i, 16);
      __builtin_memcpy(&y, from + i + 16, 16);
      __builtin_memcpy(to + i, &x, 16);
      __builtin_memcpy(to + i + 16, &y, 16);
      acc |= x | y;
    }
    if (n - i >= 16) {
      __builtin_memcpy(&x, from + i, 16);
      __builtin_memcpy(to + i, &x, 16);
      acc |= x;
      i += 16;
    }
    if (i < n) {
      __builtin_memcpy(&x, from + n - 16, 16);
      __builtin_memcpy(to + n - 16, &x, 16);
      acc |= x;
    }
    __builtin_memcpy(&a, &acc, 8);
    __builtin_memcpy(&b, reinterpret_cast<const char*>(&acc) + 8, 8);
    return ((a | b) & HIGH) == 0;
  }
  if (n >= 8) {
    __builtin_memcpy(&a, from, 8);
    __builtin_memcpy(&b, from + n - 8, 8);
    __builtin_memcpy(to, &a, 8);
    __builtin_memcpy(to + n - 8, &b, 8);
    return ((a | b) & HIGH) == 0;
  }
  if (n >= 4) {
    uint32_t x, y;
    __builtin_memcpy(&x, from, 4);
    __builtin_memcpy(&y, from + n - 4, 4);
    __builtin_memcpy(to, &x, 4);
    __builtin_memcpy(to + n - 4, &y, 4);
    return ((x | y) & 0x80808080u) == 0;
  }
  if (n == 0) return true;
  to[0] = from[0];
  to[n / 2] = from[n / 2];
  to[n - 1] = from[n - 1];
  return ((unsigned char)(from[0] | from[n / 2] | from[n - 1]) & 0x80) == 0;
}
// Characters in len bytes; len itself under bytes_mode.
int utf8_count(const char* s, int len);
// Byte offset after n characters, never beyond len; n under bytes_mode.
int utf8_advance(const char* s, int len, int n);
