// Number formatting against the C library's snprintf: every floating and
// integer conversion, flag, width and precision must give the same bytes.
#include "values/numfmt.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "values/convert.h"

namespace {

// The tests walk these strings up to the closing NUL, but the random tests index them with rng() %
// 6, so a letter added here needs a new modulus there as well.
const char FLOAT_CONVS[] = "eEfFgG";
const char INT_CONVS[] = "diouxX";

// The printf specification of s with the given length modifier.
std::string spec_text(const numfmt_spec& s, const char* length) {
  std::string t = "%";
  // Bit i of flags stands for character i of NUMFMT_FLAG_CHARS, so the order of that string has to
  // match the values of the flag bits: flags 5 gives characters 0 and 2.
  for (int i = 0; NUMFMT_FLAG_CHARS[i]; ++i)
    if (s.flags & (1u << i)) t += NUMFMT_FLAG_CHARS[i];
  // A negative width or precision means that none was given. Zero is a real value: precision 0
  // prints ".0", while -1 prints nothing and leaves the conversion its default. {0, 6, 1, 'f'}
  // becomes "%6.1f".
  if (s.width >= 0) t += std::to_string(s.width);
  if (s.precision >= 0) t += "." + std::to_string(s.precision);
  return t + length + s.conv;
}

std::string platform_double(const numfmt_spec& s, double d) {
  std::string f = spec_text(s, "");
  // With a null buffer and size 0, snprintf only measures. The second call then writes into n + 1
  // bytes, and the resize drops the NUL, so even DBL_MAX with a long precision needs no guessed
  // buffer size.
  int n = std::snprintf(nullptr, 0, f.c_str(), d);
  std::string out((size_t)n + 1, '\0');
  std::snprintf(out.data(), out.size(), f.c_str(), d);
  out.resize((size_t)n);
  return out;
}

// Formats twice, so that one comparison covers both a small and an exact buffer. Any result over
// seven bytes cannot fit in the first one, yet the call must still return the full length, because
// that length sizes the second buffer.
std::string ours_double(const numfmt_spec& s, double d) {
  char small[8];
  int n = numfmt_double(small, sizeof small, s, d);
  std::string out((size_t)n + 1, '\0');
  int again = numfmt_double(out.data(), out.size(), s, d);
  EXPECT_EQ(n, again);
  EXPECT_EQ(out[(size_t)n], '\0');
  out.resize((size_t)n);
  return out;
}

// Counts mismatches, reporting the first few in full.
struct differ {
  int failures = 0;
  long checked = 0;
  void check_double(const numfmt_spec& s, double d) {
    ++checked;
    // ASSERT_TRUE returns from this method only, so a spec that numfmt refuses is reported and the
    // caller's loop goes on. Such a refusal fails the test without adding to failures.
    ASSERT_TRUE(numfmt_double_ok(s)) << spec_text(s, "");
    std::string want = platform_double(s, d), got = ours_double(s, d);
    // The increment runs for each mismatch, but only the first 20 are printed. The tests compare
    // the full count with zero at the end. Hexfloat shows the exact double, which a rounded
    // decimal could hide.
    if (want != got && ++failures <= 20)
      ADD_FAILURE() << spec_text(s, "") << " of " << std::hexfloat << d << std::defaultfloat
                    << ": snprintf \"" << want << "\", numfmt \"" << got << "\"";
  }
};

// Doubles where formatting goes wrong first: signed zeros, the subnormal
// and normal limits, powers of ten and their neighbours, exact binary ties
// at every decimal position, values just either side of a decimal tie,
// carries into a new digit (9.9995, 999999.5), 2^53 and the 1e15..1e17
// band where the last integer digit and the first decimal meet, infinities
// and NaNs of both signs.
std::vector<double> edge_values() {
  // Several literals are not stored as written. 9007199254740993.0 is 2^53 + 1, which no double
  // holds, and becomes 2^53. 2.675 is stored slightly below its decimal value, so two decimals
  // must give 2.67 and not 2.68.
  std::vector<double> v = {0.0,
                           -0.0,
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(),
                           2.2250738585072009e-308,
                           DBL_MIN,
                           DBL_MAX,
                           -DBL_MAX,
                           0.1,
                           0.2,
                           0.3,
                           1.0 / 3,
                           2.0 / 3,
                           2.675,
                           1.005,
                           0.045,
                           9.9995,
                           99.995,
                           999999.5,
                           9999995.0,
                           0.00001,
                           0.0001,
                           0.000099999995,
                           123456789.125,
                           9007199254740992.0,
                           9007199254740993.0,
                           4503599627370495.5,
                           1e15 + 0.5,
                           1e16 + 2,
                           1e17 - 16,
                           5e-324,
                           1.7976931348623157e308,
                           M_PI,
                           -M_E,
                           INFINITY,
                           -INFINITY,
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN()};
  for (int e = -30; e <= 30; ++e) {
    double p = std::pow(10.0, e);
    v.push_back(p);
    // The double just below a power of ten has one integer digit fewer, until rounding carries it
    // over: the neighbour below 1000 prints as 999.99... at high precision and as 1000 with no
    // decimals.
    v.push_back(std::nextafter(p, 0.0));
    v.push_back(std::nextafter(p, INFINITY));
    // Five times a power of ten adds a sign and a tie one digit further up: for e = -1 this is
    // -0.5, which %.0f rounds to even and prints as -0.
    v.push_back(-p * 5);
  }
  // 1e308 is the largest power of ten a double can hold, and %f writes it with 309 integer digits.
  for (int e = 300; e <= 308; ++e) v.push_back(std::pow(10.0, e));
  // These run through the bottom of the range: 1e-324 rounds to zero, 1e-320 to 1e-308 are
  // subnormal, and 1e-304 and 1e-300 are normal again.
  for (int e = -324; e <= -300; e += 4) v.push_back(std::pow(10.0, e));
  // Exact ties: k + 1/2^j, written with fewer decimals than they hold.
  for (int j = 1; j <= 12; ++j)
    for (int k : {0, 1, 2, 3, 10, 99, 12345}) v.push_back(k + std::ldexp(1.0, -j));
  // Near decimal ties: n.5 / 10^p and its neighbours.
  for (int p = 0; p <= 8; ++p)
    for (int n : {0, 1, 2, 4, 9, 14, 99, 1234}) {
      // For n = 2 and p = 0 this is 2.5, an exact tie that %.0f rounds to the even 2, while the
      // next double up must give 3. Most quotients with p > 0 are not exact, so both neighbours
      // are needed to have a value on each side of the tie.
      double t = (n + 0.5) / std::pow(10.0, p);
      v.push_back(t);
      v.push_back(std::nextafter(t, 0.0));
      v.push_back(std::nextafter(t, INFINITY));
    }
  return v;
}

TEST(Numfmt, FloatEdgesAtEveryPrecision) {
  differ d;
  // -1 leaves the precision out, which must then act as the standard default of 6. For %g a
  // precision of 0 counts as 1, so the two are separate cases.
  std::vector<int> precisions = {-1};
  for (int p = 0; p <= 20; ++p) precisions.push_back(p);
  // NUMFMT_PRECISION_MAX is the last precision numfmt_double_ok accepts; one more would trip the
  // assertion in check_double.
  for (int p : {25, 30, 40, 60, 100, NUMFMT_PRECISION_MAX}) precisions.push_back(p);
  for (double v : edge_values())
    for (const char* c = FLOAT_CONVS; *c; ++c)
      for (int p : precisions)
        for (unsigned flags : {0u, NUMFMT_HASH}) d.check_double({flags, -1, p, *c}, v);
  EXPECT_EQ(d.failures, 0) << "of " << d.checked;
}

TEST(Numfmt, FloatFlagsAndWidths) {
  differ d;
  // 999.9996 with three decimals carries through every digit to 1000.000. 0.000123456 and 2.5e-5
  // lie on either side of 1e-4, below which %g changes to an exponent.
  const double values[] = {0.0,   -0.0,   1.5,      -1.5,     0.000123456, 123456789.0, -9.75e-7,
                           1e100, 2.5e-5, 999.9996, INFINITY, -INFINITY,   NAN,         -NAN};
  // 0 to 31 covers each combination of the five lowest flag bits. NUMFMT_QUOTE has to lie outside
  // them, since numfmt_double_ok refuses it and check_double asserts that the spec is accepted.
  for (unsigned flags = 0; flags < 32; ++flags)
    for (double v : values)
      for (const char* c = FLOAT_CONVS; *c; ++c)
        for (int w : {-1, 0, 1, 4, 9, 16, 40})
          for (int p : {-1, 0, 1, 3, 12}) d.check_double({flags, w, p, *c}, v);
  EXPECT_EQ(d.failures, 0) << "of " << d.checked;
}

// Random bit patterns cover every exponent; random short decimals (k/10^j)
// are the values programs print; each comes with random flags, width and
// precision.
TEST(Numfmt, FloatRandomAgainstPlatform) {
  differ d;
  // The fixed seed gives the same generator output on every run, so a reported mismatch can be
  // reproduced.
  std::mt19937_64 rng(20261225);
  for (int i = 0; i < 60000; ++i) {
    double v;
    switch (i % 3) {
      case 0: {
        uint64_t bits = rng();
        // The bits are copied rather than converted, so v may also be an infinity, a NaN or a
        // subnormal. memcpy does this without breaking the aliasing rules.
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 1:
        // The subtraction is unsigned and wraps for small remainders; the cast to int64_t then
        // restores the sign. Remainder 0 becomes 2^64 - 10^9 and so -10^9, which gives numerators
        // from -10^9 to 10^9.
        v = (double)(int64_t)(rng() % 2000000001 - 1000000000) /
            std::pow(10.0, (double)(rng() % 10));
        break;
      default: {
        // Decimal ties and their neighbours at a random scale.
        int p = (int)(rng() % 12);
        double t = ((double)(rng() % 100000) + 0.5) / std::pow(10.0, p);
        // Step 0 keeps t, 1 takes the next double towards zero and 2 the next one above.
        int step = (int)(rng() % 3);
        v = step == 0 ? t : std::nextafter(t, step == 1 ? 0.0 : INFINITY);
        break;
      }
    }
    unsigned flags = (unsigned)(rng() % 32);
    // One case in eight gets a width, from 0 to 29. The precision below runs from -1 to 22, where
    // -1 again means none.
    int w = (int)(rng() % 8) == 0 ? (int)(rng() % 30) : -1;
    int p = (int)(rng() % 24) - 1;
    char c = FLOAT_CONVS[rng() % 6];
    d.check_double({flags, w, p, c}, v);
  }
  EXPECT_EQ(d.failures, 0) << "of " << d.checked;
}

TEST(Numfmt, WideResultsAreMeasuredBeforeWriting) {
  numfmt_spec s = {0, 3000, 2, 'f'};
  char buf[16] = "untouched";
  // The return value is the full length even though 16 bytes cannot hold it, and the buffer must
  // stay as it was: no truncated text, unlike snprintf.
  EXPECT_EQ(numfmt_double(buf, sizeof buf, s, 3.14159), 3000);
  EXPECT_STREQ(buf, "untouched");
  EXPECT_EQ(ours_double(s, 3.14159), std::string(2996, ' ') + "3.14");
  s = {NUMFMT_ZERO, 3000, 2, 'f'};
  // Zero padding goes between the sign and the digits: 1 sign, 2995 zeros and the 4 bytes of
  // "3.14" make 3000.
  EXPECT_EQ(ours_double(s, -3.14159), "-" + std::string(2995, '0') + "3.14");
  // A result of exactly cap - 1 bytes fits; of cap bytes it does not.
  s = {0, 6, 1, 'f'};
  char six[7];
  // 2.25 is an exact tie at one decimal and rounds to the even 2.2. Three spaces and three
  // characters make six bytes, and the seventh holds the NUL.
  EXPECT_EQ(numfmt_double(six, sizeof six, s, 2.25), 6);
  EXPECT_STREQ(six, "   2.2");
  char five[6] = "xxxxx";
  EXPECT_EQ(numfmt_double(five, sizeof five, s, 2.25), 6);
  EXPECT_STREQ(five, "xxxxx");
}

// What numfmt leaves to snprintf: %a, grouping, precisions past its
// buffer and any locale whose decimal point is not '.'.
TEST(Numfmt, OtherConversionsAreLeftToThePlatform) {
  EXPECT_TRUE(numfmt_double_ok({0, -1, -1, 'g'}));
  EXPECT_TRUE(numfmt_double_ok({NUMFMT_HASH | NUMFMT_ZERO, 10, NUMFMT_PRECISION_MAX, 'E'}));
  EXPECT_FALSE(numfmt_double_ok({0, -1, -1, 'a'}));
  EXPECT_FALSE(numfmt_double_ok({0, -1, -1, 'A'}));
  EXPECT_FALSE(numfmt_double_ok({NUMFMT_QUOTE, -1, 2, 'f'}));
  EXPECT_FALSE(numfmt_double_ok({0, -1, NUMFMT_PRECISION_MAX + 1, 'f'}));
  EXPECT_FALSE(numfmt_double_ok({0, -1, -1, 'd'}));
  // This flag is shared by the whole program, so it must be set back for later tests. The check
  // between is an EXPECT, which does not return on failure, so the line that restores it still
  // runs.
  decimal_point_is_dot = false;
  EXPECT_FALSE(numfmt_double_ok({0, -1, 2, 'f'}));
  decimal_point_is_dot = true;
}

std::string platform_integer(const numfmt_spec& s, uint64_t magnitude, bool negative) {
  std::string f = spec_text(s, "ll");
  char buf[512];
  int n;
  // The signed value is rebuilt by subtracting in unsigned arithmetic, since negating a long long
  // would overflow for INT64_MIN: magnitude 2^63 gives 0 - 2^63 = 2^63, which converts to
  // INT64_MIN.
  if (s.conv == 'd' || s.conv == 'i')
    n = std::snprintf(buf, sizeof buf, f.c_str(),
                      negative ? (long long)(0 - magnitude) : (long long)magnitude);
  else
    n = std::snprintf(buf, sizeof buf, f.c_str(), (unsigned long long)magnitude);
  return std::string(buf, (size_t)n);
}

std::string ours_integer(const numfmt_spec& s, uint64_t magnitude, bool negative) {
  char buf[512];
  int n = numfmt_integer(buf, sizeof buf, s, magnitude, negative);
  // numfmt_integer returns the length needed, not the length written, so buf holds the result only
  // if n is below its size. The callers keep width and precision at 30 or less.
  EXPECT_LT(n, (int)sizeof buf);
  return std::string(buf, (size_t)n);
}

TEST(Numfmt, IntegersAgainstPlatform) {
  const int64_t signed_values[] = {0,          1,         -1,        7,         -8,
                                   9,          10,        99,        -100,      255,
                                   4096,       123456789, INT64_MAX, INT64_MIN, INT64_MIN + 1,
                                   -4294967296};
  const uint64_t unsigned_values[] = {0,
                                      1,
                                      7,
                                      8,
                                      9,
                                      15,
                                      16,
                                      255,
                                      256,
                                      0777,
                                      0xdeadbeef,
                                      UINT64_MAX,
                                      UINT64_C(1) << 63,
                                      (UINT64_C(1) << 63) - 1};
  int failures = 0;
  long checked = 0;
  auto check = [&](const numfmt_spec& s, uint64_t m, bool neg) {
    ++checked;
    std::string want = platform_integer(s, m, neg), got = ours_integer(s, m, neg);
    if (want != got && ++failures <= 20)
      ADD_FAILURE() << spec_text(s, "ll") << " of " << (neg ? "-" : "") << m << ": snprintf \""
                    << want << "\", numfmt \"" << got << "\"";
  };
  for (unsigned flags = 0; flags < 32; ++flags)
    for (const char* c = INT_CONVS; *c; ++c)
      for (int w : {-1, 0, 1, 3, 8, 25})
        for (int p : {-1, 0, 1, 2, 5, 22, 30}) {
          numfmt_spec s = {flags, w, p, *c};
          if (*c == 'd' || *c == 'i') {
            // Converting before negating avoids signed overflow: INT64_MIN becomes the magnitude
            // 2^63 with the negative flag set.
            for (int64_t v : signed_values) check(s, v < 0 ? 0 - (uint64_t)v : (uint64_t)v, v < 0);
          } else {
            for (uint64_t v : unsigned_values) check(s, v, false);
          }
        }
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    char c = INT_CONVS[rng() % 6];
    bool is_signed = c == 'd' || c == 'i';
    // A signed magnitude stays below 2^63; zero is never negative.
    unsigned shift = is_signed ? 1 + (unsigned)(rng() % 63) : (unsigned)(rng() % 64);
    // The shift spreads the values over all bit lengths, where plain 64-bit draws would nearly all
    // be long: a shift of 60 leaves 0 to 15.
    uint64_t m = rng() >> shift;
    bool neg = is_signed && m != 0 && (rng() & 1);
    check({(unsigned)(rng() % 32), (int)(rng() % 24) - 1, (int)(rng() % 24) - 1, c}, m, neg);
  }
  EXPECT_EQ(failures, 0) << "of " << checked;
}

TEST(Numfmt, IntegerPrecisionAndWidthBeyondTheBuffer) {
  numfmt_spec s = {0, -1, 1000, 'd'};
  char probe[4];
  // Four bytes are too few, so this call only measures: 1000 digits asked for by the precision,
  // plus the sign. The next buffer adds one byte for the NUL, and 42 is padded with 998 zeros.
  EXPECT_EQ(numfmt_integer(probe, sizeof probe, s, 42, true), 1001);
  std::string big(1002, '\0');
  EXPECT_EQ(numfmt_integer(big.data(), big.size(), s, 42, true), 1001);
  EXPECT_EQ(big.substr(0, 1001), "-" + std::string(998, '0') + "42");
  s = {NUMFMT_MINUS | NUMFMT_HASH, 700, -1, 'x'};
  std::string wide(701, '\0');
  EXPECT_EQ(numfmt_integer(wide.data(), wide.size(), s, 255, false), 700);
  // With the minus flag the padding goes on the right: "0xff" takes 4 of the 700 bytes and spaces
  // fill the other 696.
  EXPECT_EQ(wide.substr(0, 700), "0xff" + std::string(696, ' '));
}

}  // namespace
