// The lazy DFA against the platform's regexec: the same match or no match
// and the same leftmost-longest offsets for every pattern it accepts.
#include "runtime/regex_dfa.h"

#include <gtest/gtest.h>
#include <regex.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Bytes as C escapes, so that a failure shows NULs, newlines and high bytes.
std::string shown(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += (char)c;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out;
}

// A pattern compiled both ways.
struct both {
  regex_t re;
  bool compiled;
  regex_dfa* dfa;
  explicit both(const std::string& pattern) {
    compiled = regcomp(&re, pattern.c_str(), REG_EXTENDED) == 0;
    dfa = compiled ? regex_dfa_new(pattern.c_str()) : nullptr;
  }
  ~both() {
    if (compiled) regfree(&re);
    regex_dfa_delete(dfa);
  }
  both(const both&) = delete;
  both& operator=(const both&) = delete;
};

// The match as regexec reports it over exactly the text: "so,eo" or "none".
std::string reference(const both& b, const std::string& text, bool notbol, size_t nmatch) {
  regmatch_t m[1];
  m[0].rm_so = 0;
  m[0].rm_eo = (regoff_t)text.size();
  int rc = regexec(&b.re, text.data(), nmatch, m, REG_STARTEND | (notbol ? REG_NOTBOL : 0));
  if (rc != 0) return "none";
  if (nmatch == 0) return "some";
  return std::to_string(m[0].rm_so) + "," + std::to_string(m[0].rm_eo);
}

std::string from_dfa(const both& b, const std::string& text, bool notbol) {
  int32_t s, e;
  if (!regex_dfa_search(b.dfa, text.data(), (int32_t)text.size(), notbol, &s, &e)) return "none";
  return std::to_string(s) + "," + std::to_string(e);
}

// Compares search and matches, with and without REG_NOTBOL, on one text.
void expect_same(const both& b, const std::string& pattern, const std::string& text) {
  for (bool notbol : {false, true}) {
    SCOPED_TRACE("pattern '" + shown(pattern) + "' text '" + shown(text) + "'" +
                 (notbol ? " REG_NOTBOL" : ""));
    EXPECT_EQ(from_dfa(b, text, notbol), reference(b, text, notbol, 1));
    bool matches = regex_dfa_matches(b.dfa, text.data(), (int32_t)text.size(), notbol);
    EXPECT_EQ(matches ? "some" : "none", reference(b, text, notbol, 0));
  }
}

// Every suffix as well, as a loop of searches along a text sees them.
void expect_same_suffixes(const both& b, const std::string& pattern, const std::string& text) {
  for (size_t i = 0; i <= text.size(); ++i) expect_same(b, pattern, text.substr(i));
}

// clang-format off
const std::vector<std::string> PATTERNS = {
    "a", "abc", "a|b", "abcd|c", "a|ab", "ab|a", "(a|ab)(c|bcd)", "(a|ab)(c|bcd)(d*)",
    "(ab|a)(bc|c)?", "a*", "a+", "a?", "x*", "b*a*", "(ab)*", "(a*)*", "(a*)+", "(a*|b)*",
    "(a|b)*c", "(a|b)*a(a|b)", "^a", "a$", "^$", "^", "$", "^a*$", "a^b", "a$b", "(^a|b)",
    "(a|^)b", "(a$|b)c?", "x*^a", "a$x*", "$^", "(^a)*b", "(b|a$)*", "c(^a)*", "(c|$[ab])*",
    "($a)?", "a(^b)?", "(^a|b){1}c", "(a|b$){0}", "^(a|b)*$", "(a|c)^b", "a$(b|c)",
    "a{2}", "a{2,}", "a{2,3}", "a{0}", "a{0}b", "b(a{0})c", "a{0,}", "a{0,1}", "a{1,1}",
    "(ab){1,3}", "(a|b){2,4}c", "(a*){2}", "(a|b){0,2}$", "a{01}", "[abc]", "[^abc]", "[a-c]+",
    "[]a]", "[^]a]*", "[a-]", "[-a]", "[]-a]", "[[:alpha:]]+", "[[:digit:]x]", "[^[:space:]]+",
    "[[:alpha:]-]", ".", ".*", "a.c", ".+x", "\\.", "\\(a\\)", "\\*", "\\[", "\\]", "\\\\",
    "\\/", "\\{", "\\}", "\\|", "\\^", "\\$", "\\?", "\\+", "]", "a]b", "[0-9][0-9][0-9][0-9]+",
    "\"(POST|PUT|DELETE) \\/(api|user|cart)\\/[a-z]+[0-9]+[.a-z]* ", "[Bb]ot|spider|[Cc]rawl",
    "((a|b)(c|d))+", "\xe9+", "[\x80-\xff]+", "[^a]", "[^a]+", ".\n.", "[\n]", "a|b|c|ab|bc",
    "(a|b|ab)(a|b|ab)", "((ab)*|c)d", "x(a|b)*y", "-", "[a-z]*[0-9]", "(.)(.)(.)", "a.*b",
    "(a.*b)|(c.*)",
};

const std::vector<std::string> TEXTS = {
    "", "a", "b", "ab", "abc", "abcd", "aab", "xaaay", "bab", "abcbcd", "ccc", "aaaa", "ba\nab",
    "a\0b"s, "\0"s, "\0a\0"s, "\xe9\xe9" "a", "12345 67 890123", "-]a^$", "x.y*z", "(a)", "{}|\\/",
    "\"PUT /api/ab12.js \"", "GoogleBot spider", "xaby", "cdab", "a\n", "\na", "xyz", "dd",
    "1.211.24.186 [01/Jan/2023:00:00:02 +0000] 54420",
};
// clang-format on

TEST(RegexDfa, TableAgreesWithRegexec) {
  for (const std::string& pattern : PATTERNS) {
    both b(pattern);
    ASSERT_TRUE(b.compiled) << shown(pattern);
    ASSERT_NE(b.dfa, nullptr) << "outside the subset: " << shown(pattern);
    for (const std::string& text : TEXTS) expect_same_suffixes(b, pattern, text);
  }
}

// Each bracket's members, probed one byte at a time: the parser's set is
// the platform's, byte for byte.
TEST(RegexDfa, BracketMembersAgreeWithRegexec) {
  // clang-format off
  const std::vector<std::string> brackets = {
      "[a]", "[^a]", "[]a]", "[^]a]", "[a-]", "[-a]", "[]-a]", "[--/]", "[!--]", "[%--]",
      "[a-c-]", "[--]", "[\\]", "[[]", "[a[]", "[[a]", "[[-a]", "[^-]", "[^^]", "[a^]", "[.]",
      "[*+?{}()|$]", "[a-a]", "[\x01-\x7f]", "[\x80-\xff]", "[a-\xe9]", "[\xe0-\xef]",
      "[^\x80-\xff]", "[[:alpha:]]", "[[:upper:]]", "[[:lower:]]", "[[:digit:]]", "[[:alnum:]]",
      "[[:xdigit:]]", "[[:space:]]", "[[:blank:]]", "[[:print:]]", "[[:graph:]]", "[[:punct:]]",
      "[[:cntrl:]]", "[^[:alpha:]]", "[^[:punct:]]", "[^[:cntrl:][:print:]]",
      "[[:alpha:][:digit:]]", "[[:upper:]a-f]", "[x[:space:]y]", "[a-z0-9_]", "[[:alpha:]-]",
      "[]-]", "[^]-]", "[ -~]", "[\t-\r]", "[:]", "[:a]", "[a:]", "[=]", "[.a]", "[\n]",
      "[^\n]",
  };
  // clang-format on
  for (const std::string& bracket : brackets) {
    both b(bracket);
    ASSERT_TRUE(b.compiled) << shown(bracket);
    ASSERT_NE(b.dfa, nullptr) << "outside the subset: " << shown(bracket);
    for (int c = 0; c < 256; ++c) expect_same(b, bracket, std::string(1, (char)c));
  }
}

TEST(RegexDfa, OutsideTheSubsetIsRefused) {
  std::string deep = std::string(65, '(') + "a" + std::string(65, ')');
  // clang-format off
  const std::vector<std::string> refused = {
      "", "()", "a||b", "(|a)", "(a|)", "a|", "|a", "a**", "a+?", "a*+", "a{1}{2}", "a?*",
      "\\w", "\\W", "\\s", "\\S", "\\b", "\\B", "\\<", "\\>", "\\`", "\\'", "(a)\\1", "\\a",
      "\\n", "[[.a.]]", "[[=a=]]", "[a-[.z.]]", "a{,3}", "a{256}", "a{1,256}", "}", "a}b", ")",
      "a)", "{", "a|{1}", "(*a)", "^*", "$+", "a^?", "((a{50}){50}){50}", deep,
      // Anchors next to a consumed newline, and anchors in copied parts.
      ".^", "$.", "a$\n", "\n^a", "[^a]*^a", "$x*[^a]", "(^|a)+", "(a|$)+", "(c|$a){2}",
      "(a|^b){1,2}", "((^a)*)+",
  };
  // clang-format on
  for (const std::string& pattern : refused) {
    regex_dfa* d = regex_dfa_new(pattern.c_str());
    EXPECT_EQ(d, nullptr) << shown(pattern);
    regex_dfa_delete(d);
  }
}

// Small random patterns over a small alphabet, and random texts, checked
// with a fixed seed. The raw engine output is reduced by hand, so the
// cases are the same with every standard library.
class random_cases {
 public:
  explicit random_cases(uint32_t seed) : gen_(seed) {}
  uint32_t below(uint32_t n) { return (uint32_t)(gen_() % n); }

  std::string atom(int depth) {
    switch (below(depth > 0 ? 12 : 9)) {
      case 0:
        return ".";
      case 1:
        return "[ab]";
      case 2:
        return "[^a]";
      case 3:
        return "^";
      case 4:
        return "$";
      case 5:
        return "c";
      case 6:
      case 7:
        return "a";
      case 8:
        return "b";
      default:
        return "(" + alternation(depth - 1) + ")";
    }
  }
  std::string piece(int depth) {
    std::string a = atom(depth);
    if (a == "^" || a == "$") return a;
    static const char* const quantifiers[] = {"*",     "+",     "?",    "{2}",
                                              "{1,2}", "{0,1}", "{2,}", "{0}"};
    if (below(3) == 0) a += quantifiers[below(8)];
    return a;
  }
  std::string branch(int depth) {
    std::string b;
    for (uint32_t n = 1 + below(3); n > 0; --n) b += piece(depth);
    return b;
  }
  std::string alternation(int depth) {
    std::string r = branch(depth);
    while (below(4) == 0) r += "|" + branch(depth);
    return r;
  }
  std::string text() {
    static const char alphabet[] = {'a', 'b', 'a', 'b', 'c', '\n', '\0', '\xff'};
    std::string t;
    for (uint32_t n = below(9); n > 0; --n) t += alphabet[below(8)];
    return t;
  }

 private:
  std::mt19937 gen_;
};

TEST(RegexDfa, RandomPatternsAgreeWithRegexec) {
  random_cases r(20240611);
  int supported = 0;
  const int patterns = 4000;
  for (int i = 0; i < patterns; ++i) {
    std::string pattern = r.alternation(2);
    both b(pattern);
    if (!b.dfa) continue;
    ++supported;
    for (int k = 0; k < 16; ++k) expect_same(b, pattern, r.text());
    ASSERT_FALSE(HasFailure());
  }
  // The generator keeps to the subset but for anchors in the wrong places,
  // so most patterns are checked.
  EXPECT_GT(supported, patterns * 2 / 3);
}

// More states than one table holds: the cache is flushed and refilled in
// the middle of scans and the answers stay the same.
TEST(RegexDfa, FlushedCacheKeepsAnswers) {
  random_cases r(7);
  std::string text;
  for (int i = 0; i < 8000; ++i) text += "ab"[r.below(2)];
  // The first scans the whole text anchored, the second unanchored.
  for (const std::string pattern : {"^(a|b)*a(a|b){13}b", "a(a|b){13}b$"}) {
    both b(pattern);
    ASSERT_NE(b.dfa, nullptr);
    for (size_t at = 0; at < text.size(); at += 997) expect_same(b, pattern, text.substr(at));
    EXPECT_GT(b.dfa->unanchored.generation + b.dfa->anchored.generation, 0u) << pattern;
  }
}

// A text searched as it grows, as a regex RS searches a buffer that each
// read from a pipe extends: every prefix up to each cut is searched with
// what the earlier searches left, and gets the answer that a search of that
// prefix from scratch gives.
void expect_same_grown(const both& b, const std::string& pattern, const std::string& text,
                       const std::vector<size_t>& cuts) {
  int32_t viable = 0;
  dfa_scan_point scan = {};
  for (size_t len : cuts) {
    SCOPED_TRACE("pattern '" + shown(pattern) + "' text '" + shown(text) + "' grown to " +
                 std::to_string(len));
    int32_t s, e;
    bool found = regex_dfa_search_grown(b.dfa, text.data(), (int32_t)len, &viable, &scan, &s, &e);
    std::string got = found ? std::to_string(s) + "," + std::to_string(e) : "none";
    ASSERT_EQ(got, reference(b, text.substr(0, len), false, 1));
    if (found) {
      ASSERT_LE(viable, s);
    }
  }
}

std::vector<size_t> every_length(size_t n) {
  std::vector<size_t> cuts;
  for (size_t len = 1; len <= n; ++len) cuts.push_back(len);
  return cuts;
}

TEST(RegexDfa, TextGrownByteByByteAgreesWithRegexec) {
  for (const std::string& pattern : PATTERNS) {
    both b(pattern);
    ASSERT_NE(b.dfa, nullptr) << shown(pattern);
    for (const std::string& text : TEXTS) {
      expect_same_grown(b, pattern, text, every_length(text.size()));
      ASSERT_FALSE(HasFailure());
    }
  }
}

// Long runs in which attempts stay alive or matches keep growing, cut at
// random places, under random patterns: the scans that go on (unanchored
// without a match, anchored along a match) against searches from scratch.
TEST(RegexDfa, RandomTextsGrownInPiecesAgreeWithRegexec) {
  random_cases r(20250101);
  int supported = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string pattern = r.alternation(2);
    both b(pattern);
    if (!b.dfa) continue;
    ++supported;
    for (int k = 0; k < 4; ++k) {
      std::string text;
      while (text.size() < 24) {
        std::string piece = r.text();
        // Runs of one byte: a+ or (ab)* over them keep going.
        if (r.below(2) == 0 && !piece.empty()) piece = std::string(1 + r.below(12), piece[0]);
        text += piece;
      }
      std::vector<size_t> cuts;
      for (size_t len = 1 + r.below(4); len < text.size(); len += 1 + r.below(5))
        cuts.push_back(len);
      cuts.push_back(text.size());
      expect_same_grown(b, pattern, text, cuts);
    }
    ASSERT_FALSE(HasFailure());
  }
  EXPECT_GT(supported, 2000);
}

// A long text grown in pieces through more states than a table holds: the
// scan to go on with belongs to a flushed generation and starts over.
TEST(RegexDfa, GrownTextThroughFlushedTablesAgreesWithRegexec) {
  random_cases r(11);
  std::string text;
  for (int i = 0; i < 6000; ++i) text += "ab"[r.below(2)];
  std::vector<size_t> cuts;
  for (size_t len = 1; len < text.size(); len += 1 + r.below(200)) cuts.push_back(len);
  cuts.push_back(text.size());
  for (const std::string pattern : {"a(a|b){13}bc", "b(a|b){12}a$", "(a|b){14}a+c"}) {
    both b(pattern);
    ASSERT_NE(b.dfa, nullptr);
    expect_same_grown(b, pattern, text, cuts);
    EXPECT_GT(b.dfa->unanchored.generation + b.dfa->anchored.generation, 0u) << pattern;
  }
}

}  // namespace
