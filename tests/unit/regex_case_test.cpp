// Folded regexes (IGNORECASE) against the platform's REG_ICASE, and the
// gawk operators through every search path: the first search (regexec),
// the later ones (the DFA where it takes the pattern) and searches along a
// text after its start.
#include <gtest/gtest.h>
#include <locale.h>
#include <regex.h>

#include <string>
#include <vector>

#include "base/mem.h"
#include "runtime/regex.h"
#include "runtime/regex_fold.h"
#include "runtime/regex_translate.h"

namespace {

// The leftmost-longest match of cr in text from offset from on, as "s,e"
// (offsets into text) or "none"; a search after the start reads the byte
// before it, as a loop of searches along one text does.
std::string search(const compiled_regex* cr, const std::string& text, int32_t from) {
  int s, e;
  if (regex_search_compiled_n(cr, text.data() + from, (int32_t)text.size() - from, &s, &e,
                              regex_notbol(from)) != 0)
    return "none";
  return std::to_string(s + from) + "," + std::to_string(e + from);
}

// The same search made by regexec alone, over the whole text with the
// search starting at from (the platform reads the bytes before it), under
// loc when it is not null.
std::string platform(const char* pattern, int flags, const std::string& text, int32_t from,
                     locale_t loc = nullptr) {
  locale_t old = loc ? uselocale(loc) : nullptr;
  regex_t re;
  if (regcomp(&re, pattern, REG_EXTENDED | flags) != 0) {
    if (loc) uselocale(old);
    return "bad";
  }
  regmatch_t m[1];
  m[0].rm_so = from;
  m[0].rm_eo = (regoff_t)text.size();
  int rc = regexec(&re, text.data(), 1, m, REG_STARTEND);
  regfree(&re);
  if (loc) uselocale(old);
  if (rc != 0) return "none";
  return std::to_string(m[0].rm_so) + "," + std::to_string(m[0].rm_eo);
}

const std::vector<std::string> TEXTS = {
    "",          "a",          "Hello World", "x  y\tz",        "foo_bar-baz 9",
    "ab.cd,,EF", "  lead",     "trail  ",     "GET /Api/x HTTP", "a1b2C3 d4",
    "one.two",   "\xff\x80 z", "_x_ y_",
};

TEST(RegexCase, FoldedAsciiPatternsMatchAsRegIcaseDoes) {
  // clang-format off
  const std::vector<std::string> patterns = {
      "hello", "WORLD", "h.l+o", "[a-c]+", "[^a-z]+", "[[:upper:]]+", "[[:lower:]]x?",
      "(ab|CD)+", "get /api", "[]a]", "[-x]", "(e)(f)", "x{2}", "^a", "d$", "3 D",
  };
  // clang-format on
  for (const std::string& p : patterns) {
    compiled_regex* cr = regex_new(p.c_str());
    const compiled_regex* folded = regex_folded(cr);
    for (const std::string& t : TEXTS)
      for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(search(folded, t, 0), platform(p.c_str(), REG_ICASE, t, 0))
            << "pattern " << p << " text " << t << " pass " << pass;
    regex_delete(cr);
  }
}

TEST(RegexCase, FoldingHidesTheGroupsItAdds) {
  // р and Р differ in their first byte: a group of alternatives.
  folded_pattern f = regex_fold_pattern("(a)\xd1\x80(b)");
  ASSERT_NE(f.groups, nullptr);
  EXPECT_EQ(f.count, 2);
  EXPECT_EQ(f.groups[1], 1);
  EXPECT_EQ(f.groups[2], 3);
  xfree(f.text);
  xfree(f.groups);
  // é and É share their first byte: a bracket of last bytes, no group.
  f = regex_fold_pattern("(\xc3\xa9)");
  EXPECT_EQ(std::string(f.text), "(\xc3[\xa9\x89])");
  EXPECT_EQ(f.groups, nullptr);
  xfree(f.text);
}

TEST(RegexCase, GawkOperatorsAgreeOnEveryPath) {
  // The pattern as the program writes it, and as the platform reads it.
  // clang-format off
  const std::vector<std::pair<std::string, std::string>> patterns = {
      {"\\s+", "[[:space:]]+"}, {"\\S+", "[^[:space:]]+"}, {"a\\sb|\\S\\S", "a[[:space:]]b|[^[:space:]][^[:space:]]"},
      {"\\`a", "^a"}, {"z\\'", "z$"}, {"\\yb", "\\bb"}, {"\\<\\w+", "\\<\\w+"}, {"\\w\\>", "\\w\\>"},
      {"o\\B", "o\\B"}, {"\\W+", "\\W+"}, {"\\y", "\\b"},
  };
  // clang-format on
  for (const auto& [text, platform_text] : patterns) {
    char* t = regex_translate(text.c_str());
    EXPECT_EQ(std::string(t), platform_text);
    xfree(t);
    compiled_regex* cr = regex_new(text.c_str());
    for (const std::string& s : TEXTS)
      for (int32_t from = 0; from <= (int32_t)s.size(); ++from)
        for (int pass = 0; pass < 2; ++pass)
          EXPECT_EQ(search(cr, s, from), platform(platform_text.c_str(), 0, s, from, cr->wide))
              << "pattern " << text << " text " << s << " from " << from;
    regex_delete(cr);
  }
}

}  // namespace
