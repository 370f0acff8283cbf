// Tables expanded from the one code list: names, texts, operand counts and
// the stored token tables the lexer searches.
#include "vm/codes.h"

#include <array>
#include <cstring>

namespace {

struct code_info {
  int code;
  const char* name;
  const char* text;
  int operands;
};

constexpr code_info code_infos[] = {
#define AWK_CODE_INFO(c, name, text, ops) {c, #name, text, ops},
    AWK_CODES(AWK_CODE_INFO)
#undef AWK_CODE_INFO
};

constexpr const code_info* find_info(int code) {
  for (const code_info& ci : code_infos)
    if (ci.code == code) return &ci;
  return nullptr;
}

constexpr int text_length(const char* t) {
  int n = 0;
  while (t[n]) ++n;
  return n;
}

// Entries of width chars in code order: a blank, the text, blanks to the
// width; then one extra blank and the terminating NUL.
template <int First, int Last, int Width>
constexpr std::array<char, (Last - First + 1) * Width + 2> build_table() {
  std::array<char, (Last - First + 1) * Width + 2> t{};
  for (auto& ch : t) ch = ' ';
  for (int c = First; c <= Last; ++c) {
    const code_info* ci = find_info(c);
    int off = (c - First) * Width + 1;
    for (int k = 0; ci && k < text_length(ci->text); ++k) t[off + k] = ci->text[k];
  }
  t[t.size() - 1] = 0;
  return t;
}

constexpr auto operator_chars = build_table<TK_SEMI, TK_PIPE, 3>();
constexpr auto keyword_chars = build_table<TK_IN, TK_GETLINE, 10>();
constexpr auto builtin_chars = build_table<TK_ATAN2, TK_LAST_BUILTIN, 10>();

static_assert(operator_chars[1] == ';' && operator_chars[2] == ' ', "one-char operators pad");
static_assert(keyword_chars.size() == 19 * 10 + 2, "19 keywords of 10 chars");

}  // namespace

const char* const operator_table = operator_chars.data();
const char* const keyword_table = keyword_chars.data();
const char* const builtin_table = builtin_chars.data();

const char* code_name(int code) {
  const code_info* ci = find_info(code);
  return ci ? ci->name : nullptr;
}

int code_operands(int code) {
  const code_info* ci = find_info(code);
  return ci ? ci->operands : -1;
}

const char* code_text(int code) {
  const code_info* ci = find_info(code);
  return ci ? ci->text : "";
}

void operator_text(char* buf, int code) {
  const char* t = operator_chars.data() + (code - TK_SEMI) * 3 + 1;
  buf[0] = t[0];
  buf[1] = t[1] == ' ' ? 0 : t[1];
  buf[2] = 0;
}
