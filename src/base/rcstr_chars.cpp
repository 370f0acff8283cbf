// Character counts of strings: the scans that find a text ASCII.
#include "base/rcstr_chars.h"

// A text up to this long is scanned whole when only a prefix was asked
// for: a constant or a field searched again and again is then found ASCII
// once. A longer one is counted only as far as the question goes.
constexpr int32_t SCAN_WHOLE = 64;

bool rcstr_find_ascii(rcstr* s) {
  if (utf8_ascii_prefix(s->bytes, s->len) != s->len) return false;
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
