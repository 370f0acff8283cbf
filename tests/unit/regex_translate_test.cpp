// Bracket translation: the members each escaped bracket gets from the
// platform's regcomp, and the lazy DFA reading the same translated text.
#include "runtime/regex_translate.h"

#include <gtest/gtest.h>
#include <regex.h>

#include <string>
#include <vector>

#include "base/mem.h"
#include "runtime/regex_dfa.h"

namespace {

std::string translated(const std::string& text) {
  char* t = regex_translate(text.c_str());
  std::string out(t);
  xfree(t);
  return out;
}

struct bracket_case {
  const char* text;     // as the regex engine layer receives it
  const char* members;  // every byte the bracket matches, in byte order
  bool dfa;             // the translation lies in the DFA's subset
};

// Negated brackets are checked through their complement of printable bytes.
// clang-format off
const bracket_case CASES[] = {
    {"[\\]]", "]", true},
    {"[\\[]", "[", true},
    {"[\\\\]", "\\", true},
    {"[\\.]", ".", true},
    {"[0\\-9]", "-09", true},
    {"[\\-]", "-", true},
    {"[\\^]", "^", true},
    {"[a\\^]", "^a", true},
    {"[\\^\\-]", "-^", true},
    {"[\\]\\[\\-\\^]", "-[]^", true},
    {"[\\[:]", ":[", true},
    {"[\\[:alpha:]", ":[ahlp", true},
    {"[[:digit:]\\-]", "-0123456789", true},
    {"[]\\]]", "]", true},
    {"[a-c\\]]", "]abc", true},
    {"[\\c-e]", "cde", true},
    {"[\\.-0]", "./0", true},
    {"[+\\--/]", "+-./", false},
    {"[\\]-a]", "]^_`a", false},
    {"[!-\\]]", "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]", false},
    {"[Z-\\^]", "Z[\\]^", true},
    {"[\\[-a]", "[\\]^_`a", true},
    {"[\\[-\\]]", "[\\]", false},
    {"[a-c\\-.]", "-.abc", true},
    {"[%--\\.]", "%&'()*+,-.", true},
    // A separator text reaches the translation with its string escapes.
    {"[\\t\\101\\x42\\q]", "\tABq", true},
    {"[\\1345]", "5\\", true},
    {"[\\x5d\\0]", "0]", true},
};
// clang-format on

std::string members_of(const regex_t* re) {
  std::string out;
  for (int b = 1; b < 256; ++b) {
    char one[2] = {(char)b, 0};
    if (regexec(re, one, 0, nullptr, 0) == 0) out += (char)b;
  }
  return out;
}

TEST(RegexTranslate, EscapedBracketsHaveTheirMembers) {
  for (const bracket_case& c : CASES) {
    std::string t = translated(c.text);
    SCOPED_TRACE(std::string("text '") + c.text + "' translated '" + t + "'");
    regex_t re;
    ASSERT_EQ(regcomp(&re, t.c_str(), REG_EXTENDED), 0);
    EXPECT_EQ(members_of(&re), c.members);
    // Negation keeps the members and takes the complement.
    std::string negated = "[^" + std::string(c.text + 1);
    regex_t neg;
    std::string nt = translated(negated);
    ASSERT_EQ(regcomp(&neg, nt.c_str(), REG_EXTENDED), 0) << nt;
    std::string complement;
    for (int b = 1; b < 256; ++b)
      if (std::string(c.members).find((char)b) == std::string::npos) complement += (char)b;
    EXPECT_EQ(members_of(&neg), complement) << nt;
    regfree(&neg);

    regex_dfa* d = regex_dfa_new(t.c_str());
    EXPECT_EQ(d != nullptr, c.dfa);
    if (d) {
      for (int b = 0; b < 256; ++b) {
        // NUL-terminated as well, for checkers that read the text as a string.
        char one[2] = {(char)b, 0};
        regmatch_t m[1] = {{0, 1}};
        bool expected = regexec(&re, one, 1, m, REG_STARTEND) == 0;
        EXPECT_EQ(regex_dfa_matches(d, one, 1, false), expected) << "byte " << b;
      }
    }
    regex_dfa_delete(d);
    regfree(&re);
  }
}

// What lies outside brackets, and brackets without a backslash, are
// copied as written; a bracket left open or with a range end starting a
// range is made into one the platform refuses.
TEST(RegexTranslate, OnlyEscapedBracketsChange) {
  const std::vector<std::pair<std::string, std::string>> same_or_refused = {
      {"a\\.b\\[c\\]", "a\\.b\\[c\\]"},
      {"[\\]x", "[]"},
      {"[]a]\\", "[]a]\\"},
      {"[[:alpha:]]+|[a-z]", "[[:alpha:]]+|[a-z]"},
      {"(x[\\]]y)*", "(x[]]y)*"},
      {"[a\\]", "[]"},
      {"x[[:alpha:\\]", "[]"},
      {"[a-b-c\\.]", "[b-a]"},
  };
  for (const auto& [text, expected] : same_or_refused) EXPECT_EQ(translated(text), expected) << text;
}

}  // namespace
