// Conversions between numbers and strings, numeric-string recognition and
// escape processing.
#pragma once

#include <cstdint>

#include "base/rcstr.h"
#include "values/cell.h"
#include "values/specials.h"

// Scratch buffer every formatted number passes through.
constexpr int NUM_BUF_SIZE = 512;

// True when the numeric locale's decimal point is '.', so the fast decimal
// parser may stand in for strtod. Set after the locale is chosen.
extern bool decimal_point_is_dot;
void convert_locale_changed();

// Leaves c a pure number and returns it (strtod of the longest numeric prefix).
double to_num_slow(cell* c);
inline double to_num(cell* c) {
  if (c->flags == CELL_NUM) return c->num;
  return to_num_slow(c);
}
// The number a NUL-terminated text converts to, as to_num converts a string.
double text_number(const char* text);
// Marks a string cell from input as a numeric string when its text is one.
void strnum_check(cell* c);
// The white space of the C locale (space, tab, newline, VT, FF, CR), which
// may stand before and after the number of a numeric string.
constexpr bool is_c_space(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }
// CELL_MAYBE_NUM for each byte a numeric string can start with (white
// space, a sign, a point or a digit), 0 for the others. One load marks a
// text without a branch: split() and the fields mark texts whose first
// bytes follow no pattern, and a mispredicted branch there cost more than
// the rest of the test.
struct numeric_start_marks {
  uint16_t mark[256];
};
constexpr numeric_start_marks make_numeric_start_marks() {
  numeric_start_marks t{};
  for (int b = 0; b < 256; ++b) {
    bool start = is_c_space((unsigned char)b) || b == '+' || b == '-' || b == '.' || (b >= '0' && b <= '9');
    t.mark[b] = start ? (uint16_t)CELL_MAYBE_NUM : 0;
  }
  return t;
}
inline constexpr numeric_start_marks NUMERIC_START_MARKS = make_numeric_start_marks();
static_assert(CELL_MAYBE_NUM <= 0xffff, "the marks are 16-bit");
// The flags of a string cell holding input text s (not null): CELL_STR,
// with CELL_MAYBE_NUM when the numeric-string test may say yes.
inline uint32_t input_text_flags(const rcstr* s) {
  return CELL_STR | NUMERIC_START_MARKS.mark[(unsigned char)s->bytes[0]];
}
// Parses text the way strnum_check does; true with *out set when numeric:
// a number with only white space (is_c_space) before and after it.
bool looks_numeric(const char* text, int32_t len, double* out);
// Integral values in the 64-bit range are written as integers, others
// through format; fatal "$error encoding" when the result does not fit.
rcstr* num_to_str(double d, const char* format);
// Writes d as num_to_str would into buf (NUM_BUF_SIZE bytes); returns length.
int num_format(char* buf, double d, const char* format);
// The text of the format variable in global slot (CONVFMT or OFMT); a
// number there is first made its string with %.6g.
const char* format_text(int slot);
// Makes c a string cell, numbers converted through the format in global slot.
cell* to_str_fmt_slow(cell* c, int slot);
inline cell* to_str_fmt(cell* c, int slot) {
  // A text that is also a number, or may be one, is the plain string
  // without a call: split() and the fields give both kinds in no order.
  if ((c->flags & ~(CELL_NUM | CELL_STRNUM | CELL_MAYBE_NUM)) == CELL_STR) {
    c->flags = CELL_STR;
    return c;
  }
  return to_str_fmt_slow(c, slot);
}
inline cell* to_str(cell* c) { return to_str_fmt(c, SLOT_CONVFMT); }

// Rewrites a NUL-terminated text in place; the result is never longer.
// In regex mode other backslash pairs stay as written, and a backslash made
// by an octal or \x escape is written as \\, so that it escapes nothing.
char* unescape(char* text, int regex_mode);
inline bool is_hex_digit(int ch) {
  return (ch >= '0' && ch <= '9') || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'f');
}
inline int hex_digit_value(int ch) {
  return (ch >= '0' && ch <= '9') ? ch - '0' : (ch | 0x20) - 87;
}
// True when the double converts to a 64-bit integer without loss: finite,
// no fraction, within [-2^63, 2^63). NaN and infinities are not integral.
inline bool double_is_int64(double d, int64_t* out) {
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
  int64_t i = (int64_t)d;
  if ((double)i != d) return false;
  *out = i;
  return true;
}
// Truncation toward zero with defined results for NaN (0) and values beyond
// the range (clamped). Every double-to-integer conversion goes through these.
inline int64_t double_to_int64(double d) {
  if (d != d) return 0;
  if (d >= 9223372036854775808.0) return INT64_MAX;
  if (d < -9223372036854775808.0) return INT64_MIN;
  return (int64_t)d;
}
inline int32_t double_to_int32(double d) {
  if (d != d) return 0;
  if (d >= 2147483647.0) return INT32_MAX;
  if (d <= -2147483648.0) return INT32_MIN;
  return (int32_t)d;
}
// POW10[i] is 10^i, every power of ten that fits 64 bits.
inline constexpr uint64_t POW10[20] = {1ULL,
                                       10ULL,
                                       100ULL,
                                       1000ULL,
                                       10000ULL,
                                       100000ULL,
                                       1000000ULL,
                                       10000000ULL,
                                       100000000ULL,
                                       1000000000ULL,
                                       10000000000ULL,
                                       100000000000ULL,
                                       1000000000000ULL,
                                       10000000000000ULL,
                                       100000000000000ULL,
                                       1000000000000000ULL,
                                       10000000000000000ULL,
                                       100000000000000000ULL,
                                       1000000000000000000ULL,
                                       10000000000000000000ULL};
// Decimal digits of n >= 1: from its bit length (log10(2) is about
// 1233/4096), corrected by one comparison.
inline int decimal_digits(uint64_t n) {
  int bits = 64 - __builtin_clzll(n);
  int c = (bits * 1233) >> 12;
  return c + (c < 20 && n >= POW10[c] ? 1 : 0);
}
// Writes the decimal digits of i; returns the length (at most 20).
int int64_to_text(char* buf, int64_t i);
