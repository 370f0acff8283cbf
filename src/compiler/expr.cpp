// Expression compiler: parser primitives, precedence climbing, lvalues.
#include <cstring>

#include "base/diag.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "runtime/csv.h"
#include "vm/codes.h"

bool recovering;
bool in_print;
int32_t last_in_array;
int32_t paren_depth;
int32_t nest_depth;

nesting_guard::nesting_guard() {
  if (++nest_depth > MAX_NESTING) fatal_at("nesting too deep");
}

bool accept(int32_t code) {
  if (tok != code) return false;
  advance();
  return true;
}

void end_of_text() {
  if (!report_unclosed() && error_count == 0) report_syntax("syntax near '%s'\n", tok_text);
  fatal("%d syntax error(s)", error_count);
}

void at_end_check() {
  if (tok == TK_EOF) end_of_text();
}

void syntax_expected(int32_t code) {
  if (recovering) return;
  recovering = true;
  at_end_check();
  if (tok_text[0] == '\n') tok_text = "<newline>";
  if (code >= TK_FIRST_OPERATOR && code <= TK_LAST_BUILTIN)
    report_syntax("syntax near '%s' -- '%s' expected\n", tok_text, code_text(code));
  else
    report_syntax("syntax near '%s'\n", tok_text);
}

void expect(int32_t code) {
  if (!recovering) {
    if (!accept(code)) syntax_expected(code);
    return;
  }
  while (tok != code && tok != TK_EOF) advance();
  at_end_check();
  advance();
  recovering = false;
}

static bool in_sync_set(int32_t t) { return t == TK_NEWLINE || t == TK_SEMI || t == TK_RBRACE; }

void skip_to_sync() {
  do {
    advance();
  } while (!in_sync_set(tok) && tok != TK_EOF);
  at_end_check();
}

void skip_newlines() {
  while (accept(TK_NEWLINE)) {
  }
}

void skip_terminators() {
  while (accept(TK_NEWLINE) || accept(TK_SEMI)) {
  }
}

bool accept_comma() {
  if (!accept(TK_COMMA)) return false;
  skip_newlines();
  return true;
}

void expect_close() {
  expect(TK_RPAREN);
  skip_newlines();
}

void syntax_near() {
  at_end_check();
  report_syntax("syntax near '%s'\n", tok_text[0] == '\n' ? "\\n" : tok_text);
}

bool in_print_end(int32_t t) {
  return t == TK_GT || t == TK_APPEND || t == TK_PIPE || t == TK_NEWLINE || t == TK_SEMI ||
         t == TK_RBRACE;
}

static bool in_operand_start(int32_t t) {
  switch (t) {
    case TK_NAME: case TK_NUMBER: case TK_STRING: case TK_ERE: case TK_FUNC_NAME:
    case TK_BUILTIN_FUNC: case TK_DOLLAR: case TK_AT: case TK_NOT: case TK_INCR: case TK_DECR:
    case TK_LPAREN: case TK_GETLINE:
      return true;
    default:
      return false;
  }
}

bool in_expr_start(int32_t t) {
  switch (t) {
    case TK_NAME: case TK_NUMBER: case TK_STRING: case TK_ERE: case TK_FUNC_NAME:
    case TK_BUILTIN_FUNC: case TK_DOLLAR: case TK_AT: case TK_MINUS: case TK_PLUS: case TK_NOT:
    case TK_INCR: case TK_DECR: case TK_LPAREN: case TK_GETLINE:
      return true;
    default:
      return false;
  }
}

static bool is_assign_op(int32_t t) {
  switch (t) {
    case TK_POW_ASSIGN: case TK_MOD_ASSIGN: case TK_MUL_ASSIGN: case TK_DIV_ASSIGN:
    case TK_ADD_ASSIGN: case TK_MINUS_ASSIGN: case TK_ASSIGN:
      return true;
    default:
      return false;
  }
}

// Binding strength of t as an infix operator; 0 ends an expression. An
// unparenthesised > or | ends a print argument list.
static int prec(int32_t t) {
  switch (t) {
    case TK_POW: return 170;
    case TK_MUL: case TK_DIV: case TK_MOD: return 150;
    case TK_PLUS: case TK_MINUS: return 140;
    case TK_CONCAT: return 130;
    case TK_PIPE: return (in_print && paren_depth == 0) ? 0 : 120;
    case TK_GT: if (in_print && paren_depth == 0) return 0; return 110;
    case TK_LT: case TK_LE: case TK_NE: case TK_EQ: case TK_GE: return 110;
    case TK_REGMATCH: case TK_REGNOMATCH: return 100;
    case TK_IN: return 90;
    case TK_LAND: return 80;
    case TK_LOR: return 70;
    case TK_QUESTION: return 60;
    default: return is_assign_op(t) ? 50 : 0;
  }
}

// Limit for the right operand. One less than the operator's own strength groups to the right: in
// 2^3^2 the limit is 169, so the second ^ (170) joins the right side. The same strength groups to
// the left: in 1-2-3 the limit is 140 and the second - is left to the caller.
static int rprec(int32_t t) {
  int p = prec(t);
  return (p <= 60 || p == 170) ? p - 1 : p;
}

void deep_to_ref();

void to_ref() {
  int32_t* op = code_at(last_code - 1);
  switch (*op) {
    case TK_NAME: *op = OP_VAR_REF; break;
    case OP_ELEM: *op = OP_ELEM_REF; break;
    case OP_ELEM_TOP: deep_to_ref(); break;
    case TK_DOLLAR: *op = OP_FIELD_REF; break;
    case TK_AT: *op = OP_NAMED_FIELD_REF; break;
    default: fatal("bad lvalue?");
  }
}

// expr {',' expr} ']': one or more subscripts, joined when several.
void parse_subscripts() {
  int n = 0;
  do {
    parse_expr(0);
    ++n;
  } while (accept_comma());
  expect(TK_RBRACKET);
  if (n > 1) emit2(TK_RBRACKET, n);
}

// The walk steps of the element of an array of arrays compiled last:
// where they are (the last step last) and the variable.
dynvec last_walk = {};  // int32_t code indexes
int32_t last_walk_var;

// The subscripts after the first of an element of an array of arrays,
// the first already compiled: one walk step per subscript, each taking
// the array the step before left (vm/codes.h). The last one's code is
// left_last, a _TOP code.
void parse_deeper_subscripts(int32_t i, int32_t left_last) {
  dynvec steps;
  dynvec_init_default(&steps, sizeof(int32_t));
  int32_t at = emit2(OP_SUBARRAY, i) - 1;
  dynvec_push(&steps, &at);
  while (accept(TK_LBRACKET)) {
    parse_subscripts();
    at = emit2(tok == TK_LBRACKET ? OP_SUBARRAY_TOP : left_last, 0) - 1;
    dynvec_push(&steps, &at);
  }
  // Subscripts may hold elements of their own: this one's steps are
  // the ones kept, as it ends last.
  xfree(last_walk.base);
  last_walk = steps;
  last_walk_var = i;
}

// The element compiled last, a[i][j]..., becomes an lvalue: its walk
// steps become jumps to the next word, which leave the keys, and its last
// step OP_DEEP_REF (vm/codes.h).
void deep_to_ref() {
  uint32_t n = dynvec_count(&last_walk);
  int32_t last = *dynvec_at<int32_t>(&last_walk, n - 1);
  if (last != last_code - 1) fatal("bad lvalue?");
  for (uint32_t k = 0; k + 1 < n; ++k) {
    int32_t at = *dynvec_at<int32_t>(&last_walk, k);
    *code_at(at) = OP_JUMP;
    *code_at(at + 1) = 0;
  }
  deep_ref d = {last_walk_var, (int32_t)n};
  *code_at(last) = OP_DEEP_REF;
  *code_at(last + 1) = (int32_t)dynvec_push(&deep_refs, &d);
}

// name | name '[' subscripts {'[' subscripts}: the value of a variable or
// an element; the caller may make its code a reference (to_ref) or an
// argument's (calls.cpp).
void parse_name_ref() {
  int32_t i = resolve_var();
  advance();
  if (accept(TK_LBRACKET)) {
    mark_array(i);
    // The field-splitting mode is found lazily, when a record is split:
    // a read of PROCINFO finds it first, so PROCINFO["FS"] follows FS,
    // FPAT and FIELDWIDTHS as they are assigned.
    if (i == SLOT_PROCINFO) emit(OP_PROCINFO_FS);
    parse_subscripts();
    if (tok == TK_LBRACKET && !posix_mode)
      parse_deeper_subscripts(i, OP_ELEM_TOP);
    else
      emit2(OP_ELEM, i);
  } else {
    mark_scalar(i);
    emit2(TK_NAME, i);
  }
}

// name | name '[' subscripts {'[' subscripts}, used as an array: a bare
// variable, or a held subarray the walk leaves.
void parse_array_ref() {
  int32_t i = resolve_var();
  mark_array(i);
  advance();
  if (!posix_mode && accept(TK_LBRACKET)) {
    parse_subscripts();
    parse_deeper_subscripts(i, OP_SUBARRAY_TOP);
  } else {
    emit2(TK_NAME, i);
  }
}

// '$' primary | '@' primary: the operand is one primary, so $i+1 is ($i)+1
// and @"a" "b" is (@"a") "b". @ names a field by its header name, which
// only header mode has.
void parse_field() {
  nesting_guard guard;
  int32_t op = tok;
  if (op == TK_AT) {
    if (!csv_mode.header)
      report("%s\n", "@ names fields by the header: it needs -H, or header in the -i mode");
    advance();
  } else {
    expect(TK_DOLLAR);
  }
  // A name does not go through parse_primary, which would take a following ++ for itself: $i++
  // changes the field, not i.
  if (tok == TK_DOLLAR || tok == TK_AT)
    parse_field();
  else if (tok == TK_NAME)
    parse_name_ref();
  else
    parse_primary();
  emit2(op, 1);
}

// lvalue: field | named field | name | element, converted into a reference.
void parse_lvalue() {
  if (tok == TK_DOLLAR || tok == TK_AT) {
    parse_field();
  } else if (tok == TK_NAME) {
    parse_name_ref();
  } else {
    report_syntax("syntax near '%s' (bad lvalue)\n", tok_text);
    return;
  }
  to_ref();
}

// getline [lvalue] ['<' expr]
static void parse_simple_getline() {
  advance();
  int count = 0;
  if (tok == TK_DOLLAR || tok == TK_AT || tok == TK_NAME) {
    parse_lvalue();
    count = 1;
  }
  int32_t source = 1;
  if (accept(TK_LT)) {
    parse_expr(130);
    ++count;
    source = TK_LT;
  } else if (in_begin_end == TK_BEGINFILE || in_begin_end == TK_ENDFILE) {
    report("non-redirected `getline' invalid inside `%s' rule\n", code_text(in_begin_end));
  }
  emit2(TK_GETLINE, count);
  emit(source);
}

// After an lvalue's value: lvalue '++' | lvalue '--' | lvalue. Returns -1
// for the assignable operand, 0 after a step.
int parse_postfix() {
  if (tok == TK_INCR || tok == TK_DECR) {
    to_ref();
    emit(tok);
    advance();
    return 0;
  }
  return -1;
}

// primary: variable, field, literal, call, ( list ), prefix operator, getline.
// Returns -1 for an assignable operand, n > 1 for a list of n, else 0.
int parse_primary() {
  switch (tok) {
    case TK_NAME:
    case TK_DOLLAR:
    case TK_AT:
      if (tok == TK_AT && typed_regex_ahead()) {
        // @/re/: a regex value, a string constant marked as one.
        advance();
        int32_t len;
        const char* text = regex_literal_text(&len);
        emit2(TK_STRING, const_typed_regex(tok_text, text, len));
        advance();
        return 0;
      }
      if (tok == TK_AT && indirect_call_ahead()) {
        parse_indirect_call();
        return 0;
      }
      if (tok == TK_NAME)
        parse_name_ref();
      else
        parse_field();
      return parse_postfix();
    case TK_NUMBER:
      emit2(TK_NUMBER, const_number(tok_number));
      advance();
      return 0;
    case TK_STRING:
      emit2(TK_STRING, const_string(tok_text, tok_len));
      advance();
      return 0;
    case TK_ERE:
      emit2(OP_MATCH_RECORD, const_regex(tok_text));
      advance();
      return 0;
    case TK_FUNC_NAME:
    case TK_BUILTIN_FUNC:
      parse_call();
      return 0;
    case TK_LPAREN: {
      advance();
      ++paren_depth;
      int n = 0;
      do {
        parse_expr(0);
        ++n;
      } while (accept_comma());
      expect(TK_RPAREN);
      --paren_depth;
      return n > 1 ? n : 0;
    }
    case TK_INCR:
    case TK_DECR: {
      int32_t op = tok == TK_INCR ? OP_PRE_INCR : OP_PRE_DECR;
      advance();
      parse_lvalue();
      emit(op);
      return 0;
    }
    case TK_NOT:
    case TK_MINUS:
    case TK_PLUS: {
      int32_t t = tok;
      advance();
      parse_expr(160);
      if (t == TK_NOT) {
        emit(TK_NOT);
      } else {
        emit(OP_NEGATE);
        if (t == TK_PLUS) emit(OP_NEGATE);
      }
      return 0;
    }
    case TK_GETLINE:
      parse_simple_getline();
      return 0;
    default:
      syntax_near();
      skip_to_sync();
      return 0;
  }
}

static void parse_binary(int32_t t) {
  int r = rprec(t);
  if (t != TK_CONCAT) advance();
  switch (t) {
    case TK_REGMATCH:
    case TK_REGNOMATCH: {
      int32_t start = last_code + 1;
      parse_expr(r);
      // A lone regex literal is the operand itself, not a match of $0.
      if (last_code == start + 1 && *code_at(start) == OP_MATCH_RECORD) *code_at(start) = TK_ERE;
      emit(t);
      break;
    }
    case TK_LAND:
    case TK_LOR: {
      skip_newlines();
      int32_t p = emit2(t, -1);
      parse_expr(r);
      emit(OP_TRUTH);
      patch_to_next(p);
      break;
    }
    case TK_QUESTION: {
      int32_t p = emit2(TK_QUESTION, -1);
      parse_expr(0);
      expect(TK_COLON);
      int32_t q = emit2(TK_COLON, -1);
      patch_to_next(p);
      parse_expr(59);
      patch_to_next(q);
      break;
    }
    case TK_PIPE: {
      expect(TK_GETLINE);
      int n = 1;
      if (tok == TK_DOLLAR || tok == TK_AT || tok == TK_NAME) {
        parse_lvalue();
        n = 2;
      }
      emit2(TK_GETLINE, n);
      emit(TK_PIPE);
      break;
    }
    case TK_IN:
      if (tok == TK_NAME) {
        int32_t start = last_code + 1;
        parse_array_ref();
        // The walk to a subarray leaves a hold, which the test gives back.
        emit(*code_at(start) == TK_NAME && last_code == start + 1 ? TK_IN : OP_IN_SUB);
        last_in_array = start;
      } else {
        syntax_near();
        skip_to_sync();
      }
      break;
    default:
      parse_expr(r);
      emit(t);
      break;
  }
}

// expr: operands and infix operators binding tighter than min.
int parse_expr(int min) {
  nesting_guard guard;
  return parse_expr_after(min, parse_primary());
}

// The rest of an expression whose first primary is compiled, r being what
// parse_primary returned for it.
int parse_expr_after(int min, int r) {
  if (min == PRINT_LIST_MODE) {
    if (r > 0 && in_print_end(tok)) return r;
    min = 0;
  }
  if (r > 0) {
    if (tok != TK_IN) report_syntax("syntax near '%s'; expected 'in'\n", tok_text);
    emit2(TK_RBRACKET, r);
  }
  int32_t t = tok;
  if (is_assign_op(t)) {
    if (r == -1 && (rprec(t) >= min || min == 59 || min == 60 || min == 70 || min == 80 ||
                    min == 100 || min == 110)) {
      to_ref();
      advance();
      parse_expr(49);
      emit(t);
    } else {
      syntax_near();
      skip_to_sync();
    }
    return 0;
  }
  for (;;) {
    if (in_operand_start(t)) t = TK_CONCAT;
    if (min >= prec(t)) return 0;
    parse_binary(t);
    t = tok;
  }
}
