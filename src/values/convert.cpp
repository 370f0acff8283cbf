// Number and string conversions.
#include "values/convert.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "values/globals.h"
#include "values/numfmt.h"

bool decimal_point_is_dot = true;

void convert_locale_changed() {
  const lconv* lc = std::localeconv();
  decimal_point_is_dot = lc && lc->decimal_point && std::strcmp(lc->decimal_point, ".") == 0;
}

namespace {

constexpr double exact_powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Plain decimals ([sign] digits [. digits], at most 15 significant digits)
// convert exactly as strtod does: both the digits and the power of ten are
// exact doubles and one IEEE division rounds correctly. Returns the end of
// the number, or null when the text needs the full strtod.
const char* parse_simple_decimal(const char* p, double* out) {
  bool neg = false;
  if (*p == '-' || *p == '+') neg = *p++ == '-';
  const char* start = p;
  // Leading zeros are no significant digits, nor are zeros after the point
  // while no other digit has come. The digits run in one tight loop each
  // side of the point; a mantissa that wraps is refused by the count.
  while (*p == '0') ++p;
  const char* significant = p;
  uint64_t m = 0;
  unsigned c;
  while ((c = (unsigned char)*p - '0') < 10u) {
    m = m * 10 + c;
    ++p;
  }
  bool any = p > start;
  int digits = (int)(p - significant), frac = 0;
  if (*p == '.') {
    const char* point = ++p;
    if (m == 0)
      while (*p == '0') ++p;
    significant = p;
    while ((c = (unsigned char)*p - '0') < 10u) {
      m = m * 10 + c;
      ++p;
    }
    frac = (int)(p - point);
    digits += (int)(p - significant);
    any = any || frac > 0;
  }
  if (!any || digits > 15 || frac > 22) return nullptr;
  // Exponents, hex forms, inf and nan go to strtod.
  if (*p == 'e' || *p == 'E' || *p == 'x' || *p == 'X') return nullptr;
  double d = (double)m;
  if (frac) d /= exact_powers_of_ten[frac];
  *out = neg ? -d : d;
  return p;
}

__attribute__((always_inline)) inline double text_to_double(const char* text) {
  double d;
  const char* p = text;
  while (*p == ' ') ++p;
  if (decimal_point_is_dot && ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.')) {
    if (parse_simple_decimal(p, &d)) return d;
  }
  return std::strtod(text, nullptr);
}

}  // namespace

double text_number(const char* text) { return text_to_double(text); }

double to_num_slow(cell* c) {
  scalar_check(c);
  if (c->flags & CELL_STRNUM) {
    rcstr_release(&c->str);
  } else if (!(c->flags & CELL_NUM)) {
    c->num = 0.0;
    if ((c->flags & CELL_STR) && c->str) {
      c->num = text_to_double(c->str->bytes);
      rcstr_release(&c->str);
    }
  }
  c->flags = CELL_NUM;
  c->ptr = nullptr;
  return c->num;
}

namespace {

// A sign, a point or a digit: what a number starts with (inf and nan count
// only with a sign).
inline bool starts_number(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

bool looks_numeric(const char* text, int32_t len, double* out) {
  const char* end_of_text = text + len;
  const char* p = text;
  // Most texts start with the number and end with it: the white space
  // around it is looked for only when it is there.
  if (!starts_number(*p)) {
    while (is_c_space((unsigned char)*p)) ++p;
    if (!starts_number(*p)) return false;
  }
  double d;
  const char* end = nullptr;
  if (decimal_point_is_dot) end = parse_simple_decimal(p, &d);
  if (!end) {
    char* e;
    d = std::strtod(p, &e);
    if (e == p) return false;
    end = e;
  }
  if (end != end_of_text) {
    while (is_c_space((unsigned char)*end)) ++end;
    if (end != end_of_text) return false;
  }
  *out = d;
  return true;
}

void strnum_check(cell* c) {
  if (!(c->flags & CELL_STR) || !c->str) return;
  double d;
  if (looks_numeric(c->str->bytes, c->str->len, &d)) {
    c->num = d;
    c->flags |= CELL_STRNUM_FLAGS;
  }
}

int int64_to_text(char* buf, int64_t i) {
  static constexpr char pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  uint64_t u = i < 0 ? 0 - (uint64_t)i : (uint64_t)i;
  char* p = buf;
  if (i < 0) *p++ = '-';
  // One digit (loop counters, small subscripts) needs no count.
  if (u < 10) {
    p[0] = (char)('0' + u);
    p[1] = 0;
    return (int)(p + 1 - buf);
  }
  // The digits from the end, two per division.
  p += decimal_digits(u);
  *p = 0;
  int len = (int)(p - buf);
  while (u >= 100) {
    unsigned d = (unsigned)(u % 100) * 2;
    u /= 100;
    *--p = pairs[d + 1];
    *--p = pairs[d];
  }
  if (u >= 10) {
    *--p = pairs[u * 2 + 1];
    *--p = pairs[u * 2];
  } else {
    *--p = (char)('0' + u);
  }
  return len;
}

// Whether format is safe to hand to snprintf with one double argument: it
// holds no conversion (its text is the result) or exactly one floating
// conversion (flags, digits for width and precision, an optional l), plus
// any number of %%. Anything else would read arguments that are not there.
static bool format_takes_one_double(const char* format) {
  int conversions = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0'", *p)) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    if (*p == 'l') ++p;
    if (!*p || !std::strchr("aAeEfFgG", *p) || ++conversions > 1) return false;
  }
  return true;
}

namespace {

// The last format num_format was given, and what it holds: simple when it
// is one floating conversion and nothing else, which numfmt writes. A format
// is short and seldom changes, so one remembered text answers nearly every
// call with one comparison.
struct format_memo {
  char text[32];
  bool simple;
  numfmt_spec spec;
};
format_memo last_format = {{0}, false, {0, -1, -1, 0}};

// Reads "%", flags, width, "." precision, an optional l and one of eEfFgG
// filling the whole of format; false for anything else, counts of more than
// four digits included (such a result would not fit the buffer anyway).
bool parse_simple_format(const char* format, numfmt_spec* out) {
  numfmt_spec s = {0, -1, -1, 0};
  const char* p = format;
  if (*p++ != '%') return false;
  for (const char* f; *p && (f = std::strchr(NUMFMT_FLAG_CHARS, *p)) != nullptr; ++p)
    s.flags |= 1u << (f - NUMFMT_FLAG_CHARS);
  auto count = [&p](int* v) {
    int n = 0, digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) n = n * 10 + (*p - '0');
    *v = n;
    return digits <= 4;
  };
  if (*p >= '0' && *p <= '9' && !count(&s.width)) return false;
  if (*p == '.') {
    ++p;
    if (!count(&s.precision)) return false;
  }
  if (*p == 'l') ++p;
  if (!*p || !std::strchr("eEfFgG", *p) || p[1]) return false;
  s.conv = *p;
  *out = s;
  return true;
}

const format_memo& memo_for(const char* format) {
  if (std::strcmp(last_format.text, format) != 0) {
    size_t len = std::strlen(format);
    if (len >= sizeof last_format.text) {
      static format_memo long_format;
      long_format.simple = false;
      return long_format;
    }
    std::memcpy(last_format.text, format, len + 1);
    last_format.simple = parse_simple_format(format, &last_format.spec);
  }
  return last_format;
}

}  // namespace

int num_format(char* buf, double d, const char* format) {
  int64_t i;
  if (double_is_int64(d, &i)) return int64_to_text(buf, i);
  const format_memo& m = memo_for(format);
  int n;
  if (m.simple && numfmt_double_ok(m.spec)) {
    n = numfmt_double(buf, NUM_BUF_SIZE, m.spec, d);
  } else {
    if (!format_takes_one_double(format)) report("$error encoding %f via '%s'", d, format);
    n = std::snprintf(buf, NUM_BUF_SIZE, format, d);
  }
  if (n < 0 || n >= NUM_BUF_SIZE) report("$error encoding %f via '%s'", d, format);
  return n;
}

rcstr* num_to_str(double d, const char* format) {
  int64_t i;
  if (double_is_int64(d, &i)) {
    // Digits and a sign: known ASCII, so that appending the text to one
    // known ASCII looks at nothing.
    char digits[24];
    rcstr* s = rcstr_new(digits, int64_to_text(digits, i));
    s->ascii = 1;
    return s;
  }
  char buf[NUM_BUF_SIZE];
  return rcstr_new(buf, num_format(buf, d, format));
}

const char* format_text(int slot) {
  cell* f = global_cell(slot);
  if (!(f->flags & CELL_STR)) {
    rcstr* text = num_to_str(f->num, "%.6g");
    cell_release(f);
    f->str = text;
    f->flags = CELL_STR;
  }
  return f->str->bytes;
}

cell* to_str_fmt_slow(cell* c, int slot) {
  scalar_check(c);
  // A numeric string (or text still to be tested) becomes the plain string.
  if (c->flags & CELL_STR) {
    c->flags = CELL_STR;
    return c;
  }
  if (c->flags == 0) {
    c->str = rcstr_new("", 0);
  } else if (c->flags & CELL_NUM) {
    cell_release(c);
    c->str = num_to_str(c->num, format_text(slot));
  } else {
    report("$%s\n", "Wrong or unknown type in to_str_fmt\n");
  }
  c->flags = CELL_STR;
  return c;
}

char* unescape(char* text, int regex_mode) {
  static const char string_letters[] = "\\abfnrtv\"/";
  static const char string_bytes[] = "\\\a\b\f\n\r\t\v\"/";
  static const char regex_letters[] = "abfnrtv\"/";
  static const char regex_bytes[] = "\a\b\f\n\r\t\v\"/";
  const char* letters = regex_mode ? regex_letters : string_letters;
  const char* bytes = regex_mode ? regex_bytes : string_bytes;
  char* r = text;
  char* w = text;
  for (;;) {
    char ch = *w = *r;
    if (ch == 0) break;
    if (ch != '\\') {
      ++r, ++w;
      continue;
    }
    char e = r[1];
    const char* hit = e ? std::strchr(letters, e) : nullptr;
    if (hit) {
      *w++ = bytes[hit - letters];
      r += 2;
    } else if (e == 0) {
      // A final backslash stays; the text ends after it.
      w[1] = 0;
      break;
    } else if (e >= '0' && e <= '9') {
      int value = e - '0';
      r += 2;
      for (int k = 0; k < 2 && *r >= '0' && *r <= '9'; ++k) value = value * 8 + (*r++ - '0');
      *w++ = (char)(value & 0xFF);
      // In a regex a backslash made this way stays a backslash (the escape
      // was at least four bytes, so the text has room for two).
      if (regex_mode && (value & 0xFF) == '\\') *w++ = '\\';
    } else if (e == 'x') {
      if (is_hex_digit((unsigned char)r[2])) {
        int value = hex_digit_value((unsigned char)r[2]);
        r += 3;
        if (is_hex_digit((unsigned char)*r)) value = value * 16 + hex_digit_value((unsigned char)*r++);
        *w++ = (char)(value & 0xFF);
        if (regex_mode && value == '\\') *w++ = '\\';
      } else {
        // Only the backslash is dropped; the x is copied next round.
        ++r;
      }
    } else {
      if (regex_mode) *w++ = '\\';
      *w++ = e;
      r += 2;
    }
  }
  return text;
}
