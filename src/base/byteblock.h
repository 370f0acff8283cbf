// Sixteen bytes compared at once, for byte searches that cross text a block
// at a time: the compiler's vector extension (SSE2 on x86-64, NEON on ARM).
#pragma once

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A comparison of two blocks gives a block whose bytes are all ones where
// the bytes are equal and zero elsewhere. Only little-endian machines use
// blocks (first_set reads the lowest byte first); elsewhere
// BYTEBLOCK_ENABLED is 0 and callers search byte by byte.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define BYTEBLOCK_ENABLED 1
#else
#define BYTEBLOCK_ENABLED 0
#endif

typedef char byte_block __attribute__((vector_size(16)));

inline byte_block block_load(const char* p) {
  byte_block b;
  std::memcpy(&b, p, 16);
  return b;
}
inline void block_store(char* p, byte_block b) { std::memcpy(p, &b, 16); }
inline byte_block block_splat(char c) { return byte_block{} + c; }
// The block of the two words lo (bytes 0..7) and hi (bytes 8..15), made in
// registers: a block stored as two words and loaded whole would wait for
// both stores.
typedef uint64_t word_pair __attribute__((vector_size(16)));
inline byte_block block_of_words(uint64_t lo, uint64_t hi) {
  word_pair w = {lo, hi};
  return (byte_block)w;
}
// The index of the first byte of m that is set, or 16 when none is.
inline int block_first_set(byte_block m) {
  uint64_t lo, hi;
  std::memcpy(&lo, &m, 8);
  std::memcpy(&hi, reinterpret_cast<const char*>(&m) + 8, 8);
  if (lo) return __builtin_ctzll(lo) >> 3;
  if (hi) return 8 + (__builtin_ctzll(hi) >> 3);
  return 16;
}
inline bool block_any_set(byte_block m) {
  uint64_t lo, hi;
  std::memcpy(&lo, &m, 8);
  std::memcpy(&hi, reinterpret_cast<const char*>(&m) + 8, 8);
  return (lo | hi) != 0;
}
// One bit per byte of a comparison result m: bit i is set when byte i is.
inline uint32_t block_bits(byte_block m) {
#if defined(__SSE2__)
  return (uint32_t)_mm_movemask_epi8((__m128i)m);
#else
  // The high bit of each byte gathered by one multiplication per half.
  uint64_t lo, hi;
  std::memcpy(&lo, &m, 8);
  std::memcpy(&hi, reinterpret_cast<const char*>(&m) + 8, 8);
  constexpr uint64_t high = 0x8080808080808080ull, gather = 0x0002040810204081ull;
  return (uint32_t)(((lo & high) * gather) >> 56) | (uint32_t)(((hi & high) * gather) >> 56) << 8;
#endif
}
