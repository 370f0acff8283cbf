// Program structure: BEGIN, rule and END chains, range patterns, function
// definitions, the epilogue and the link check.
#include <cstring>
#include <initializer_list>

#include "base/diag.h"
#include "base/mem.h"
#include "compiler/include.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "values/name_index.h"
#include "vm/code_lines.h"
#include "vm/codes.h"

// Compiles a whole program in one pass, each top-level item straight to code as its tokens are
// read. Items of one phase form a chain: each ends in a jump that is patched to the next item of
// that phase, whatever code lies between them. The start indices give the entry of each chain,
// with 0 for a phase that has no items. After the last token the chains are closed, the epilogue
// is emitted and called functions are checked for definitions.
int32_t begin_start, main_start, end_start;
int32_t beginfile_start, endfile_start;
int32_t range_count;

namespace {

// Index of the displacement word of each chain's last jump. 0 means an empty chain, which no real
// index can equal because symtab_init fills code word 0.
int32_t begin_tail, main_tail, end_tail, beginfile_tail, endfile_tail;

// Links the item about to be emitted into a phase chain.
void link_item(int32_t* start, int32_t* tail) {
  if (*tail == 0)
    *start = last_code + 1;
  else
    patch_to_next(*tail);
}

// The -1 is a placeholder until link_item patches it or compile_program turns the jump into a
// halt.
void end_item(int32_t* tail) { *tail = emit2(OP_JUMP, -1); }

void add_param(int32_t f) {
  const char* name = tok_local_name;
  name_key key = name_key_of(name);
  const char* fname = func_at(f)->name;
  if (tok_qualified)
    report("function '%s': parameter '%s' cannot contain a namespace\n", fname, tok_text);
  else if (find_local_key(key))
    report("function '%s' dup param '%s'\n", fname, name);
  else
    add_local_key(key);
  // Rejected parameters count too.
  ++param_count;
  if (std::strcmp(name, fname) == 0) report("function '%s' param '%s' matches func name\n", fname, name);
  int32_t g = find_global_key(key);
  if (g && g < first_user_global)
    report("function '%s' param '%s' matches special var\n", fname, name);
}

// function name '(' [name {',' name}] ')' {newline} block
void parse_function() {
  expect(TK_FUNCTION);
  // Copied because advancing replaces the token text, while the name is needed further on.
  char* name = xstrdup(tok_text);
  int32_t f = find_func(name);
  if (!f) f = add_func(name);
  if (func_at(f)->status & FUNC_DEFINED) report("dup defined function '%s'\n", name);
  func_at(f)->status |= FUNC_DEFINED;
  if (find_global(name)) report("function name '%s' previously defined\n", name);
  emit2(TK_FUNCTION, f);
  func_at(f)->entry = last_code - 1;
  param_count = 0;
  // A gawk-only builtin's name is the program's own function's.
  if (tok == TK_BUILTIN_FUNC && code_yields_name(builtin_code))
    advance();
  else
    expect(tok == TK_FUNC_NAME ? TK_FUNC_NAME : TK_NAME);
  expect(TK_LPAREN);
  if (tok == TK_NAME) {
    add_param(f);
    advance();
    while (accept_comma()) {
      add_param(f);
      expect(TK_NAME);
    }
  }
  expect_close();
  if (tok == TK_LBRACE) {
    in_function = true;
    parse_block();
    in_function = false;
    // Falling off the end returns the uninitialized value, whereas a bare return statement pushes
    // the number 0.
    emit2(TK_NUMBER, const_uninit());
    emit2(TK_RETURN, param_count);
  } else {
    syntax_near();
  }
  // Looked up afresh, since compiling the body can add functions and move the table.
  func_rec* fr = func_at(f);
  // A stored scope holds at least its dummy entry, so a count of 0 means no earlier definition,
  // even for a function without parameters. A duplicate definition keeps the first list and frees
  // its own.
  if (dynvec_count(&fr->params) == 0) {
    xfree(fr->params.base);
    fr->params = param_scope;
  } else {
    xfree(param_scope.base);
  }
  // Must follow the move or free above, as it overwrites param_scope without releasing it.
  new_param_scope();
  xfree(name);
}

// phase: 1 for BEGIN and END, the keyword for BEGINFILE and ENDFILE, 0 for
// an action without a pattern.
void parse_action_item(int32_t* start, int32_t* tail, int32_t phase) {
  link_item(start, tail);
  in_begin_end = phase;
  parse_block();
  in_begin_end = 0;
  end_item(tail);
}

// pattern [',' pattern] [block]
void parse_pattern_rule() {
  link_item(&main_start, &main_tail);
  // Reserves three words, by default a jump over the third. Only a comma after the first pattern
  // shows that this is a range, and the words are then rewritten in place.
  emit2(OP_JUMP, 1);
  int32_t p = emit(1);
  parse_expr(0);
  int32_t q;
  if (accept_comma()) {
    int32_t n = ++range_count;
    emit2(OP_RANGE_START, n);
    q = emit(-1);
    *code_at(p - 2) = OP_RANGE_ACTIVE;
    *code_at(p - 1) = n;
    *code_at(p) = q - p;
    // With p = 12 and q = 22 the displacement is 10, counted from word 13, so it lands on 23,
    // where this second pattern begins.
    parse_expr(0);
    emit2(OP_RANGE_END, n);
  } else {
    q = emit2(TK_IF, -1);
  }
  if (tok == TK_LBRACE)
    parse_block();
  else
    emit(OP_PRINT_RECORD);
  // Both shapes leave in q the jump that skips the action.
  patch_to_next(q);
  end_item(&main_tail);
}

// Where function f is first called: the line of its first OP_CALL_FRAME
// in the code, or the current position when none is found.
src_pos first_call_of(int32_t f) {
  int32_t words = (int32_t)dynvec_count(&code_vec);
  for (int32_t i = 1; i + 1 < words;) {
    int32_t op = *code_at(i);
    if (op == OP_CALL_FRAME && *code_at(i + 1) == f) return code_line_at(i);
    int ops = code_operands(op);
    // Steps over operands, so that one equal to OP_CALL_FRAME is not taken for a call.
    i += 1 + (ops > 0 ? ops : 0);
  }
  return diag_pos;
}

}  // namespace

void compile_program() {
  symtab_init();
  lexer_prime();
  advance();
  skip_terminators();
  while (tok != TK_EOF) {
    switch (tok) {
      case TK_BEGIN:
        advance();
        parse_action_item(&begin_start, &begin_tail, 1);
        break;
      case TK_END:
        advance();
        parse_action_item(&end_start, &end_tail, 1);
        break;
      case TK_BEGINFILE:
        advance();
        parse_action_item(&beginfile_start, &beginfile_tail, TK_BEGINFILE);
        break;
      case TK_ENDFILE:
        advance();
        parse_action_item(&endfile_start, &endfile_tail, TK_ENDFILE);
        break;
      case TK_LBRACE:
        parse_action_item(&main_start, &main_tail, 0);
        break;
      case TK_FUNCTION:
        parse_function();
        break;
      case TK_AT_INCLUDE:
      case TK_AT_LOAD:
      case TK_AT_NAMESPACE:
        parse_directive();
        break;
      default:
        parse_pattern_rule();
        break;
    }
    skip_terminators();
  }
  // The word before the tail is the jump's opcode, so each chain's last item halts.
  for (int32_t tail : {begin_tail, end_tail, main_tail, beginfile_tail, endfile_tail})
    if (tail) *code_at(tail - 1) = OP_HALT;
  emit2(TK_NUMBER, const_number(0));
  emit(TK_EXIT);
  emit(OP_HALT);
  // The input is read when END or a file rule needs it.
  if ((end_start || beginfile_start || endfile_start) && !main_start) main_start = emit(OP_HALT);
  emit(OP_HALT);
  retarget_builtin_calls();
  uint32_t nf = dynvec_count(&func_table);
  for (uint32_t i = 1; i < nf; ++i) {
    func_rec* f = func_at((int32_t)i);
    if ((f->status & FUNC_CALLED) && !(f->status & FUNC_DEFINED)) {
      diag_pos = first_call_of((int32_t)i);
      report("Undefined function '%s'", f->name);
    }
  }
}
