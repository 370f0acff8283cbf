// The format engine: conversions, flags, stars, NUL bytes and rejected formats.
#include "runtime/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/dynvec.h"
#include "base/mem.h"
#include "values/convert.h"
#include "vm/stack.h"

namespace {

using namespace std::string_literals;

// An argument as the table writes it: a number, or a text (NULs allowed).
struct arg {
  bool is_num;
  double num;
  std::string text;
};
arg num(double v) { return {true, v, ""}; }
arg str(std::string t) { return {false, 0, std::move(t)}; }

cell make_cell(const arg& a) {
  if (a.is_num) return {CELL_NUM, a.num, {nullptr}};
  return cell_from_bytes(a.text.data(), (int32_t)a.text.size());
}

class Format : public ::testing::Test {
 protected:
  void SetUp() override {
    dynvec_init(&vm_stack, sizeof(cell), VM_STACK_INITIAL);
    vm_sp = stack_base();
    for (int i = 0; i < 16; ++i) vm_push(&zero_cell);
    *global_cell(SLOT_CONVFMT) = cell_from_text("%.6g");
    format_init();
  }
  void TearDown() override {
    format_free();
    cell_release(global_cell(SLOT_CONVFMT));
    xfree(vm_stack.base);
  }
};

// sprintf of fmt with args, through format_to_string.
std::string format(const std::string& fmt, const std::vector<arg>& args) {
  std::vector<cell> items;
  items.push_back(cell_from_bytes(fmt.data(), (int32_t)fmt.size()));
  for (const arg& a : args) items.push_back(make_cell(a));
  rcstr* s = format_to_string(items.data(), (int)items.size());
  std::string out(rcstr_text(s), (size_t)rcstr_len(s));
  EXPECT_EQ(s->bytes[s->len], 0) << "result is NUL-terminated";
  EXPECT_LE((uint32_t)s->len + 1, s->cap);
  rcstr_release(&s);
  for (cell& c : items) cell_release(&c);
  return out;
}

struct format_case {
  std::string fmt;
  std::vector<arg> args;
  std::string expect;
};

const double inf = INFINITY;
const double two63 = 9223372036854775808.0;

TEST_F(Format, Conversions) {
  const format_case cases[] = {
      {"%d%%", {num(50)}, "50%"},
      {"%5s|%-5s|", {str("a"), str("b")}, "    a|b    |"},
      // Integers are 64-bit; beyond that range, and for inf and nan, %.0f.
      {"%d", {num(2147483648.0)}, "2147483648"},
      {"%d", {num(-3.9)}, "-3"},
      {"%d", {num(-0.0)}, "0"},
      {"%d", {num(-two63)}, "-9223372036854775808"},
      {"%d", {num(two63)}, "9223372036854775808"},
      {"%d", {num(1e30)}, "1000000000000000019884624838656"},
      {"%#d", {num(1e30)}, "1000000000000000019884624838656"},
      {"%d", {num(inf)}, "inf"},
      {"%d", {num(NAN)}, "nan"},
      {"%5d", {num(-inf)}, " -inf"},
      {"%+.3d|%-6d|", {num(-inf), num(inf)}, "-inf|inf   |"},
      {"%ld %li", {num(5), num(-6)}, "5 -6"},
      {"%+d % d %05d %.3d %-4d|",
       {num(5), num(5), num(-42), num(7), num(3)},
       "+5  5 -0042 007 3   |"},
      {"%'d", {num(1234567)}, "1234567"},
      {"%u", {num(-1)}, "18446744073709551615"},
      {"%x", {num(-1)}, "ffffffffffffffff"},
      {"%lx", {num(255)}, "ff"},
      {"%X %#x %o %#o", {num(255), num(255), num(8), num(8)}, "FF 0xff 10 010"},
      {"%x", {num(two63)}, "8000000000000000"},
      {"%u", {num(18446744073709549568.0)}, "18446744073709549568"},
      {"%x", {num(18446744073709551616.0)}, "18446744073709551616"},
      {"%i", {str("12abc")}, "12"},
      {"%d", {str(" -0x1A")}, "-26"},
      // %c: code points as UTF-8, texts by their first character.
      {"%c", {num(65)}, "A"},
      {"%c", {num(65.9)}, "A"},
      {"%c", {str("ABC")}, "A"},
      {"%c", {str("")}, "\0"s},
      {"%c", {num(0)}, "\0"s},
      {"%c", {num(233)}, "\xC3\xA9"},
      {"%c", {num(0x1F600)}, "\xF0\x9F\x98\x80"},
      {"%c", {num(1114111)}, "\xF4\x8F\xBF\xBF"},
      {"%c", {num(-1)}, "\xEF\xBF\xBD"},
      {"%c", {num(1114112)}, "\xEF\xBF\xBD"},
      {"%c", {num(NAN)}, "\0"s},
      {"%c", {num(-inf)}, "\xEF\xBF\xBD"},
      {"%c", {str("\xC3\xA9t\xC3\xA9")}, "\xC3\xA9"},
      {"%c", {str("\xFFZ")}, "\xEF\xBF\xBD"},
      {"%c", {str("\xC3")}, "\xEF\xBF\xBD"},
      {"%lc", {num(66)}, "B"},
      {"%5c", {num(65)}, "    A"},
      {"%-3c|", {str("xyz")}, "x  |"},
      {"%-3c|%3c|", {num(0), str("")}, "\0  |  \0|"s},
      {"%3c|", {num(233)}, " \xC3\xA9|"},
      {"%05c|%.0c|", {num(65), num(66)}, "    A|B|"},
      // Stars take the arguments before the value; negative widths mean -.
      {"%*d|", {num(4), num(7)}, "   7|"},
      {"%-*d|", {num(4), num(7)}, "7   |"},
      {"%*d|", {num(-4), num(7)}, "7   |"},
      {"%*d|", {num(NAN), num(7)}, "7|"},
      {"%.*f", {num(2), num(3.14159)}, "3.14"},
      {"%.*f", {num(-1), num(3.5)}, "3.500000"},
      {"%*.*s|", {num(6), num(2), str("abcdef")}, "    ab|"},
      {"%*%|%d", {num(9), num(1)}, "%|1"},
      // %s: bytes, NULs included; precision and width count bytes.
      {"%.3s", {str("abcdef")}, "abc"},
      {"%-6.2s|", {str("abcdef")}, "ab    |"},
      {"%.0s|", {str("abc")}, "|"},
      {"%4s|", {str("\xC3\xA9")}, "  \xC3\xA9|"},
      {"[%s]", {str("a\0b"s)}, "[a\0b]"s},
      {"[%5s]", {str("a\0b"s)}, "[  a\0b]"s},
      {"%ls", {str("wide")}, "wide"},
      {"%s %s %s %s", {num(0.1), num(3), num(1e15), num(1e20)}, "0.1 3 1000000000000000 1e+20"},
      {"%s|%d", {str(""), str("")}, "|0"},
      // Floating conversions go to the platform unchanged.
      {"%e", {num(1234.5)}, "1.234500e+03"},
      {"%E", {num(0.5)}, "5.000000E-01"},
      {"%g %g", {num(0.0001), num(1e20)}, "0.0001 1e+20"},
      {"%G", {num(1e-10)}, "1E-10"},
      {"%a %A", {num(1), num(0.5)}, "0x1p+0 0X1P-1"},
      {"%5.2f", {num(3.14159)}, " 3.14"},
      {"%F %f", {num(inf), num(-inf)}, "INF -inf"},
      {"%lf", {num(2.5)}, "2.500000"},
      {"%+.1e|%-8.1f|%08.2f", {num(12345), num(1.25), num(-3.5)}, "+1.2e+04|1.2     |-0003.50"},
      // Literal text, NULs included, is never interpreted.
      {"no conversions", {}, "no conversions"},
      {"", {}, ""},
      {"a\0b%dc\0"s, {num(1)}, "a\0b1c\0"s},
      {"%%%%", {}, "%%"},
      {"%5%|%-5%|", {}, "%|%|"},
      {"%d", {num(1), num(2), str("surplus")}, "1"},
  };
  for (const format_case& c : cases) {
    EXPECT_EQ(format(c.fmt, c.args), c.expect) << "format \"" << c.fmt << "\"";
  }
}

TEST_F(Format, ArgumentsAreConvertedInPlace) {
  cell items[3] = {cell_from_text("%s%d"), {CELL_NUM, 2.5, {nullptr}}, cell_from_text("7x")};
  rcstr* s = format_to_string(items, 3);
  EXPECT_STREQ(s->bytes, "2.57");
  EXPECT_EQ(items[1].flags, CELL_STR);
  EXPECT_STREQ(items[1].str->bytes, "2.5");
  EXPECT_EQ(items[2].flags, CELL_NUM);
  EXPECT_EQ(items[2].num, 7.0);
  rcstr_release(&s);
  cell_release(&items[0]);
  cell_release(&items[1]);
}

TEST_F(Format, LongResultsAreWhole) {
  std::string big(5000, 'y');
  EXPECT_EQ(format("<%s>", {str(big)}), "<" + big + ">");
  EXPECT_EQ(format("%6000d|", {num(42)}), std::string(5998, ' ') + "42|");
  EXPECT_EQ(format("%-6000.3s|", {str("abcdef")}), "abc" + std::string(5997, ' ') + "|");
  EXPECT_EQ(format("%.600f", {num(1)}), "1." + std::string(600, '0'));

  // Many small appends across repeated growth of the result.
  std::string fmt, expect;
  std::vector<arg> args;
  for (int i = 0; i < 3000; ++i) {
    fmt += "<%d>";
    args.push_back(num(i));
    expect += "<" + std::to_string(i) + ">";
  }
  EXPECT_EQ(format(fmt, args), expect);
}

TEST_F(Format, StarArgumentsAreClamped) {
  EXPECT_EQ(format("%*d", {num(1e30), num(7)}).size(), (size_t)FORMAT_WIDTH_MAX);
  EXPECT_EQ(format("%*d", {num(-inf), num(7)}).size(), (size_t)FORMAT_WIDTH_MAX);
  EXPECT_EQ(format("%.*s", {num(inf), str("abc")}), "abc");
  std::string at_limit = format("%" + std::to_string(FORMAT_WIDTH_MAX) + "d", {num(1)});
  EXPECT_EQ(at_limit.size(), (size_t)FORMAT_WIDTH_MAX);
  EXPECT_EQ(at_limit.back(), '1');
}

TEST_F(Format, SinkReceivesTheBytesInOrder) {
  std::string out;
  out_sink sink = {
      [](void* ctx, const char* b, size_t n) { static_cast<std::string*>(ctx)->append(b, n); },
      &out};
  cell items[3] = {cell_from_text("x=%-3c|%s\n"), {CELL_NUM, 0, {nullptr}}, cell_from_text("end")};
  format_items(sink, items, 3);
  EXPECT_EQ(out, "x=\0  |end\n"s);
  for (cell& c : items) cell_release(&c);
}

struct failure_case {
  std::string fmt;
  std::vector<arg> args;
  const char* message;
};

TEST_F(Format, RejectedFormatsEndTheRun) {
  const std::string long_flags = "%" + std::string(600, '-') + "d";
  const failure_case cases[] = {
      {"abc%", {}, "FATAL: .*bad printf format '%'\n"},
      {"%5", {num(1)}, "FATAL: .*bad printf format '%5'\n"},
      {"%-5.2 hmm", {num(1)}, "FATAL: .*bad printf format '%-5.2 hmm'\n"},
      {"%kd", {num(1)}, "FATAL: .*bad printf format <%kd>\n"},
      {"%hd", {num(1)}, "FATAL: .*bad printf format <%hd>\n"},
      {"%lld", {num(1)}, "FATAL: .*bad printf format <%lld>\n"},
      {"%1.2.3f", {num(1)}, "FATAL: .*bad printf format <%1.2.3f>\n"},
      {"%**d", {num(1), num(2)}, "FATAL: .*bad printf format <%[*][*]d>\n"},
      {"%5*d", {num(1), num(2)}, "FATAL: .*bad printf format <%5[*]d>\n"},
      {"%\0d"s, {num(1)}, "FATAL: .*bad printf format <%>\n"},
      {long_flags, {num(1)}, "FATAL: .*bad printf format <%-----"},
      {"%999999999d", {num(1)}, "FATAL: .*bad printf format <%999999999d>\n"},
      {"%.16777217f", {num(1)}, "FATAL: .*bad printf format <%.16777217f>\n"},
      {"%d %d", {num(1)}, "FATAL: .*too few args for printf\n\n"},
      {"%s", {}, "FATAL: .*too few args for printf\n"},
      {"%*d", {num(3)}, "FATAL: .*too few args for printf\n"},
      {"%.*d", {}, "FATAL: .*too few args for printf\n"},
  };
  for (const failure_case& c : cases) {
    EXPECT_EXIT(format(c.fmt, c.args), ::testing::ExitedWithCode(2), c.message)
        << "format \"" << c.fmt << "\"";
  }
}

TEST_F(Format, PrintfArgIntIsDefinedForEveryNumber) {
  const struct {
    double in;
    int out;
  } cases[] = {{3.9, 3},
               {-3.9, -3},
               {NAN, 0},
               {inf, FORMAT_WIDTH_MAX},
               {-inf, -FORMAT_WIDTH_MAX},
               {1e300, FORMAT_WIDTH_MAX},
               {-2147483649.0, -FORMAT_WIDTH_MAX},
               {16777217, FORMAT_WIDTH_MAX}};
  for (const auto& c : cases) {
    cell v = {CELL_NUM, c.in, {nullptr}};
    EXPECT_EQ(printf_arg_int(&v), c.out) << c.in;
  }
  cell t = cell_from_text(" 12abc");
  EXPECT_EQ(printf_arg_int(&t), 12);
  EXPECT_EQ(t.flags, CELL_NUM);
}

}  // namespace
