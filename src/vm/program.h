// The compiled program as the machine runs it: code words, constants and
// functions. The compiler fills these tables; the machine, the listings and
// the driver only read them.
#pragma once

#include <cstdint>

#include "base/dynvec.h"
#include "values/globals.h"

// Word 0 of code_vec holds 1 and is never executed, so index 0 can mean
// "absent"; entry 0 of every table is a dummy.
extern dynvec code_vec;     // int32_t words
extern dynvec const_table;  // cells: numbers, strings, compiled regexes
extern dynvec func_table;   // func_rec

constexpr uint32_t FUNC_DEFINED = 1;
constexpr uint32_t FUNC_CALLED = 2;

struct func_rec {
  uint32_t status;  // FUNC_DEFINED | FUNC_CALLED
  char* name;
  dynvec params;    // param_entry, entry 0 reserved; count - 1 parameters
  int32_t entry;    // code index of the function's TK_FUNCTION word
};

// The calls OP_CALL_LATE makes, by its operand: a gawk-only builtin's
// calls compiled before the program defined a function of that name,
// which are that function's calls with their arguments already pushed.
struct late_call {
  int32_t func;   // function index
  int32_t nargs;  // arguments pushed
};
extern dynvec late_calls;  // late_call

// The lvalues OP_DEEP_REF pushes a reference to, by its operand: the
// element of variable var reached by the keys on the stack below it.
struct deep_ref {
  int32_t var;   // signed variable index, as an instruction's v operand
  int32_t keys;  // the subscripts, one per level, at least two
};
extern dynvec deep_refs;  // deep_ref

inline int32_t* code_at(int32_t i) { return dynvec_at<int32_t>(&code_vec, (uint32_t)i); }
inline func_rec* func_at(int32_t i) { return dynvec_at<func_rec>(&func_table, (uint32_t)i); }

// Empties every table here and global_syms (entry 0 of code_vec and const_table included: the
// compiler pushes those).
void program_tables_init();
// Keeps the pattern text of regex constant index as written (after escape
// processing), for listings and diagnostics.
void program_note_regex_text(int32_t index, const char* pattern);
// That text, or null when index is no regex literal.
const char* const_regex_text(int32_t index);
// The regex constant noted with exactly that pattern text, or 0: a program
// that gives one regex in many places compiles it once.
int32_t const_regex_with_text(const char* pattern);
