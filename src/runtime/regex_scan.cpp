// Byte-set and fixed-string scans: choosing the ranges and the rare bytes,
// and the string search.
#include "runtime/regex_scan.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Searches may use AVX2 where the processor has it.
#define SCAN_AVX2 1
#if defined(__has_include)
#if __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define SCAN_LIBC_FEATURES 1
#endif
#endif
#endif

namespace {

#if defined(SCAN_AVX2)
// Whether the processor has AVX2. The C library has read the processor's
// features before main; asking it costs nothing, where the compiler's own
// check would run a constructor of cpuid queries in every process, slow
// under a hypervisor (a tenth of the start-up of a bare BEGIN).
bool cpu_has_avx2() {
#if defined(SCAN_LIBC_FEATURES)
  return CPU_FEATURE_ACTIVE(AVX2);
#else
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#endif
}
const bool have_avx2 = cpu_has_avx2();
#endif

// How often a byte turns up in the usual input of awk programs (text, logs,
// tables), higher for more common: a rough order, which only steers which
// bytes of a string the search looks for first.
int commonness(unsigned char b) {
  static const char lower[] = "etaoinshrdlcumwfgypbvkjxqz";
  static const char upper[] = "ETAOINSHRDLCUMWFGYPBVKJXQZ";
  static const char punct[] = ".,/-:\"'()=;_";
  if (b == ' ') return 255;
  if (b >= 'a' && b <= 'z') return 250 - 2 * (int)(std::strchr(lower, b) - lower);
  if (b >= '0' && b <= '9') return 220;
  if (b != 0 && std::strchr(punct, b)) return 210;
  if (b >= 'A' && b <= 'Z') return 190 - (int)(std::strchr(upper, b) - upper);
  if (b == '\n' || b == '\t') return 150;
  if (b >= 0x20 && b < 0x7f) return 150;
  if (b >= 0x80) return 100;
  return 50;
}

// Whether the n bytes at a and b are the same, compared eight at a time
// (the last eight overlapping the ones before). It calls nothing, so that
// a scan's vectors stay in registers around it.
inline uint64_t word_at(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
inline bool same_bytes(const char* a, const char* b, size_t n) {
  if (n < 8) {
    for (size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  for (size_t i = 0; i + 8 < n; i += 8)
    if (word_at(a + i) != word_at(b + i)) return false;
  return word_at(a + n - 8) == word_at(b + n - 8);
}

// The body of a pair search over blocks of W start offsets, for a text
// with at least W of them (last >= W - 1). CANDIDATES(base) is the mask of
// the lanes of the block at base whose bytes at rare_at and other_at (the
// text from the rare and the other offset) are the two rare bytes. Every
// lane is a start offset at most last, so the loads stay inside the text;
// the last block ends at last, without the lanes seen before.
#define PAIR_SEARCH(W, CANDIDATES)                           \
  size_t stop = last + 1 - (W);                              \
  for (size_t at = 0;;) {                                    \
    size_t base = at;                                        \
    uint32_t mask;                                           \
    if (at <= stop) {                                        \
      mask = CANDIDATES(at);                                 \
      at += (W);                                             \
      if (mask == 0) continue;                               \
    } else {                                                 \
      if (at > last) return nullptr;                         \
      base = stop;                                           \
      mask = CANDIDATES(stop) & (~0u << (at - stop));        \
      at = last + 1;                                         \
    }                                                        \
    for (; mask != 0; mask &= mask - 1) {                    \
      const char* p = text + base + __builtin_ctz(mask);     \
      if (same_bytes(p, s->bytes, (size_t)s->len)) return p; \
    }                                                        \
  }

#if defined(__SSE2__)
__attribute__((noinline)) const char* pair_search_sse2(const literal_scan* s, const char* text,
                                                       size_t last) {
  const char* rare_at = text + s->rare;
  const char* other_at = text + s->other;
  const __m128i want_rare = _mm_set1_epi8(s->bytes[s->rare]);
  const __m128i want_other = _mm_set1_epi8(s->bytes[s->other]);
  auto candidates = [=](size_t at) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rare_at + at));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(other_at + at));
    return (uint32_t)_mm_movemask_epi8(
        _mm_and_si128(_mm_cmpeq_epi8(x, want_rare), _mm_cmpeq_epi8(y, want_other)));
  };
  PAIR_SEARCH(16, candidates)
}
#endif

#if defined(SCAN_AVX2)
__attribute__((target("avx2"))) const char* pair_search_avx2(const literal_scan* s,
                                                             const char* text, size_t last) {
  const char* rare_at = text + s->rare;
  const char* other_at = text + s->other;
  const __m256i want_rare = _mm256_set1_epi8(s->bytes[s->rare]);
  const __m256i want_other = _mm256_set1_epi8(s->bytes[s->other]);
  auto candidates = [=](size_t at) __attribute__((target("avx2"))) {
    __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rare_at + at));
    __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(other_at + at));
    return (uint32_t)_mm256_movemask_epi8(
        _mm256_and_si256(_mm256_cmpeq_epi8(x, want_rare), _mm256_cmpeq_epi8(y, want_other)));
  };
  PAIR_SEARCH(32, candidates)
}
#endif

#undef PAIR_SEARCH

// Whether the string occurs at p: the two rare bytes are compared first,
// and they are the whole string when it is one or two bytes long.
inline bool occurs_at(const literal_scan* s, const char* p) {
  return p[s->rare] == s->bytes[s->rare] && p[s->other] == s->bytes[s->other] &&
         (s->len <= 2 || same_bytes(p, s->bytes, (size_t)s->len));
}

// Candidates one start offset at a time, for texts too short for a block
// (or without the vector instructions): a loop over a few, memchr for the
// rare byte over more.
__attribute__((noinline)) const char* short_search(const literal_scan* s, const char* text,
                                                   size_t last) {
  if (last < 32) {
    for (size_t at = 0; at <= last; ++at)
      if (occurs_at(s, text + at)) return text + at;
    return nullptr;
  }
  const char* p = text + s->rare;
  const char* stop = text + last + s->rare;
  char want = s->bytes[s->rare];
  while (p <= stop) {
    p = static_cast<const char*>(std::memchr(p, want, (size_t)(stop - p) + 1));
    if (!p) return nullptr;
    if (occurs_at(s, p - s->rare)) return p - s->rare;
    ++p;
  }
  return nullptr;
}

#if defined(__SSE2__)
// The first member in [p, end) for a set of E one-byte runs and R longer
// runs, 16 bytes at a time: a lane is in a run lo .. lo + span when, in
// unsigned bytes, x - lo <= span. The bytes after the last whole block are
// looked up in the table.
template <int32_t E, int32_t R>
const char* find_by_runs(const byte_scan* s, const char* p, const char* end) {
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
  while (p < end && !s->member[(unsigned char)*p]) ++p;
  return p;
}
#endif

}  // namespace

const char* byte_scan_find_far(const byte_scan* s, const char* p, const char* end) {
#if defined(__SSE2__)
#define SCAN_SHAPE(e, r)                 \
  case (e) * (SCAN_MAX_TERMS + 1) + (r): \
    return find_by_runs<e, r>(s, p, end);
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
  while (p < end && !s->member[(unsigned char)*p]) ++p;
  return p;
}

void byte_scan_init(byte_scan* s, const bool member[256]) {
  std::memcpy(s->member, member, sizeof s->member);
  s->eq_count = s->range_count = 0;
  s->shape = -1;
  for (int b = 0; b < 256;) {
    if (!member[b]) {
      ++b;
      continue;
    }
    int lo = b;
    while (b < 256 && member[b]) ++b;
    if (s->eq_count + s->range_count == SCAN_MAX_TERMS) return;
#if defined(__SSE2__)
    if (b - 1 == lo) {
      s->eq[s->eq_count] = _mm_set1_epi8((char)lo);
    } else {
      s->lo[s->range_count] = _mm_set1_epi8((char)lo);
      s->span[s->range_count] = _mm_set1_epi8((char)(b - 1 - lo));
    }
#endif
    ++(b - 1 == lo ? s->eq_count : s->range_count);
  }
  if (s->eq_count + s->range_count > 0)
    s->shape = s->eq_count * (SCAN_MAX_TERMS + 1) + s->range_count;
}

void literal_scan_init(literal_scan* s, const char* bytes, int32_t len) {
  s->bytes = bytes;
  s->len = len;
  auto rank = [bytes](int32_t i) { return commonness((unsigned char)bytes[i]); };
  int32_t rare = 0;
  for (int32_t i = 1; i < len; ++i)
    if (rank(i) < rank(rare)) rare = i;
  // The second is the rarest of the other byte values; a string of one
  // byte value repeated takes the offset farthest from the first.
  int32_t other = -1;
  for (int32_t i = 0; i < len; ++i)
    if (bytes[i] != bytes[rare] && (other < 0 || rank(i) < rank(other))) other = i;
  if (other < 0) other = rare < len - 1 - rare ? len - 1 : 0;
  s->rare = rare;
  s->other = other;
}

const char* literal_scan_find(const literal_scan* s, const char* text, size_t n) {
  size_t len = (size_t)s->len;
  if (len > n) return nullptr;
  // Every start offset up to last is a candidate.
  size_t last = n - len;
  // One byte: the C library's memchr is the fastest scan, over a long text
  // and over a short one, where it tests all bytes at once instead of
  // branching at each.
  if (len == 1) return static_cast<const char*>(std::memchr(text, s->bytes[0], n));
#if defined(SCAN_AVX2)
  if (last >= 31 && have_avx2) return pair_search_avx2(s, text, last);
#endif
#if defined(__SSE2__)
  if (last >= 15) return pair_search_sse2(s, text, last);
#endif
  return short_search(s, text, last);
}
