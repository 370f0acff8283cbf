#include "values/case_map.h"

#include <cstdlib>

namespace {

// The key is a bare int32_t, the element a case_pair; from is its first member.
int compare_from(const void* key, const void* element) {
  int32_t a = *static_cast<const int32_t*>(key);
  int32_t b = static_cast<const case_pair*>(element)->from;
  // Not a - b: that overflows for code points of opposite sign far apart.
  return (a > b) - (a < b);
}

}  // namespace

int32_t case_pair_lookup(int32_t cp, const case_pair* table, int count) {
  if (count <= 0) return -1;
  const void* hit =
      std::bsearch(&cp, table, static_cast<size_t>(count), sizeof(case_pair), compare_from);
  return hit ? static_cast<const case_pair*>(hit)->to : -1;
}

int32_t unicode_tolower(int32_t cp) {
  int32_t to = case_pair_lookup(cp, lower_pairs, LOWER_PAIR_COUNT);
  return to < 0 ? cp : to;
}

int32_t unicode_toupper(int32_t cp) {
  int32_t to = case_pair_lookup(cp, upper_pairs, UPPER_PAIR_COUNT);
  return to < 0 ? cp : to;
}
