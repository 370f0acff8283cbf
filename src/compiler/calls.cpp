// Calls of user functions and builtins: bare-name arguments, regex
// arguments and the builtin arity classes.
#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "vm/codes.h"

namespace {

// A name standing alone as an argument: followed directly by ',' or ')'.
bool at_bare_name() { return tok == TK_NAME && (lookahead == ',' || lookahead == ')'); }

// The name goes out as a plain TK_NAME, not through parse_expr. Only split's second argument
// passes as_array; other callers leave the variable unmarked here.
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

// Unused entries of codes are zero and end the search, so a row needs a zero after its last code
// to stop early. min and max are inclusive, and message takes the name, then the count.
struct arity_class {
  int32_t codes[12];
  int min, max;
  const char* message;
};

// clang-format off
const arity_class arity_classes[] = {
  {{TK_RAND, TK_SYSTIME}, 0, 0, "function '%s' expected no args, got %d\n"},
  {{TK_COS, TK_SIN, TK_EXP, TK_LOG, TK_SQRT, TK_INT, TK_TOLOWER, TK_TOUPPER, TK_CLOSE, TK_SYSTEM,
    TK_MKTIME}, 1, 1, "function '%s' expected 1 arg, got %d\n"},
  {{TK_ATAN2, TK_MATCH, TK_INDEX, TK_LSHIFT, TK_RSHIFT}, 2, 2, "function '%s' expected 2 args, got %d\n"},
  {{TK_AND, TK_OR, TK_XOR}, 2, 1 << 30, "function '%s' expected at least 2 args, got %d\n"},
  {{TK_SUB, TK_GSUB, TK_SPLIT, TK_SUBSTR}, 2, 3, "function '%s' expected 2 or 3 args, got %d\n"},
  {{TK_SRAND, TK_LENGTH, TK_FFLUSH}, 0, 1, "function '%s' expected no arg or 1 arg, got %d\n"},
  {{TK_GENSUB}, 3, 4, "function '%s' expected 3 or 4 args, got %d\n"},
  {{TK_STRFTIME}, 0, 3, "function '%s' expected at most 3 args, got %d\n"},
};
// clang-format on

void check_arity(int32_t b, int n, const char* name) {
  // A code found in no row is accepted with any count. For substr with 4 arguments the 2 to 3 row
  // matches and reports "got 4"; the error is counted and parsing goes on.
  for (const arity_class& ac : arity_classes) {
    for (int32_t c : ac.codes) {
      if (c == 0) break;
      if (c == b) {
        if (n < ac.min || n > ac.max) report(ac.message, name, n);
        return;
      }
    }
  }
}

// name '(' [arg {',' arg}] ')'
void parse_user_call() {
  // A function may be called before it is defined: an unknown name is added here and marked as
  // called.
  int32_t f = find_func(tok_text);
  if (!f) f = add_func(tok_text);
  func_at(f)->status |= FUNC_CALLED;
  // The frame comes before the arguments and the call after them, carrying their count: f(a, 1)
  // emits OP_CALL_FRAME, the name, the number, then TK_FUNC_NAME with 2.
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

// builtin '(' args ')', or length without parentheses.
void parse_builtin_call() {
  // The code and the name belong to the current token, so both are saved before advance() moves
  // on; the name is needed later for the arity message.
  int32_t b = builtin_code;
  char name[16];
  std::strncpy(name, tok_text, sizeof name - 1);
  name[sizeof name - 1] = 0;
  advance();
  if (b == TK_LENGTH && tok != TK_LPAREN) {
    emit2(TK_LENGTH, 0);
    return;
  }
  expect(TK_LPAREN);
  ++paren_depth;
  int n = 0;
  switch (b) {
    case TK_MATCH:
      parse_expr(0);
      expect(TK_COMMA);
      skip_newlines();
      regex_arg();
      n = 2;
      break;
    case TK_SPLIT:
      parse_expr(0);
      expect(TK_COMMA);
      skip_newlines();
      if (at_bare_name()) {
        emit_bare_name(true);
      } else {
        // The argument is still parsed after the report, so the rest of the call can be checked
        // too.
        report("%s\n", "expected array name as split() 2nd arg");
        parse_expr(0);
      }
      n = 2;
      if (accept_comma()) {
        regex_arg();
        n = 3;
      }
      break;
    case TK_SUB:
    case TK_GSUB:
      regex_arg();
      expect(TK_COMMA);
      skip_newlines();
      parse_expr(0);
      if (accept_comma()) {
        parse_lvalue();
      } else {
        // Without a target, sub and gsub work on $0, pushed as a field reference because they
        // assign to it. Either way three operands are emitted.
        emit2(TK_NUMBER, const_number(0));
        emit2(OP_FIELD_REF, 1);
      }
      n = 3;
      break;
    case TK_GENSUB:
      if (tok != TK_RPAREN) {
        regex_arg();
        n = 1;
        while (accept_comma()) {
          parse_expr(0);
          ++n;
        }
      }
      break;
    default:
      // A lone name may be an array, so it bypasses parse_expr. Extra arguments are still counted:
      // length(x, y) reaches check_arity with 2 and is reported.
      if (b == TK_LENGTH && at_bare_name()) {
        emit_bare_name(false);
        n = 1;
        while (accept_comma()) {
          parse_expr(0);
          ++n;
        }
        break;
      }
      if (tok != TK_RPAREN) {
        do {
          parse_expr(0);
          ++n;
        } while (accept_comma());
      }
      break;
  }
  expect(TK_RPAREN);
  --paren_depth;
  // Checked before gensub's default is added, so the message gives the count as written.
  check_arity(b, n, name);
  // gensub's target defaults to the record, pushed by value: the machine
  // always finds four arguments.
  if (b == TK_GENSUB && n == 3) {
    emit2(TK_NUMBER, const_number(0));
    emit2(TK_DOLLAR, 1);
    n = 4;
  }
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
