// The one code list shared by tokens and instructions: one row per code,
// each builtin's row carrying all the compiler and the machine know of it;
// the operand layout of every instruction and the call frame.
#pragma once

#include <cstddef>
#include <cstdint>

// Codes are numbered by their place in the list below, from 1 on: no code
// is written as a number anywhere. The only number the layout fixes is 0,
// which is no code: a zero word ends a run like OP_HALT, and lookups answer
// 0 for "none". The families follow each other in this order, each an
// unbroken range: token classes, operators, keywords, builtins, the
// field-name operator @, then the instructions of the machine alone (the
// checked and fused codes of vm/rewrite.h come after those). Messages take
// the text of the operators, keywords and builtins by range, so those three
// stay together; the rest of the order is free.
//
// Code rows are X(name, text, operands, flags) for the codes the machine
// runs, T(name, text, flags) for tokens it never runs (a reachable one is
// the fatal "!!! Unimplemented opcode %d" before the run starts):
//   text      the spelling in program text and messages ("" for none)
//   operands  one letter per code word after the opcode:
//               v var (1.. a global's cell, -k parameter k), c const,
//               d disp (counted from the word after the instruction),
//               f func, n a count of cells, i an integer, r an output
//               redirection (TK_GT, TK_APPEND, TK_PIPE, else standard
//               output), k a getline source (TK_LT, TK_PIPE, else the main
//               input), g a range pattern's number, _ an ignored word
//   flags     CODE_JUMPS: always jumps (the next word is not reached from
//             here); CODE_LEAVES: leaves the code sequence or the function;
//             CODE_GAWK: a word that only gawk knows, which --posix makes
//             an ordinary name again (base/gawk_mode.h); CODE_PUSHES_FRAME:
//             pushes a call frame (FRAME_CELLS cells) at once
// No instruction takes the stack more than one cell above where it found
// it, even for a moment, except OP_CALL_FRAME and the other codes marked
// CODE_PUSHES_FRAME (FRAME_CELLS) and TK_FUNCTION (the missing
// parameters): the machine reserves stack by that rule (vm/reach.h)
// instead of checking each push.
// clang-format off
#define AWK_TOKEN_CLASSES(X, T) \
  T(TK_EOF,          "",               0) \
  T(TK_ERROR,        "",               0) \
  T(TK_NEWLINE,      "",               0) \
  X(TK_NAME,         "",         "v",  0) /* push a copy of a variable */ \
  X(TK_NUMBER,       "",         "c",  0) \
  X(TK_STRING,       "",         "c",  0) \
  X(TK_ERE,          "",         "c",  0) /* the regex itself */ \
  X(TK_FUNC_NAME,    "",         "n",  0) /* call a user function with n arguments */ \
  T(TK_BUILTIN_FUNC, "",               0)

// Operators: one or two characters (".." is TK_CONCAT's name in messages).
#define AWK_OPERATORS(X, T) \
  T(TK_SEMI,         ";",              0) \
  T(TK_COMMA,        ",",              0) \
  T(TK_LBRACKET,     "[",              0) \
  X(TK_RBRACKET,     "]",        "n",  0) /* join n subscripts with SUBSEP */ \
  T(TK_LPAREN,       "(",              0) \
  T(TK_RPAREN,       ")",              0) \
  T(TK_LBRACE,       "{",              0) \
  T(TK_RBRACE,       "}",              0) \
  X(TK_DOLLAR,       "$",        "_",  0) /* value of field i */ \
  X(TK_INCR,         "++",       "",   0) /* ref -> old */ \
  X(TK_DECR,         "--",       "",   0) \
  X(TK_POW,          "^",        "",   0) \
  X(TK_NOT,          "!",        "",   0) \
  X(TK_MUL,          "*",        "",   0) \
  X(TK_DIV,          "/",        "",   0) \
  X(TK_MOD,          "%",        "",   0) \
  X(TK_PLUS,         "+",        "",   0) \
  X(TK_MINUS,        "-",        "",   0) \
  X(TK_CONCAT,       "..",       "",   0) \
  X(TK_LT,           "<",        "",   0) \
  X(TK_LE,           "<=",       "",   0) \
  X(TK_NE,           "!=",       "",   0) \
  X(TK_EQ,           "==",       "",   0) \
  X(TK_GT,           ">",        "",   0) \
  X(TK_GE,           ">=",       "",   0) \
  X(TK_REGMATCH,     "~",        "",   0) \
  X(TK_REGNOMATCH,   "!~",       "",   0) \
  X(TK_LAND,         "&&",       "d",  0) \
  X(TK_LOR,          "||",       "d",  0) \
  X(TK_QUESTION,     "?",        "d",  0) /* pop, jump if false */ \
  X(TK_COLON,        ":",        "d",  CODE_JUMPS) \
  X(TK_POW_ASSIGN,   "^=",       "",   0) \
  X(TK_MOD_ASSIGN,   "%=",       "",   0) \
  X(TK_MUL_ASSIGN,   "*=",       "",   0) \
  X(TK_DIV_ASSIGN,   "/=",       "",   0) \
  X(TK_ADD_ASSIGN,   "+=",       "",   0) \
  X(TK_MINUS_ASSIGN, "-=",       "",   0) \
  X(TK_ASSIGN,       "=",        "",   0) \
  T(TK_APPEND,       ">>",             0) \
  T(TK_PIPE,         "|",              0)

#define AWK_KEYWORDS(X, T) \
  X(TK_IN,           "in",       "",   0) \
  T(TK_BEGIN,        "BEGIN",          0) \
  T(TK_END,          "END",            0) \
  T(TK_BEGINFILE,    "BEGINFILE",      CODE_GAWK) \
  T(TK_ENDFILE,      "ENDFILE",        CODE_GAWK) \
  X(TK_IF,           "if",       "d",  0) /* pop, jump if false */ \
  X(TK_ELSE,         "else",     "d",  CODE_JUMPS) \
  X(TK_WHILE,        "while",    "d",  0) /* pop, jump if true */ \
  T(TK_FOR,          "for",            0) \
  T(TK_DO,           "do",             0) \
  X(TK_BREAK,        "break",    "d",  CODE_JUMPS) \
  X(TK_CONTINUE,     "continue", "d",  CODE_JUMPS) \
  X(TK_EXIT,         "exit",     "",   CODE_LEAVES) \
  X(TK_FUNCTION,     "function", "f",  0) /* function entry */ \
  X(TK_RETURN,       "return",   "_",  CODE_LEAVES) \
  X(TK_NEXT,         "next",     "",   CODE_LEAVES) \
  X(TK_NEXTFILE,     "nextfile", "",   CODE_LEAVES) \
  X(TK_DELETE,       "delete",   "",   0) \
  X(TK_PRINT,        "print",    "nr", 0) \
  X(TK_PRINTF,       "printf",   "nr", 0) \
  X(TK_GETLINE,      "getline",  "nk", 0) \
  T(TK_FUNC,         "func",           CODE_GAWK) /* read as TK_FUNCTION */ \
  T(TK_SWITCH,       "switch",         CODE_GAWK) \
  T(TK_CASE,         "case",           CODE_GAWK) \
  T(TK_DEFAULT,      "default",        CODE_GAWK) \
  T(TK_AT_INCLUDE,   "@include",       CODE_GAWK) /* directives, at the top level */ \
  T(TK_AT_LOAD,      "@load",          CODE_GAWK) \
  T(TK_AT_NAMESPACE, "@namespace",     CODE_GAWK)

// Builtin rows are X(name, text, args, call, flags). As instructions they
// all take one operand, n, the count of arguments passed.
//   args   the argument classes, one letter per argument in order:
//            v a value; r a regex (a regex literal is passed as the regex
//            itself, anything else as a value used as a dynamic regex);
//            a an array (a bare name, marked as an array); n a bare name
//            passed as it is (array or scalar), or a value; l a reference
//            to an lvalue. Upper case (V, L): when it is left out the
//            compiler passes $0 in its place, so the machine always sees it.
//          Arguments after '|' are optional; '*' after the last class lets
//          it repeat without bound. The counts accepted, the arity message
//          and the argument code all follow from this string.
//   call   what the machine runs: a value handler void(cell* args,
//          int32_t argc) that leaves the result in args[0] (when argc is
//          0, args[0] is the free cell above the stack top, which it writes
//          whole) while the machine pops the other arguments; or, for the
//          few that work on the machine's own stack (an lvalue argument), a
//          machine handler cell*(cell* sp, int32_t argc, int32_t fp)
//          returning the new top (vm/interp.cpp). The machine keeps its
//          stack top in hand across the call, except for CODE_RUNS_CODE.
//   flags  CODE_GAWK as above; CODE_RUNS_CODE: a machine handler that may
//          run awk code (the program's comparison function), called with
//          the stack top written back and read again after; CODE_EXACT_ARGS: exactly the listed
//          arguments are read, each comma expected, and a wrong count is a
//          syntax error rather than an arity message; CODE_NO_PARENS: may be
//          written without parentheses, then it has no argument;
//          CODE_EXTENSION: a function of the built-in extension "ordchr",
//          an ordinary name until the program loads it (@load "ordchr").
#define AWK_BUILTINS(X) \
  X(TK_ATAN2,    "atan2",    "vv",    bi_atan2,    0) \
  X(TK_COS,      "cos",      "v",     bi_cos,      0) \
  X(TK_SIN,      "sin",      "v",     bi_sin,      0) \
  X(TK_EXP,      "exp",      "v",     bi_exp,      0) \
  X(TK_LOG,      "log",      "v",     bi_log,      0) \
  X(TK_SQRT,     "sqrt",     "v",     bi_sqrt,     0) \
  X(TK_INT,      "int",      "v",     bi_int,      0) \
  X(TK_RAND,     "rand",     "",      bi_rand,     0) \
  X(TK_SRAND,    "srand",    "|v",    bi_srand,    0) \
  X(TK_LENGTH,   "length",   "|n",    bi_length,   CODE_NO_PARENS) \
  X(TK_TOLOWER,  "tolower",  "v",     bi_tolower,  0) \
  X(TK_TOUPPER,  "toupper",  "v",     bi_toupper,  0) \
  X(TK_SYSTEM,   "system",   "v",     bi_system,   0) \
  X(TK_FFLUSH,   "fflush",   "|v",    bi_fflush,   0) \
  X(TK_AND,      "and",      "vv|v*", bi_and,      CODE_GAWK) \
  X(TK_OR,       "or",       "vv|v*", bi_or,       CODE_GAWK) \
  X(TK_XOR,      "xor",      "vv|v*", bi_xor,      CODE_GAWK) \
  X(TK_LSHIFT,   "lshift",   "vv",    bi_lshift,   CODE_GAWK) \
  X(TK_RSHIFT,   "rshift",   "vv",    bi_rshift,   CODE_GAWK) \
  X(TK_COMPL,    "compl",    "v",     bi_compl,    CODE_GAWK) \
  X(TK_STRTONUM, "strtonum", "v",     bi_strtonum, CODE_GAWK) \
  X(TK_CLOSE,    "close",    "v",     bi_close,    0) \
  X(TK_INDEX,    "index",    "vv",    bi_index,    0) \
  X(TK_MATCH,    "match",    "vr|a",  bi_match,    CODE_EXACT_ARGS) \
  X(TK_SPLIT,    "split",    "va|ra", bi_split,    CODE_EXACT_ARGS) \
  X(TK_SUB,      "sub",      "rv|L",  vm_sub,      CODE_EXACT_ARGS) \
  X(TK_GSUB,     "gsub",     "rv|L",  vm_gsub,     CODE_EXACT_ARGS) \
  X(TK_SPRINTF,  "sprintf",  "|v*",   bi_sprintf,  0) \
  X(TK_SUBSTR,   "substr",   "vv|v",  bi_substr,   0) \
  X(TK_GENSUB,   "gensub",   "rvv|V", bi_gensub,   CODE_GAWK) \
  X(TK_PATSPLIT, "patsplit", "va|ra", bi_patsplit, CODE_GAWK | CODE_EXACT_ARGS) \
  X(TK_MKTIME,   "mktime",   "v|v",   bi_mktime,   CODE_GAWK) \
  X(TK_STRFTIME, "strftime", "|vvv",  bi_strftime, CODE_GAWK) \
  X(TK_SYSTIME,  "systime",  "",      bi_systime,  CODE_GAWK) \
  X(TK_ISARRAY,  "isarray",  "n",     bi_isarray,  CODE_GAWK) \
  X(TK_TYPEOF,   "typeof",   "n",     bi_typeof,   CODE_GAWK) \
  X(TK_ORD,      "ord",      "v",     bi_ord,      CODE_GAWK | CODE_EXTENSION) \
  X(TK_CHR,      "chr",      "v",     bi_chr,      CODE_GAWK | CODE_EXTENSION) \
  X(TK_ASORT,    "asort",    "a|av",  vm_asort,    CODE_GAWK | CODE_RUNS_CODE) \
  X(TK_ASORTI,   "asorti",   "a|av",  vm_asorti,   CODE_GAWK | CODE_RUNS_CODE)

#define AWK_FIELD_NAME_CODE(X) \
  X(TK_AT,           "@",        "_",  0) /* name -> value of the field of that name */

#define AWK_INSTRUCTIONS(X) \
  X(OP_VAR_REF,      "",         "v",  0) /* -> ref */ \
  X(OP_ELEM_REF,     "",         "v",  0) /* key -> key ref */ \
  X(OP_FIELD_REF,    "",         "_",  0) /* i -> ref */ \
  X(OP_PUSH_INT,     "",         "i",  0) \
  X(OP_POP,          "",         "",   0) \
  X(OP_POP_N,        "",         "n",  0) \
  X(OP_TRUTH,        "",         "",   0) \
  X(OP_PRE_INCR,     "",         "",   0) \
  X(OP_PRE_DECR,     "",         "",   0) \
  X(OP_NAMED_FIELD_REF, "",      "_",  0) /* name -> ref of the field of that name */ \
  X(OP_NEGATE,       "",         "",   0) \
  X(OP_JUMP,         "",         "d",  CODE_JUMPS) \
  X(OP_CALL_FRAME,   "",         "f",  CODE_PUSHES_FRAME) \
  X(OP_ELEM,         "",         "v",  0) /* key -> value */ \
  X(OP_FOR_IN_NEXT,  "",         "d",  0) \
  X(OP_DELETE_ARRAY, "",         "",   0) \
  X(OP_MATCH_RECORD, "",         "c",  0) \
  X(OP_PROCINFO_FS,  "",         "",   0) /* before a PROCINFO element: PROCINFO["FS"] names the mode in force */ \
  X(OP_HALT,         "",         "",   CODE_LEAVES) \
  X(OP_PRINT_RECORD, "",         "",   0) \
  X(OP_RANGE_ACTIVE, "",         "gd", 0) \
  X(OP_RANGE_START,  "",         "gd", 0) \
  X(OP_RANGE_END,    "",         "g",  0) \
  AWK_SUBARRAY_INSTRUCTIONS(X) \
  X(OP_CASE,         "",         "cd", 0) /* the switch value on top is c: pop, jump */ \
  X(OP_INDIRECT_FRAME, "",       "",   CODE_PUSHES_FRAME) /* a frame for OP_INDIRECT_CALL */ \
  X(OP_INDIRECT_CALL, "",        "n",  0) /* name -> call the function or builtin it names */ \
  X(OP_CALL_LATE,    "",         "i",  CODE_PUSHES_FRAME) /* late_calls[i]: a frame under the arguments, then the call */

// Elements of arrays of arrays (values/assoc.h says who owns a subarray).
// A value a[i][j] is reached one subscript at a time: OP_SUBARRAY takes a
// variable's element, OP_SUBARRAY_TOP an element of the array below the
// key, and each leaves the subarray for the next step; the last subscript
// meets one of the _TOP forms of the plain element codes. Every cell the
// stack holds that refers to a subarray has a hold on it, on the
// machine's hold stack (vm/interp.cpp): the step that leaves it takes the
// hold, the step that takes it over gives it back, and where the code
// keeps it longer (an argument, a loop's array) the compiler puts an
// OP_RELEASE_HOLDS after the last use. Every code of the family is two
// words (the _TOP forms ignore their operand), so the compiler turns one
// into another in place once it sees how the element is used, as to_ref
// does.
//   SUBARRAY: the element as an array: absent or untyped, it becomes an
//     empty subarray; a scalar is fatal. One hold.
//   ELEM_TOP: the element's value.
//   ELEM_ARG: a bare a[i] passed to a user function: a subarray by
//     reference, a scalar by value, an absent or untyped element as an
//     untyped cell with a map made in advance, so that a callee that uses
//     it as an array makes the caller's element that array. One entry on
//     the hold stack (empty for a scalar), given back after the call.
//   ELEM_PEEK: a bare a[i] passed to a builtin that takes a name as it is
//     (length, typeof, isarray): the same, but an untyped element is
//     passed as an untyped cell without a map.
//   IN_SUB: key in the subarray on top, whose hold it gives back.
//   DEEP_REF i: an lvalue a[i][j]...: the walk's steps are made jumps to
//     the next word, so that only the keys are pushed, and this pushes the
//     reference (CELL_REF_DEEP) over them; deep_refs[i] (vm/program.h)
//     names the variable and the count of keys. The element is found when
//     the reference is resolved, after the value to assign is computed.
//   DELETE_PATH v n: the n keys on top name v[k1]...[kn]; the element is
//     deleted when every array on the way exists, and nothing is created.
//   RELEASE_HOLDS n: gives back the n holds taken last.
#define AWK_SUBARRAY_INSTRUCTIONS(X) \
  X(OP_SUBARRAY,     "",         "v",  0) /* key -> held array v[key] */ \
  X(OP_SUBARRAY_TOP, "",         "_",  0) /* array key -> held array[key] */ \
  X(OP_ELEM_TOP,     "",         "_",  0) /* array key -> value */ \
  X(OP_ELEM_ARG,     "",         "v",  0) /* key -> v[key] as an argument */ \
  X(OP_ELEM_ARG_TOP, "",         "_",  0) \
  X(OP_ELEM_PEEK,    "",         "v",  0) /* key -> v[key] as is */ \
  X(OP_ELEM_PEEK_TOP, "",        "_",  0) \
  X(OP_IN_SUB,      "",         "",   0) /* key array -> 0 or 1 */ \
  X(OP_DEEP_REF,     "",         "i",  0) /* keys -> keys ref */ \
  X(OP_DELETE_PATH,  "",         "vn", 0) \
  X(OP_RELEASE_HOLDS, "",        "n",  0)
// clang-format on

// Every code in order: instructions as C(name, text, operands, flags),
// tokens the machine never runs as T(name, text, flags), builtins as
// B(name, text, args, call, flags).
#define AWK_CODES(C, T, B) \
  AWK_TOKEN_CLASSES(C, T)  \
  AWK_OPERATORS(C, T)      \
  AWK_KEYWORDS(C, T)       \
  AWK_BUILTINS(B)        \
  AWK_FIELD_NAME_CODE(C) \
  AWK_INSTRUCTIONS(C)

enum code_flag : uint32_t {
  CODE_JUMPS = 1,
  CODE_LEAVES = 2,
  CODE_GAWK = 4,
  CODE_EXACT_ARGS = 8,
  CODE_NO_PARENS = 16,
  CODE_EXTENSION = 32,
  CODE_RUNS_CODE = 64,
  CODE_PUSHES_FRAME = 128,
};

enum code : int32_t {
  CODE_NONE = 0,
#define AWK_CODE_ENUM(name, ...) name,
  AWK_CODES(AWK_CODE_ENUM, AWK_CODE_ENUM, AWK_CODE_ENUM)
#undef AWK_CODE_ENUM
  CODE_LIMIT
};

#define AWK_COUNT_ROW(...) +1
constexpr int32_t TK_FIRST_OPERATOR = 1 AWK_TOKEN_CLASSES(AWK_COUNT_ROW, AWK_COUNT_ROW);
constexpr int32_t TK_FIRST_KEYWORD = TK_FIRST_OPERATOR AWK_OPERATORS(AWK_COUNT_ROW, AWK_COUNT_ROW);
constexpr int32_t TK_FIRST_BUILTIN = TK_FIRST_KEYWORD AWK_KEYWORDS(AWK_COUNT_ROW, AWK_COUNT_ROW);
constexpr int32_t BUILTIN_COUNT = 0 AWK_BUILTINS(AWK_COUNT_ROW);
#undef AWK_COUNT_ROW
constexpr int32_t TK_LAST_OPERATOR = TK_FIRST_KEYWORD - 1;
constexpr int32_t TK_LAST_KEYWORD = TK_FIRST_BUILTIN - 1;
constexpr int32_t TK_LAST_BUILTIN = TK_FIRST_BUILTIN + BUILTIN_COUNT - 1;
static_assert(TK_EOF == 1, "codes start at 1: 0 is no code");
static_assert(TK_AT == TK_LAST_BUILTIN + 1 && OP_VAR_REF == TK_AT + 1,
              "@ follows the builtins, the machine's own instructions follow @");
static_assert(CODE_LIMIT == OP_CALL_LATE + 1, "the instructions end the list");
static_assert(sizeof(int32_t) == 4, "code words are 32-bit");

inline bool is_operator_code(int32_t c) { return c >= TK_FIRST_OPERATOR && c <= TK_LAST_OPERATOR; }
inline bool is_keyword_code(int32_t c) { return c >= TK_FIRST_KEYWORD && c <= TK_LAST_KEYWORD; }
inline bool is_builtin_code(int32_t c) { return c >= TK_FIRST_BUILTIN && c <= TK_LAST_BUILTIN; }

// Name of a code ("TK_PLUS"), or null outside 1..CODE_LIMIT-1.
const char* code_name(int code);
// Operand words after the opcode, or -1 for token-only codes and codes
// out of range.
int code_operands(int code);
// The operand letters of a code ("" for codes out of range).
const char* code_operand_kinds(int code);
// The flags of a code's row (0 out of range).
uint32_t code_flags(int code);
// Whether a program may take a builtin's name for its own function or
// variable: a word only gawk knows, unless an extension the program loaded
// by name brought it.
inline bool code_yields_name(int code) {
  return (code_flags(code) & (CODE_GAWK | CODE_EXTENSION)) == CODE_GAWK;
}
// Text of a code in messages: the characters of an operator, the word of a
// keyword or builtin, "@" for TK_AT; empty otherwise.
const char* code_text(int code);
// Writes the text of an operator code into a three-byte buffer.
void operator_text(char* buf, int code);

// The operators' stored table: fixed-width entries of three characters in
// code order, each starting with a blank, plus one extra blank (the texts
// in messages and listings).
extern const char* const operator_table;
// The operator whose text is the NUL-terminated text, or 0. Two table
// reads: each byte of an operator's text has a small number, and a square
// of those numbers holds the codes (built from the code list at compile
// time).
int32_t operator_code(const char* text);

// What the compiler knows of a builtin, read from its row.
constexpr int32_t ARGS_UNBOUNDED = 1 << 30;

// The argument counts a builtin's args string accepts, and the count the
// machine always finds (the optional arguments the compiler supplies
// counted as present).
constexpr int32_t builtin_min_args(const char* args) {
  int32_t n = 0;
  for (; args[n] && args[n] != '|'; ++n) {
  }
  return n;
}
constexpr int32_t builtin_max_args(const char* args) {
  int32_t n = 0;
  for (const char* p = args; *p; ++p) {
    if (*p == '*') return ARGS_UNBOUNDED;
    if (*p != '|') ++n;
  }
  return n;
}
constexpr bool builtin_class_supplied(char c) { return c == 'V' || c == 'L'; }
constexpr int32_t builtin_run_min_args(const char* args) {
  int32_t n = builtin_min_args(args);
  const char* p = args + n;
  if (*p == '|') ++p;
  for (; builtin_class_supplied(*p); ++p) ++n;
  return n;
}
// Class of argument k (0 first): its letter, the repeated class beyond
// the last with '*', else 'v'.
constexpr char builtin_arg_class(const char* args, int32_t k) {
  char last = 'v';
  for (const char* p = args; *p; ++p) {
    if (*p == '|') continue;
    if (*p == '*') return last;
    if (k-- == 0) return *p;
    last = *p;
  }
  return 'v';
}

// The counts a builtin accepts, as its arity message says them ("2 or 3
// args"), written as snprintf writes.
void builtin_arity_text(char* buf, size_t size, int32_t min, int32_t max);

struct builtin_row {
  const char* text;
  const char* args;
  uint32_t flags;
  int32_t min_args, max_args;
};
// Indexed by code - TK_FIRST_BUILTIN.
extern const builtin_row builtin_rows[BUILTIN_COUNT];
inline const builtin_row* builtin_of(int32_t code) { return &builtin_rows[code - TK_FIRST_BUILTIN]; }

// Call frame, relative to fp (the fifth frame cell); all are number cells.
constexpr int FRAME_RESULT = -4;      // result slot; the value after return
constexpr int FRAME_RETURN_IP = -3;   // code index after the call's operand
constexpr int FRAME_CALLER_FP = -2;   // caller's fp
constexpr int FRAME_NARGS = -1;       // arguments actually passed
constexpr int FRAME_FUNC = 0;         // function index
constexpr int FRAME_CELLS = 5;

constexpr double EXIT_NO_VALUE = 9999987;
