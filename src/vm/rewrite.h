// Instructions the machine rewrites as it runs: the private codes it
// writes over the first word of an instruction, what each stands for, and
// the choice of code for the sequence that follows an instruction.
#pragma once

#include <cstdint>

#include "values/cell.h"
#include "values/globals.h"
#include "vm/codes.h"

// Codes the machine writes over the first word of an instruction the first
// time it runs it; the compiler never emits them. A checked code runs the
// instruction as before, without looking at what follows again. A fused
// code runs a whole common sequence at once when its operands are plain
// numbers (or, for an assignment, scalars), and otherwise runs the first
// instruction as before. Only the first word changes: a jump into the
// middle of a sequence finds the original instructions, and the fused code
// reads its operands where they were compiled.
//
// What a fused code needs to know of its sequence beyond the operand words
// is in the code itself: which comparison and which jump, which arithmetic,
// whether an operand is a variable or a constant. So while it runs, a fused
// code reads no later code word that may have been rewritten in the
// meantime (by a jump that landed there, or by the slow path running it):
// those are told apart once, when the sequence is chosen. The only code
// words it reads are of jumps and of ~ and !~, which nothing rewrites.

// The tests a fused compare-and-jump makes on the numbers a (left) and b
// (right) before it jumps: the six comparisons for TK_WHILE and TK_LOR,
// which jump when the comparison holds, and for TK_IF, TK_QUESTION and
// TK_LAND, which jump when it fails, their negations. A NaN makes
// !(a < b) differ from a >= b, so the orderings have negations of their
// own; != and == negate each other.
// X(name, test)
#define VM_JUMP_TESTS(X) \
  X(LT, a < b)           \
  X(LE, a <= b)          \
  X(NE, a != b)          \
  X(EQ, a == b)          \
  X(GT, a > b)           \
  X(GE, a >= b)          \
  X(NLT, !(a < b))       \
  X(NLE, !(a <= b))      \
  X(NGT, !(a > b))       \
  X(NGE, !(a >= b))

// The arithmetic a fused sequence does on the numbers a and b, as its
// instruction would: X(name, code, result). The results are expanded in the
// machine's loop, where remainder_of is the remainder of TK_MOD.
#define VM_FUSED_ARITH(X)          \
  X(ADD, TK_PLUS, a + b)           \
  X(SUB, TK_MINUS, a - b)          \
  X(MUL, TK_MUL, a * b)            \
  X(DIV, TK_DIV, a / b)            \
  X(MOD, TK_MOD, remainder_of(a, b))

// The statements a fused code runs whole, X(name):
// INCR, DECR: OP_VAR_REF v; TK_INCR or OP_PRE_INCR (DECR: TK_DECR or
// OP_PRE_DECR); OP_POP.
// ASSIGN_VAR, ASSIGN_CONST: OP_VAR_REF v; TK_NAME b (CONST: TK_NUMBER or
// TK_STRING c); TK_ASSIGN; OP_POP.
// ADD_VAR ... SUB_CONST: OP_VAR_REF v; TK_NAME b (CONST: TK_NUMBER c);
// TK_ADD_ASSIGN (SUB: TK_MINUS_ASSIGN); OP_POP.
// ASSIGN_POP, ADD_ASSIGN_POP, SUB_ASSIGN_POP: TK_ASSIGN (TK_ADD_ASSIGN,
// TK_MINUS_ASSIGN); OP_POP, whatever code pushed the reference and value.
#define VM_STATEMENT_CODES(X) \
  X(INCR)                     \
  X(DECR)                     \
  X(ASSIGN_VAR)               \
  X(ASSIGN_CONST)             \
  X(ADD_VAR)                  \
  X(SUB_VAR)                  \
  X(ADD_CONST)                \
  X(SUB_CONST)                \
  X(ASSIGN_POP)               \
  X(ADD_ASSIGN_POP)           \
  X(SUB_ASSIGN_POP)

// The arguments a fused call pushes itself: X(kind), each a kind of
// argument code. VAR: TK_NAME v (v not NF). CONST: TK_NUMBER or TK_STRING
// c. VAR_ADD_CONST, VAR_SUB_CONST: TK_NAME v; TK_NUMBER c; TK_PLUS
// (TK_MINUS), v a plain number when the call runs, c a plain number.
#define VM_CALL_ARGS(X) \
  X(VAR)                \
  X(CONST)              \
  X(VAR_ADD_CONST)      \
  X(VAR_SUB_CONST)

enum vm_private_code : int32_t {
  // TK_NAME v for a v other than NF
  OP_NAME_CHECKED = CODE_LIMIT,
  // TK_NAME NF: the record is split first
  OP_NAME_NF,
  OP_VAR_REF_CHECKED,
  OP_NUMBER_CHECKED,
  // TK_NUMBER c; TK_DOLLAR
  OP_FUSED_CONST_FIELD,
  // TK_NAME k; OP_ELEM a
  OP_FUSED_NAME_ELEM,
  OP_ERE_CHECKED,
  // TK_ERE r; TK_REGMATCH or TK_REGNOMATCH (the subject on the stack)
  OP_FUSED_MATCH_CONST,
  // TK_NAME v; TK_RETURN
  OP_FUSED_RETURN_VAR,
  // TK_NAME i; TK_DOLLAR
  OP_FUSED_VAR_FIELD,
  OP_STRING_CHECKED,
  // TK_STRING c; TK_CONCAT (the left operand on the stack)
  OP_FUSED_CONCAT_CONST,
  // TK_CONCAT, by what the code after it does with the result: nothing
  // this concatenation needs to know (PLAIN); more operands that read no
  // variable concatenated on and the result assigned (TO_ASSIGN); the same
  // with variables among the operands (CHECKED, which looks each time).
  OP_CONCAT_PLAIN,
  OP_CONCAT_TO_ASSIGN,
  OP_CONCAT_CHECKED,
  OP_ASSIGN_CHECKED,
  OP_ADD_ASSIGN_CHECKED,
  OP_SUB_ASSIGN_CHECKED,
  // TK_NAME a; TK_NAME b (VAR_CONST: TK_NUMBER c); a comparison; a jump
  // that pops the value: TK_WHILE, TK_IF or TK_QUESTION. TOP_CONST:
  // TK_NUMBER c; a comparison; such a jump, the left operand on the stack.
  // The TRUTH shapes have an OP_TRUTH between the comparison and the jump;
  // the VALUE shapes end in TK_LAND or TK_LOR, which leave 0 or 1 when they
  // jump. The name is the test that makes the jump. Twelve codes per test,
  // in this order (fused_jump_code counts on it).
#define VM_JUMP_SHAPE_CODES(name, kind)                                             \
  OP_FUSED_##kind##_VAR_VAR_##name, OP_FUSED_##kind##_VAR_CONST_##name,                \
      OP_FUSED_##kind##_TOP_CONST_##name, OP_FUSED_##kind##_VAR_VAR_TRUTH_##name,       \
      OP_FUSED_##kind##_VAR_CONST_TRUTH_##name, OP_FUSED_##kind##_TOP_CONST_TRUTH_##name,
#define VM_JUMP_CODES(name, test) VM_JUMP_SHAPE_CODES(name, JUMP) VM_JUMP_SHAPE_CODES(name, VALUE)
  VM_JUMP_TESTS(VM_JUMP_CODES)
#undef VM_JUMP_CODES
#undef VM_JUMP_SHAPE_CODES
  // TK_NAME a; TK_NUMBER c (VAR_VAR: TK_NAME b); the operator: pushes the
  // result. TOP_CONST: TK_NUMBER c; the operator, on the value on the stack.
#define VM_ARITH_CODES(name, code, result) \
  OP_FUSED_VAR_##name##_CONST, OP_FUSED_VAR_##name##_VAR, OP_FUSED_TOP_##name##_CONST,
  VM_FUSED_ARITH(VM_ARITH_CODES)
#undef VM_ARITH_CODES
  // The statements, each with a twin for the same statement followed by a
  // plain jump (OP_JUMP, TK_ELSE, TK_BREAK, TK_CONTINUE or TK_COLON), which
  // the twin takes as well.
  OP_CALL_FRAME_CHECKED,
  // OP_CALL_FRAME f; no argument, or one of the kind named; TK_FUNC_NAME
  // with the count.
  OP_FUSED_CALL,
#define VM_CALL_ENUM(kind) OP_FUSED_CALL_##kind,
  VM_CALL_ARGS(VM_CALL_ENUM)
#undef VM_CALL_ENUM
#define VM_STATEMENT_ENUM(name) OP_FUSED_##name, OP_FUSED_##name##_JUMP,
  VM_STATEMENT_CODES(VM_STATEMENT_ENUM)
#undef VM_STATEMENT_ENUM
  VM_CODE_LIMIT
};

// The code the compiler put where c now stands.
constexpr struct compiled_code_table {
  int32_t code[VM_CODE_LIMIT];
  constexpr compiled_code_table() : code() {
    for (int32_t c = 0; c < VM_CODE_LIMIT; ++c) code[c] = c;
    code[OP_NAME_CHECKED] = code[OP_NAME_NF] = code[OP_FUSED_NAME_ELEM] =
        code[OP_FUSED_RETURN_VAR] = code[OP_FUSED_VAR_FIELD] = TK_NAME;
    code[OP_STRING_CHECKED] = code[OP_FUSED_CONCAT_CONST] = TK_STRING;
    code[OP_CONCAT_PLAIN] = code[OP_CONCAT_TO_ASSIGN] = code[OP_CONCAT_CHECKED] = TK_CONCAT;
    code[OP_ERE_CHECKED] = code[OP_FUSED_MATCH_CONST] = TK_ERE;
    code[OP_VAR_REF_CHECKED] = OP_VAR_REF;
#define VM_STATEMENT_COMPILED(name) code[OP_FUSED_##name] = code[OP_FUSED_##name##_JUMP] = OP_VAR_REF;
    VM_STATEMENT_CODES(VM_STATEMENT_COMPILED)
#undef VM_STATEMENT_COMPILED
    code[OP_NUMBER_CHECKED] = code[OP_FUSED_CONST_FIELD] = TK_NUMBER;
    code[OP_CALL_FRAME_CHECKED] = code[OP_FUSED_CALL] = OP_CALL_FRAME;
#define VM_CALL_COMPILED(kind) code[OP_FUSED_CALL_##kind] = OP_CALL_FRAME;
    VM_CALL_ARGS(VM_CALL_COMPILED)
#undef VM_CALL_COMPILED

    code[OP_ASSIGN_CHECKED] = code[OP_FUSED_ASSIGN_POP] = code[OP_FUSED_ASSIGN_POP_JUMP] = TK_ASSIGN;
    code[OP_ADD_ASSIGN_CHECKED] = code[OP_FUSED_ADD_ASSIGN_POP] =
        code[OP_FUSED_ADD_ASSIGN_POP_JUMP] = TK_ADD_ASSIGN;
    code[OP_SUB_ASSIGN_CHECKED] = code[OP_FUSED_SUB_ASSIGN_POP] =
        code[OP_FUSED_SUB_ASSIGN_POP_JUMP] = TK_MINUS_ASSIGN;
#define VM_JUMP_SHAPE_COMPILED(name, kind)                                           \
  code[OP_FUSED_##kind##_VAR_VAR_##name] = code[OP_FUSED_##kind##_VAR_CONST_##name] =     \
      code[OP_FUSED_##kind##_VAR_VAR_TRUTH_##name] =                                      \
          code[OP_FUSED_##kind##_VAR_CONST_TRUTH_##name] = TK_NAME;                       \
  code[OP_FUSED_##kind##_TOP_CONST_##name] = code[OP_FUSED_##kind##_TOP_CONST_TRUTH_##name] = \
      TK_NUMBER;
#define VM_JUMP_COMPILED(name, test) \
  VM_JUMP_SHAPE_COMPILED(name, JUMP) VM_JUMP_SHAPE_COMPILED(name, VALUE)
    VM_JUMP_TESTS(VM_JUMP_COMPILED)
#undef VM_JUMP_COMPILED
#undef VM_JUMP_SHAPE_COMPILED
#define VM_ARITH_COMPILED(name, op, result)                                   \
  code[OP_FUSED_VAR_##name##_CONST] = code[OP_FUSED_VAR_##name##_VAR] = TK_NAME; \
  code[OP_FUSED_TOP_##name##_CONST] = TK_NUMBER;
    VM_FUSED_ARITH(VM_ARITH_COMPILED)
#undef VM_ARITH_COMPILED
  }
} compiled_codes;
inline int32_t code_as_compiled(int32_t c) {
  return (uint32_t)c < (uint32_t)VM_CODE_LIMIT ? compiled_codes.code[c] : c;
}

// The choices look at the words after an instruction's operand p, in
// order, so that every word read is an instruction the compiler emitted
// right after the previous one (the code always ends in OP_HALT). Words
// after the first are read as compiled: any of them may have been
// rewritten when a jump landed there. Each returns the fused code for the
// sequence at p, or 0 when none applies.
inline int32_t compiled_at(const int32_t* p, int k) { return code_as_compiled(p[k]); }

// The fused jump for the comparison at q[0], an OP_TRUTH perhaps, and the
// jump after them, at shape lt_code (the LT code of one of the three
// shapes without OP_TRUTH), or 0.
inline int32_t fused_jump_code(const int32_t* q, int32_t lt_code) {
  constexpr int32_t step = OP_FUSED_JUMP_VAR_VAR_LE - OP_FUSED_JUMP_VAR_VAR_LT;
  constexpr int32_t truth = OP_FUSED_JUMP_VAR_VAR_TRUTH_LT - OP_FUSED_JUMP_VAR_VAR_LT;
  constexpr int32_t value = OP_FUSED_VALUE_VAR_VAR_LT - OP_FUSED_JUMP_VAR_VAR_LT;
  static_assert(step == 12 && truth == 3 && value == 6, "twelve codes per test, as listed");
  int32_t test;
  switch (compiled_at(q, 0)) {
    case TK_LT: test = 0; break;
    case TK_LE: test = 1; break;
    case TK_NE: test = 2; break;
    case TK_EQ: test = 3; break;
    case TK_GT: test = 4; break;
    case TK_GE: test = 5; break;
    default: return 0;
  }
  // A comparison leaves 0 or 1, which OP_TRUTH keeps as it is.
  int32_t shape = lt_code;
  int32_t jump = compiled_at(q, 1);
  if (jump == OP_TRUTH) {
    shape += truth;
    jump = compiled_at(q, 2);
  }
  if (jump == TK_LAND || jump == TK_LOR) shape += value;
  if (jump == TK_IF || jump == TK_QUESTION || jump == TK_LAND) {
    // These jump when the comparison fails.
    static constexpr int32_t negation[] = {6, 7, 3, 2, 8, 9};
    test = negation[test];
  } else if (jump != TK_WHILE && jump != TK_LOR) {
    return 0;
  }
  return shape + test * step;
}

// The fused arithmetic for operator op at shape base (one of the three
// codes of ADD), or 0.
inline int32_t fused_arith_code(int32_t op, int32_t add_code) {
  constexpr int32_t step = OP_FUSED_VAR_SUB_CONST - OP_FUSED_VAR_ADD_CONST;
  switch (op) {
    case TK_PLUS: return add_code;
    case TK_MINUS: return add_code + step;
    case TK_MUL: return add_code + 2 * step;
    case TK_DIV: return add_code + 3 * step;
    case TK_MOD: return add_code + 4 * step;
    default: return 0;
  }
}

// A constant a fused sequence may take as a number: a plain number, and
// for the divisions one that is not 0 (so the division's own check runs).
inline bool fusable_number(const cell* c, int32_t op) {
  return c->flags == CELL_NUM && !((op == TK_DIV || op == TK_MOD) && c->num == 0);
}

// TK_NAME p[0] followed by TK_RETURN or TK_DOLLAR, or by an operand and a
// comparison with its jump or an operator. A variable that is NF is brought
// up to date by the fused code where it is a comparison's operand or a
// field number; a sequence that would compute with NF or return it is not
// fused.
inline int32_t fused_name_code(const int32_t* p, const cell* consts) {
  int32_t next = compiled_at(p, 1);
  if (next == TK_RETURN) return p[0] == SLOT_NF ? 0 : OP_FUSED_RETURN_VAR;
  if (next == TK_DOLLAR) return OP_FUSED_VAR_FIELD;
  if (next != TK_NAME && next != TK_NUMBER) return 0;
  bool var = next == TK_NAME;
  if (!var && consts[p[2]].flags != CELL_NUM) return 0;
  if (int32_t jump = fused_jump_code(p + 3, var ? OP_FUSED_JUMP_VAR_VAR_LT : OP_FUSED_JUMP_VAR_CONST_LT))
    return jump;
  int32_t op = compiled_at(p, 3);
  if (p[0] == SLOT_NF || (var && p[2] == SLOT_NF)) return 0;
  if (!var && !fusable_number(&consts[p[2]], op)) return 0;
  return fused_arith_code(op, var ? OP_FUSED_VAR_ADD_VAR : OP_FUSED_VAR_ADD_CONST);
}

// TK_NUMBER c followed by a comparison and a jump, or by an operator.
inline int32_t fused_number_code(const int32_t* p, const cell* consts) {
  const cell* c = &consts[p[0]];
  if (c->flags != CELL_NUM) return 0;
  int32_t next = compiled_at(p, 1);
  if (int32_t jump = fused_jump_code(p + 1, OP_FUSED_JUMP_TOP_CONST_LT)) return jump;
  if (!fusable_number(c, next)) return 0;
  return fused_arith_code(next, OP_FUSED_TOP_ADD_CONST);
}

// A statement's fused code, or its twin when a plain jump follows at q.
inline int32_t with_jump(int32_t statement, const int32_t* q) {
  int32_t c = compiled_at(q, 0);
  bool jump = c == OP_JUMP || c == TK_ELSE || c == TK_BREAK || c == TK_CONTINUE || c == TK_COLON;
  return jump ? statement + (OP_FUSED_INCR_JUMP - OP_FUSED_INCR) : statement;
}

// OP_VAR_REF v followed by a step, or by an operand, an assignment and the
// pop of its value. v is not NF, whose assignment goes through the record.
inline int32_t fused_var_ref_code(const int32_t* p, const cell* consts) {
  if (p[0] == SLOT_NF) return 0;
  int32_t next = compiled_at(p, 1);
  if ((next == TK_INCR || next == OP_PRE_INCR) && compiled_at(p, 2) == OP_POP)
    return with_jump(OP_FUSED_INCR, p + 3);
  if ((next == TK_DECR || next == OP_PRE_DECR) && compiled_at(p, 2) == OP_POP)
    return with_jump(OP_FUSED_DECR, p + 3);
  if (next != TK_NAME && next != TK_NUMBER && next != TK_STRING) return 0;
  int32_t op = compiled_at(p, 3);
  if (op != TK_ASSIGN && op != TK_ADD_ASSIGN && op != TK_MINUS_ASSIGN) return 0;
  if (compiled_at(p, 4) != OP_POP) return 0;
  bool var = next == TK_NAME;
  int32_t code;
  if (op == TK_ASSIGN)
    code = var ? OP_FUSED_ASSIGN_VAR : OP_FUSED_ASSIGN_CONST;
  else if (var)
    code = op == TK_ADD_ASSIGN ? OP_FUSED_ADD_VAR : OP_FUSED_SUB_VAR;
  else if (next == TK_NUMBER && consts[p[2]].flags == CELL_NUM)
    code = op == TK_ADD_ASSIGN ? OP_FUSED_ADD_CONST : OP_FUSED_SUB_CONST;
  else
    return 0;
  return with_jump(code, p + 5);
}

// The kind of the argument whose code starts at q (0 VAR, 1 CONST, 2
// VAR_ADD_CONST, 3 VAR_SUB_CONST, in the order of VM_CALL_ARGS), or -1;
// *words gets its length.
inline int fused_call_arg(const int32_t* q, const cell* consts, int* words) {
  int32_t c = compiled_at(q, 0);
  if (c == TK_NUMBER || c == TK_STRING) {
    *words = 2;
    return 1;
  }
  if (c != TK_NAME || q[1] == SLOT_NF) return -1;
  if (compiled_at(q, 2) == TK_NUMBER && consts[q[3]].flags == CELL_NUM) {
    int32_t op = compiled_at(q, 4);
    if (op == TK_PLUS || op == TK_MINUS) {
      *words = 5;
      return op == TK_PLUS ? 2 : 3;
    }
  }
  *words = 2;
  return 0;
}

// OP_CALL_FRAME p[0] followed by no argument or one of a kind of
// VM_CALL_ARGS and the TK_FUNC_NAME that calls with it. (Calls with more
// arguments stay as compiled: their fused codes cost the rest of the loop
// more than they saved.)
inline int32_t fused_call_code(const int32_t* p, const cell* consts) {
  static_assert(OP_FUSED_CALL_VAR_SUB_CONST - OP_FUSED_CALL_VAR == 3,
                "the call codes in the order of VM_CALL_ARGS");
  if (compiled_at(p, 1) == TK_FUNC_NAME) return p[2] == 0 ? OP_FUSED_CALL : 0;
  int words;
  int kind = fused_call_arg(p + 1, consts, &words);
  if (kind < 0 || compiled_at(p, 1 + words) != TK_FUNC_NAME || p[2 + words] != 1) return 0;
  return OP_FUSED_CALL_VAR + kind;
}
