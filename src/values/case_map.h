// Unicode simple case mappings (one code point to one code point) and their lookup.
#pragma once

#include <cstdint>

struct case_pair {
  int32_t from;
  int32_t to;
};

// Both tables are generated (src/values/case_tables.cpp) and sorted strictly
// ascending by from; no pair has from == to.
extern const case_pair lower_pairs[];  // Simple_Lowercase_Mapping, 1433 pairs
extern const case_pair upper_pairs[];  // Simple_Uppercase_Mapping, 1450 pairs
constexpr int LOWER_PAIR_COUNT = 1433;
constexpr int UPPER_PAIR_COUNT = 1450;

// Binary search of cp among the from members of the first count pairs of
// table; returns the matching to member, or -1 when cp has no pair.
int32_t case_pair_lookup(int32_t cp, const case_pair* table, int count);

// cp mapped through lower_pairs / upper_pairs; cp itself when it has no pair.
int32_t unicode_tolower(int32_t cp);
int32_t unicode_toupper(int32_t cp);
