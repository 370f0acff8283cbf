// Listing of compiled code with instruction names and decoded operands.
#include "vm/disasm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "values/cell.h"
#include "values/globals.h"
#include "vm/codes.h"
#include "vm/program.h"

namespace {

// Width of the instruction at i: 1 + its operands, or 1 for a word that
// starts no instruction.
int32_t width_at(int32_t i) {
  // A negative operand count marks a word that starts no instruction; counting it as one word
  // keeps a walk moving forward by at least one.
  int ops = code_operands(*code_at(i));
  return ops < 0 ? 1 : 1 + ops;
}

// The defined function whose body holds code index i, or 0.
int32_t function_holding(int32_t i) {
  // The greatest entry not above i wins, whatever the table's order: with entries 10 and 40, index
  // 45 picks the function entered at 40 and index 12 the one at 10. Index 0 is never a candidate,
  // so it can mean "none".
  int32_t best = 0, best_entry = 0;
  uint32_t n = dynvec_count(&func_table);
  for (uint32_t f = 1; f < n; ++f) {
    func_rec* fr = func_at((int32_t)f);
    if ((fr->status & FUNC_DEFINED) && fr->entry > best_entry && fr->entry <= i) {
      best = (int32_t)f;
      best_entry = fr->entry;
    }
  }
  return best;
}

std::string number_text(double d) {
  char buf[64];
  // NaN compares unequal even to itself, so it must leave before the round-trip test below.
  if (std::isnan(d)) return "nan";
  std::snprintf(buf, sizeof buf, "%.15g", d);
  // Fifteen digits keep 0.1 as "0.1"; a value they don't read back exactly, such as 0.1 + 0.2,
  // gets seventeen: 0.30000000000000004.
  if (std::strtod(buf, nullptr) != d) std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}

std::string quoted(const char* s, char q) {
  std::string out(1, q);
  // Read as unsigned, bytes above 127 don't fall under the control-character test and are copied
  // unchanged.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
    switch (*p) {
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      // A regex keeps its backslashes as written; a string shows them escaped.
      case '\\':
        out += q == '"' ? "\\\\" : "\\";
        break;
      default:
        if (*p == (unsigned char)q) {
          out += '\\';
          out += q;
        } else if (*p < 32 || *p == 127) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", *p);
          out += buf;
        } else {
          out += (char)*p;
        }
    }
  }
  out += q;
  return out;
}

std::string const_text(int32_t index) {
  if (index < 0 || (uint32_t)index >= dynvec_count(&const_table))
    return "const?" + std::to_string(index);
  const cell* c = dynvec_at<cell>(&const_table, (uint32_t)index);
  if (c->flags & CELL_REGEX) {
    const char* text = const_regex_text(index);
    return text ? quoted(text, '/') : std::string("/?/");
  }
  if (c->flags & CELL_TYPED_REGEX) return "@" + quoted(rcstr_text(c->str), '/');
  if (c->flags & CELL_STR) return quoted(c->str ? rcstr_text(c->str) : "", '"');
  if (c->flags & CELL_NUM) return number_text(c->num);
  if (c->flags == 0) return "uninit";
  return "const?" + std::to_string(index);
}

std::string var_text(int32_t var, int32_t at) {
  if (var > 0 && var < global_count()) return global_sym(var)->name;
  // A parameter is stored negated: -2 is params entry 2, shown as "p2:" and its name. The word
  // alone doesn't tell whose parameter it is, so the code index finds the function.
  if (var < 0) {
    int32_t f = function_holding(at);
    if (f) {
      const dynvec* params = &func_at(f)->params;
      uint32_t k = (uint32_t)-var;
      if (k < dynvec_count(params))
        return "p" + std::to_string(k) + ":" + dynvec_at<param_entry>(params, k)->name;
    }
  }
  return "var?" + std::to_string(var);
}

// Operand k of the instruction at i, which has ops operand words, by the
// letter its code row gives it.
std::string operand_text(int32_t op, int k, int32_t word, int32_t i, int ops) {
  switch (code_operand_kinds(op)[k]) {
    case 'v':
      return var_text(word, i);
    case 'c':
      return const_text(word);
    // With i = 10, one operand and word = -4, the target is 10 + 1 + 1 - 4 = 8.
    case 'd':
      // A displacement counts from the word after the whole instruction.
      return word == -1 ? "-> ?" : "-> " + std::to_string(i + ops + 1 + word);
    case 'f':
      if (word > 0 && (uint32_t)word < dynvec_count(&func_table)) return func_at(word)->name;
      return "func?" + std::to_string(word);
    case 'r':
    case 'k':
      if (word == TK_GT || word == TK_APPEND || word == TK_PIPE || word == TK_LT)
        return code_name(word);
      return std::to_string(word);
    default:
      break;
  }
  return std::to_string(word);
}

}  // namespace

int32_t disasm_next(int32_t i) { return i + width_at(i); }

std::string disasm_line(int32_t i) {
  int32_t op = *code_at(i);
  int ops = code_operands(op);
  std::string line = std::to_string(i) + ": ";
  // This return must precede the name and operand lookups, which need a real instruction.
  if (ops < 0) return line + ".word " + std::to_string(op);
  line += code_name(op);
  int32_t last = (int32_t)dynvec_count(&code_vec) - 1;
  for (int k = 0; k < ops; ++k) {
    int32_t at = i + 1 + k;
    line += ' ';
    // An instruction cut off at the end of the code shows its absent operands instead of reading
    // past it. The word at i itself is read unchecked, so i must be a valid index.
    line += at > last ? "<missing>" : operand_text(op, k, *code_at(at), i, ops);
  }
  return line;
}

std::string disasm_range(int32_t from, int32_t to) {
  std::string out;
  // The start must be an instruction's first word, or operands would be decoded as codes. One that
  // begins before the end index is listed whole.
  for (int32_t i = from; i < to; i = disasm_next(i)) {
    out += disasm_line(i);
    out += '\n';
  }
  return out;
}
