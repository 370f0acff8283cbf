// Instructions the machine rewrites as it runs: the private codes it
// writes over the first word of an instruction, what each stands for, and
// the tests for the sequences it fuses.
#pragma once

#include <cstdint>

#include "vm/codes.h"

// Codes the machine writes over the first word of an instruction the first
// time it runs it; the compiler never emits them. A checked code runs the
// instruction as before, without looking at what follows again. A fused
// code runs a whole common sequence at once when its operands are plain
// numbers (or, for an assignment, scalars), and otherwise runs the first
// instruction as before. Only the first word changes: a jump into the
// middle of a sequence finds the original instructions, and the fused code
// reads its operands where they were compiled.
enum vm_private_code : int32_t {
  OP_NAME_CHECKED = CODE_LIMIT,
  OP_VAR_REF_CHECKED,
  OP_NUMBER_CHECKED,
  // TK_NUMBER c; TK_DOLLAR
  OP_FUSED_CONST_FIELD,
  // TK_NUMBER c; a comparison; TK_WHILE or TK_IF d (the left operand on the stack)
  OP_FUSED_CONST_COMPARE_JUMP,
  // TK_NAME k; OP_ELEM a
  OP_FUSED_NAME_ELEM,
  OP_ERE_CHECKED,
  // TK_ERE r; TK_REGMATCH or TK_REGNOMATCH (the subject on the stack)
  OP_FUSED_MATCH_CONST,
  // TK_NAME a; TK_NAME b or TK_NUMBER c; a comparison; TK_WHILE or TK_IF d
  OP_FUSED_COMPARE_JUMP,
  // OP_VAR_REF v; TK_INCR, TK_DECR, OP_PRE_INCR or OP_PRE_DECR; OP_POP
  OP_FUSED_STEP,
  // OP_VAR_REF v; TK_NAME b, TK_NUMBER c or TK_STRING c; TK_ASSIGN; OP_POP
  OP_FUSED_ASSIGN,
  // OP_VAR_REF v; TK_NAME b or TK_NUMBER c; TK_ADD_ASSIGN or TK_MINUS_ASSIGN; OP_POP
  OP_FUSED_ADD_ASSIGN,
  VM_CODE_LIMIT
};

// The code the compiler put where c now stands.
constexpr struct compiled_code_table {
  int32_t code[VM_CODE_LIMIT];
  constexpr compiled_code_table() : code() {
    for (int32_t c = 0; c < VM_CODE_LIMIT; ++c) code[c] = c;
    code[OP_NAME_CHECKED] = code[OP_FUSED_COMPARE_JUMP] = code[OP_FUSED_NAME_ELEM] = TK_NAME;
    code[OP_ERE_CHECKED] = code[OP_FUSED_MATCH_CONST] = TK_ERE;
    code[OP_VAR_REF_CHECKED] = code[OP_FUSED_STEP] = code[OP_FUSED_ASSIGN] =
        code[OP_FUSED_ADD_ASSIGN] = OP_VAR_REF;
    code[OP_NUMBER_CHECKED] = code[OP_FUSED_CONST_FIELD] = code[OP_FUSED_CONST_COMPARE_JUMP] =
        TK_NUMBER;
  }
} compiled_codes;
inline int32_t code_as_compiled(int32_t c) {
  return (uint32_t)c < (uint32_t)VM_CODE_LIMIT ? compiled_codes.code[c] : c;
}

// The sequence tests look at the words after an instruction's operand p,
// in order, so that every word read is an instruction the compiler emitted
// right after the previous one (the code always ends in OP_HALT). Words
// after the first are read as compiled: any of them may have been
// rewritten when a jump landed there.
inline int32_t compiled_at(const int32_t* p, int k) { return code_as_compiled(p[k]); }
inline bool is_compare_code(int32_t c) {
  return c == TK_LT || c == TK_LE || c == TK_NE || c == TK_EQ || c == TK_GT || c == TK_GE;
}
inline bool is_value_code(int32_t c) { return c == TK_NAME || c == TK_NUMBER; }
inline bool fusable_compare_jump(const int32_t* p) {
  return is_value_code(compiled_at(p, 1)) && is_compare_code(compiled_at(p, 3)) &&
         (compiled_at(p, 4) == TK_WHILE || compiled_at(p, 4) == TK_IF);
}
inline bool fusable_step(const int32_t* p) {
  int32_t step = compiled_at(p, 1);
  return (step == TK_INCR || step == TK_DECR || step == OP_PRE_INCR || step == OP_PRE_DECR) &&
         compiled_at(p, 2) == OP_POP;
}
inline bool fusable_assign(const int32_t* p) {
  return (is_value_code(compiled_at(p, 1)) || compiled_at(p, 1) == TK_STRING) &&
         compiled_at(p, 3) == TK_ASSIGN && compiled_at(p, 4) == OP_POP;
}
inline bool fusable_add_assign(const int32_t* p) {
  int32_t op = compiled_at(p, 3);
  return is_value_code(compiled_at(p, 1)) && (op == TK_ADD_ASSIGN || op == TK_MINUS_ASSIGN) &&
         compiled_at(p, 4) == OP_POP;
}
inline bool fusable_const_compare_jump(const int32_t* p) {
  return is_compare_code(compiled_at(p, 1)) &&
         (compiled_at(p, 2) == TK_WHILE || compiled_at(p, 2) == TK_IF);
}
