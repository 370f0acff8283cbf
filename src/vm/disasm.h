// Readable listing of compiled code: one line per instruction, with names
// and operands, for tests that pin down the shapes the compiler emits.
#pragma once

#include <cstdint>
#include <string>

// A line is "INDEX: NAME OPERANDS", operands by the kind their code row
// gives them (vm/codes.h):
//   var      the global's name, or pK:NAME for parameter K of the function
//            whose body holds the word
//   const    the value: 1.5, "text" (C escapes), /pattern/, uninit
//   disp     -> TARGET, the absolute code index the jump lands on; -> ? for
//            an unpatched placeholder (-1)
//   func     the function's name
//   redir    0 or TK_GT, TK_APPEND, TK_PIPE; getline kind TK_LT, TK_PIPE or
//            the plain number
//   others   plain numbers (counts, integers, range numbers, ignored words)
// A word that starts no instruction (a token-only code or no code, the
// filler of a rule prefix, the stale operand after a rewritten OP_HALT) is
// ".word N". Reads code_vec, const_table, func_table and global_syms only.

// Index of the word after the instruction starting at i.
int32_t disasm_next(int32_t i);
// The line of the instruction starting at i, without a newline.
std::string disasm_line(int32_t i);
// Lines of the instructions starting at from, from + its width, ... while
// the index is below to; each line ends with a newline.
std::string disasm_range(int32_t from, int32_t to);
