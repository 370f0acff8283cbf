// Tables expanded from the one code list: names, texts, operand kinds,
// flags, the builtins' rows and the operators' stored table.
#include "vm/codes.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

struct code_info {
  const char* name;
  const char* text;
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
static_assert(operator_texts_fit(), "operators are one or two characters");

}  // namespace

const builtin_row builtin_rows[BUILTIN_COUNT] = {
#define AWK_BUILTIN_ROW(name, text, args, call, flags) \
  {text, args, flags, builtin_min_args(args), builtin_max_args(args)},
    AWK_BUILTINS(AWK_BUILTIN_ROW)
#undef AWK_BUILTIN_ROW
};

const char* const operator_table = operator_chars.data();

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

void operator_text(char* buf, int code) {
  const char* t = operator_chars.data() + (code - TK_FIRST_OPERATOR) * 3 + 1;
  buf[0] = t[0];
  buf[1] = t[1] == ' ' ? 0 : t[1];
  buf[2] = 0;
}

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
