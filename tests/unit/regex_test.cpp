// The longest-match bound of a pattern, and searches along a text that
// grows, through each path: pure literals, the DFA, and regexec with or
// without a bound.
#include "runtime/regex.h"
#include "runtime/regex_valid.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

struct longest_case {
  const char* pattern;
  int32_t longest;
};

// clang-format off
const longest_case longest_cases[] = {
    {"a", 1}, {"abc", 3}, {"a|bcd", 3}, {"abcd|c", 4}, {"ab?c", 3}, {"(a|bc)(d|ef)", 4},
    {".", 1}, {"[abc]d", 2}, {"[]a]", 1}, {"[^]a]x", 2}, {"[[:alpha:]]x", 2}, {"\\.", 1},
    {"\\w", 1}, {"^ab$", 2}, {"^", 0}, {"$", 0}, {"()", 0}, {"(a|)", 1}, {"a)", 2},
    {"(ab){2,3}", 6}, {"x{1,2}y{3}", 5}, {"a{,3}", 3}, {"a{0}", 0}, {"(a*){0}", 0},
    {"(x{0})*", 0}, {"(^)+", 0}, {"a?b?", 2}, {"\n\n", 2},
    // Unbounded: repetition of something non-empty, backreferences.
    {"a*", -1}, {"x+y", -1}, {"a{2,}", -1}, {"(ab)*c", -1}, {"\\w+", -1}, {"(a)\\1", -1},
    {"(a|b+)c", -1},
    // Not understood: unbalanced groups and brackets, a repetition of nothing.
    {"(a", -1}, {"[a", -1}, {"*a", -1}, {"a{2", -1}, {"a{}", -1},
};
// clang-format on

TEST(Regex, LongestMatchTable) {
  for (const longest_case& c : longest_cases)
    EXPECT_EQ(regex_longest_match(c.pattern), c.longest) << c.pattern;
}

// The match as regexec reports it over exactly the first len bytes.
std::string reference(const compiled_regex* cr, const std::string& text, size_t len) {
  regmatch_t m[1];
  m[0].rm_so = 0;
  m[0].rm_eo = (regoff_t)len;
  if (regexec(regex_platform(cr), text.data(), 1, m, REG_STARTEND) != 0) return "none";
  return std::to_string(m[0].rm_so) + "," + std::to_string(m[0].rm_eo);
}

// Grows the text piece by piece; each search goes on from the last and
// must answer as a search of the prefix from scratch.
void expect_grown_like_fresh(const std::string& pattern, const std::string& text,
                             const std::vector<size_t>& cuts) {
  compiled_regex* cr = regex_new(pattern.c_str());
  regex_resume r = {};
  for (size_t len : cuts) {
    SCOPED_TRACE("pattern '" + pattern + "' grown to " + std::to_string(len) + " of '" + text +
                 "'");
    int so, eo;
    bool found = regex_search_grown(cr, text.data(), (int32_t)len, &r, &so, &eo) == 0;
    ASSERT_EQ(found ? std::to_string(so) + "," + std::to_string(eo) : "none",
              reference(cr, text, len));
    if (found) {
      ASSERT_LE(r.from, so);
    }
  }
  regex_delete(cr);
}

// clang-format off
const std::vector<std::string> grown_patterns = {
    // Pure literals.
    "ab", "aab", "\n\n",
    // In the DFA's subset.
    "x+y", "a|b+c", "(ab)+", "b*$", "^a+", "a{2,3}b", "[ab]c",
    // Outside it, with bounded matches and without.
    "(a)\\1", "\\w\\w", "[[.a.]]b", "(|a)b", "a||ab", "\\w+c", "(a|b)\\1+",
};
const std::vector<std::string> grown_texts = {
    "xxxxxxxxxxxxxxy", "aaaaaaaaaabcab", "ababababababc", "bbbbbbbbb", "caabbbbcab",
    "zzzzzzzzzzab", "\n\n\n\nz\n\n", "aab", "abcabcaab",
};
// clang-format on

TEST(Regex, GrownSearchAgreesWithAFreshSearchOnEveryPath) {
  for (const std::string& pattern : grown_patterns) {
    for (const std::string& text : grown_texts) {
      std::vector<size_t> cuts;
      for (size_t len = 1; len <= text.size(); ++len) cuts.push_back(len);
      expect_grown_like_fresh(pattern, text, cuts);
      ASSERT_FALSE(HasFailure());
    }
  }
  std::mt19937 gen(42);
  for (const std::string& pattern : grown_patterns) {
    for (int k = 0; k < 50; ++k) {
      std::string text;
      for (int i = 0; i < 40; ++i) text += "aabcxy\n"[gen() % 7];
      std::vector<size_t> cuts;
      for (size_t len = 1 + gen() % 3; len < text.size(); len += 1 + gen() % 6) cuts.push_back(len);
      cuts.push_back(text.size());
      expect_grown_like_fresh(pattern, text, cuts);
      ASSERT_FALSE(HasFailure());
    }
  }
}

}  // namespace

// A pattern left for a later compile must be one the platform accepts,
// or a bad regex would go unreported where the program gives it. Every
// pattern the reading calls surely valid compiles; the common shapes are
// among them, and the ones that may fail are not.
TEST(RegexValid, SurelyValidPatternsCompile) {
  const char* accepted[] = {"a",         "^[0-9]+$",    "[ \t]+",     "(foo|bar)*x",  "a**",
                            "a*+?",      "()",          "(|a)",       "\\.txt$",      "[]a]",
                            "[^]-a]",    "[--/]",       "[a-]",       "[[:alpha:]_]", "\\w+",
                            "x$y",       "^a^",         "[%--]",      "\xc3\xa9+",    ".*"};
  const char* refused[] = {"",      "*a",      "^*",         "$*",       "(*a)",    "a|*b",
                           "a{2}",  "a{",      "{a",         "a}",       "(a",      "a)",
                           "\\",    "a\\1",    "[b-a]",      "[a-c-e]",  "[]-!]",   "[a",
                           "[[:nope:]]",       "[[:alpha:]-z]",         "[a-[:alpha:]]", "[[.a.]]"};
  for (const char* p : accepted) {
    EXPECT_TRUE(regex_surely_valid(p)) << p;
  }
  for (const char* p : refused) EXPECT_FALSE(regex_surely_valid(p)) << p;
  // Every text of up to four bytes from the bytes that matter: whatever
  // the reading accepts, regcomp accepts.
  const char alphabet[] = "a-^$*+?|()[]{}\\:.1";
  const int k = (int)sizeof alphabet - 1;
  for (int n = 1; n <= 4; ++n) {
    int total = 1;
    for (int i = 0; i < n; ++i) total *= k;
    for (int code = 0; code < total; ++code) {
      std::string p;
      for (int i = 0, c = code; i < n; ++i, c /= k) p += alphabet[c % k];
      if (!regex_surely_valid(p.c_str())) continue;
      regex_t re;
      EXPECT_EQ(regcomp(&re, p.c_str(), REG_EXTENDED), 0) << p;
      regfree(&re);
    }
  }
}
