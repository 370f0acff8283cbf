// Scans that matching and splitting use to skip text: the first byte of a
// byte set, and the first occurrence of a fixed byte string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A byte set in the form its scan reads fastest. member[b] tells whether b
// is in the set. The set is also its runs of consecutive bytes: eq_count
// runs of one byte, each eq[i] that byte in every lane, and range_count
// longer runs, each lo[i] its first byte and span[i] its last minus its
// first, in every lane. When there are at most SCAN_MAX_TERMS runs in all
// (shape is eq_count * (SCAN_MAX_TERMS + 1) + range_count), the scan tests
// 16 bytes at a time; shape -1 means the set is empty or too scattered,
// and the scan reads member byte by byte.
constexpr int32_t SCAN_MAX_TERMS = 4;
struct byte_scan {
  bool member[256];
  int32_t shape;
  int32_t eq_count;
  int32_t range_count;
#if defined(__SSE2__)
  __m128i eq[SCAN_MAX_TERMS];
  __m128i lo[SCAN_MAX_TERMS];
  __m128i span[SCAN_MAX_TERMS];
#endif
};

// A fixed byte string to look for: bytes[0 .. len), len >= 1, not owned.
// rare and other are two offsets below len whose bytes are the least
// common of the string in usual text (equal when len is 1): a candidate
// position must hold both before the whole string is compared.
struct literal_scan {
  const char* bytes;
  int32_t len;
  int32_t rare;
  int32_t other;
};

void byte_scan_init(byte_scan* s, const bool member[256]);
void literal_scan_init(literal_scan* s, const char* bytes, int32_t len);
// The first occurrence of the string in the n bytes at text, or null.
const char* literal_scan_find(const literal_scan* s, const char* text, size_t n);

// The first byte of [p, end) in the set, or end; byte_scan_find_far is
// its part for texts of 16 bytes or more.
const char* byte_scan_find_far(const byte_scan* s, const char* p, const char* end);
inline const char* byte_scan_find(const byte_scan* s, const char* p, const char* end) {
  if (end - p >= 16) return byte_scan_find_far(s, p, end);
  while (p < end && !s->member[(unsigned char)*p]) ++p;
  return p;
}
