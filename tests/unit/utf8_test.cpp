// UTF-8 primitives: the decoding table, counting, advancing and encoding.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Sets bytes_mode for one scope and restores it, so no test leaks the flag.
struct bytes_mode_scope {
  // This initializer runs before the constructor body, so it captures the flag as it was before
  // the change.
  bool saved = bytes_mode;
  explicit bytes_mode_scope(bool on) { bytes_mode = on; }
  ~bytes_mode_scope() { bytes_mode = saved; }
};

struct decode_case {
  const char* what;
  // A std::string can carry a NUL, but such rows need the s suffix: built from a plain literal,
  // the string would stop at the first NUL.
  std::string bytes;
  // May be less than the size of bytes: the last row holds a complete four-byte character but
  // offers only 2 bytes, and expects -2.
  int avail;      // bytes the decoder may read
  int result;     // length, 0 for NUL, -1 invalid, -2 truncated
  int32_t cp;     // checked when result >= 0
};

// -1 means the bytes seen already rule out a character, -2 that they are a good start cut short.
// As a worked row, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. Where an "A" follows an escape the
// literal is split, because A is a hex digit and would be absorbed into it.
TEST(Utf8, ReadCharDecodingTable) {
  using namespace std::string_literals;
  const decode_case cases[] = {
      {"ASCII", "A", 1, 1, 0x41},
      {"DEL", "\x7f", 1, 1, 0x7F},
      {"NUL", "\0"s, 1, 0, 0},
      {"smallest two-byte", "\xc2\x80", 2, 2, 0x80},
      {"e acute", "\xc3\xa9", 2, 2, 0xE9},
      {"largest two-byte", "\xdf\xbf", 2, 2, 0x7FF},
      {"smallest three-byte", "\xe0\xa0\x80", 3, 3, 0x800},
      {"euro", "\xe2\x82\xac", 3, 3, 0x20AC},
      {"last before surrogates", "\xed\x9f\xbf", 3, 3, 0xD7FF},
      {"first after surrogates", "\xee\x80\x80", 3, 3, 0xE000},
      {"largest three-byte", "\xef\xbf\xbf", 3, 3, 0xFFFF},
      {"smallest four-byte", "\xf0\x90\x80\x80", 4, 4, 0x10000},
      {"grinning face", "\xf0\x9f\x98\x80", 4, 4, 0x1F600},
      {"U+10FFFF", "\xf4\x8f\xbf\xbf", 4, 4, 0x10FFFF},
      {"more bytes available than needed", "\xc3\xa9z", 3, 2, 0xE9},
      {"lone 0xFF", "\xff", 1, -1, 0},
      {"0xF5 lead", "\xf5\x80\x80\x80", 4, -1, 0},
      {"stray continuation", "\x80", 1, -1, 0},
      {"overlong C0 80", "\xc0\x80", 2, -1, 0},
      {"overlong C1 BF", "\xc1\xbf", 2, -1, 0},
      {"overlong three-byte", "\xe0\x80\x80", 3, -1, 0},
      {"overlong four-byte", "\xf0\x80\x80\x80", 4, -1, 0},
      {"surrogate ED A0 80", "\xed\xa0\x80", 3, -1, 0},
      {"last surrogate", "\xed\xbf\xbf", 3, -1, 0},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", 4, -1, 0},
      {"ASCII where a continuation belongs", "\xc3" "A", 2, -1, 0},
      {"second continuation missing", "\xe2\x82" "A", 3, -1, 0},
      // The decoder must not read past avail: a -1 here would mean it did.
      {"two-byte lead alone", "\xc3", 1, -2, 0},
      {"three-byte lead, one continuation", "\xe2\x82", 2, -2, 0},
      {"four-byte lead, two continuations", "\xf0\x9f\x98", 3, -2, 0},
      {"four-byte cut by avail", "\xf0\x9f\x98\x80", 2, -2, 0},
  };
  for (const decode_case& c : cases) {
    // No row expects this value, so a decoder that reports success without storing a code point is
    // caught.
    int32_t cp = -12345;
    int r = utf8_read_char(&cp, c.bytes.data(), c.avail);
    EXPECT_EQ(r, c.result) << c.what;
    if (c.result >= 0) {
      EXPECT_EQ(cp, c.cp) << c.what;
    }
  }
}

struct count_case {
  const char* what;
  std::string bytes;
  int chars;
};

// A failed sequence is not skipped as a unit. The surrogate ED A0 80 counts 3, since each of its
// bytes fails in turn, and "ab" followed by E2 82 counts 4.
TEST(Utf8, CountTreatsEveryUndecodableByteAsOneCharacter) {
  using namespace std::string_literals;
  const count_case cases[] = {
      {"empty", "", 0},
      {"cafe with e acute", "caf\xc3\xa9", 4},
      {"one of each length", "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", 4},
      {"lone 0xFF", "\xff", 1},
      {"stray continuation", "\x80", 1},
      {"overlong C0 80", "\xc0\x80", 2},
      {"surrogate", "\xed\xa0\x80", 3},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", 4},
      {"truncated lead at the end", "ab\xe2", 3},
      {"truncated lead with its continuation", "ab\xe2\x82", 4},
      {"embedded NUL", "a\0b"s, 3},
      {"NUL only", "\0"s, 1},
  };
  for (const count_case& c : cases)
    EXPECT_EQ(utf8_count(c.bytes.data(), (int)c.bytes.size()), c.chars) << c.what;
}

// With the flag set, the two bytes of e-acute count separately: 5 where character counting gives
// 4.
TEST(Utf8, CountInBytesModeIsTheLength) {
  bytes_mode_scope bytes(true);
  const std::string cafe = "caf\xc3\xa9";
  EXPECT_EQ(utf8_count(cafe.data(), (int)cafe.size()), 5);
  EXPECT_EQ(utf8_count(cafe.data(), 0), 0);
}

TEST(Utf8, AdvanceCountsCharactersAndStopsAtTheEnd) {
  using namespace std::string_literals;
  // c a f e-acute ! : byte offsets 0 1 2 3 5 6
  const std::string s = "caf\xc3\xa9!";
  const int len = (int)s.size();
  // Indexed by n. The fourth step crosses both bytes of e-acute, from 3 to 5, and from n = 6 on
  // the result stays at the length.
  const int offsets[] = {0, 1, 2, 3, 5, 6, 6, 6};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(utf8_advance(s.data(), len, n), offsets[n]) << "n=" << n;
  EXPECT_EQ(utf8_advance(s.data(), len, 1000000), len);

  // Invalid and truncated bytes step one at a time; NUL is a character.
  const std::string odd = "\xff\xc3\xa9\0\xe2\x82"s;
  // The six bytes split as FF, C3 A9, 00, E2, 82, so one to five steps end at 1, 3, 4, 5 and 6.
  EXPECT_EQ(utf8_advance(odd.data(), (int)odd.size(), 1), 1);
  EXPECT_EQ(utf8_advance(odd.data(), (int)odd.size(), 2), 3);
  EXPECT_EQ(utf8_advance(odd.data(), (int)odd.size(), 3), 4);
  EXPECT_EQ(utf8_advance(odd.data(), (int)odd.size(), 4), 5);
  EXPECT_EQ(utf8_advance(odd.data(), (int)odd.size(), 5), 6);
}

// Advancing by the count must land exactly on the end, and one step fewer must fall short; the
// second check catches a count that is too large, which clamping at the end would hide. The texts
// are not empty, so n - 1 is never negative.
TEST(Utf8, AdvanceByTheCountReachesTheEnd) {
  using namespace std::string_literals;
  const std::string texts[] = {"caf\xc3\xa9", "\xf0\x9f\x98\x80x", "\xed\xa0\x80", "a\0\xc3"s,
                               "\xc0\x80\xf4\x90\x80\x80", "\xe2\x82\xac\xe2\x82"};
  for (const std::string& t : texts) {
    int len = (int)t.size();
    int n = utf8_count(t.data(), len);
    EXPECT_EQ(utf8_advance(t.data(), len, n), len);
    EXPECT_LT(utf8_advance(t.data(), len, n - 1), len);
  }
}

// Offset 4 lies inside e-acute; in character mode the same call would step over it and return 5.
TEST(Utf8, AdvanceInBytesModeReturnsN) {
  bytes_mode_scope bytes(true);
  const std::string cafe = "caf\xc3\xa9";
  EXPECT_EQ(utf8_advance(cafe.data(), (int)cafe.size(), 4), 4);
  EXPECT_EQ(utf8_advance(cafe.data(), (int)cafe.size(), 3), 3);
}

// The decoding loops as the simplest reading of their contract: one
// utf8_read_char per character, a result <= 0 being one byte.
int reference_count(const std::string& t) {
  int count = 0;
  for (size_t i = 0; i < t.size(); ++count) {
    int32_t cp;
    int r = utf8_read_char(&cp, t.data() + i, (int)(t.size() - i));
    // NUL gives 0 and bad input gives a negative result; without the fixed step of one byte the
    // loop would stand still or move backwards.
    i += r > 0 ? (size_t)r : 1;
  }
  return count;
}
// Zero or negative n returns 0, and a large n stops at the end of the text. The comparison below
// depends on both.
int reference_advance(const std::string& t, int n) {
  size_t i = 0;
  for (; n > 0 && i < t.size(); --n) {
    int32_t cp;
    int r = utf8_read_char(&cp, t.data() + i, (int)(t.size() - i));
    i += r > 0 ? (size_t)r : 1;
  }
  return (int)i;
}

// Texts of every length up to 80 with one non-ASCII piece at every
// position (or none), so that each word-sized step, the overlapping last
// word and the short tails of the scans meet the first high byte.
TEST(Utf8, WordScansAgreeWithTheCharacterLoop) {
  const std::string pieces[] = {"", "\xc3\xa9", "\xff", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xe2"};
  for (const std::string& piece : pieces) {
    for (int len = 0; len <= 80; ++len) {
      for (int at = 0; at <= len; ++at) {
        // With no piece to place, the position changes only the case of some letters, so one text
        // per length is enough.
        if (piece.empty() && at > 0) break;
        std::string t;
        for (int i = 0; i < at; ++i) t += (char)('a' + i % 26);
        t += piece;
        while ((int)t.size() < len + (int)piece.size()) t += (char)('A' + t.size() % 26);
        int n = (int)t.size();
        // The ASCII prefix ends where the piece starts, or spans the whole text when there is
        // none.
        int first = piece.empty() ? n : at;
        ASSERT_EQ(utf8_ascii_prefix(t.data(), n), first) << "len " << n << " at " << at;
        ASSERT_EQ(utf8_count(t.data(), n), reference_count(t)) << "len " << n << " at " << at;
        // The counts lie before, at and after the piece, at the end, and beyond it. When the piece
        // is at position 0, at - 1 is -1, so negative counts are compared too.
        for (int k : {0, 1, at - 1, at, at + 1, at + 9, n, n + 5})
          ASSERT_EQ(utf8_advance(t.data(), n, k), reference_advance(t, k))
              << "len " << n << " at " << at << " n " << k;
      }
    }
  }
}

struct encode_case {
  uint32_t cp;
  std::string bytes;
};

// For 0x20AC the three bytes are E0 | 0x2, 80 | 0x02 and 80 | 0x2C, which gives E2 82 AC.
TEST(Utf8, EncodeWritesOneToFourBytes) {
  const encode_case cases[] = {
      {0x41, "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0xE9, "\xc3\xa9"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x20AC, "\xe2\x82\xac"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x1F600, "\xf0\x9f\x98\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
      // No range check: surrogates and values past U+10FFFF take the
      // ordinary three- and four-byte forms.
      {0xD800, "\xed\xa0\x80"},
      {0x110000, "\xf4\x90\x80\x80"},
      {0x1FFFFF, "\xf7\xbf\xbf\xbf"},
  };
  for (const encode_case& c : cases) {
    char buf[4] = {1, 1, 1, 1};
    int n = utf8_encode(buf, c.cp);
    // Exactly n bytes are compared, so a wrong returned length fails the check just as a wrong
    // byte does.
    EXPECT_EQ(std::string(buf, (size_t)n), c.bytes) << std::hex << "U+" << c.cp;
  }
}

TEST(Utf8, EncodeThenDecodeRoundTrips) {
  // Starts at 1 because NUL decodes with result 0, not its length. Every value up to 0xFFF is
  // tried, which covers all one- and two-byte forms; from 0x1000 on, steps of 97 sample the rest.
  for (uint32_t cp = 1; cp <= 0x10FFFF; cp += (cp < 0x1000 ? 1 : 97)) {
    // The encoder writes surrogates without complaint, but the decoder rejects them, so they
    // cannot make the round trip.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    char buf[4];
    int n = utf8_encode(buf, cp);
    int32_t back = -1;
    // The decoder is offered just the n bytes written and must use them all.
    ASSERT_EQ(utf8_read_char(&back, buf, n), n) << std::hex << cp;
    ASSERT_EQ((uint32_t)back, cp);
  }
}

}  // namespace
