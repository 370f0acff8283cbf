// Calls of user functions and builtins: bare-name arguments, and the
// builtins' arguments read by the classes of their rows (vm/codes.h).
#include "base/diag.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "vm/code_lines.h"
#include "vm/codes.h"
#include "vm/program.h"

namespace {

// A name standing alone as an argument: followed directly by ',' or ')'.
bool at_bare_name() { return tok == TK_NAME && (lookahead == ',' || lookahead == ')'); }
// A name with a subscript: an element of an array, perhaps of arrays.
bool at_subscripted_name() { return !posix_mode && tok == TK_NAME && lookahead == '['; }
// Whether the argument just compiled ends there.
bool at_arg_end() { return tok == TK_COMMA || tok == TK_RPAREN; }

// An argument that starts with a subscripted name: when the element stands
// alone, its last code becomes var_code (OP_ELEM's) or top_code (the
// _TOP code's), which pass the element as it is and take an entry on the
// machine's hold stack (returns true); otherwise it is the start of the
// expression that follows.
bool element_arg(int32_t var_code, int32_t top_code) {
  parse_name_ref();
  if (at_arg_end()) {
    int32_t* op = code_at(last_code - 1);
    *op = *op == OP_ELEM ? var_code : top_code;
    return true;
  }
  parse_expr_after(0, parse_postfix());
  return false;
}

// Gives back, after a call, the holds its arguments took.
void release_holds(int32_t holds) {
  if (holds) emit2(OP_RELEASE_HOLDS, holds);
}

// A gawk-only builtin's call, compiled as the builtin's, that a function
// of the program by the builtin's name defined later makes that
// function's (retarget_builtin_calls): where its words are.
struct builtin_site {
  int32_t code;       // the builtin
  int32_t call_at;    // its instruction
  int32_t nargs;      // the arguments written
  int32_t first_fix;  // its entries of site_fixes
  int32_t fixes;
  bool bad_count;     // a count the builtin refuses, reported unless a function takes the call
};
dynvec builtin_sites = {};  // builtin_site
// Code indexes of argument codes a user call passes otherwise: a regex
// literal, an lvalue's reference, an array or an element as it is; and,
// marked by SITE_SUPPLIED, the $0 the compiler supplied for a left-out
// argument, which the function does not get.
dynvec site_fixes = {};  // int32_t
constexpr int32_t SITE_SUPPLIED = 1 << 30;

// The fixes of the builtin call whose arguments are being compiled, when
// it is a gawk-only builtin's; a call inside an argument has its own.
struct site_recorder {
  int32_t at[16];
  int32_t count;
  bool fixed;      // the call cannot become a user call
  bool bad_count;  // the count fits a function the program seems to define
};
site_recorder* recorder = nullptr;

void note_fix(int32_t at) {
  if (!recorder) return;
  if (recorder->count < 16)
    recorder->at[recorder->count++] = at;
  else
    recorder->fixed = true;
}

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
    note_fix(emit2(TK_ERE, const_regex(tok_text)) - 1);
    advance();
  } else {
    parse_expr(0);
  }
}

void check_arity(const builtin_row* row, int n) {
  if (n >= row->min_args && n <= row->max_args) return;
  char counts[48];
  builtin_arity_text(counts, sizeof counts, row->min_args, row->max_args);
  report("function '%s' expected %s, got %d\n", row->text, counts, n);
}

const char* ordinal(int k) {
  static const char* const names[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  return k < 8 ? names[k] : "next";
}

// One argument of builtin row, the k-th (0 first), by its class. Returns
// the holds it took (a subarray or an element passed as it is).
int32_t builtin_arg(const builtin_row* row, int k) {
  int32_t holds = 0;
  switch (builtin_arg_class(row->args, k)) {
    case 'r':
      regex_arg();
      break;
    case 'a':
      if (at_bare_name()) {
        emit_bare_name(true);
      } else if (at_subscripted_name()) {
        parse_array_ref();
        note_fix(last_code - 1);
        holds = 1;
        if (!at_arg_end()) {
          report("expected array name as %s() %s arg\n", row->text, ordinal(k));
          parse_expr_after(0, 0);
        }
      } else {
        report("expected array name as %s() %s arg\n", row->text, ordinal(k));
        parse_expr(0);
      }
      break;
    case 'n':
      if (at_bare_name()) {
        emit_bare_name(false);
      } else if (at_subscripted_name()) {
        if (element_arg(OP_ELEM_PEEK, OP_ELEM_PEEK_TOP)) {
          note_fix(last_code - 1);
          holds = 1;
        }
      } else {
        parse_expr(0);
      }
      break;
    case 'l':
    case 'L':
      parse_lvalue();
      // An element of a subarray as an lvalue has no value form left: the
      // call stays the builtin's.
      if (*code_at(last_code - 1) == OP_DEEP_REF && recorder) recorder->fixed = true;
      note_fix(last_code - 1);
      break;
    default:
      parse_expr(0);
      break;
  }
  return holds;
}

// The record in place of a left-out argument of class c (V or L): its value
// or a reference to it.
void emit_record_arg(char c) {
  note_fix((last_code + 1) | SITE_SUPPLIED);
  emit2(TK_NUMBER, const_number(0));
  emit2(c == 'L' ? OP_FIELD_REF : TK_DOLLAR, 1);
}

// '(' [arg {',' arg}] ')' of a user function's call, direct or indirect:
// a bare name, or a bare element, is passed as it is (an array by
// reference, an untyped one so that the callee may make it an array).
// Returns the count; *holds gets the holds the arguments take.
int parse_user_args(int32_t* holds) {
  expect(TK_LPAREN);
  ++paren_depth;
  int n = 0;
  *holds = 0;
  if (tok == TK_RPAREN) {
    advance();
  } else {
    do {
      if (at_bare_name())
        emit_bare_name(false);
      else if (at_subscripted_name())
        *holds += element_arg(OP_ELEM_ARG, OP_ELEM_ARG_TOP);
      else
        parse_expr(0);
      ++n;
    } while (accept_comma());
    expect(TK_RPAREN);
  }
  --paren_depth;
  return n;
}

// name '(' [arg {',' arg}] ')'
void parse_user_call() {
  int32_t f = find_func(tok_text);
  if (!f) f = add_func(tok_text);
  func_at(f)->status |= FUNC_CALLED;
  emit2(OP_CALL_FRAME, f);
  advance();
  int32_t holds;
  emit2(TK_FUNC_NAME, parse_user_args(&holds));
  release_holds(holds);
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
  // A gawk-only builtin's name may turn out to be a function of the
  // program's own: where its call's words are is kept until the end.
  site_recorder own = {{}, 0, false, false};
  site_recorder* outer = recorder;
  recorder = code_yields_name(b) ? &own : nullptr;
  expect(TK_LPAREN);
  ++paren_depth;
  int n = 0;
  int32_t holds = 0;
  if (row->flags & CODE_EXACT_ARGS) {
    for (; n < row->min_args; ++n) {
      if (n) {
        expect(TK_COMMA);
        skip_newlines();
      }
      holds += builtin_arg(row, n);
    }
    for (; n < row->max_args && accept_comma(); ++n) holds += builtin_arg(row, n);
  } else if (tok != TK_RPAREN) {
    do holds += builtin_arg(row, n++);
    while (accept_comma());
  }
  expect(TK_RPAREN);
  --paren_depth;
  // A count a gawk-only builtin refuses may be that of the program's own
  // function by its name, defined further on.
  bool fits = n >= row->min_args && n <= row->max_args;
  if (!fits && recorder && !own.fixed && text_defines_function(row->text))
    own.bad_count = true;
  else
    check_arity(row, n);
  if (!gawk_extensions_on() && ((b == TK_MATCH && n > 2) || (b == TK_SPLIT && n > 3)))
    report("function '%s' expected %s, got %d\n", row->text, b == TK_MATCH ? "2 args" : "2 or 3 args", n);
  // Left-out arguments that default to the record: the machine always
  // finds them.
  int32_t written = n;
  for (; n < row->max_args && builtin_class_supplied(builtin_arg_class(row->args, n)); ++n)
    emit_record_arg(builtin_arg_class(row->args, n));
  int32_t call_at = emit2(b, n) - 1;
  release_holds(holds);
  if (recorder && !own.fixed) {
    if (!builtin_sites.base) {
      dynvec_init_default(&builtin_sites, sizeof(builtin_site));
      dynvec_init_default(&site_fixes, sizeof(int32_t));
    }
    builtin_site site = {b,         call_at, written, (int32_t)dynvec_count(&site_fixes),
                         own.count, own.bad_count};
    for (int32_t i = 0; i < own.count; ++i) dynvec_push(&site_fixes, &own.at[i]);
    dynvec_push(&builtin_sites, &site);
  }
  recorder = outer;
}

// The code a user call passes an argument with, in place of the code a
// builtin's class gave it (the same width).
int32_t user_arg_code(int32_t op) {
  switch (op) {
    case TK_ERE: return OP_MATCH_RECORD;
    case OP_VAR_REF: return TK_NAME;
    case OP_ELEM_REF: return OP_ELEM;
    case OP_FIELD_REF: return TK_DOLLAR;
    case OP_NAMED_FIELD_REF: return TK_AT;
    case OP_SUBARRAY:
    case OP_ELEM_PEEK: return OP_ELEM_ARG;
    case OP_SUBARRAY_TOP:
    case OP_ELEM_PEEK_TOP: return OP_ELEM_ARG_TOP;
    default: return op;
  }
}

}  // namespace

void parse_indirect_call() {
  // At the '@': the name follows, then the arguments.
  advance();
  int32_t v = resolve_var();
  mark_scalar(v);
  emit(OP_INDIRECT_FRAME);
  advance();
  int32_t holds;
  int n = parse_user_args(&holds);
  emit2(TK_NAME, v);
  emit2(OP_INDIRECT_CALL, n);
  release_holds(holds);
}

// Each call of a gawk-only builtin whose name the program has defined as
// a function becomes that function's call: its arguments' codes become a
// user call's (a supplied $0 is jumped over), and the builtin's
// instruction OP_CALL_LATE, which puts the frame under the arguments.
void retarget_builtin_calls() {
  if (!builtin_sites.base) return;
  uint32_t n = dynvec_count(&builtin_sites);
  for (uint32_t k = 0; k < n; ++k) {
    const builtin_site* site = dynvec_at<builtin_site>(&builtin_sites, k);
    int32_t f = find_func(code_text(site->code));
    if (!f || !(func_at(f)->status & FUNC_DEFINED)) {
      if (site->bad_count) {
        diag_pos = code_line_at(site->call_at);
        check_arity(builtin_of(site->code), site->nargs);
      }
      continue;
    }
    func_at(f)->status |= FUNC_CALLED;
    for (int32_t i = 0; i < site->fixes; ++i) {
      int32_t at = *dynvec_at<int32_t>(&site_fixes, (uint32_t)(site->first_fix + i));
      if (at & SITE_SUPPLIED) {
        at &= ~SITE_SUPPLIED;
        *code_at(at) = OP_JUMP;
        *code_at(at + 1) = 2;
      } else {
        *code_at(at) = user_arg_code(*code_at(at));
      }
    }
    late_call call = {f, site->nargs};
    *code_at(site->call_at) = OP_CALL_LATE;
    *code_at(site->call_at + 1) = (int32_t)dynvec_push(&late_calls, &call);
  }
  xfree(builtin_sites.base);
  xfree(site_fixes.base);
  builtin_sites = {};
  site_fixes = {};
}

void parse_call() {
  if (tok == TK_FUNC_NAME)
    parse_user_call();
  else if (tok == TK_BUILTIN_FUNC)
    parse_builtin_call();
  else
    fatal("bad function %s!", tok_text);
}
