// The byte-set and fixed-string scans against plain loops: every length
// and offset around the block sizes, sets of every shape, strings whose
// rare bytes repeat, and texts ending right at the buffer's end.
#include "runtime/regex_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The text in a buffer of its own size, so that a read past the end shows
// under the sanitizers.
struct exact_text {
  std::unique_ptr<char[]> at;
  size_t len;
  explicit exact_text(const std::string& s) : at(new char[s.size() ? s.size() : 1]), len(s.size()) {
    std::memcpy(at.get(), s.data(), s.size());
  }
};

const char* naive_find(const char* text, size_t n, const std::string& needle) {
  for (size_t i = 0; i + needle.size() <= n; ++i)
    if (std::memcmp(text + i, needle.data(), needle.size()) == 0) return text + i;
  return nullptr;
}

// Every prefix and suffix of the text, so that each occurrence is seen at
// every distance from the ends of a block.
void expect_same_finds(const std::string& text, const std::string& needle) {
  literal_scan ls;
  literal_scan_init(&ls, needle.data(), (int32_t)needle.size());
  for (size_t from = 0; from <= text.size(); ++from)
    for (size_t to = from; to <= text.size(); to += (to - from < 80 ? 1 : 7)) {
      exact_text t(text.substr(from, to - from));
      const char* want = naive_find(t.at.get(), t.len, needle);
      const char* got = literal_scan_find(&ls, t.at.get(), t.len);
      ASSERT_EQ(got, want) << "needle '" << needle << "' text '" << text.substr(from, to - from)
                           << "'";
    }
}

TEST(RegexScan, LiteralFindsTheFirstOccurrence) {
  std::string filler(150, 'x');
  std::string mixed;
  for (int i = 0; i < 9; ++i) mixed += "HTTP/1.1\" 200 abcabx ";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {filler + "a" + filler, "a"},
      {filler + "ab" + filler + "ab", "ab"},
      {filler, "xx"},
      {filler + "y", "xy"},
      {"y" + filler, "yx"},
      {mixed + "HTTP/1.1\" 404" + mixed, "HTTP/1.1\" 404"},
      {mixed, "HTTP/1.1\" 404"},
      {mixed + "abcabc", "abcabc"},
      {std::string(100, 'a') + "b", "aaab"},
      {std::string(100, 'a'), "aaaa"},
      {"=" + filler + "=", "="},
      {filler + std::string(1, '\0') + "z\0q" + filler, std::string("z\0q", 3)},
      {std::string(70, 'b') + "\xe9\xe9" + std::string(40, 'b'), "\xe9\xe9"},
  };
  for (const auto& [text, needle] : cases) expect_same_finds(text, needle);
}

TEST(RegexScan, LiteralAgreesOnRandomTexts) {
  std::mt19937 gen(4242);
  const char alphabet[] = "aab\"/ 0";
  for (int round = 0; round < 200; ++round) {
    std::string text, needle;
    for (size_t n = gen() % 120; n > 0; --n) text += alphabet[gen() % 7];
    for (size_t n = 1 + gen() % 6; n > 0; --n) needle += alphabet[gen() % 7];
    literal_scan ls;
    literal_scan_init(&ls, needle.data(), (int32_t)needle.size());
    exact_text t(text);
    ASSERT_EQ(literal_scan_find(&ls, t.at.get(), t.len), naive_find(t.at.get(), t.len, needle))
        << "needle '" << needle << "' text '" << text << "'";
  }
}

// Sets of one to five runs of single bytes and ranges (five is beyond the
// vector scan), and the empty set.
TEST(RegexScan, ByteSetFindsTheFirstMember) {
  const std::vector<std::string> sets = {
      "",           "[",     "[]",     "[] \"",  "[]\" ",
      "0123456789", "/?",    "\x01",   "\xff",   "\x80\x81\x82\xfe",
      "BCbcs",      "acegi", "abcxyz", "AZaz09", std::string(1, '\0'),
  };
  std::mt19937 gen(99);
  for (const std::string& members : sets) {
    bool member[256] = {};
    for (unsigned char c : members) member[c] = true;
    byte_scan bs;
    byte_scan_init(&bs, member);
    for (int round = 0; round < 60; ++round) {
      std::string text;
      size_t n = gen() % 90;
      for (size_t i = 0; i < n; ++i) {
        unsigned char c = (unsigned char)(gen() % 256);
        // Members are rare, so that the scans cross whole blocks.
        if (member[c] && gen() % 8 != 0) c = '.';
        text += (char)c;
      }
      exact_text t(text);
      const char* end = t.at.get() + t.len;
      for (const char* p = t.at.get(); p <= end; ++p) {
        const char* want = p;
        while (want < end && !member[(unsigned char)*want]) ++want;
        ASSERT_EQ(byte_scan_find(&bs, p, end), want) << "set '" << members << "'";
      }
    }
  }
}

}  // namespace
