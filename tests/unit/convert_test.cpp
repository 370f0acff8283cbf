// Number and string conversion: numeric strings, number formatting, CONVFMT
// conversion of cells, escape processing and the integer conversions.
#include "values/convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/rcstr.h"
#include "values/cell.h"
#include "vm/stack.h"

namespace {

using namespace std::string_literals;

// Table-driven checks of text-to-number, number-to-text and escape conversion. Most tests build a
// cell or buffer, run one conversion in place, then compare flags, value or text with a fixed row
// or with what the C library gives for the same input. Tests that read a format out of a global
// slot use a fixture that swaps in its own value stack, because to_str_fmt takes a slot index and
// not a format string. Conversions that must end the program run as death tests, which expect exit
// code 2 and a message on stderr.
const double inf = std::numeric_limits<double>::infinity();

// Same value, or both NaN; tells -0.0 from 0.0.
::testing::AssertionResult same_double(double want, double got) {
  // The bytes are compared because == would treat -0.0 and 0.0 as equal. NaN needs its own branch,
  // since two NaNs may differ in sign or payload bits and still both be right.
  if (std::isnan(want) ? std::isnan(got) : std::memcmp(&want, &got, sizeof want) == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << want << ", got " << got;
}

struct strnum_case {
  std::string text;
  bool numeric;
  double value;  // strnum value when numeric, to_num value in every case
};

TEST(Convert, StrnumCheckAndToNumTable) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An infinity or NaN counts as numeric only with a sign: "+inf" passes and "inf" does not,
  // though to_num still reads "inf" as infinity. The s suffix in the last row applies to the whole
  // joined literal, so that text is three bytes long with a NUL in the middle.
  const strnum_case cases[] = {
      {" 42 ", true, 42},
      {"+1e3", true, 1000},
      {"-.5", true, -0.5},
      {"0x10", true, 16},
      {"+inf", true, inf},
      {"-nan", true, nan},
      {"1e5", true, 100000},
      {"1E3", true, 1000},
      {"-2.5E-1 ", true, -0.25},
      {" 7", true, 7},
      {"   -0", true, -0.0},
      {"1.", true, 1},
      {"0.1", true, 0.1},
      {"42\t", true, 42},
      {"\t7", true, 7},
      {"\r\v\f7\n", true, 7},
      {" \t\r\n", false, 0},
      {"1\t2", false, 1},
      {" inf", false, inf},
      {"\t+inf", true, inf},
      {"inf", false, inf},
      {"nan", false, nan},
      {"1,5", false, 1},
      {"", false, 0},
      {" ", false, 0},
      {".", false, 0},
      {"-", false, 0},
      {"1 2", false, 1},
      {"1e", false, 1},
      {"0x", false, 0},
      {"12abc", false, 12},
      {" 12abc", false, 12},
      {"0x1A", true, 26},
      {"-inf", true, -inf},
      {"abc", false, 0},
      {".5.", false, 0.5},
      {"\n 5", true, 5},
      {"1e500", true, inf},
      {"a\0"s "1", false, 0},
  };
  for (const strnum_case& c : cases) {
    // The length is passed explicitly so that a NUL inside the text reaches the cell instead of
    // ending it.
    cell s = cell_from_bytes(c.text.data(), (int32_t)c.text.size());
    strnum_check(&s);
    if (c.numeric) {
      EXPECT_EQ(s.flags, CELL_STRNUM_FLAGS) << '"' << c.text << '"';
      EXPECT_TRUE(same_double(c.value, s.num)) << '"' << c.text << '"';
    } else {
      // A rejected string stays a plain string. Its num is not checked here; the row's value is
      // then used only by the to_num check below.
      EXPECT_EQ(s.flags, CELL_STR) << '"' << c.text << '"';
    }
    // The text stays as it was read.
    EXPECT_EQ(std::string(s.str->bytes, (size_t)s.str->len), c.text);
    cell_release(&s);

    // A fresh cell shows that to_num parses text that strnum_check has never looked at.
    cell n = cell_from_bytes(c.text.data(), (int32_t)c.text.size());
    EXPECT_TRUE(same_double(c.value, to_num(&n))) << "to_num \"" << c.text << '"';
    EXPECT_EQ(n.flags, CELL_NUM);
    // to_num gives up the string as it converts, so this cell needs no release.
    EXPECT_EQ(n.ptr, nullptr);
  }
}

// The decimal shortcut in front of strtod must give strtod's bits exactly.
TEST(Convert, ToNumAgreesWithStrtodBitForBit) {
  // The long digit strings lie around 2^53, where doubles stop holding every integer:
  // 9007199254740993 is 2^53 + 1 and has to round. Likewise 1e22 is the largest power of ten that
  // a double holds exactly, and 1e23 is already rounded.
  const char* texts[] = {
      "0",          "-0",         "0.1",       "0.2",         "0.3",
      "3.14159",    "2.5e-3",     "000123.4500", "1234567890.12345",
      "123456789012345",          "1234567890123456",         "9007199254740993",
      "99999999999999.9",         "0.000000000000000000001",  "0.0000000000000000000000001",
      "123456789012345.6",        "1.7976931348623157e308",   "4.9e-324",
      "+.25",       "-12.",       "  8.125  ", "0.30000000000000004",
      "1e22",       "1e23",       "5e-324",    "-2.2250738585072014e-308",
      // Digits times a power of ten would round twice for these.
      "964595264284925.7",        "6.4708321257442331",       "5794642821905.5114",
  };
  for (const char* t : texts) {
    cell c = cell_from_text(t);
    EXPECT_TRUE(same_double(std::strtod(t, nullptr), to_num(&c))) << t;
    cell s = cell_from_text(t);
    strnum_check(&s);
    // s.num is compared only when the check accepted the text; for other texts the to_num
    // comparison above is the one that counts.
    if (s.flags & CELL_STRNUM) {
      EXPECT_TRUE(same_double(std::strtod(t, nullptr), s.num)) << t;
    }
    cell_release(&s);
  }
}

TEST(Convert, ToNumOfNonStringCells) {
  // An uninitialised cell counts as 0 and is turned into a number cell in place.
  cell u = zero_cell;
  EXPECT_EQ(to_num(&u), 0.0);
  EXPECT_EQ(u.flags, CELL_NUM);

  cell n = zero_cell;
  cell_set_num(&n, -3.5);
  EXPECT_EQ(to_num(&n), -3.5);

  // A numeric string keeps its number and loses its text.
  cell s = cell_from_text(" 1e2 ");
  strnum_check(&s);
  EXPECT_EQ(to_num(&s), 100.0);
  EXPECT_EQ(s.flags, CELL_NUM);
  EXPECT_EQ(s.ptr, nullptr);
}

struct format_case {
  double d;
  const char* format;
  const char* text;
};

TEST(Convert, NumToStrTable) {
  const double two63 = 9223372036854775808.0;
  // Integral values within the 64-bit range are written as integers, so 1e6 gives "1000000" where
  // %.6g alone would give "1e+06", and -0.0 loses its sign. The largest double below 2^63 is 2^63
  // - 1024, which still takes the integer path.
  const format_case cases[] = {
      {1e6, "%.6g", "1000000"},
      {-0.0, "%.6g", "0"},
      {9007199254740992.0, "%.6g", "9007199254740992"},
      {0.1, "%.6g", "0.1"},
      {1e19, "%.6g", "1e+19"},
      {-1.5, "%.6g", "-1.5"},
      {3.14159, "%.2f", "3.14"},
      // Integral values ignore the format.
      {3.0, "%.2f", "3"},
      {123456789.0, "%.6g", "123456789"},
      {-two63, "%.6g", "-9223372036854775808"},
      {9223372036854774784.0, "%.6g", "9223372036854774784"},
      // 2^63 is outside the 64-bit range and goes through the format.
      {two63, "%.6g", "9.22337e+18"},
      {two63, "%.0f", "9223372036854775808"},
      {std::nextafter(-two63, -inf), "%.6g", "-9.22337e+18"},
      {1e15 + 0.5, "%.6g", "1e+15"},
      {std::numeric_limits<double>::quiet_NaN(), "%.6g", "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "%.6g", "-nan"},
      {inf, "%.6g", "inf"},
      {-inf, "%.6g", "-inf"},
  };
  for (const format_case& c : cases) {
    // The caller owns the returned string and has to release it.
    rcstr* s = num_to_str(c.d, c.format);
    EXPECT_EQ(std::string(s->bytes, (size_t)s->len), c.text) << c.d << " via " << c.format;
    EXPECT_EQ((size_t)s->len, std::strlen(s->bytes));
    rcstr_release(&s);
  }
}

// num_format writes one-conversion formats itself and hands every other
// format to snprintf; both must give snprintf's bytes. The formats alternate
// so that the remembered format changes between calls.
TEST(Convert, NumFormatWritesWhatThePlatformWrites) {
  const char* formats[] = {
      "%.6g", "%.2f",  "%g",   "%.17g",  "%e",      "%12.4E", "%-+9.3f|", "%#.3g",  "%#g",
      "%08.2f", "% .0f", "%#.0e", "%G",  "%.30f",   "%lf",    "%.0g",     "%#.1f",  "x%gy",
      "%%%.2f", "%5.3e%%", "%.161f", "%.300f", "%'.3f", "%a", "%+.20e",   "3",      "",
      "%F",   "%.f",   "%5.e", "%-08.3g"};
  const double values[] = {0.1,      -0.5,         2.5,    1.0 / 3,         999999.5,  1e-5,
                           123.456,  -9.87654321e-10, 1e300 / 7, 0.0625, 1e15 + 0.5, -0.0001,
                           inf,      -inf,         std::nan(""), 5e-324};
  for (double d : values) {
    for (const char* f : formats) {
      char want[NUM_BUF_SIZE], got[NUM_BUF_SIZE];
      // The formats above are all safe for snprintf with one double;
      // results too long for the buffer are left to the next test.
      int n = std::snprintf(want, sizeof want, f, d);
      // snprintf returns the length it needed without the NUL, so a result of exactly NUM_BUF_SIZE
      // is already cut short and cannot serve as the expected text.
      if (n >= NUM_BUF_SIZE) continue;
      ASSERT_EQ(num_format(got, d, f), n) << f << " of " << d;
      EXPECT_STREQ(got, want) << f << " of " << d;
    }
  }
}

TEST(Convert, IntegerTextAtEveryDigitCount) {
  std::vector<int64_t> values = {0, INT64_MAX, INT64_MIN, INT64_MIN + 1};
  // The bound keeps p * 10 from overflowing. The last p is 10^17, whose 10 * p - 1 has 18 digits;
  // the 19-digit values come from the high powers of two below and the extremes above.
  for (int64_t p = 1; p <= INT64_MAX / 10; p *= 10)
    for (int64_t v : {p - 1, p, p + 1, 2 * p - 1, 5 * p, 10 * p - 1}) {
      values.push_back(v);
      values.push_back(-v);
    }
  // The shift stops at bit 62, since bit 63 is the sign. The negative partner is one above -(2^b),
  // for example -7 for b = 3.
  for (int b = 0; b < 63; ++b) {
    values.push_back(INT64_C(1) << b);
    values.push_back(-(INT64_C(1) << b) + 1);
  }
  for (int64_t v : values) {
    // The longest text is INT64_MIN: a sign, 19 digits and the NUL, 21 bytes in all.
    char buf[24], want[24];
    int n = int64_to_text(buf, v);
    std::snprintf(want, sizeof want, "%lld", (long long)v);
    EXPECT_STREQ(buf, want);
    EXPECT_EQ(n, (int)std::strlen(want)) << want;
  }
}

TEST(Convert, NumToStrOfTooLongAResultIsFatal) {
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test program. The
  // pattern is matched against the child's stderr.
  EXPECT_EXIT(num_to_str(0.5, "%600f"), ::testing::ExitedWithCode(2),
              "awk: FATAL: file .* line [0-9]+: error encoding 0.500000 via '%600f'\n");
  EXPECT_EXIT(num_to_str(0.5, "%512f"), ::testing::ExitedWithCode(2),
              "error encoding 0.500000 via '%512f'\n");
  EXPECT_EXIT(num_to_str(-0.25, "%99999999e"), ::testing::ExitedWithCode(2),
              "error encoding -0.250000 via '%99999999e'\n");
  // Here the number itself is too long, not the field width: 301 digits, the point and 220
  // decimals make 522 characters.
  EXPECT_EXIT(num_to_str(1e300, "%.220f"), ::testing::ExitedWithCode(2), "error encoding 1000000");
  // A 511-character result is the longest that fits; the 512-character one above is already fatal.
  rcstr* fits = num_to_str(0.5, "%511f");
  EXPECT_EQ(fits->len, 511);
  rcstr_release(&fits);
}

// The globals at the bottom of the value stack, as the compiler lays them
// out: cell 0, then the sixteen specials, CONVFMT and OFMT among them. The
// previous stack, if any, is put back afterwards.
class ConvertStack : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_stack_ = vm_stack;
    // vm_sp points into the block that vm_stack owns, so the two are saved and restored together.
    saved_sp_ = vm_sp;
    dynvec_init(&vm_stack, sizeof(cell), VM_STACK_INITIAL);
    vm_sp = stack_base();
    for (int i = 0; i < 16; ++i) vm_push(&zero_cell);
    // The formats go in after the pushes, which create the cells they are stored in and would
    // overwrite them with zero_cell.
    set_format(SLOT_CONVFMT, "%.6g");
    set_format(SLOT_OFMT, "%.6g");
  }
  void TearDown() override {
    // The cells are released before their block is freed, because the loop reads them. The bound
    // is inclusive, as vm_sp points at the top cell in use.
    for (cell* c = stack_base(); c <= vm_sp; ++c) cell_release(c);
    xfree(vm_stack.base);
    vm_stack = saved_stack_;
    vm_sp = saved_sp_;
  }
  static void set_format(int slot, const char* format) {
    cell f = cell_from_text(format);
    cell_assign(global_cell(slot), &f);
    // The slot keeps its own hold on the text, so the local cell can be released.
    cell_release(&f);
  }
  // Converts d through the format held in the given slot. The text is copied out before the cell
  // is released, so the result does not depend on the cell's string.
  static std::string text_of(double d, int slot = SLOT_CONVFMT) {
    cell c = zero_cell;
    cell_set_num(&c, d);
    to_str_fmt(&c, slot);
    EXPECT_EQ(c.flags, CELL_STR);
    std::string t(c.str->bytes, (size_t)c.str->len);
    cell_release(&c);
    return t;
  }

 private:
  dynvec saved_stack_;
  cell* saved_sp_;
};

TEST_F(ConvertStack, NumbersConvertThroughTheFormatOfTheirSlot) {
  EXPECT_EQ(text_of(0.1 + 0.2), "0.3");
  EXPECT_EQ(text_of(17), "17");
  set_format(SLOT_OFMT, "%.2f");
  EXPECT_EQ(text_of(3.14159, SLOT_OFMT), "3.14");
  EXPECT_EQ(text_of(3, SLOT_OFMT), "3");
  // Still five decimals: changing OFMT must not affect conversion through CONVFMT.
  EXPECT_EQ(text_of(3.14159), "3.14159");
}

TEST_F(ConvertStack, ANumericFormatCellIsConvertedFirst) {
  cell three = zero_cell;
  cell_set_num(&three, 3);
  cell_assign(global_cell(SLOT_CONVFMT), &three);
  // The format has become the text "3", which holds no conversion, so a fractional number prints
  // as that literal text.
  EXPECT_EQ(text_of(0.5), "3");
  const cell* f = global_cell(SLOT_CONVFMT);
  // The converted format is written back to the slot, so the global cell itself is now a string
  // and later calls find it ready.
  EXPECT_EQ(f->flags, CELL_STR);
  EXPECT_STREQ(f->str->bytes, "3");
  EXPECT_EQ(text_of(2.25), "3");
  // An integral value never reaches the format, so 2 prints as itself and not as "3".
  EXPECT_EQ(text_of(2), "2");

  // The number itself is formatted with %.6g to become the format.
  cell pi = zero_cell;
  cell_set_num(&pi, 3.14159265);
  cell_assign(global_cell(SLOT_CONVFMT), &pi);
  EXPECT_EQ(text_of(0.5), "3.14159");
}

TEST_F(ConvertStack, StringCellsAndUninitialisedCells) {
  cell u = zero_cell;
  to_str(&u);
  EXPECT_EQ(u.flags, CELL_STR);
  ASSERT_NE(u.str, nullptr);
  EXPECT_EQ(u.str->len, 0);
  cell_release(&u);

  // A numeric string becomes a plain string with its text as read.
  cell s = cell_from_text(" 0.10 ");
  strnum_check(&s);
  ASSERT_EQ(s.flags, CELL_STRNUM_FLAGS);
  rcstr* before = s.str;
  to_str(&s);
  EXPECT_EQ(s.flags, CELL_STR);
  // The same string object must remain. Rebuilding the text from the number would give "0.1" and
  // lose the spaces and the trailing zero.
  EXPECT_EQ(s.str, before);
  EXPECT_STREQ(s.str->bytes, " 0.10 ");
  cell_release(&s);

  // A field reference carries its number and converts as that number.
  cell field = {CELL_REF_FIELD | CELL_NUM, 4, {nullptr}};
  to_str(&field);
  EXPECT_EQ(field.flags, CELL_STR);
  EXPECT_STREQ(field.str->bytes, "4");
  cell_release(&field);
}

TEST_F(ConvertStack, ReferencesOtherThanFieldsCannotBecomeStrings) {
  for (uint32_t flags : {CELL_REF_VAR, CELL_REF_ELEM}) {
    cell ref = {flags, 5, {nullptr}};
    EXPECT_EXIT(to_str(&ref), ::testing::ExitedWithCode(2),
                "awk: FATAL: file .* line [0-9]+: Wrong or unknown type in to_str_fmt\n\n");
  }
}

struct unescape_case {
  std::string in;
  int regex_mode;
  std::string out;  // the text up to its first NUL
};

TEST(Convert, UnescapeTable) {
  // Octal escapes take up to three digits and accept 8 and 9: \18 is 1 * 8 + 8 = 16, and \99 is 9
  // * 8 + 9 = 81, 'Q'. \400 is 256, which wraps to a NUL byte and ends the text. Hex escapes take
  // at most two digits. In regex mode unknown escapes keep their backslash, and a backslash
  // produced by \134 or \x5c is doubled so that the regex still sees a literal one.
  const unescape_case cases[] = {
      {"plain", 0, "plain"},
      {"\\q", 0, "q"},
      {"\\q", 1, "\\q"},
      {"\\.", 0, "."},
      {"\\.", 1, "\\."},
      {"\\\\", 0, "\\"},
      {"\\\\", 1, "\\\\"},
      {"\\\\n", 1, "\\\\n"},
      {"\\\"\\/", 0, "\"/"},
      {"\\\"\\/", 1, "\"/"},
      {"\\a\\b\\f\\n\\r\\t\\v", 0, "\a\b\f\n\r\t\v"},
      {"\\a\\b\\f\\n\\r\\t\\v", 1, "\a\b\f\n\r\t\v"},
      {"\\101", 0, "A"},
      {"\\101", 1, "A"},
      {"\\1234", 0, "S4"},
      {"\\18", 0, "\x10"},
      {"\\99", 0, "Q"},
      {"\\7x", 0, "\ax"},
      {"a\\400b", 0, "a"},
      {"\\0", 0, ""},
      {"\\x41x", 0, "Ax"},
      {"\\x41", 1, "A"},
      {"\\134", 0, "\\"},
      {"\\134", 1, "\\\\"},
      {"[\\x5c]", 1, "[\\\\]"},
      {"\\x5c\\134", 1, "\\\\\\\\"},
      {"\\xAf", 0, "\xaf"},
      {"\\x4", 0, "\x04"},
      {"\\x414", 0, "A4"},
      {"\\x", 0, "x"},
      {"\\xg", 0, "xg"},
      {"\\xg", 1, "xg"},
      {"ab\\", 0, "ab\\"},
      {"ab\\", 1, "ab\\"},
      {"\\", 0, "\\"},
      {"x\\ty\\", 0, "x\ty\\"},
  };
  for (const unescape_case& c : cases) {
    // unescape rewrites the buffer in place, so it gets a writable copy with its own terminator,
    // and the result must start at the same address.
    std::string buf = c.in + '\0';
    char* r = unescape(buf.data(), c.regex_mode);
    EXPECT_EQ(r, buf.data());
    EXPECT_EQ(std::string(r), c.out) << '"' << c.in << "\" mode " << c.regex_mode;
  }
}

TEST(Convert, HexDigitValue) {
  for (int d = 0; d < 10; ++d) EXPECT_EQ(hex_digit_value('0' + d), d);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(hex_digit_value('a' + k), 10 + k);
    EXPECT_EQ(hex_digit_value('A' + k), 10 + k);
  }
}

TEST(Convert, DoubleToIntegerIsDefinedEverywhere) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double two63 = 9223372036854775808.0;
  // A plain cast is undefined in C++ for NaN and for values out of range, so the expected results
  // are 0 for NaN and the nearest limit for the rest. Fractions are cut towards zero:
  // -2147483647.9 gives -2147483647, not INT32_MIN.
  const struct {
    double d;
    int64_t i64;
    int32_t i32;
  } cases[] = {
      {nan, 0, 0},
      {inf, INT64_MAX, INT32_MAX},
      {-inf, INT64_MIN, INT32_MIN},
      {-2.7, -2, -2},
      {2.7, 2, 2},
      {-0.0, 0, 0},
      {1e19, INT64_MAX, INT32_MAX},
      {-1e19, INT64_MIN, INT32_MIN},
      {two63, INT64_MAX, INT32_MAX},
      {-two63, INT64_MIN, INT32_MIN},
      {2147483647.5, 2147483647, INT32_MAX},
      {2147483648.0, 2147483648, INT32_MAX},
      {-2147483648.5, -2147483648, INT32_MIN},
      {-2147483647.9, -2147483647, -2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(double_to_int64(c.d), c.i64) << c.d;
    EXPECT_EQ(double_to_int32(c.d), c.i32) << c.d;
  }
  int64_t i = 0;
  // -2^63 is exactly INT64_MIN and fits, while 2^63 is one more than INT64_MAX. The output is
  // checked only after the call that returns true.
  EXPECT_TRUE(double_is_int64(-two63, &i));
  EXPECT_EQ(i, INT64_MIN);
  EXPECT_FALSE(double_is_int64(two63, &i));
  EXPECT_FALSE(double_is_int64(nan, &i));
  EXPECT_FALSE(double_is_int64(0.5, &i));
}

}  // namespace
