// Numbers written under one printf conversion (flags, width, precision) from
// exact digits, byte for byte as the C library's snprintf writes them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "values/convert.h"

// Flag bits of a conversion; a rebuilt specification lists them in the order
// of NUMFMT_FLAG_CHARS.
constexpr unsigned NUMFMT_MINUS = 1, NUMFMT_PLUS = 2, NUMFMT_SPACE = 4, NUMFMT_HASH = 8,
                   NUMFMT_ZERO = 16, NUMFMT_QUOTE = 32;
inline constexpr char NUMFMT_FLAG_CHARS[] = "-+ #0'";

// Floating conversions with a larger precision go to snprintf: the digits
// here are built in a fixed buffer sized for this many decimals.
constexpr int NUMFMT_PRECISION_MAX = 160;

// One conversion. width and precision are -1 when absent, otherwise at most
// a few million (the callers bound them); conv is the conversion character.
struct numfmt_spec {
  unsigned flags;
  int width;
  int precision;
  char conv;
};

// Whether numfmt_double writes conversion s exactly as snprintf would: an
// e, E, f, F, g or G conversion, no ' flag (grouping belongs to the locale),
// a precision up to NUMFMT_PRECISION_MAX and a '.' decimal point in the
// numeric locale. Everything else (%a, %'f, other locales) goes to snprintf.
inline bool numfmt_double_ok(const numfmt_spec& s) {
  switch (s.conv) {
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
      break;
    default:
      return false;
  }
  return !(s.flags & NUMFMT_QUOTE) && s.precision <= NUMFMT_PRECISION_MAX && decimal_point_is_dot;
}

// Writes d under conversion s (for which numfmt_double_ok holds) as
// snprintf(buf, cap, ...) would: returns the length of the whole result and
// writes it, NUL-terminated, only when that length is below cap.
int numfmt_double(char* buf, size_t cap, const numfmt_spec& s, double d);

// The same for the integer conversions d, i, o, u, x and X without the '
// flag: the value is magnitude, negated when negative (only d and i are
// ever negative).
int numfmt_integer(char* buf, size_t cap, const numfmt_spec& s, uint64_t magnitude, bool negative);
