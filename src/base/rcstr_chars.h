// Character counts of strings, in byte arithmetic when a text is known ASCII.
#pragma once

#include <cstdint>

#include "base/rcstr.h"
#include "base/utf8.h"

// Each reader below answers from the block's ascii bit when it is set (or
// under bytes_mode, where every character is one byte); otherwise it scans
// the text, and when the text turns out all ASCII it sets the bit, so the
// next question about the same text is byte arithmetic. A null string is the
// empty text. The slow halves are out of line.

bool rcstr_find_ascii(rcstr* s);
int32_t rcstr_count_chars(rcstr* s);
int32_t rcstr_count_chars_before(rcstr* s, int32_t off);

// Whether every character of s's text is one byte.
inline bool rcstr_one_byte(rcstr* s) {
  if (!s || s->ascii || bytes_mode) return true;
  return rcstr_find_ascii(s);
}

// Characters in s's text: utf8_count of it.
inline int32_t rcstr_chars(rcstr* s) {
  if (!s || s->ascii || bytes_mode) return rcstr_len(s);
  return rcstr_count_chars(s);
}

// Characters in the first off bytes of s's text (0 <= off <= len): utf8_count
// of them.
inline int32_t rcstr_chars_before(rcstr* s, int32_t off) {
  if (!s || s->ascii || bytes_mode) return off;
  return rcstr_count_chars_before(s, off);
}
