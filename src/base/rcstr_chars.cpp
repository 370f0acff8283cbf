// Character counts of strings: the scans that find a text ASCII.
#include "base/rcstr_chars.h"

#include <cstring>

// A text up to this long is scanned whole when only a prefix was asked
// for: a constant or a field searched again and again is then found ASCII
// once. A longer one is counted only as far as the question goes.
constexpr int32_t SCAN_WHOLE = 64;

namespace {

// Whether the n bytes at p (at most 16) are all below 0x80: two
// overlapping loads whatever n is, without a loop.
inline bool short_all_ascii(const char* p, int32_t n) {
  uint64_t a, b;
  if (n >= 8) {
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + n - 8, 8);
  } else if (n >= 4) {
    uint32_t x, y;
    std::memcpy(&x, p, 4);
    std::memcpy(&y, p + n - 4, 4);
    a = x;
    b = y;
  } else {
    a = n > 0 ? (unsigned char)p[0] | (unsigned char)p[n / 2] | (unsigned char)p[n - 1] : 0;
    b = 0;
  }
  return ((a | b) & 0x8080808080808080ull) == 0;
}

}  // namespace

bool rcstr_find_ascii(rcstr* s) {
  bool all = s->len <= 16 ? short_all_ascii(s->bytes, s->len)
                          : utf8_ascii_prefix(s->bytes, s->len) == s->len;
  if (!all) return false;
  s->ascii = 1;
  return true;
}

int32_t rcstr_count_chars(rcstr* s) {
  int32_t ascii = utf8_ascii_prefix(s->bytes, s->len);
  if (ascii == s->len) {
    s->ascii = 1;
    return ascii;
  }
  return ascii + utf8_count(s->bytes + ascii, s->len - ascii);
}

int32_t rcstr_count_chars_before(rcstr* s, int32_t off) {
  if (s->len <= SCAN_WHOLE && rcstr_find_ascii(s)) return off;
  return utf8_count(s->bytes, off);
}
