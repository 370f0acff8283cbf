// Statement compiler: simple statements, print, delete and the control
// statements with their jump shapes.
#include "base/diag.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "vm/codes.h"

int32_t break_target;
int32_t continue_target;
int32_t forin_cells;
int32_t in_begin_end;
bool in_function;
int32_t param_count;

namespace {

bool terminated() { return prev_tok == TK_NEWLINE || prev_tok == TK_SEMI || prev_tok == TK_RBRACE; }

// Emits op with a displacement that lands on target (a code index).
void emit_jump_to(int32_t op, int32_t target) {
  int32_t at = emit2(op, 0);
  patch_to(at, target);
}

struct saved_targets {
  int32_t brk, cont;
  saved_targets() : brk(break_target), cont(continue_target) {}
  ~saved_targets() {
    break_target = brk;
    continue_target = cont;
  }
};

// print [list] [> expr | >> expr | '|' expr]; printf likewise.
void parse_print(int32_t kw) {
  in_print = true;
  expect(kw);
  int n = 0;
  if (kw == TK_PRINTF || !in_print_end(tok)) {
    n = parse_expr(PRINT_LIST_MODE);
    if (n == 0) {
      n = 1;
      while (accept_comma()) {
        parse_expr(0);
        ++n;
      }
    }
  }
  int32_t r = 0;
  if (tok == TK_GT || tok == TK_APPEND || tok == TK_PIPE) {
    r = tok;
    advance();
    parse_expr(0);
    ++n;
  }
  emit2(kw, n);
  emit(r);
  in_print = false;
}

// delete name ['[' subscripts ']']
void parse_delete() {
  expect(TK_DELETE);
  if (tok != TK_NAME) {
    expect(TK_NAME);
    return;
  }
  int32_t i = resolve_var();
  mark_array(i);
  advance();
  if (accept(TK_LBRACKET)) {
    parse_subscripts();
    emit2(OP_ELEM_REF, i);
    emit(TK_DELETE);
  } else {
    emit2(OP_ELEM_REF, i);
    emit(OP_DELETE_ARRAY);
  }
}

// if '(' expr ')' stmt [else stmt]
void parse_if() {
  expect(TK_IF);
  expect(TK_LPAREN);
  parse_expr(0);
  expect_close();
  int32_t p = emit2(TK_IF, -1);
  parse_statement();
  if (!terminated() && (tok == TK_NEWLINE || tok == TK_SEMI)) {
    advance();
    skip_newlines();
  }
  if (terminated()) {
    skip_newlines();
    if (accept(TK_ELSE)) {
      int32_t q = emit2(TK_ELSE, -1);
      patch_to_next(p);
      p = q;
      skip_newlines();
      parse_statement();
    }
  }
  patch_to_next(p);
}

// while '(' expr ')' stmt
void parse_while() {
  saved_targets saved;
  expect(TK_WHILE);
  expect(TK_LPAREN);
  continue_target = last_code + 1;
  parse_expr(0);
  expect_close();
  emit2(TK_WHILE, 2);
  break_target = last_code + 1;
  int32_t exit_jump = emit2(OP_JUMP, -1);
  parse_statement();
  emit_jump_to(OP_JUMP, continue_target);
  patch_to_next(exit_jump);
}

// do stmt while '(' expr ')'
void parse_do() {
  saved_targets saved;
  expect(TK_DO);
  skip_newlines();
  emit2(OP_JUMP, 4);
  continue_target = last_code + 1;
  int32_t cont_jump = emit2(OP_JUMP, -1);
  break_target = last_code + 1;
  int32_t exit_jump = emit2(OP_JUMP, -1);
  parse_statement();
  if (!terminated()) {
    if (tok == TK_NEWLINE || tok == TK_SEMI) {
      advance();
      skip_newlines();
    } else {
      at_end_check();
      report_syntax("syntax near '%s' -- ';' or newline expected\n", tok_text);
    }
  }
  patch_to_next(cont_jump);
  skip_newlines();
  expect(TK_WHILE);
  expect(TK_LPAREN);
  parse_expr(0);
  expect_close();
  emit_jump_to(TK_WHILE, break_target + 2);
  patch_to_next(exit_jump);
}

// for '(' [simple] ';' [expr] ';' [simple] ')' stmt, after the first ';'.
void parse_for_clauses() {
  int32_t a = last_code;
  if (accept(TK_SEMI)) {
    emit2(OP_JUMP, -1);
  } else {
    skip_newlines();
    parse_expr(0);
    expect(TK_SEMI);
    emit2(TK_WHILE, -1);
  }
  skip_newlines();
  break_target = last_code + 1;
  int32_t exit_jump = emit2(OP_JUMP, -1);
  continue_target = last_code + 1;
  if (tok != TK_RPAREN) parse_simple_statement();
  emit_jump_to(OP_JUMP, a + 1);
  expect_close();
  patch_to_next(break_target - 1);
  parse_statement();
  emit_jump_to(OP_JUMP, continue_target);
  patch_to_next(exit_jump);
}

// for '(' name in name ')' stmt; the initialiser compiled at s is rewritten
// into the loop set-up: variable reference, array, position -1.
void parse_for_in(int32_t s) {
  const int32_t* w = code_at(s);
  if (last_code - s + 1 != 6 || w[0] != TK_NAME || w[2] != TK_NAME || w[4] != TK_IN ||
      w[5] != OP_POP) {
    report("%s", "bad 'for (var in array)' loop\n");
    skip_newlines();
    parse_statement();
    return;
  }
  *code_at(s) = OP_VAR_REF;
  *code_at(s + 4) = TK_NUMBER;
  *code_at(s + 5) = const_number(-1);
  continue_target = last_code + 1;
  emit2(OP_FOR_IN_NEXT, 2);
  break_target = last_code + 1;
  int32_t exit_jump = emit2(OP_JUMP, -1);
  skip_newlines();
  forin_cells += 3;
  parse_statement();
  forin_cells -= 3;
  emit_jump_to(OP_JUMP, continue_target);
  patch_to_next(exit_jump);
  emit(OP_POP);
  emit(OP_POP);
  emit(OP_POP);
}

void parse_for() {
  saved_targets saved;
  expect(TK_FOR);
  expect(TK_LPAREN);
  if (accept(TK_SEMI)) {
    parse_for_clauses();
    return;
  }
  int32_t s = last_code + 1;
  parse_simple_statement();
  if (accept(TK_RPAREN)) {
    parse_for_in(s);
    return;
  }
  expect(TK_SEMI);
  parse_for_clauses();
}

// Drops the cells of enclosing for-in loops before leaving them.
void pop_forin_cells() {
  if (forin_cells) emit2(OP_POP_N, forin_cells);
}

void parse_jump_out(int32_t kw, int32_t target, const char* message) {
  advance();
  if (target == 0)
    report("%s", message);
  else
    emit_jump_to(kw, target);
}

// next or nextfile: neither in BEGIN, END or a function; in the file rules
// only nextfile in BEGINFILE.
void parse_record_jump(int32_t kw, const char* in_phase, const char* in_func) {
  advance();
  pop_forin_cells();
  emit(kw);
  if (in_begin_end == TK_BEGINFILE || in_begin_end == TK_ENDFILE) {
    if (kw == TK_NEXT || in_begin_end == TK_ENDFILE)
      report("`%s' used in %s action\n", code_text(kw), code_text(in_begin_end));
  } else if (in_begin_end) {
    report("%s", in_phase);
  }
  if (in_function) report("%s", in_func);
}

}  // namespace

void parse_simple_statement() {
  if (in_expr_start(tok)) {
    parse_expr(0);
    emit(OP_POP);
  } else if (tok == TK_DELETE) {
    parse_delete();
  } else if (tok == TK_PRINT || tok == TK_PRINTF) {
    parse_print(tok);
  } else {
    syntax_near();
    skip_to_sync();
  }
}

void parse_statement() {
  nesting_guard guard;
  switch (tok) {
    case TK_EOF:
      return;
    case TK_SEMI:
      advance();
      return;
    case TK_LBRACE:
      parse_block();
      return;
    case TK_IF:
      parse_if();
      return;
    case TK_WHILE:
      parse_while();
      return;
    case TK_DO:
      parse_do();
      return;
    case TK_FOR:
      parse_for();
      return;
    case TK_BREAK:
      parse_jump_out(TK_BREAK, break_target, "break not in a loop\n");
      return;
    case TK_CONTINUE:
      parse_jump_out(TK_CONTINUE, continue_target, "continue not in a loop\n");
      return;
    case TK_EXIT:
      advance();
      if (in_expr_start(tok))
        parse_expr(0);
      else
        emit2(TK_NUMBER, const_number(EXIT_NO_VALUE));
      emit(TK_EXIT);
      return;
    case TK_RETURN:
      advance();
      pop_forin_cells();
      if (in_expr_start(tok))
        parse_expr(0);
      else
        emit2(TK_NUMBER, const_number(0));
      emit2(TK_RETURN, param_count);
      if (!in_function) report("%s", "return outside function def\n");
      return;
    case TK_NEXT:
      parse_record_jump(TK_NEXT, "next inside BEGIN or END\n", "next inside function def\n");
      return;
    case TK_NEXTFILE:
      parse_record_jump(TK_NEXTFILE, "nextfile inside BEGIN or END\n",
                        "nextfile inside function def\n");
      return;
    default:
      parse_simple_statement();
      return;
  }
}

// '{' {statement terminator} '}'
void parse_block() {
  expect(TK_LBRACE);
  for (;;) {
    at_end_check();
    skip_terminators();
    if (accept(TK_RBRACE)) return;
    parse_statement();
    if (terminated()) continue;
    if (tok != TK_NEWLINE && tok != TK_SEMI && tok != TK_RBRACE) {
      at_end_check();
      report_syntax("syntax near '%s' -- newline, ';', or '}' expected\n", tok_text);
      while (tok != TK_NEWLINE && tok != TK_SEMI && tok != TK_RBRACE && tok != TK_EOF) advance();
      at_end_check();
    }
    if (accept(TK_RBRACE)) return;
    advance();
  }
}
