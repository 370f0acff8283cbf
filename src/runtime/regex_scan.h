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

namespace scan_detail {

// The first member in [p, end) tested one byte at a time, or end.
inline const char* find_by_table(const bool* member, const char* p, const char* end) {
  while (p < end && !member[(unsigned char)*p]) ++p;
  return p;
}

#if defined(__SSE2__)
// The first member in [p, end) for a set of E one-byte runs and R longer
// runs: a lane is in a run lo .. lo + span when, in unsigned bytes,
// x - lo <= span.
template <int32_t E, int32_t R>
inline const char* find_by_runs(const byte_scan* s, const char* p, const char* end) {
  for (; end - p >= 16; p += 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_setzero_si128();
    for (int32_t i = 0; i < E; ++i) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, s->eq[i]));
    for (int32_t i = 0; i < R; ++i) {
      __m128i d = _mm_sub_epi8(x, s->lo[i]);
      hit = _mm_or_si128(hit, _mm_cmpeq_epi8(_mm_min_epu8(d, s->span[i]), d));
    }
    if (int mask = _mm_movemask_epi8(hit)) return p + __builtin_ctz((unsigned)mask);
  }
  return find_by_table(s->member, p, end);
}
#endif

}  // namespace scan_detail

// The first byte of [p, end) in the set, or end.
inline const char* byte_scan_find(const byte_scan* s, const char* p, const char* end) {
#if defined(__SSE2__)
#define SCAN_SHAPE(e, r)          \
  case e*(SCAN_MAX_TERMS + 1) + r: \
    return scan_detail::find_by_runs<e, r>(s, p, end);
  switch (s->shape) {
    SCAN_SHAPE(1, 0)
    SCAN_SHAPE(2, 0)
    SCAN_SHAPE(3, 0)
    SCAN_SHAPE(4, 0)
    SCAN_SHAPE(0, 1)
    SCAN_SHAPE(1, 1)
    SCAN_SHAPE(2, 1)
    SCAN_SHAPE(3, 1)
    SCAN_SHAPE(0, 2)
    SCAN_SHAPE(1, 2)
    SCAN_SHAPE(2, 2)
    SCAN_SHAPE(0, 3)
    SCAN_SHAPE(1, 3)
    SCAN_SHAPE(0, 4)
    default:
      break;
  }
#undef SCAN_SHAPE
#endif
  return scan_detail::find_by_table(s->member, p, end);
}
