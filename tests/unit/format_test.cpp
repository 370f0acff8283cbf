// The format engine: conversions, flags, stars, NUL bytes and rejected formats.
#include "runtime/format.h"

#include <gtest/gtest.h>
#include <regex.h>

#include <cmath>
#include <cstdio>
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

// A number cell carries a null string pointer; a text cell is built from pointer and length, so
// NULs inside the text survive.
cell make_cell(const arg& a) {
  if (a.is_num) return {CELL_NUM, a.num, {nullptr}};
  return cell_from_bytes(a.text.data(), (int32_t)a.text.size());
}

class Format : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the stack gets its storage, vm_sp is set to its base, and the zero cells
    // are pushed before the CONVFMT slot is written.
    dynvec_init(&vm_stack, sizeof(cell), VM_STACK_INITIAL);
    vm_sp = stack_base();
    for (int i = 0; i < 16; ++i) vm_push(&zero_cell);
    *global_cell(SLOT_CONVFMT) = cell_from_text("%.6g");
  }
  void TearDown() override {
    // The string is released while its cell still exists; the next line frees the storage.
    cell_release(global_cell(SLOT_CONVFMT));
    xfree(vm_stack.base);
  }
};

// sprintf of fmt with args, through format_to_string.
std::string format(const std::string& fmt, const std::vector<arg>& args) {
  // Item 0 is the format and the arguments follow it, which is the layout format_to_string takes.
  std::vector<cell> items;
  items.push_back(cell_from_bytes(fmt.data(), (int32_t)fmt.size()));
  for (const arg& a : args) items.push_back(make_cell(a));
  rcstr* s = format_to_string(items.data(), (int)items.size());
  // The length comes from the string itself and not from a search for the terminator, so results
  // such as "a\0b" are compared whole.
  std::string out(rcstr_text(s), (size_t)rcstr_len(s));
  EXPECT_EQ(s->bytes[s->len], 0) << "result is NUL-terminated";
  // The capacity must cover the terminator as well as the len bytes of text.
  EXPECT_LE((uint32_t)s->len + 1, s->cap);
  rcstr_release(&s);
  // The cells are released after formatting because conversions change them in place: a number
  // printed with %s has become a string by now.
  for (cell& c : items) cell_release(&c);
  return out;
}

struct format_case {
  std::string fmt;
  std::vector<arg> args;
  std::string expect;
};

const double inf = INFINITY;
// 2^63 is the first double above the int64_t range, while -2^63 is still inside it, so %d takes
// the integer path for one and the %.0f path for the other.
const double two63 = 9223372036854775808.0;

TEST_F(Format, Conversions) {
  // The rows near 2^64 show the unsigned limit: 18446744073709549568 is the largest double below
  // it and prints as an integer, while 2^64 itself comes out in decimal even under %x. In the row
  // "%*.*s|" the arguments 6, 2 and "abcdef" become width, precision and value: two bytes are kept
  // and four blanks go in front.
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
      // Ties round to even on the binary value; -0 keeps its sign.
      {"%.2f %.2f %.0f %.0f %.1f",
       {num(0.125), num(0.375), num(0.5), num(2.5), num(0.05)},
       "0.12 0.38 0 2 0.1"},
      {"%.1f %.0e %g %+g", {num(-0.0), num(-0.0), num(-0.0), num(0.0)}, "-0.0 -0e+00 -0 +0"},
      // inf and nan ignore 0 and #, keep their sign and follow the case.
      {"%05.1f|%#g|%-6E|%+f|% G",
       {num(inf), num(-inf), num(NAN), num(NAN), num(-NAN)},
       "  inf|-inf|NAN   |+nan|-NAN"},
      // # keeps the point and the zeros of %g; a value rounding up to 10^P
      // keeps only "1." (as the C library writes it).
      {"%#.0f %#.0e %#g %#.3g %#.2g %#g",
       {num(3), num(3), num(1), num(0.0001), num(99.5), num(999999.5)},
       "3. 3.e+00 1.00000 0.000100 1.e+02 1.e+06"},
      // Integers: precision, # prefixes, 0 padding only without precision.
      {"%.0d|%+.0d|%#.0o|%#o|%#x|%#X|%#08x|%08.3d|%-08d|%+u",
       {num(0), num(0), num(0), num(0), num(0), num(255), num(255), num(-5), num(5), num(5)},
       "|+|0|0|0|0XFF|0x0000ff|    -005|5       |5"},
      {"%'.2f|%'d|%.200f",
       {num(1234.5), num(-1234), num(0.1)},
       "1234.50|-1234|0.1000000000000000055511151231257827021181583404541015625" +
           std::string(145, '0')},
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
  // The number meets %s and the text meets %d, so each argument has to change its type.
  cell items[3] = {cell_from_text("%s%d"), {CELL_NUM, 2.5, {nullptr}}, cell_from_text("7x")};
  rcstr* s = format_to_string(items, 3);
  EXPECT_STREQ(s->bytes, "2.57");
  // The flags are compared for equality, so a cell that kept its number flag beside the new string
  // would fail.
  EXPECT_EQ(items[1].flags, CELL_STR);
  EXPECT_STREQ(items[1].str->bytes, "2.5");
  EXPECT_EQ(items[2].flags, CELL_NUM);
  EXPECT_EQ(items[2].num, 7.0);
  rcstr_release(&s);
  // Item 2 is a plain number by now, so only the format and the text made from 2.5 are released.
  cell_release(&items[0]);
  cell_release(&items[1]);
}

TEST_F(Format, LongResultsAreWhole) {
  std::string big(5000, 'y');
  EXPECT_EQ(format("<%s>", {str(big)}), "<" + big + ">");
  // The width counts the digits too: 6000 less the two of 42 leaves 5998 blanks.
  EXPECT_EQ(format("%6000d|", {num(42)}), std::string(5998, ' ') + "42|");
  EXPECT_EQ(format("%-6000.3s|", {str("abcdef")}), "abc" + std::string(5997, ' ') + "|");
  EXPECT_EQ(format("%.600f", {num(1)}), "1." + std::string(600, '0'));
  EXPECT_EQ(format("%-3000.2f|", {num(-2.5)}), "-2.50" + std::string(2995, ' ') + "|");
  // 1.000e-300 is ten characters long, so 690 zeros fill the width of 700.
  EXPECT_EQ(format("%0700.3e|", {num(1e-300)}), std::string(690, '0') + "1.000e-300|");
  // Precision counts digits and not the sign: 899 zeros and the 7 make 900, and the minus comes on
  // top.
  EXPECT_EQ(format("%.900d|", {num(-7)}), "-" + std::string(899, '0') + "7|");
  EXPECT_EQ(format("%#900o|", {num(8)}), std::string(897, ' ') + "010|");
  // A value beyond 64 bits still obeys flags and width: the sign and 31 digits take 32 places,
  // leaving 568 blanks.
  EXPECT_EQ(format("%-+600d|", {num(1e30)}),
            "+1000000000000000019884624838656" + std::string(568, ' ') + "|");

  // Many small appends across repeated growth of the result.
  std::string fmt, expect;
  std::vector<arg> args;
  // The result is 16890 bytes long: 10890 digits and 6000 brackets, added a few at a time.
  for (int i = 0; i < 3000; ++i) {
    fmt += "<%d>";
    args.push_back(num(i));
    expect += "<" + std::to_string(i) + ">";
  }
  EXPECT_EQ(format(fmt, args), expect);
}

// The specifications printf takes are exactly those of this pattern, with
// counts up to FORMAT_WIDTH_MAX. Every text of up to four bytes after the
// percent sign, over the bytes that matter, is judged as the pattern judges
// the text up to its first conversion character.
TEST_F(Format, SpecificationsAreThoseOfThePattern) {
  // The pattern is anchored at both ends, so a match means that the whole text is one
  // specification. It has no upper bound on counts, which is why the limits are tested separately
  // at the end.
  regex_t pattern;
  ASSERT_EQ(regcomp(&pattern, "^%[-+ #0']*([*]|[0-9]*)([.]([*]|[0-9]*))?l?[aAdiouxXfFeEgGcs%]$",
                    REG_EXTENDED | REG_NOSUB),
            0);
  // The s suffix keeps the NUL and the z after it; a plain literal would end the string at the
  // NUL.
  const std::string alphabet = "-+ #0'*.19lLhdfgs%a\0z"s;
  // These are the same letters as in the last bracket of the pattern; the two lists must stay
  // equal, or judge would cut the text at the wrong place.
  const std::string conversions = "aAdiouxXfFeEgGcs%";
  long judged = 0;
  std::string text;
  // The expected length is that of the text up to its first conversion character, or 0 if there is
  // none or the pattern refuses it. So "%1dz" wants 3 and "%1z" wants 0.
  auto judge = [&](const std::string& t) {
    size_t q = 1;
    while (q < t.size() && conversions.find(t[q]) == std::string::npos) ++q;
    size_t want = 0;
    if (q < t.size()) {
      std::string spec = t.substr(0, q + 1);
      // regexec reads a C string and would see only what precedes a NUL, so a specification
      // holding one is refused before it gets there.
      if (spec.find('\0') == std::string::npos &&
          regexec(&pattern, spec.c_str(), 0, nullptr, 0) == 0)
        want = spec.size();
    }
    ++judged;
    EXPECT_EQ(format_spec_length(t.data(), t.size()), want) << "\"" << t << "\"";
  };
  for (size_t len = 1; len <= 4; ++len) {
    size_t total = 1;
    for (size_t i = 0; i < len; ++i) total *= alphabet.size();
    // k is read as a number in base 21, the size of the alphabet, lowest digit first, and each
    // digit picks one byte. With len 2, k = 22 has the digits 1 and 1 and gives "%++".
    for (size_t k = 0; k < total; ++k) {
      text = "%";
      for (size_t i = 0, r = k; i < len; ++i, r /= alphabet.size())
        text += alphabet[r % alphabet.size()];
      judge(text);
    }
  }
  regfree(&pattern);
  // The four lengths give 21 + 441 + 9261 + 194481 = 204204 texts; the check notices an alphabet
  // or a loop that was cut down.
  EXPECT_GT(judged, 200000);
  // Counts: the limit itself is taken, one more is not; so is a text that
  // would not fit the scratch buffer.
  const std::string limit = std::to_string(FORMAT_WIDTH_MAX);
  const std::string over = std::to_string(FORMAT_WIDTH_MAX + 1);
  const std::string at_limit[] = {"%" + limit + "d", "%." + limit + "f",
                                  "%-" + limit + "." + limit + "s"};
  for (const std::string& t : at_limit)
    EXPECT_EQ(format_spec_length(t.data(), t.size()), t.size()) << t;
  // The third text is 1 + 506 + 3 = 510 bytes with a harmless width of 10, so its length alone is
  // the reason for refusal.
  const std::string beyond[] = {"%" + over + "d", "%." + over + "f",
                                "%" + std::string(506, '-') + "10d"};
  EXPECT_EQ(format_spec_length(beyond[0].data(), beyond[0].size()), 0u);
  EXPECT_EQ(format_spec_length(beyond[1].data(), beyond[1].size()), 0u);
  EXPECT_EQ(format_spec_length(beyond[2].data(), beyond[2].size()), 0u);
  // One flag fewer makes 509 bytes, the longest text that is taken.
  std::string fits = "%" + std::string(505, '-') + "10d";
  EXPECT_EQ(format_spec_length(fits.data(), fits.size()), fits.size());
}

// A format string is read once and kept by its address; the same address
// with another text, and texts too long or with too many pieces to keep,
// must still format as written.
TEST_F(Format, KeptFormatsFollowTheirText) {
  cell f = cell_from_text("<%d|%5.1f>");
  // Item 0 shares the string of f. The retain pays for the release of items[0] at the end, so f
  // keeps its block and the reference count is back where it was after each run.
  auto run = [&f](double a, double b) {
    cell items[3] = {f, {CELL_NUM, a, {nullptr}}, {CELL_NUM, b, {nullptr}}};
    rcstr_retain(f.str);
    rcstr* s = format_to_string(items, 3);
    std::string out(s->bytes, (size_t)s->len);
    rcstr_release(&s);
    cell_release(&items[0]);
    return out;
  };
  EXPECT_EQ(run(1, 2.25), "<1|  2.2>");
  EXPECT_EQ(run(-7, 1e3), "<-7|1000.0>");
  // Rewritten in place: same block, another format.
  ASSERT_EQ(f.str->refs, 0);
  // The old address is kept to prove that the rewrite stayed in the same block; with a moved
  // string the case would not be tested.
  rcstr* same = f.str;
  // The new text is 9 bytes where the old one had 10; the result ends at the bracket, so the
  // string has taken the new length as well.
  f.str = rcstr_put(f.str, 0, "[%x:%-4s]", 9);
  ASSERT_EQ(f.str, same);
  EXPECT_EQ(run(255, 3), "[ff:3   ]");
  // This text differs from the one before in a single letter and has the same length, so neither
  // address nor length can tell them apart.
  f.str = rcstr_put(f.str, 0, "[%o:%-4s]", 9);
  EXPECT_EQ(run(8, 3), "[10:3   ]");
  cell_release(&f);

  // One format is long, 300 dots and 40 conversions in 380 bytes; the other is only 120 bytes but
  // has 40 conversions, each with a comma after it.
  std::string long_fmt(300, '.'), long_expect(300, '.');
  std::string many, many_expect;
  std::vector<arg> args;
  for (int i = 0; i < 40; ++i) {
    long_fmt += "%d";
    long_expect += std::to_string(i);
    many += "%d,";
    many_expect += std::to_string(i) + ",";
    args.push_back(num(i));
  }
  // The second round meets each format again after the other one has been through.
  for (int rep = 0; rep < 2; ++rep) {
    EXPECT_EQ(format(long_fmt, args), long_expect);
    EXPECT_EQ(format(many, args), many_expect);
  }
}

TEST_F(Format, StarArgumentsAreClamped) {
  // 1e30 does not fit an int, so the width stops at the limit and the result is exactly that long.
  EXPECT_EQ(format("%*d", {num(1e30), num(7)}).size(), (size_t)FORMAT_WIDTH_MAX);
  // Negative infinity clamps to the negative limit, which means left-justified at the same width.
  EXPECT_EQ(format("%*d", {num(-inf), num(7)}).size(), (size_t)FORMAT_WIDTH_MAX);
  // A clamped precision is still longer than the text, so the text is not cut.
  EXPECT_EQ(format("%.*s", {num(inf), str("abc")}), "abc");
  std::string at_limit = format("%" + std::to_string(FORMAT_WIDTH_MAX) + "d", {num(1)});
  EXPECT_EQ(at_limit.size(), (size_t)FORMAT_WIDTH_MAX);
  EXPECT_EQ(at_limit.back(), '1');
}

TEST_F(Format, SinkReceivesTheBytesInOrder) {
  std::string out;
  // The lambda captures nothing, so that it converts to the function pointer the sink holds; the
  // string travels through the context pointer.
  out_sink sink = {
      [](void* ctx, const char* b, size_t n) { static_cast<std::string*>(ctx)->append(b, n); },
      &out};
  cell items[3] = {cell_from_text("x=%-3c|%s\n"), {CELL_NUM, 0, {nullptr}}, cell_from_text("end")};
  format_items(sink, items, 3);
  // %-3c of 0 writes a NUL and two blanks, so the comparison needs a literal with its length.
  EXPECT_EQ(out, "x=\0  |end\n"s);
  for (cell& c : items) cell_release(&c);
}

// What precedes a rejected specification has reached the sink when the
// run ends, whether the format was kept or read in place.
TEST_F(Format, OutputBeforeARejectedSpecificationIsWritten) {
  // EXPECT_EXIT matches what the child writes to stderr. Sending the output there too puts it in
  // one stream with the fatal message, so a single pattern checks their order.
  out_sink to_stderr = {[](void*, const char* b, size_t n) { std::fwrite(b, 1, n, stderr); },
                        nullptr};
  auto run = [&to_stderr](const std::string& fmt) {
    cell items[2] = {cell_from_bytes(fmt.data(), (int32_t)fmt.size()), {CELL_NUM, 42, {nullptr}}};
    format_items(to_stderr, items, 2);
  };
  EXPECT_EXIT(run("abc%d|%k"), ::testing::ExitedWithCode(2),
              "^abc42\\|.*FATAL: .*bad printf format '%k'");
  EXPECT_EXIT(run(std::string(300, 'y') + "%d|%5"), ::testing::ExitedWithCode(2),
              "^y+42\\|.*FATAL: .*bad printf format '%5'");
  // The one number is used up by the first %d; its output and the comma must be out before the
  // second finds no argument.
  EXPECT_EXIT(run("%d,%d"), ::testing::ExitedWithCode(2), "^42,.*FATAL: .*too few args");
}

struct failure_case {
  std::string fmt;
  std::vector<arg> args;
  const char* message;
};

TEST_F(Format, RejectedFormatsEndTheRun) {
  const std::string long_flags = "%" + std::string(600, '-') + "d";
  // A message quotes the rest of the text in '' when no conversion character follows the percent
  // sign, as for '%5', and otherwise puts the specification in <>, as for <%kd>. With a NUL
  // inside, the message shows only what precedes it, hence <%>. Stars stand in brackets here
  // because the expected messages are regular expressions.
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
      {std::string(300, 'x') + "%d%k", {num(1)}, "FATAL: .*bad printf format '%k'\n"},
      {std::string(60, '%') + "%d%d", {num(1)}, "FATAL: .*too few args for printf\n\n"},
      {"%d %d", {num(1)}, "FATAL: .*too few args for printf\n\n"},
      {"%s", {}, "FATAL: .*too few args for printf\n"},
      {"%*d", {num(3)}, "FATAL: .*too few args for printf\n"},
      {"%.*d", {}, "FATAL: .*too few args for printf\n"},
  };
  for (const failure_case& c : cases) {
    // Each case runs in a child process, so the exit with status 2 ends that child and the loop
    // goes on.
    EXPECT_EXIT(format(c.fmt, c.args), ::testing::ExitedWithCode(2), c.message)
        << "format \"" << c.fmt << "\"";
  }
}

TEST_F(Format, PrintfArgIntIsDefinedForEveryNumber) {
  // Converting a double outside the range of int is undefined in C++, so the clamp has to come
  // before the cast. -2147483649 is one below the smallest 32-bit int, and 16777217 fits an int
  // but lies above the limit.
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
  // Leading blanks are skipped and reading stops at the first letter, which leaves 12; the cell
  // itself becomes a number.
  cell t = cell_from_text(" 12abc");
  EXPECT_EQ(printf_arg_int(&t), 12);
  EXPECT_EQ(t.flags, CELL_NUM);
}

}  // namespace
