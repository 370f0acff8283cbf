// Tables expanded from the one code list: names, texts, operand kinds,
// flags, the builtins' rows and the operators' stored table.
#include "vm/codes.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Expands the code list of vm/codes.h into constant tables and answers lookups on them.
// code_infos, indexed by code, supplies the operators' texts to the padded text table and, by way
// of the byte numbers, to the square that operator_code reads; these are built at compile time, so
// no setup call is needed. The code_ functions go through find_info, which maps a code outside the
// list to null, and each turns that into its own default.
struct code_info {
  const char* name;
  const char* text;
  // "-" marks a token the machine never runs, while "" is an instruction without operands;
  // code_operands tells them apart as -1 and 0.
  const char* operands;
  uint32_t flags;
};

// Indexed by code; entry 0 stands for no code.
constexpr code_info code_infos[] = {
    {nullptr, "", "-", 0},
#define AWK_CODE_INFO(name, text, ops, flags) {#name, text, ops, flags},
#define AWK_TOKEN_INFO(name, text, flags) {#name, text, "-", flags},
#define AWK_BUILTIN_INFO(name, text, args, call, flags) {#name, text, "n", flags},
    AWK_CODES(AWK_CODE_INFO, AWK_TOKEN_INFO, AWK_BUILTIN_INFO)
#undef AWK_BUILTIN_INFO
#undef AWK_TOKEN_INFO
#undef AWK_CODE_INFO
};
static_assert(sizeof code_infos / sizeof code_infos[0] == CODE_LIMIT, "one entry per code");

// Code 0 is refused although it has an entry, so code_name(0) is null.
constexpr const code_info* find_info(int code) {
  return code > CODE_NONE && code < CODE_LIMIT ? &code_infos[code] : nullptr;
}

constexpr int text_length(const char* t) {
  int n = 0;
  while (t[n]) ++n;
  return n;
}

constexpr int32_t OPERATOR_COUNT = TK_LAST_OPERATOR - TK_FIRST_OPERATOR + 1;

// Entries of three chars in code order: a blank, the text, blanks to the
// width; then one extra blank and the terminating NUL.
constexpr std::array<char, OPERATOR_COUNT * 3 + 2> build_operator_table() {
  std::array<char, OPERATOR_COUNT * 3 + 2> t{};
  for (auto& ch : t) ch = ' ';
  for (int c = TK_FIRST_OPERATOR; c <= TK_LAST_OPERATOR; ++c) {
    const char* text = code_infos[c].text;
    // The 1 skips the entry's leading blank: TK_INCR, at offset 9, puts its two characters at 28
    // and 29, and entry 10 starts at 30.
    int off = (c - TK_FIRST_OPERATOR) * 3 + 1;
    for (int k = 0; k < text_length(text); ++k) t[off + k] = text[k];
  }
  t[t.size() - 1] = 0;
  return t;
}

constexpr auto operator_chars = build_operator_table();

constexpr bool operator_texts_fit() {
  for (int c = TK_FIRST_OPERATOR; c <= TK_LAST_OPERATOR; ++c) {
    int n = text_length(code_infos[c].text);
    if (n < 1 || n > 2) return false;
  }
  return true;
}
// A third character would overwrite the next entry's blank in the text table, and the square,
// keyed by two bytes, could not tell it apart.
static_assert(operator_texts_fit(), "operators are one or two characters");

// The bytes of the operators' texts, numbered from 1 in their order of
// first appearance; 0 for every other byte.
struct operator_bytes {
  std::array<uint8_t, 128> number{};
  int count = 0;
};
constexpr operator_bytes build_operator_bytes() {
  operator_bytes b;
  for (int c = TK_FIRST_OPERATOR; c <= TK_LAST_OPERATOR; ++c)
    for (const char* t = code_infos[c].text; *t; ++t)
      if (!b.number[(unsigned char)*t]) b.number[(unsigned char)*t] = (uint8_t)++b.count;
  return b;
}
constexpr operator_bytes op_bytes = build_operator_bytes();
// One more than the count, because 0 is also an index, meaning no second byte.
constexpr int OP_SIDE = op_bytes.count + 1;

// Entry first * OP_SIDE + second holds the operator of those byte numbers
// (second 0 for one byte), as its offset from TK_FIRST_OPERATOR plus one.
constexpr std::array<uint8_t, OP_SIDE * OP_SIDE> build_operator_square() {
  std::array<uint8_t, OP_SIDE * OP_SIDE> t{};
  for (int c = TK_FIRST_OPERATOR; c <= TK_LAST_OPERATOR; ++c) {
    const char* text = code_infos[c].text;
    int first = op_bytes.number[(unsigned char)text[0]];
    int second = text[1] ? op_bytes.number[(unsigned char)text[1]] : 0;
    // For "<=" the byte numbers are 18 and 19 and OP_SIDE is 26, so entry 487 gets 21, TK_LE's
    // offset 20 plus one. The one added keeps 0 free for pairs that are no operator.
    t[first * OP_SIDE + second] = (uint8_t)(c - TK_FIRST_OPERATOR + 1);
  }
  return t;
}
constexpr auto operator_square = build_operator_square();
static_assert(OPERATOR_COUNT < 256, "an operator's offset fits a byte");

}  // namespace

const builtin_row builtin_rows[BUILTIN_COUNT] = {
#define AWK_BUILTIN_ROW(name, text, args, call, flags) \
  {text, args, flags, builtin_min_args(args), builtin_max_args(args)},
    AWK_BUILTINS(AWK_BUILTIN_ROW)
#undef AWK_BUILTIN_ROW
};

const char* const operator_table = operator_chars.data();

int32_t operator_code(const char* text) {
  unsigned char a = (unsigned char)text[0];
  // number has 128 entries, so larger bytes must be turned away before they index it.
  if (a == 0 || a >= 128) return 0;
  int first = op_bytes.number[a];
  int second = 0;
  if (text[1]) {
    unsigned char b = (unsigned char)text[1];
    if (b >= 128 || text[2]) return 0;
    second = op_bytes.number[b];
    // Without this, a second byte foreign to operators would count as no second byte, and "<a"
    // would be found as "<".
    if (!second) return 0;
  }
  if (!first) return 0;
  int k = operator_square[first * OP_SIDE + second];
  return k ? TK_FIRST_OPERATOR + k - 1 : 0;
}

const char* code_name(int code) {
  const code_info* ci = find_info(code);
  return ci ? ci->name : nullptr;
}

int code_operands(int code) {
  const code_info* ci = find_info(code);
  if (!ci || ci->operands[0] == '-') return -1;
  return text_length(ci->operands);
}

const char* code_operand_kinds(int code) {
  const code_info* ci = find_info(code);
  return ci ? ci->operands : "";
}

uint32_t code_flags(int code) {
  const code_info* ci = find_info(code);
  return ci ? ci->flags : 0;
}

const char* code_text(int code) {
  const code_info* ci = find_info(code);
  return ci ? ci->text : "";
}

// The code must be an operator: the offset into the table is not checked. A blank in second place
// is padding and becomes the terminator.
void operator_text(char* buf, int code) {
  const char* t = operator_chars.data() + (code - TK_FIRST_OPERATOR) * 3 + 1;
  buf[0] = t[0];
  buf[1] = t[1] == ' ' ? 0 : t[1];
  buf[2] = 0;
}

// The unbounded case comes first, since ARGS_UNBOUNDED would otherwise be printed as a count. For
// example, 2 and 3 give "2 or 3 args", 2 and 4 give "2 to 4 args", and 0 and 3 give "at most 3
// args".
void builtin_arity_text(char* buf, size_t size, int32_t min, int32_t max) {
  if (max == ARGS_UNBOUNDED)
    std::snprintf(buf, size, "at least %d arg%s", min, min == 1 ? "" : "s");
  else if (min == max && min == 0)
    std::snprintf(buf, size, "no args");
  else if (min == max)
    std::snprintf(buf, size, "%d arg%s", min, min == 1 ? "" : "s");
  else if (min == 0 && max == 1)
    std::snprintf(buf, size, "no arg or 1 arg");
  else if (min == 0)
    std::snprintf(buf, size, "at most %d args", max);
  else if (max == min + 1)
    std::snprintf(buf, size, "%d or %d args", min, max);
  else
    std::snprintf(buf, size, "%d to %d args", min, max);
}
