// Number formatting under one printf conversion: exact digits (128-bit
// integer scaling for the common precisions, std::to_chars for the rest),
// then sign, prefix, zeros and blanks placed around them.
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
  // Most parts are empty or a few bytes: they are skipped or copied by hand
  // rather than through a library call each.
  char* o = buf;
  bool left = (s.flags & NUMFMT_MINUS) != 0;
  if (blanks && !left) {
    std::memset(o, ' ', blanks);
    o += blanks;
  }
  for (int i = 0; i < l.head_len; ++i) *o++ = l.head[i];
  if (l.zeros) {
    std::memset(o, '0', (size_t)l.zeros);
    o += l.zeros;
  }
  std::memcpy(o, l.body, (size_t)l.body_len);
  o += l.body_len;
  if (blanks && left) {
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
    char* whole_end =
        std::to_chars(whole, whole + sizeof whole, std::floor(a), std::chars_format::fixed, 0).ptr;
    if (whole_end - whole <= p) {
      // The digits are "1.", P - 1 zeros and the exponent.
      char* mantissa_end = out + 1 + p;
      size_t exp_len = (size_t)(stop - mantissa_end);
      std::memmove(out + 1, mantissa_end, exp_len);
      stop = out + 1 + exp_len;
    }
  }
  return stop;
}

// Exact digits without the library, for the precisions programs use.
// A finite a >= 0 is m * 2^e exactly (m below 2^53); scaling it by a power
// of ten and rounding to an integer, ties to even, is done in 128-bit
// integers, which is what rounding on the binary value means. Every path
// below gives up (returns false or -1) where its integers would not hold
// the value, and the library's to_chars writes the digits instead.
using u128 = unsigned __int128;

// Exponential digits: at most this precision, so that 10^(p+1) is in POW10.
constexpr int EXACT_EXP_PRECISION_MAX = 17;

// round(a * 10^s), ties to even, for 0 <= s <= 19; false when it reaches 2^64.
bool scaled_round(double a, int s, uint64_t* out) {
  uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  int biased = (int)(bits >> 52);
  uint64_t m = bits & ((UINT64_C(1) << 52) - 1);
  int e;
  if (biased == 0) {
    e = -1074;
  } else {
    m |= UINT64_C(1) << 52;
    e = biased - 1075;
  }
  if (e >= 0) {
    // An integer: exact while m * 2^e * 10^s stays below 2^64.
    if (e > 11) return false;
    u128 v = (u128)(m << e) * POW10[s];
    if (v >> 64) return false;
    *out = (uint64_t)v;
    return true;
  }
  u128 v = (u128)m * POW10[s];  // below 2^117
  int k = -e;
  if (k >= 118) {
    // Below a half: v < 2^117 <= 2^(k-1).
    *out = 0;
    return true;
  }
  u128 q = v >> k;
  u128 r = v - (q << k);
  u128 half = (u128)1 << (k - 1);
  if (r > half || (r == half && (q & 1))) ++q;
  if (q >> 64) return false;
  *out = (uint64_t)q;
  return true;
}

// Writes the decimal digits of n ending at end, at least min_digits of them
// (zeros in front); returns where they start.
char* digits_before(char* end, uint64_t n, int min_digits) {
  char* p = end;
  while (n >= 100) {
    unsigned pair = (unsigned)(n % 100) * 2;
    n /= 100;
    *--p = DIGIT_PAIRS[pair + 1];
    *--p = DIGIT_PAIRS[pair];
  }
  do {
    *--p = (char)('0' + n % 10);
    n /= 10;
  } while (n);
  while (end - p < min_digits) *--p = '0';
  return p;
}

// The digits of %.pe: n with exactly p + 1 digits (0 for a zero a) and the
// exponent x of the rounded value, so that a rounds to n * 10^(x - p);
// carried tells that rounding raised the exponent (999.96 to 1.000e+03).
// False where the integers cannot hold the value.
bool exponent_digits(double a, int p, uint64_t* n, int* x, bool* carried) {
  *carried = false;
  if (a == 0) {
    *n = 0;
    *x = 0;
    return true;
  }
  int guess;
  if (a >= 1) {
    // The integer part has x + 1 digits: exact.
    if (a >= 1e19) return false;
    guess = decimal_digits((uint64_t)a) - 1;
  } else {
    // 10^-j as doubles are inexact; a wrong guess shows in the digit count
    // and is corrected below.
    static constexpr double inverse_pow10[] = {1,     1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,
                                               1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
                                               1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20};
    guess = -1;
    while (guess > -20 && a < inverse_pow10[-guess]) --guess;
  }
  for (int tries = 0; tries < 3; ++tries) {
    int shift = p - guess;
    uint64_t q;
    if (shift < 0) {
      // Above 10^(p+1): only integers, divided with their remainder.
      if (a != std::floor(a) || -shift > 19) return false;
      uint64_t whole = (uint64_t)a, unit = POW10[-shift];
      q = whole / unit;
      uint64_t r = whole % unit;
      if (r > unit - r || (r == unit - r && (q & 1))) ++q;
    } else if (shift > 19 || !scaled_round(a, shift, &q)) {
      return false;
    }
    if (q < POW10[p]) {
      --guess;
      continue;
    }
    if (q >= POW10[p + 1]) {
      if (q != POW10[p + 1]) {
        ++guess;
        continue;
      }
      q = POW10[p];
      ++guess;
      *carried = true;
    }
    *n = q;
    *x = guess;
    return true;
  }
  return false;
}

// Writes "e", the sign and at least two digits of x at out; returns the end.
char* put_exponent(char* out, int x, bool upper) {
  *out++ = upper ? 'E' : 'e';
  *out++ = x < 0 ? '-' : '+';
  unsigned u = (unsigned)(x < 0 ? -x : x);
  if (u >= 100) *out++ = (char)('0' + u / 100);
  *out++ = (char)('0' + u / 10 % 10);
  *out++ = (char)('0' + u % 10);
  return out;
}

// The body of %f, %e or %g of the finite a >= 0 (precision already
// defaulted), written at out; returns its length, or -1 to leave it to the
// library.
int exact_body(char* out, char conv, double a, int precision, bool hash) {
  bool upper = conv < 'a';
  char tmp[24];
  char* tmp_end = tmp + sizeof tmp;
  char* o = out;
  switch (conv | 0x20) {
    case 'f': {
      uint64_t n;
      if (precision > 19 || !scaled_round(a, precision, &n)) return -1;
      char* d = digits_before(tmp_end, n, precision + 1);
      size_t whole = (size_t)(tmp_end - d) - (size_t)precision;
      std::memcpy(o, d, whole);
      o += whole;
      if (precision > 0 || hash) *o++ = '.';
      std::memcpy(o, d + whole, (size_t)precision);
      o += precision;
      return (int)(o - out);
    }
    case 'e': {
      uint64_t n;
      int x;
      bool carried;
      if (precision > EXACT_EXP_PRECISION_MAX || !exponent_digits(a, precision, &n, &x, &carried))
        return -1;
      char* d = digits_before(tmp_end, n, precision + 1);
      *o++ = d[0];
      if (precision > 0 || hash) *o++ = '.';
      std::memcpy(o, d + 1, (size_t)precision);
      o += precision;
      return (int)(put_exponent(o, x, upper) - out);
    }
    default: {
      // P significant digits, fixed style when -4 <= X < P; without # the
      // zeros that end the decimals go, and the point with them.
      int p = precision == 0 ? 1 : precision;
      uint64_t n;
      int x;
      bool carried;
      if (p - 1 > EXACT_EXP_PRECISION_MAX || !exponent_digits(a, p - 1, &n, &x, &carried))
        return -1;
      char* d = digits_before(tmp_end, n, p);
      int kept = p;
      if (!hash) {
        while (kept > 1 && d[kept - 1] == '0') --kept;
      } else if (carried && x == p && p > 1) {
        // Below 10^P, rounded up to it: the C library writes "1." and the
        // exponent, without the zeros # would keep ("1.e+06" for %#g of
        // 999999.5).
        kept = 1;
      }
      if (x >= -4 && x < p) {
        if (x >= 0) {
          // kept may end inside the integer digits; those stay.
          int whole = x + 1;
          std::memcpy(o, d, (size_t)whole);
          o += whole;
          int decimals = hash ? p - whole : (kept > whole ? kept - whole : 0);
          if (decimals > 0 || hash) *o++ = '.';
          std::memcpy(o, d + whole, (size_t)decimals);
          o += decimals;
        } else {
          *o++ = '0';
          *o++ = '.';
          for (int i = 0; i < -x - 1; ++i) *o++ = '0';
          std::memcpy(o, d, (size_t)kept);
          o += kept;
        }
        return (int)(o - out);
      }
      *o++ = d[0];
      if (kept > 1 || hash) *o++ = '.';
      std::memcpy(o, d + 1, (size_t)(kept - 1));
      o += kept - 1;
      return (int)(put_exponent(o, x, upper) - out);
    }
  }
}

// The body of %f, %e or %g of the finite a >= 0 from the library's
// to_chars, with what to_chars lacks added: the upper-case exponent letter
// and the point that # requires.
int library_body(char* body, char conv, double a, int precision, bool hash) {
  char* end = body + BODY_SIZE;
  char* stop;
  switch (conv | 0x20) {
    case 'f':
      stop = std::to_chars(body, end, a, std::chars_format::fixed, precision).ptr;
      break;
    case 'e':
      stop = std::to_chars(body, end, a, std::chars_format::scientific, precision).ptr;
      break;
    default:
      stop = hash ? alternate_general(body, end, a, precision)
                  : std::to_chars(body, end, a, std::chars_format::general, precision).ptr;
      break;
  }
  int len = (int)(stop - body);
  // The exponent letter, if any, sits at most five bytes from the end
  // ("e+308").
  char* exp = nullptr;
  for (char* q = stop - 1; q >= body && q >= stop - 5; --q)
    if (*q == 'e') exp = q;
  if (exp && conv < 'a') *exp = 'E';
  if (hash) {
    char* mantissa_end = exp ? exp : stop;
    if (!std::memchr(body, '.', (size_t)(mantissa_end - body))) {
      std::memmove(mantissa_end + 1, mantissa_end, (size_t)(stop - mantissa_end));
      *mantissa_end = '.';
      ++len;
    }
  }
  return len;
}

}  // namespace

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
  int len = exact_body(body, s.conv, a, precision, hash);
  if (len < 0) len = library_body(body, s.conv, a, precision, hash);
  int zeros =
      ((s.flags & (NUMFMT_ZERO | NUMFMT_MINUS)) == NUMFMT_ZERO) ? zero_fill(s, head_len, len) : 0;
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
