// Calls of user functions and builtins: bare-name arguments, and the
// builtins' arguments read by the classes of their rows (vm/codes.h).
#include <cstdio>

#include "base/diag.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "vm/codes.h"

namespace {

// A name standing alone as an argument: followed directly by ',' or ')'.
bool at_bare_name() { return tok == TK_NAME && (lookahead == ',' || lookahead == ')'); }

void emit_bare_name(bool as_array) {
  int32_t i = resolve_var();
  if (as_array) mark_array(i);
  emit2(TK_NAME, i);
  advance();
}

// A regex literal is passed as the regex itself; anything else is an
// expression whose string value is used as a dynamic regex.
void regex_arg() {
  if (tok == TK_ERE) {
    emit2(TK_ERE, const_regex(tok_text));
    advance();
  } else {
    parse_expr(0);
  }
}

// The counts a builtin accepts, as its arity message says them.
void arity_text(char* buf, size_t size, int32_t min, int32_t max) {
  if (max == ARGS_UNBOUNDED)
    std::snprintf(buf, size, "at least %d arg%s", min, min == 1 ? "" : "s");
  else if (min == max && min == 0)
    std::snprintf(buf, size, "no args");
  else if (min == max)
    std::snprintf(buf, size, "%d arg%s", min, min == 1 ? "" : "s");
  else if (min == 0 && max == 1)
    std::snprintf(buf, size, "no arg or 1 arg");
  else if (min == 0)
    std::snprintf(buf, size, "at most %d args", max);
  else if (max == min + 1)
    std::snprintf(buf, size, "%d or %d args", min, max);
  else
    std::snprintf(buf, size, "%d to %d args", min, max);
}

void check_arity(const builtin_row* row, int n) {
  if (n >= row->min_args && n <= row->max_args) return;
  char counts[48];
  arity_text(counts, sizeof counts, row->min_args, row->max_args);
  report("function '%s' expected %s, got %d\n", row->text, counts, n);
}

const char* ordinal(int k) {
  static const char* const names[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  return k < 8 ? names[k] : "next";
}

// One argument of builtin row, the k-th (0 first), by its class.
void builtin_arg(const builtin_row* row, int k) {
  switch (builtin_arg_class(row->args, k)) {
    case 'r':
      regex_arg();
      break;
    case 'a':
      if (at_bare_name()) {
        emit_bare_name(true);
      } else {
        report("expected array name as %s() %s arg\n", row->text, ordinal(k));
        parse_expr(0);
      }
      break;
    case 'n':
      if (at_bare_name())
        emit_bare_name(false);
      else
        parse_expr(0);
      break;
    case 'l':
    case 'L':
      parse_lvalue();
      break;
    default:
      parse_expr(0);
      break;
  }
}

// The record in place of a left-out argument of class c (V or L): its value
// or a reference to it.
void emit_record_arg(char c) {
  emit2(TK_NUMBER, const_number(0));
  emit2(c == 'L' ? OP_FIELD_REF : TK_DOLLAR, 1);
}

// name '(' [arg {',' arg}] ')'
void parse_user_call() {
  int32_t f = find_func(tok_text);
  if (!f) f = add_func(tok_text);
  func_at(f)->status |= FUNC_CALLED;
  emit2(OP_CALL_FRAME, f);
  advance();
  expect(TK_LPAREN);
  ++paren_depth;
  int n = 0;
  if (tok == TK_RPAREN) {
    advance();
  } else {
    do {
      if (at_bare_name())
        emit_bare_name(false);
      else
        parse_expr(0);
      ++n;
    } while (accept_comma());
    expect(TK_RPAREN);
  }
  --paren_depth;
  emit2(TK_FUNC_NAME, n);
}

// builtin '(' args ')', or a builtin allowed without parentheses alone.
// The arguments are read by the classes of the builtin's row: with
// CODE_EXACT_ARGS the listed ones, each after an expected comma, the
// optional ones after an accepted one; otherwise as many as there are,
// then counted against the row.
void parse_builtin_call() {
  int32_t b = builtin_code;
  const builtin_row* row = builtin_of(b);
  advance();
  if ((row->flags & CODE_NO_PARENS) && tok != TK_LPAREN) {
    emit2(b, 0);
    return;
  }
  expect(TK_LPAREN);
  ++paren_depth;
  int n = 0;
  if (row->flags & CODE_EXACT_ARGS) {
    for (; n < row->min_args; ++n) {
      if (n) {
        expect(TK_COMMA);
        skip_newlines();
      }
      builtin_arg(row, n);
    }
    for (; n < row->max_args && accept_comma(); ++n) builtin_arg(row, n);
  } else if (tok != TK_RPAREN) {
    do builtin_arg(row, n++);
    while (accept_comma());
  }
  expect(TK_RPAREN);
  --paren_depth;
  check_arity(row, n);
  if (!gawk_extensions_on() && ((b == TK_MATCH && n > 2) || (b == TK_SPLIT && n > 3)))
    report("function '%s' expected %s, got %d\n", row->text, b == TK_MATCH ? "2 args" : "2 or 3 args", n);
  // Left-out arguments that default to the record: the machine always
  // finds them.
  for (; n < row->max_args && builtin_class_supplied(builtin_arg_class(row->args, n)); ++n)
    emit_record_arg(builtin_arg_class(row->args, n));
  emit2(b, n);
}

}  // namespace

void parse_call() {
  if (tok == TK_FUNC_NAME)
    parse_user_call();
  else if (tok == TK_BUILTIN_FUNC)
    parse_builtin_call();
  else
    fatal("bad function %s!", tok_text);
}
