// The lexer's operator table: the code of an operator found from its bytes
// by table reads, the tables built by the C++ compiler from the code list.
#pragma once

#include <cstdint>

#include "vm/codes.h"

namespace operator_tables {

struct row {
  int32_t code;
  const char* text;
};
constexpr row rows[] = {
#define AWK_OPERATOR_ROW(name, text, ...) {name, text},
    AWK_OPERATORS(AWK_OPERATOR_ROW, AWK_OPERATOR_ROW)
#undef AWK_OPERATOR_ROW
};

constexpr int MAX_FIRSTS = 32, MAX_SECONDS = 16;

// first and second number the bytes that begin an operator and that end a
// two-byte one, from 1 (0: none); one holds the one-byte operators by
// byte, two the two-byte ones by the numbers of their bytes.
struct table {
  uint8_t first[128] = {};
  uint8_t second[128] = {};
  int16_t one[128] = {};
  int16_t two[MAX_FIRSTS][MAX_SECONDS] = {};
  int firsts = 0, seconds = 0;
  constexpr table() {
    for (const row& r : rows) {
      unsigned a = (unsigned char)r.text[0], b = (unsigned char)r.text[1];
      if (!first[a]) first[a] = (uint8_t)++firsts;
      if (!b) {
        one[a] = (int16_t)r.code;
        continue;
      }
      if (!second[b]) second[b] = (uint8_t)++seconds;
      two[first[a]][second[b]] = (int16_t)r.code;
    }
  }
};
constexpr table operators;
static_assert(operators.firsts < MAX_FIRSTS && operators.seconds < MAX_SECONDS,
              "the operators' bytes fit the table");
static_assert(CODE_LIMIT < 32768, "a code fits the table");

}  // namespace operator_tables

// The code of the one-byte operator c (a character: a byte or -1), or 0.
inline int32_t operator_one(int c) {
  return c > 0 && c < 128 ? operator_tables::operators.one[c] : 0;
}

// The code of the two-byte operator of the characters a and b, or 0.
inline int32_t operator_two(int a, int b) {
  if (a <= 0 || a >= 128 || b <= 0 || b >= 128) return 0;
  const operator_tables::table& t = operator_tables::operators;
  return t.two[t.first[a]][t.second[b]];
}
