// The one-pass compiler: parser state, primitives and the compile routines
// for expressions, calls, statements and whole programs.
#pragma once

#include <cstdint>

// Parser context (compile time only).
extern bool recovering;     // a failed expect skips tokens until its token
extern bool in_print;       // compiling a print or printf statement
extern int32_t paren_depth; // open grouping and call parentheses
// Where the array operand of the last 'in' compiled starts (a for-in
// header is checked by it).
extern int32_t last_in_array;

// Statement context.
extern int32_t break_target;     // code index of the loop's exit jump; 0 outside loops
extern int32_t continue_target;  // where continue resumes; 0 outside loops
extern int32_t forin_cells;      // stack cells held by enclosing for-in loops
extern int32_t forin_holds;      // holds on subarrays those loops take (vm/codes.h)
extern int32_t in_begin_end;     // nonzero inside a BEGIN or END action, or the keyword
                                 // (TK_BEGINFILE, TK_ENDFILE) of the action it is in
extern bool in_function;
extern int32_t param_count;

// Program structure, read by the driver and the machine.
extern int32_t begin_start, main_start, end_start;
// The BEGINFILE and ENDFILE chains (0 when the program has none).
extern int32_t beginfile_start, endfile_start;
extern int32_t range_count;

// Print-list mode of parse_expr (only for print and printf arguments).
constexpr int PRINT_LIST_MODE = 99987;

// Depth of the compile routines that recurse (parse_expr, parse_field,
// parse_statement). Past MAX_NESTING the compile ends with the positioned
// fatal "nesting too deep", so deep program text never exhausts the C stack:
// one level costs at most a few hundred bytes of stack even in sanitizer
// builds, and the limit keeps the total to a few megabytes.
extern int32_t nest_depth;
constexpr int32_t MAX_NESTING = 20000;
struct nesting_guard {
  nesting_guard();
  ~nesting_guard() { --nest_depth; }
  nesting_guard(const nesting_guard&) = delete;
  nesting_guard& operator=(const nesting_guard&) = delete;
};

bool accept(int32_t code);
void expect(int32_t code);
void syntax_expected(int32_t code);
void skip_to_sync();
void skip_newlines();
void skip_terminators();
bool accept_comma();
void expect_close();
// "syntax near '%s'\n" with a newline token shown as \n.
void syntax_near();
// The text ended where the parser needed more: "missing '}' for the '{'
// at line N" for the innermost bracket still open, then the compile ends
// with "%d syntax error(s)". at_end_check does so when the current token is
// the end; a syntax error met at the end is reported this way.
[[noreturn]] void end_of_text();
void at_end_check();

bool in_expr_start(int32_t t);
bool in_print_end(int32_t t);

int parse_expr(int min);
int parse_expr_after(int min, int r);
int parse_primary();
int parse_postfix();
void parse_lvalue();
void parse_name_ref();
void parse_array_ref();
void parse_subscripts();
void parse_field();
void to_ref();
void parse_call();
// Turns the calls of gawk-only builtins compiled before the program
// defined a function of the same name into that function's calls
// (calls.cpp); before the link check.
void retarget_builtin_calls();
// '@' name '(' args ')', at the '@' (calls.cpp).
void parse_indirect_call();

void parse_block();
bool parse_block_statement();
void parse_statement();
void parse_simple_statement();

void compile_program();
