// Name index: every name found at the number it was appended with, across
// growth and among names whose string hashes are equal.
#include "values/name_index.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/mem.h"
#include "values/assoc.h"
#include "values/globals.h"
#include "vm/codes.h"

namespace {

struct indexed_table {
  dynvec table;
  name_index index;
  indexed_table() {
    dynvec_init_default(&table, sizeof(param_entry));
    param_entry dummy = {0, nullptr};
    dynvec_push(&table, &dummy);
    name_index_init(&index, &table, offsetof(param_entry, name));
  }
  ~indexed_table() {
    for (uint32_t i = 1; i < dynvec_count(&table); ++i) xfree(dynvec_at<param_entry>(&table, i)->name);
    xfree(table.base);
    name_index_free(&index);
  }
  int32_t add(const std::string& name) {
    param_entry e = {0, xstrdup(name.c_str())};
    int32_t i = (int32_t)dynvec_push(&table, &e);
    name_index_add(&index, i);
    return i;
  }
};

// "BA" and "Ab" have the same string hash, so every word made of those two
// pieces has the same hash as every other word of as many pieces.
std::vector<std::string> colliding_names(int pieces) {
  std::vector<std::string> names = {""};
  for (int k = 0; k < pieces; ++k) {
    std::vector<std::string> longer;
    for (const std::string& n : names) {
      longer.push_back(n + "BA");
      longer.push_back(n + "Ab");
    }
    names = longer;
  }
  return names;
}

TEST(NameIndex, NamesKeepTheirNumbersAcrossGrowthAndCollisions) {
  std::vector<std::string> same = colliding_names(7);
  ASSERT_EQ(assoc_hash("BA", 2), assoc_hash("Ab", 2));
  indexed_table t;
  std::vector<std::pair<std::string, int32_t>> added;
  for (int i = 0; i < 5000; ++i) {
    std::string name = "v" + std::to_string(i);
    added.push_back({name, t.add(name)});
    if (i % 64 == 0) added.push_back({same[i / 64], t.add(same[i / 64])});
  }
  for (size_t k = 0; k < added.size(); ++k) {
    EXPECT_EQ(added[k].second, (int32_t)(k + 1)) << "entries are numbered in order";
    EXPECT_EQ(name_index_find(&t.index, added[k].first.c_str()), added[k].second) << added[k].first;
  }
  for (const char* absent : {"", "v", "v5000", "v01", "V1", "v1 ", "BAB", "AbAbAbAbAbBa"})
    EXPECT_EQ(name_index_find(&t.index, absent), 0) << absent;
  EXPECT_EQ(name_index_find(&t.index, same[127].c_str()), 0) << "colliding but never added";
}

}  // namespace
