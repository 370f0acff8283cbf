// Statement compiler: simple statements, print, delete and the control
// statements with their jump shapes.
#include "base/diag.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "vm/codes.h"

int32_t break_target;
int32_t continue_target;
int32_t forin_cells;
int32_t forin_holds;
int32_t in_begin_end;
bool in_function;
int32_t param_count;

namespace {

// Looks at the last token consumed, not the current one.
bool terminated() { return prev_tok == TK_NEWLINE || prev_tok == TK_SEMI || prev_tok == TK_RBRACE; }

// Emits op with a displacement that lands on target (a code index).
void emit_jump_to(int32_t op, int32_t target) {
  int32_t at = emit2(op, 0);
  patch_to(at, target);
}

// Restores the outer loop's targets on every way out, early returns included, so a break after an
// inner loop belongs to the outer one.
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
    // A parenthesised list comes back already counted; otherwise the first expression is one
    // argument and commas add more.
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
    // The destination counts too: print a, b > "f" emits 3 and then TK_GT, and a plain print emits
    // 0 as its last word.
    ++n;
  }
  emit2(kw, n);
  emit(r);
  in_print = false;
}

// delete name ['[' subscripts ']' {'[' subscripts ']'}]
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
    if (tok == TK_LBRACKET && !posix_mode) {
      // An element of a subarray: every key first, then one walk that
      // creates nothing.
      int32_t n = 1;
      for (; accept(TK_LBRACKET); ++n) parse_subscripts();
      emit2(OP_DELETE_PATH, i);
      emit(n);
      return;
    }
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
  // Consumes the separator in "if (x) y; else z" to look for the else. If none follows, the
  // separator stays consumed and terminated() tells parse_block so.
  if (!terminated() && (tok == TK_NEWLINE || tok == TK_SEMI)) {
    advance();
    skip_newlines();
  }
  if (terminated()) {
    skip_newlines();
    if (accept(TK_ELSE)) {
      int32_t q = emit2(TK_ELSE, -1);
      // With an else, the false case must land behind the jump that ends the first branch, and
      // that jump then takes over as the one patched at the end.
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
  // Displacements count from the word after the operand. With the condition in words 10 to 14,
  // this is 15 and 16, the exit jump 17 and 18, and 2 leads from 17 to the body at 19.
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
  // The condition starts at a + 1. The code order is condition, exit jump, step, body: the body
  // jumps back to the step and the step to the condition.
  int32_t a = last_code;
  if (accept(TK_SEMI)) {
    // A missing condition becomes a plain jump of the same size, so the patch at break_target - 1
    // finds its displacement in either case.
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
  bool plain = last_code - s + 1 == 6 && w[0] == TK_NAME && w[2] == TK_NAME && w[4] == TK_IN &&
               w[5] == OP_POP;
  // for (k in a[i]...): the array is the held cell its walk leaves.
  bool deep = w[0] == TK_NAME && last_in_array == s + 2 && *code_at(last_code - 1) == OP_IN_SUB &&
              *code_at(last_code) == OP_POP;
  if (!plain && !deep) {
    report("%s", "bad 'for (var in array)' loop\n");
    skip_newlines();
    parse_statement();
    return;
  }
  *code_at(s) = OP_VAR_REF;
  *code_at(last_code - 1) = TK_NUMBER;
  *code_at(last_code) = const_number(-1);
  continue_target = last_code + 1;
  emit2(OP_FOR_IN_NEXT, 2);
  break_target = last_code + 1;
  int32_t exit_jump = emit2(OP_JUMP, -1);
  skip_newlines();
  forin_cells += 3;
  forin_holds += deep;
  parse_statement();
  forin_cells -= 3;
  forin_holds -= deep;
  emit_jump_to(OP_JUMP, continue_target);
  patch_to_next(exit_jump);
  emit(OP_POP);
  emit(OP_POP);
  emit(OP_POP);
  // The walk to a subarray left a hold for the loop.
  if (deep) emit2(OP_RELEASE_HOLDS, 1);
}

void parse_for() {
  saved_targets saved;
  expect(TK_FOR);
  expect(TK_LPAREN);
  if (accept(TK_SEMI)) {
    parse_for_clauses();
    return;
  }
  // Both kinds of for start with a simple statement; only a ')' right after it marks an array
  // loop, whose code is then rewritten from s.
  int32_t s = last_code + 1;
  parse_simple_statement();
  if (accept(TK_RPAREN)) {
    parse_for_in(s);
    return;
  }
  expect(TK_SEMI);
  parse_for_clauses();
}

// case value ':' | default ':', in a switch body: the value is a number
// (with a sign perhaps), a string or a regex (a literal or @/re/). Two
// cases with the same text (a number by its CONVFMT text, so 1, 1.0 and
// "1" are the same) are an error; regex cases are never compared.
struct switch_cases {
  dynvec labels;      // switch_label, in the order written
  int32_t default_at; // code index of the default's body, or 0
  assoc seen;         // the case texts so far
};
struct switch_label {
  int32_t constant;
  int32_t body;
};

void note_case_text(switch_cases* sc, const char* text, int32_t len) {
  assoc_entry* e = assoc_insert_bytes(&sc->seen, text, len);
  if (e->value.flags & CELL_NUM)
    report("duplicate case values in switch body: %.*s\n", (int)len, text);
  e->value = cell_number(1);
}

void parse_case_label(switch_cases* sc) {
  if (accept(TK_DEFAULT)) {
    if (sc->default_at) report("duplicate `default' detected in switch body\n");
    sc->default_at = last_code + 1;
    expect(TK_COLON);
    return;
  }
  expect(TK_CASE);
  int32_t c = 0;
  double sign = tok == TK_MINUS ? -1 : 1;
  if (tok == TK_MINUS || tok == TK_PLUS) advance();
  if (tok == TK_NUMBER) {
    double v = sign * tok_number;
    c = const_number(v);
    char buf[NUM_BUF_SIZE];
    int64_t i;
    int n = double_is_int64(v, &i) ? int64_to_text(buf, i) : num_format(buf, v, "%.6g");
    note_case_text(sc, buf, n);
    advance();
  } else if (tok == TK_STRING) {
    c = const_string(tok_text, tok_len);
    note_case_text(sc, tok_text, tok_len);
    advance();
  } else if (tok == TK_ERE) {
    c = const_regex(tok_text);
    advance();
  } else if (tok == TK_AT && typed_regex_ahead()) {
    advance();
    c = const_regex(tok_text);
    advance();
  } else {
    // Not a constant: the label is skipped up to its colon.
    syntax_near();
    while (tok != TK_COLON && tok != TK_NEWLINE && tok != TK_SEMI && tok != TK_RBRACE &&
           tok != TK_EOF)
      advance();
    accept(TK_COLON);
    return;
  }
  switch_label label = {c, last_code + 1};
  if (c) dynvec_push(&sc->labels, &label);
  expect(TK_COLON);
}

// switch '(' expr ')' '{' {case-label | statement terminator} '}'
// The value stays on the stack for a chain of OP_CASE, one per case in
// order, each comparing it with its constant and jumping into the first
// matching case's body (popping it); when none matches, the value is
// popped and the default's body runs, if there is one. The chain is
// known only at the '}', so it stands after the bodies, reached by a
// jump over them. The bodies follow one another as written, so that each
// falls through into the next; break leaves the switch (through the jump
// after the first), continue belongs to the loop around it. Out of line:
// its locals would otherwise weigh on every level of parse_statement's
// recursion.
__attribute__((noinline)) void parse_switch() {
  saved_targets saved;
  expect(TK_SWITCH);
  expect(TK_LPAREN);
  parse_expr(0);
  expect_close();
  int32_t to_chain = emit2(OP_JUMP, -1);
  break_target = last_code + 1;
  int32_t exit_jump = emit2(OP_JUMP, -1);
  switch_cases sc = {};
  dynvec_init_default(&sc.labels, sizeof(switch_label));
  assoc_init(&sc.seen);
  expect(TK_LBRACE);
  bool labelled = false;
  for (;;) {
    at_end_check();
    skip_terminators();
    if (accept(TK_RBRACE)) break;
    if (tok == TK_CASE || tok == TK_DEFAULT) {
      parse_case_label(&sc);
      labelled = true;
      continue;
    }
    if (!labelled) {
      // Statements before the first case belong to none.
      syntax_near();
      labelled = true;
    }
    if (parse_block_statement()) break;
  }
  int32_t end_jump = emit2(OP_JUMP, -1);
  patch_to_next(to_chain);
  uint32_t n = dynvec_count(&sc.labels);
  for (uint32_t k = 0; k < n; ++k) {
    const switch_label* l = dynvec_at<switch_label>(&sc.labels, k);
    emit2(OP_CASE, l->constant);
    patch_to(emit(0), l->body);
  }
  emit(OP_POP);
  if (sc.default_at) emit_jump_to(OP_JUMP, sc.default_at);
  patch_to_next(end_jump);
  patch_to_next(exit_jump);
  xfree(sc.labels.base);
  assoc_free(&sc.seen);
}

// Drops the cells of enclosing for-in loops before leaving them, and the
// holds of those over subarrays.
void pop_forin_cells() {
  if (forin_cells) emit2(OP_POP_N, forin_cells);
  if (forin_holds) emit2(OP_RELEASE_HOLDS, forin_holds);
}

void parse_jump_out(int32_t kw, int32_t target, const char* message) {
  advance();
  // Outside a loop there is nowhere to jump, so the error is reported and no code is emitted.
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
    // Drops the unused value to keep the stack level.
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
    case TK_SWITCH:
      parse_switch();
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
    if (parse_block_statement()) return;
  }
}

// statement terminator, in a block: returns true when the terminator was
// the block's '}', which it consumes.
bool parse_block_statement() {
  parse_statement();
  if (terminated()) return false;
  if (tok != TK_NEWLINE && tok != TK_SEMI && tok != TK_RBRACE) {
    at_end_check();
    report_syntax("syntax near '%s' -- newline, ';', or '}' expected\n", tok_text);
    while (tok != TK_NEWLINE && tok != TK_SEMI && tok != TK_RBRACE && tok != TK_EOF) advance();
    at_end_check();
  }
  if (accept(TK_RBRACE)) return true;
  advance();
  return false;
}
