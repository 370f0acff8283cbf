// Instructions the machine rewrites as it runs: the one list of the private
// codes it writes over the first word of an instruction, what each stands
// for, and the choice of code for the sequence that follows an instruction.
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

// The families of fused codes, each an X-macro list; A is passed through
// to X, so that one list can expand inside another (VM_PRIVATE_CODES).
//
// The tests a fused compare-and-jump makes on the numbers a (left) and b
// (right) before it jumps: the six comparisons for TK_WHILE and TK_LOR,
// which jump when the comparison holds, and for TK_IF, TK_QUESTION and
// TK_LAND, which jump when it fails, their negations. A NaN makes
// !(a < b) differ from a >= b, so the orderings have negations of their
// own; != and == negate each other.
// X(name, test, A)
#define VM_JUMP_TESTS(X, A) \
  X(LT, a < b, A)           \
  X(LE, a <= b, A)          \
  X(NE, a != b, A)          \
  X(EQ, a == b, A)          \
  X(GT, a > b, A)           \
  X(GE, a >= b, A)          \
  X(NLT, !(a < b), A)       \
  X(NLE, !(a <= b), A)      \
  X(NGT, !(a > b), A)       \
  X(NGE, !(a >= b), A)

// The arithmetic a fused sequence does on the numbers a and b, as its
// instruction would: X(name, code, result, A). The results are expanded in
// the machine's loop, where remainder_of is the remainder of TK_MOD.
#define VM_FUSED_ARITH(X, A)          \
  X(ADD, TK_PLUS, a + b, A)           \
  X(SUB, TK_MINUS, a - b, A)          \
  X(MUL, TK_MUL, a * b, A)            \
  X(DIV, TK_DIV, a / b, A)            \
  X(MOD, TK_MOD, remainder_of(a, b), A)

// The statements a fused code runs whole, X(name, compiled, A), compiled
// being the code its first word had:
// INCR, DECR: OP_VAR_REF v; TK_INCR or OP_PRE_INCR (DECR: TK_DECR or
// OP_PRE_DECR); OP_POP.
// ASSIGN_VAR, ASSIGN_CONST: OP_VAR_REF v; TK_NAME b (CONST: TK_NUMBER or
// TK_STRING c); TK_ASSIGN; OP_POP.
// ADD_VAR ... SUB_CONST: OP_VAR_REF v; TK_NAME b (CONST: TK_NUMBER c);
// TK_ADD_ASSIGN (SUB: TK_MINUS_ASSIGN); OP_POP.
// ASSIGN_POP, ADD_ASSIGN_POP, SUB_ASSIGN_POP: TK_ASSIGN (TK_ADD_ASSIGN,
// TK_MINUS_ASSIGN); OP_POP, whatever code pushed the reference and value.
#define VM_STATEMENT_CODES(X, A)          \
  X(INCR, OP_VAR_REF, A)                  \
  X(DECR, OP_VAR_REF, A)                  \
  X(ASSIGN_VAR, OP_VAR_REF, A)            \
  X(ASSIGN_CONST, OP_VAR_REF, A)          \
  X(ADD_VAR, OP_VAR_REF, A)               \
  X(SUB_VAR, OP_VAR_REF, A)               \
  X(ADD_CONST, OP_VAR_REF, A)             \
  X(SUB_CONST, OP_VAR_REF, A)             \
  X(ASSIGN_POP, TK_ASSIGN, A)             \
  X(ADD_ASSIGN_POP, TK_ADD_ASSIGN, A)     \
  X(SUB_ASSIGN_POP, TK_MINUS_ASSIGN, A)

// The arguments a fused call pushes itself: X(kind, A), each a kind of
// argument code. VAR: TK_NAME v (v not NF). CONST: TK_NUMBER or TK_STRING
// c. VAR_ADD_CONST, VAR_SUB_CONST: TK_NAME v; TK_NUMBER c; TK_PLUS
// (TK_MINUS), v a plain number when the call runs, c a plain number.
#define VM_CALL_ARGS(X, A) \
  X(VAR, A)                \
  X(CONST, A)              \
  X(VAR_ADD_CONST, A)      \
  X(VAR_SUB_CONST, A)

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
//
// The one list of them, X(name, compiled): the code and the code the
// compiler put where it stands. The enum, code_as_compiled and the
// machine's dispatch labels come from it; each code's body is in
// vm/fused_cases.h (the fused codes) or in vm_run (the checked codes,
// which are the ordinary instructions' bodies).
#define VM_PRIVATE_CODES(X)                                                  \
  /* TK_NAME v for a v other than NF */                                     \
  X(OP_NAME_CHECKED, TK_NAME)                                               \
  /* TK_NAME NF: the record is split first */                               \
  X(OP_NAME_NF, TK_NAME)                                                    \
  X(OP_VAR_REF_CHECKED, OP_VAR_REF)                                         \
  X(OP_NUMBER_CHECKED, TK_NUMBER)                                           \
  /* TK_NUMBER c; TK_DOLLAR */                                              \
  X(OP_FUSED_CONST_FIELD, TK_NUMBER)                                        \
  /* TK_NAME k; OP_ELEM a */                                                \
  X(OP_FUSED_NAME_ELEM, TK_NAME)                                            \
  X(OP_ERE_CHECKED, TK_ERE)                                                 \
  /* TK_ERE r; TK_REGMATCH or TK_REGNOMATCH (the subject on the stack) */   \
  X(OP_FUSED_MATCH_CONST, TK_ERE)                                           \
  /* TK_NAME v; TK_RETURN */                                                \
  X(OP_FUSED_RETURN_VAR, TK_NAME)                                           \
  /* TK_NAME i; TK_DOLLAR */                                                \
  X(OP_FUSED_VAR_FIELD, TK_NAME)                                            \
  X(OP_ELEM_REF_CHECKED, OP_ELEM_REF)                                       \
  /* OP_ELEM_REF a; TK_INCR or OP_PRE_INCR; OP_POP (the key on the stack) */ \
  X(OP_FUSED_ELEM_INCR, OP_ELEM_REF)                                        \
  /* TK_NAME i (CONST: TK_NUMBER c); TK_DOLLAR; then OP_FUSED_ELEM_INCR's   \
     sequence: a[$i]++ as a statement */                                    \
  X(OP_FUSED_VAR_FIELD_ELEM_INCR, TK_NAME)                                  \
  X(OP_FUSED_CONST_FIELD_ELEM_INCR, TK_NUMBER)                              \
  /* TK_NAME i (CONST: TK_NUMBER c); TK_DOLLAR; TK_CONCAT (the left        \
     operand on the stack), the TK_CONCAT one of OP_CONCAT_PLAIN (PLAIN) or \
     OP_CONCAT_TO_ASSIGN (ASSIGN) */                                        \
  X(OP_FUSED_VAR_FIELD_CONCAT_PLAIN, TK_NAME)                               \
  X(OP_FUSED_VAR_FIELD_CONCAT_ASSIGN, TK_NAME)                              \
  X(OP_FUSED_CONST_FIELD_CONCAT_PLAIN, TK_NUMBER)                           \
  X(OP_FUSED_CONST_FIELD_CONCAT_ASSIGN, TK_NUMBER)                          \
  /* TK_NUMBER c; TK_DOLLAR; TK_STRING k; TK_CONCAT: pushes the field with  \
     the constant's text after it */                                        \
  X(OP_FUSED_CONST_FIELD_THEN_STRING, TK_NUMBER)                            \
  X(OP_STRING_CHECKED, TK_STRING)                                           \
  /* TK_STRING c; TK_CONCAT (the left operand on the stack) */              \
  X(OP_FUSED_CONCAT_CONST, TK_STRING)                                       \
  /* TK_CONCAT, by what the code after it does with the result: nothing     \
     this concatenation needs to know (PLAIN); more operands that read no   \
     variable concatenated on and the result assigned (TO_ASSIGN); the same \
     with variables among the operands (CHECKED, which looks each time). */ \
  X(OP_CONCAT_PLAIN, TK_CONCAT)                                             \
  X(OP_CONCAT_TO_ASSIGN, TK_CONCAT)                                         \
  X(OP_CONCAT_CHECKED, TK_CONCAT)                                           \
  X(OP_ASSIGN_CHECKED, TK_ASSIGN)                                           \
  X(OP_ADD_ASSIGN_CHECKED, TK_ADD_ASSIGN)                                   \
  X(OP_SUB_ASSIGN_CHECKED, TK_MINUS_ASSIGN)                                 \
  VM_JUMP_TESTS(VM_JUMP_PRIVATE, X)                                         \
  VM_FUSED_ARITH(VM_ARITH_PRIVATE, X)                                       \
  X(OP_CALL_FRAME_CHECKED, OP_CALL_FRAME)                                   \
  /* OP_CALL_FRAME f; no argument, or one of the kind named; TK_FUNC_NAME   \
     with the count. */                                                     \
  X(OP_FUSED_CALL, OP_CALL_FRAME)                                           \
  VM_CALL_ARGS(VM_CALL_PRIVATE, X)                                          \
  VM_STATEMENT_CODES(VM_STATEMENT_PRIVATE, X)

// TK_NAME a; TK_NAME b (VAR_CONST: TK_NUMBER c); a comparison; a jump that
// pops the value: TK_WHILE, TK_IF or TK_QUESTION. TOP_CONST: TK_NUMBER c; a
// comparison; such a jump, the left operand on the stack. The TRUTH shapes
// have an OP_TRUTH between the comparison and the jump; the VALUE shapes
// end in TK_LAND or TK_LOR, which leave 0 or 1 when they jump. The name is
// the test that makes the jump. Twelve codes per test, in this order
// (fused_jump_code counts on it).
#define VM_JUMP_SHAPE_PRIVATE(name, kind, X)            \
  X(OP_FUSED_##kind##_VAR_VAR_##name, TK_NAME)          \
  X(OP_FUSED_##kind##_VAR_CONST_##name, TK_NAME)        \
  X(OP_FUSED_##kind##_TOP_CONST_##name, TK_NUMBER)      \
  X(OP_FUSED_##kind##_VAR_VAR_TRUTH_##name, TK_NAME)    \
  X(OP_FUSED_##kind##_VAR_CONST_TRUTH_##name, TK_NAME)  \
  X(OP_FUSED_##kind##_TOP_CONST_TRUTH_##name, TK_NUMBER)
#define VM_JUMP_PRIVATE(name, test, X) \
  VM_JUMP_SHAPE_PRIVATE(name, JUMP, X) VM_JUMP_SHAPE_PRIVATE(name, VALUE, X)
// TK_NAME a; TK_NUMBER c (VAR_VAR: TK_NAME b); the operator: pushes the
// result. TOP_CONST: TK_NUMBER c; the operator, on the value on the stack.
#define VM_ARITH_PRIVATE(name, code, result, X) \
  X(OP_FUSED_VAR_##name##_CONST, TK_NAME)       \
  X(OP_FUSED_VAR_##name##_VAR, TK_NAME)         \
  X(OP_FUSED_TOP_##name##_CONST, TK_NUMBER)
#define VM_CALL_PRIVATE(kind, X) X(OP_FUSED_CALL_##kind, OP_CALL_FRAME)
// The statements, each with a twin for the same statement followed by a
// plain jump (OP_JUMP, TK_ELSE, TK_BREAK, TK_CONTINUE or TK_COLON), which
// the twin takes as well.
#define VM_STATEMENT_PRIVATE(name, compiled, X) \
  X(OP_FUSED_##name, compiled) X(OP_FUSED_##name##_JUMP, compiled)

enum vm_private_code : int32_t {
  VM_BEFORE_PRIVATE = CODE_LIMIT - 1,
#define VM_PRIVATE_ENUM(name, compiled) name,
  VM_PRIVATE_CODES(VM_PRIVATE_ENUM)
#undef VM_PRIVATE_ENUM
  VM_CODE_LIMIT
};
static_assert((int32_t)OP_NAME_CHECKED == (int32_t)CODE_LIMIT, "the private codes follow the compiler's");

// The code the compiler put where c now stands.
constexpr struct compiled_code_table {
  int32_t code[VM_CODE_LIMIT];
  constexpr compiled_code_table() : code() {
    for (int32_t c = 0; c < CODE_LIMIT; ++c) code[c] = c;
#define VM_PRIVATE_COMPILED(name, compiled) code[name] = compiled;
    VM_PRIVATE_CODES(VM_PRIVATE_COMPILED)
#undef VM_PRIVATE_COMPILED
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

// Whether the code at q, read as compiled, is OP_ELEM_REF a; TK_INCR or
// OP_PRE_INCR; OP_POP: an element incremented as a statement.
inline bool elem_incr_at(const int32_t* q) {
  if (compiled_at(q, 0) != OP_ELEM_REF) return false;
  int32_t step = compiled_at(q, 2);
  return (step == TK_INCR || step == OP_PRE_INCR) && compiled_at(q, 3) == OP_POP;
}

// TK_NAME p[0] followed by TK_RETURN or TK_DOLLAR, or by an operand and a
// comparison with its jump or an operator. A variable that is NF is brought
// up to date by the fused code where it is a comparison's operand or a
// field number; a sequence that would compute with NF or return it is not
// fused.
inline int32_t fused_name_code(const int32_t* p, const cell* consts) {
  int32_t next = compiled_at(p, 1);
  if (next == TK_RETURN) return p[0] == SLOT_NF ? 0 : OP_FUSED_RETURN_VAR;
  if (next == TK_DOLLAR) return elem_incr_at(p + 3) ? OP_FUSED_VAR_FIELD_ELEM_INCR : OP_FUSED_VAR_FIELD;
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

// What the code from p does with the value in hand, read as compiled:
// CHAIN_NONE unless it only pushes operands (constants, fields, variables),
// concatenates them onto that value and then assigns it through the
// reference below it; then CHAIN_ASSIGNS, or CHAIN_READS when a variable
// is among the operands. With v, a chain that reads v is CHAIN_NONE.
enum concat_chain { CHAIN_NONE, CHAIN_ASSIGNS, CHAIN_READS };
inline concat_chain concat_chain_after(const int32_t* p, int32_t v) {
  int depth = 0;
  bool reads = false;
  for (int k = 0; k < 16; ++k) {
    switch (code_as_compiled(*p)) {
      case TK_NUMBER:
      case TK_STRING:
        ++depth;
        p += 2;
        break;
      case TK_NAME:
        if (p[1] == v) return CHAIN_NONE;
        reads = true;
        ++depth;
        p += 2;
        break;
      case TK_DOLLAR:
        p += 2;
        break;
      case TK_CONCAT:
        if (--depth < 0) return CHAIN_NONE;
        ++p;
        break;
      case TK_ASSIGN:
        if (depth != 0) return CHAIN_NONE;
        return reads ? CHAIN_READS : CHAIN_ASSIGNS;
      default:
        return CHAIN_NONE;
    }
  }
  return CHAIN_NONE;
}

// TK_NAME or TK_NUMBER p[0]; TK_DOLLAR; TK_CONCAT: the field concatenated
// onto the value on the stack, at shape plain_code (the PLAIN code of VAR
// or CONST), when what follows the TK_CONCAT reads no variable; else 0.
inline int32_t fused_field_concat_code(const int32_t* p, int32_t plain_code) {
  static_assert(OP_FUSED_VAR_FIELD_CONCAT_ASSIGN == OP_FUSED_VAR_FIELD_CONCAT_PLAIN + 1 &&
                    OP_FUSED_CONST_FIELD_CONCAT_ASSIGN == OP_FUSED_CONST_FIELD_CONCAT_PLAIN + 1,
                "each ASSIGN code after its PLAIN one");
  if (compiled_at(p, 1) != TK_DOLLAR || compiled_at(p, 3) != TK_CONCAT) return 0;
  switch (concat_chain_after(p + 4, 0)) {
    case CHAIN_NONE: return plain_code;
    case CHAIN_ASSIGNS: return plain_code + 1;
    default: return 0;
  }
}

// The code the first run of an instruction writes over its first word
// (op, the code as compiled; p points at its operand): the fused code for
// the sequence that starts there, or the checked code that runs it alone.
// Out of line: it runs once per instruction, and the loop stays smaller.
__attribute__((noinline)) inline int32_t first_run_code(int32_t op, const int32_t* p,
                                                        const cell* consts) {
  int32_t next = compiled_at(p, 1);
  switch (op) {
    case TK_NAME:
      if (int32_t fused = fused_field_concat_code(p, OP_FUSED_VAR_FIELD_CONCAT_PLAIN)) return fused;
      if (int32_t fused = fused_name_code(p, consts)) return fused;
      if (next == OP_ELEM) return OP_FUSED_NAME_ELEM;
      return p[0] == SLOT_NF ? OP_NAME_NF : OP_NAME_CHECKED;
    case TK_NUMBER:
      if (int32_t fused = fused_field_concat_code(p, OP_FUSED_CONST_FIELD_CONCAT_PLAIN)) return fused;
      if (next == TK_DOLLAR && compiled_at(p, 3) == TK_STRING && compiled_at(p, 5) == TK_CONCAT)
        return OP_FUSED_CONST_FIELD_THEN_STRING;
      if (next == TK_DOLLAR)
        return elem_incr_at(p + 3) ? OP_FUSED_CONST_FIELD_ELEM_INCR : OP_FUSED_CONST_FIELD;
      if (int32_t fused = fused_number_code(p, consts)) return fused;
      return OP_NUMBER_CHECKED;
    case TK_ERE:
      return next == TK_REGMATCH || next == TK_REGNOMATCH ? OP_FUSED_MATCH_CONST : OP_ERE_CHECKED;
    case TK_STRING:
      return next == TK_CONCAT ? OP_FUSED_CONCAT_CONST : OP_STRING_CHECKED;
    case TK_CONCAT:
      switch (concat_chain_after(p, 0)) {
        case CHAIN_NONE: return OP_CONCAT_PLAIN;
        case CHAIN_ASSIGNS: return OP_CONCAT_TO_ASSIGN;
        default: return OP_CONCAT_CHECKED;
      }
    case OP_VAR_REF:
      if (int32_t fused = fused_var_ref_code(p, consts)) return fused;
      return OP_VAR_REF_CHECKED;
    case OP_ELEM_REF:
      return elem_incr_at(p - 1) ? OP_FUSED_ELEM_INCR : OP_ELEM_REF_CHECKED;
    case TK_ASSIGN:
      return compiled_at(p, 0) == OP_POP ? with_jump(OP_FUSED_ASSIGN_POP, p + 1) : OP_ASSIGN_CHECKED;
    case TK_ADD_ASSIGN:
      return compiled_at(p, 0) == OP_POP ? with_jump(OP_FUSED_ADD_ASSIGN_POP, p + 1)
                                         : OP_ADD_ASSIGN_CHECKED;
    case TK_MINUS_ASSIGN:
      return compiled_at(p, 0) == OP_POP ? with_jump(OP_FUSED_SUB_ASSIGN_POP, p + 1)
                                         : OP_SUB_ASSIGN_CHECKED;
    case OP_CALL_FRAME:
      if (int32_t fused = fused_call_code(p, consts)) return fused;
      return OP_CALL_FRAME_CHECKED;
    default:
      return op;
  }
}
