#include "values/case_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

namespace {

struct table_ref {
  const char* name;
  const case_pair* pairs;
  int count;
};

const table_ref lower{"lower_pairs", lower_pairs, LOWER_PAIR_COUNT};
const table_ref upper{"upper_pairs", upper_pairs, UPPER_PAIR_COUNT};

TEST(CaseMap, TablesAreStrictlyAscendingWithoutIdentityPairs) {
  for (const table_ref& t : {lower, upper}) {
    for (int i = 0; i < t.count; ++i) {
      EXPECT_NE(t.pairs[i].from, t.pairs[i].to) << t.name << "[" << i << "]";
      if (i > 0) {
        EXPECT_LT(t.pairs[i - 1].from, t.pairs[i].from) << t.name << "[" << i << "]";
      }
    }
  }
}

TEST(CaseMap, EveryTableEntryIsFoundByLookup) {
  // Exercises bsearch on every position, including both ends.
  for (const table_ref& t : {lower, upper}) {
    for (int i = 0; i < t.count; ++i) {
      ASSERT_EQ(case_pair_lookup(t.pairs[i].from, t.pairs, t.count), t.pairs[i].to)
          << t.name << "[" << i << "]";
    }
  }
}

TEST(CaseMap, SizesAndEnds) {
  // Unicode 15.1 sizes; other data versions give other counts.
  EXPECT_EQ(LOWER_PAIR_COUNT, 1433);
  EXPECT_EQ(UPPER_PAIR_COUNT, 1450);
  EXPECT_EQ(lower_pairs[0].from, 0x0041);
  EXPECT_EQ(lower_pairs[0].to, 0x0061);
  EXPECT_EQ(upper_pairs[0].from, 0x0061);
  EXPECT_EQ(upper_pairs[0].to, 0x0041);
  EXPECT_EQ(lower_pairs[LOWER_PAIR_COUNT - 1].from, 0x1E921);
  EXPECT_EQ(lower_pairs[LOWER_PAIR_COUNT - 1].to, 0x1E943);
  EXPECT_EQ(upper_pairs[UPPER_PAIR_COUNT - 1].from, 0x1E943);
  EXPECT_EQ(upper_pairs[UPPER_PAIR_COUNT - 1].to, 0x1E921);
}

// Rows where the two directions are not plain inverses, or where a newer
// Unicode version would differ; -1 means "no pair".
TEST(CaseMap, TellingRows) {
  struct row {
    int32_t cp;
    int32_t lower;
    int32_t upper;
  };
  const row rows[] = {
      {0x0130, 0x0069, -1},      // I with dot above lowers to plain i
      {0x0131, -1, 0x0049},      // dotless i uppers to plain I
      {0x017F, -1, 0x0053},      // long s
      {0x01C5, 0x01C6, 0x01C4},  // titlecase Dz has both mappings
      {0x00DF, -1, -1},          // sharp s: uppercase is not a single code point
      {0x1E9E, 0x00DF, -1},      // capital sharp s
      {0x03C2, -1, 0x03A3},      // final sigma
      {0x0345, -1, 0x0399},      // combining ypogegrammeni
      {0x212A, 0x006B, -1},      // Kelvin sign
      {0x2126, 0x03C9, -1},      // Ohm sign
      {0x1F80, -1, 0x1F88},      // Greek with ypogegrammeni uppers to the titlecase form
      {0x1C89, -1, -1},          // Unicode 16 additions must be absent
      {0xA7CB, -1, -1},
      {0x0030, -1, -1},
      {0x0039, -1, -1},
      {0x4E00, -1, -1},  // CJK ideograph
      {0x00AA, -1, -1},  // feminine ordinal: lowercase-looking, but no mapping
      {0x0000, -1, -1},
  };
  for (const row& r : rows) {
    EXPECT_EQ(case_pair_lookup(r.cp, lower_pairs, LOWER_PAIR_COUNT), r.lower) << std::hex << r.cp;
    EXPECT_EQ(case_pair_lookup(r.cp, upper_pairs, UPPER_PAIR_COUNT), r.upper) << std::hex << r.cp;
    EXPECT_EQ(unicode_tolower(r.cp), r.lower < 0 ? r.cp : r.lower) << std::hex << r.cp;
    EXPECT_EQ(unicode_toupper(r.cp), r.upper < 0 ? r.cp : r.upper) << std::hex << r.cp;
  }
  EXPECT_EQ(unicode_toupper(0x03C2), 0x03A3);
  EXPECT_EQ(unicode_tolower(0x03A3), 0x03C3);
}

TEST(CaseMap, InversePairCount) {
  // The asymmetric rows above (and a few like them) are exactly what keeps
  // this below the table sizes; a table that lost or gained a pair moves it.
  std::set<std::pair<int32_t, int32_t>> lower_set, upper_set;
  for (int i = 0; i < LOWER_PAIR_COUNT; ++i) lower_set.insert({lower_pairs[i].from, lower_pairs[i].to});
  for (int i = 0; i < UPPER_PAIR_COUNT; ++i) upper_set.insert({upper_pairs[i].from, upper_pairs[i].to});
  int lower_inverted = 0, upper_inverted = 0;
  for (auto [from, to] : lower_set) lower_inverted += upper_set.count({to, from}) != 0;
  for (auto [from, to] : upper_set) upper_inverted += lower_set.count({to, from}) != 0;
  EXPECT_EQ(lower_inverted, 1423);
  EXPECT_EQ(upper_inverted, 1423);
}

TEST(CaseMap, LookupOutsideTheCodeSpace) {
  // The comparison must not overflow: keys far below and above every entry.
  for (int32_t cp : {INT32_MIN, -1, 0x110000, INT32_MAX}) {
    EXPECT_EQ(case_pair_lookup(cp, lower_pairs, LOWER_PAIR_COUNT), -1) << cp;
    EXPECT_EQ(unicode_toupper(cp), cp) << cp;
  }
  EXPECT_EQ(case_pair_lookup(0x0041, lower_pairs, 0), -1);
}

}  // namespace
