// Case-folded comparison and search of texts, for IGNORECASE.
#include "values/case_fold.h"

#include "base/utf8.h"
#include "values/case_map.h"
#include "values/cell.h"
#include "values/globals.h"

// Reduces each character to one integer key and compares or searches texts by those keys. Both
// text functions take keys from folded_at and move each side on by the byte length it reports.
bool ignore_case_live = false;

bool ignore_case_value() { return cell_truth(global_cell(SLOT_IGNORECASE)); }

int32_t fold_char(int32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  return bytes_mode ? c : unicode_tolower(c);
}

namespace {

// Bytes that start no character compare after every code point.
constexpr int32_t STRAY_BYTE = 0x110000;

// The folded character at s (n >= 1 bytes readable); *len gets its bytes.
inline int32_t folded_at(const char* s, int32_t n, int32_t* len) {
  unsigned char b = (unsigned char)*s;
  if (b < 0x80 || bytes_mode) {
    *len = 1;
    // Under bytes_mode a byte from 0x80 up keeps its order after ASCII: 0xE9 gives 0x1100E9.
    return b < 0x80 ? fold_char(b) : STRAY_BYTE + b;
  }
  int32_t cp;
  int k = utf8_read_char(&cp, s, n);
  if (k <= 0) {
    *len = 1;
    return STRAY_BYTE + b;
  }
  *len = k;
  return unicode_tolower(cp);
}

}  // namespace

int compare_text_fold(const char* a, int32_t alen, const char* b, int32_t blen) {
  int32_t i = 0, j = 0;
  while (i < alen && j < blen) {
    int32_t na, nb;
    int32_t x = folded_at(a + i, alen - i, &na);
    int32_t y = folded_at(b + j, blen - j, &nb);
    if (x != y) return x < y ? -1 : 1;
    i += na;
    j += nb;
  }
  // One text is now a folded prefix of the other; the one with bytes left is greater.
  return (i < alen) - (j < blen);
}

int32_t find_text_fold(const char* s, int32_t slen, const char* t, int32_t tlen) {
  if (tlen == 0) return 0;
  for (int32_t at = 0; at < slen;) {
    int32_t i = at, j = 0;
    while (i < slen && j < tlen) {
      int32_t ni, nj;
      // Equal keys can differ in length: the three-byte Kelvin sign folds to k, so tlen > slen
      // does not rule out a match.
      if (folded_at(s + i, slen - i, &ni) != folded_at(t + j, tlen - j, &nj)) break;
      i += ni;
      j += nj;
    }
    if (j >= tlen) return at;
    int32_t step;
    folded_at(s + at, slen - at, &step);
    at += step;
  }
  return -1;
}
