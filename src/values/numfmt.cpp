// Number formatting under one printf conversion: digits from std::to_chars
// (exact, as printf's), then sign, prefix, zeros and blanks placed around them.
#include "values/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "values/convert.h"

namespace {

// Longest body of a floating conversion: 309 integer digits of the largest
// double, the point and the decimals for %f; %e and %g need less.
constexpr int BODY_SIZE = 320 + NUMFMT_PRECISION_MAX;

constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The parts of one formatted number, in output order: blanks (on the left
// unless the - flag is set), the head (sign, 0x prefix), zeros, the body and
// blanks on the right. The total is computed before anything is written.
struct layout {
  const char* head;
  int head_len;
  int zeros;
  const char* body;
  int body_len;
};

int assemble(char* buf, size_t cap, const numfmt_spec& s, const layout& l) {
  size_t core = (size_t)l.head_len + (size_t)l.zeros + (size_t)l.body_len;
  size_t blanks = (s.width > 0 && (size_t)s.width > core) ? (size_t)s.width - core : 0;
  size_t total = core + blanks;
  if (total >= cap) return (int)total;
  char* o = buf;
  bool left = (s.flags & NUMFMT_MINUS) != 0;
  if (!left) {
    std::memset(o, ' ', blanks);
    o += blanks;
  }
  std::memcpy(o, l.head, (size_t)l.head_len);
  o += l.head_len;
  std::memset(o, '0', (size_t)l.zeros);
  o += l.zeros;
  std::memcpy(o, l.body, (size_t)l.body_len);
  o += l.body_len;
  if (left) {
    std::memset(o, ' ', blanks);
    o += blanks;
  }
  *o = 0;
  return (int)total;
}

// The zeros that the 0 flag puts between head and body to reach the width.
int zero_fill(const numfmt_spec& s, int head_len, int body_len) {
  int core = head_len + body_len;
  return s.width > core ? s.width - core : 0;
}

// %#g: P significant digits (P = precision, 0 counting as 1) in the style
// the exponent X of the rounded value chooses (fixed when -4 <= X < P),
// trailing zeros kept. Returns the end of the digits written at out; the
// caller adds the point when there is none.
char* alternate_general(char* out, char* end, double a, int precision) {
  int p = precision == 0 ? 1 : precision;
  char* stop = std::to_chars(out, end, a, std::chars_format::scientific, p - 1).ptr;
  // The digits end in e, a sign and two or three exponent digits.
  const char* e = stop;
  while (*--e != 'e') {
  }
  int x = 0;
  for (const char* q = e + 2; q < stop; ++q) x = x * 10 + (*q - '0');
  if (e[1] == '-') x = -x;
  if (x >= -4 && x < p) return std::to_chars(out, end, a, std::chars_format::fixed, p - 1 - x).ptr;
  if (x == p && p > 1) {
    // A value below 10^P that rounds up to it: the C library writes the
    // mantissa as "1" and drops the zeros # should keep ("1.e+06" for
    // %#g of 999999.5), and so does this. floor(a) is exact, and its
    // digits tell whether a is below 10^P.
    char whole[320];
    if (std::to_chars(whole, whole + sizeof whole, std::floor(a), std::chars_format::fixed, 0).ptr -
            whole <= p) {
      // The digits are "1.", P - 1 zeros and the exponent.
      char* mantissa_end = out + 1 + p;
      size_t exp_len = (size_t)(stop - mantissa_end);
      std::memmove(out + 1, mantissa_end, exp_len);
      stop = out + 1 + exp_len;
    }
  }
  return stop;
}

}  // namespace

bool numfmt_double_ok(const numfmt_spec& s) {
  switch (s.conv) {
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G': break;
    default: return false;
  }
  return !(s.flags & NUMFMT_QUOTE) && s.precision <= NUMFMT_PRECISION_MAX && decimal_point_is_dot;
}

int numfmt_double(char* buf, size_t cap, const numfmt_spec& s, double d) {
  char body[BODY_SIZE];
  char head[1];
  int head_len = 0;
  bool upper = s.conv == 'E' || s.conv == 'F' || s.conv == 'G';
  if (std::signbit(d))
    head[head_len++] = '-';
  else if (s.flags & NUMFMT_PLUS)
    head[head_len++] = '+';
  else if (s.flags & NUMFMT_SPACE)
    head[head_len++] = ' ';

  // Infinities and NaNs: the word alone, padded with blanks whatever the
  // 0 and # flags say; a NaN keeps the sign of its sign bit.
  if (!std::isfinite(d)) {
    const char* word = std::isinf(d) ? (upper ? "INF" : "inf") : (upper ? "NAN" : "nan");
    return assemble(buf, cap, s, {head, head_len, 0, word, 3});
  }

  double a = std::fabs(d);
  int precision = s.precision < 0 ? 6 : s.precision;
  bool hash = (s.flags & NUMFMT_HASH) != 0;
  char* end = body + sizeof body;
  char* stop;
  switch (s.conv | 0x20) {
    case 'f': stop = std::to_chars(body, end, a, std::chars_format::fixed, precision).ptr; break;
    case 'e': stop = std::to_chars(body, end, a, std::chars_format::scientific, precision).ptr; break;
    default:
      stop = hash ? alternate_general(body, end, a, precision)
                  : std::to_chars(body, end, a, std::chars_format::general, precision).ptr;
      break;
  }
  int len = (int)(stop - body);
  // The exponent letter, if any, sits at most five bytes from the end
  // ("e+308"): an upper-case conversion raises it, and # puts a point before
  // it when the digits have none.
  char* exp = nullptr;
  for (char* q = stop - 1; q >= body && q >= stop - 5; --q)
    if (*q == 'e') exp = q;
  if (exp && upper) *exp = 'E';
  if (hash) {
    char* mantissa_end = exp ? exp : stop;
    if (!std::memchr(body, '.', (size_t)(mantissa_end - body))) {
      std::memmove(mantissa_end + 1, mantissa_end, (size_t)(stop - mantissa_end));
      *mantissa_end = '.';
      ++len;
    }
  }
  int zeros = ((s.flags & (NUMFMT_ZERO | NUMFMT_MINUS)) == NUMFMT_ZERO) ? zero_fill(s, head_len, len) : 0;
  return assemble(buf, cap, s, {head, head_len, zeros, body, len});
}

int numfmt_integer(char* buf, size_t cap, const numfmt_spec& s, uint64_t magnitude, bool negative) {
  static const char lower_digits[] = "0123456789abcdef";
  static const char upper_digits[] = "0123456789ABCDEF";
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  const char* set = s.conv == 'X' ? upper_digits : lower_digits;
  unsigned base = s.conv == 'o' ? 8 : (s.conv == 'x' || s.conv == 'X') ? 16 : 10;
  // Precision 0 writes no digits for the value 0.
  if (magnitude != 0 || s.precision != 0) {
    if (base == 10) {
      uint64_t u = magnitude;
      // Two digits per division, written from the end.
      while (u >= 100) {
        unsigned pair = (unsigned)(u % 100) * 2;
        u /= 100;
        *--p = DIGIT_PAIRS[pair + 1];
        *--p = DIGIT_PAIRS[pair];
      }
      do {
        *--p = (char)('0' + u % 10);
        u /= 10;
      } while (u);
    } else {
      unsigned shift = base == 8 ? 3 : 4;
      uint64_t u = magnitude;
      do {
        *--p = set[u & (base - 1)];
        u >>= shift;
      } while (u);
    }
  }
  int digit_len = (int)(end - p);
  int precision_zeros = s.precision > digit_len ? s.precision - digit_len : 0;

  char head[2];
  int head_len = 0;
  bool is_signed = s.conv == 'd' || s.conv == 'i';
  if (is_signed) {
    if (negative)
      head[head_len++] = '-';
    else if (s.flags & NUMFMT_PLUS)
      head[head_len++] = '+';
    else if (s.flags & NUMFMT_SPACE)
      head[head_len++] = ' ';
  }
  if (s.flags & NUMFMT_HASH) {
    // # gives octal a leading zero and non-zero hexadecimal its prefix.
    if (base == 8 && precision_zeros == 0 && (digit_len == 0 || *p != '0')) precision_zeros = 1;
    if (base == 16 && magnitude != 0) {
      head[head_len++] = '0';
      head[head_len++] = s.conv;
    }
  }
  int zeros = precision_zeros;
  // The 0 flag pads to the width only without - and without a precision.
  if ((s.flags & (NUMFMT_ZERO | NUMFMT_MINUS)) == NUMFMT_ZERO && s.precision < 0) {
    int fill = zero_fill(s, head_len, digit_len);
    if (fill > zeros) zeros = fill;
  }
  return assemble(buf, cap, s, {head, head_len, zeros, p, digit_len});
}
