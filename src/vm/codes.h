// The one code numbering shared by tokens and instructions, the operand
// layout of every instruction and the call frame.
#pragma once

#include <cstdint>

// X(code, name, text, operand words). Codes 1..9 are token classes (4..8
// also instructions), 10..49 operators, 50..68 keywords, 69..99 builtins,
// 100 the field-name operator @ (outside the operator table, which holds
// the operators of 10..49 only; also an instruction, as $ is), 101..125
// instructions of the machine alone. Operand words: the number of code
// words after the opcode; -1 marks a token that is never executed.
// clang-format off
#define AWK_CODES(X) \
  X(1,   TK_EOF,          "",         -1) \
  X(2,   TK_ERROR,        "",         -1) \
  X(3,   TK_NEWLINE,      "",         -1) \
  X(4,   TK_NAME,         "",          1) /* var: push a copy of a variable */ \
  X(5,   TK_NUMBER,       "",          1) /* const */ \
  X(6,   TK_STRING,       "",          1) /* const */ \
  X(7,   TK_ERE,          "",          1) /* const: the regex itself */ \
  X(8,   TK_FUNC_NAME,    "",          1) /* nargs: call a user function */ \
  X(9,   TK_BUILTIN_FUNC, "",         -1) \
  X(10,  TK_SEMI,         ";",        -1) \
  X(11,  TK_COMMA,        ",",        -1) \
  X(12,  TK_LBRACKET,     "[",        -1) \
  X(13,  TK_RBRACKET,     "]",         1) /* n: join n subscripts with SUBSEP */ \
  X(14,  TK_LPAREN,       "(",        -1) \
  X(15,  TK_RPAREN,       ")",        -1) \
  X(16,  TK_LBRACE,       "{",        -1) \
  X(17,  TK_RBRACE,       "}",        -1) \
  X(18,  TK_DOLLAR,       "$",         1) /* ignored word: value of field i */ \
  X(19,  TK_INCR,         "++",        0) /* ref -> old */ \
  X(20,  TK_DECR,         "--",        0) \
  X(21,  TK_POW,          "^",         0) \
  X(22,  TK_NOT,          "!",         0) \
  X(23,  TK_MUL,          "*",         0) \
  X(24,  TK_DIV,          "/",         0) \
  X(25,  TK_MOD,          "%",         0) \
  X(26,  TK_PLUS,         "+",         0) \
  X(27,  TK_MINUS,        "-",         0) \
  X(28,  TK_CONCAT,       "..",        0) \
  X(29,  TK_LT,           "<",         0) \
  X(30,  TK_LE,           "<=",        0) \
  X(31,  TK_NE,           "!=",        0) \
  X(32,  TK_EQ,           "==",        0) \
  X(33,  TK_GT,           ">",         0) \
  X(34,  TK_GE,           ">=",        0) \
  X(35,  TK_REGMATCH,     "~",         0) \
  X(36,  TK_REGNOMATCH,   "!~",        0) \
  X(37,  TK_LAND,         "&&",        1) /* disp */ \
  X(38,  TK_LOR,          "||",        1) /* disp */ \
  X(39,  TK_QUESTION,     "?",         1) /* disp: pop, jump if false */ \
  X(40,  TK_COLON,        ":",         1) /* disp: jump */ \
  X(41,  TK_POW_ASSIGN,   "^=",        0) \
  X(42,  TK_MOD_ASSIGN,   "%=",        0) \
  X(43,  TK_MUL_ASSIGN,   "*=",        0) \
  X(44,  TK_DIV_ASSIGN,   "/=",        0) \
  X(45,  TK_ADD_ASSIGN,   "+=",        0) \
  X(46,  TK_MINUS_ASSIGN, "-=",        0) \
  X(47,  TK_ASSIGN,       "=",         0) \
  X(48,  TK_APPEND,       ">>",       -1) \
  X(49,  TK_PIPE,         "|",        -1) \
  X(50,  TK_IN,           "in",        0) \
  X(51,  TK_BEGIN,        "BEGIN",    -1) \
  X(52,  TK_END,          "END",      -1) \
  X(53,  TK_IF,           "if",        1) /* disp: pop, jump if false */ \
  X(54,  TK_ELSE,         "else",      1) /* disp: jump */ \
  X(55,  TK_WHILE,        "while",     1) /* disp: pop, jump if true */ \
  X(56,  TK_FOR,          "for",      -1) \
  X(57,  TK_DO,           "do",       -1) \
  X(58,  TK_BREAK,        "break",     1) \
  X(59,  TK_CONTINUE,     "continue",  1) \
  X(60,  TK_EXIT,         "exit",      0) \
  X(61,  TK_FUNCTION,     "function",  1) /* func: function entry */ \
  X(62,  TK_RETURN,       "return",    1) /* ignored word */ \
  X(63,  TK_NEXT,         "next",      0) \
  X(64,  TK_NEXTFILE,     "nextfile",  0) \
  X(65,  TK_DELETE,       "delete",    0) \
  X(66,  TK_PRINT,        "print",     2) /* n, redir */ \
  X(67,  TK_PRINTF,       "printf",    2) /* n, redir */ \
  X(68,  TK_GETLINE,      "getline",   2) /* n, kind */ \
  X(69,  TK_ATAN2,        "atan2",     1) /* argc, for every builtin */ \
  X(70,  TK_COS,          "cos",       1) \
  X(71,  TK_SIN,          "sin",       1) \
  X(72,  TK_EXP,          "exp",       1) \
  X(73,  TK_LOG,          "log",       1) \
  X(74,  TK_SQRT,         "sqrt",      1) \
  X(75,  TK_INT,          "int",       1) \
  X(76,  TK_RAND,         "rand",      1) \
  X(77,  TK_SRAND,        "srand",     1) \
  X(78,  TK_LENGTH,       "length",    1) \
  X(79,  TK_TOLOWER,      "tolower",   1) \
  X(80,  TK_TOUPPER,      "toupper",   1) \
  X(81,  TK_SYSTEM,       "system",    1) \
  X(82,  TK_FFLUSH,       "fflush",    1) \
  X(83,  TK_AND,          "and",       1) \
  X(84,  TK_OR,           "or",        1) \
  X(85,  TK_XOR,          "xor",       1) \
  X(86,  TK_LSHIFT,       "lshift",    1) \
  X(87,  TK_RSHIFT,       "rshift",    1) \
  X(88,  TK_CLOSE,        "close",     1) \
  X(89,  TK_INDEX,        "index",     1) \
  X(90,  TK_MATCH,        "match",     1) \
  X(91,  TK_SPLIT,        "split",     1) \
  X(92,  TK_SUB,          "sub",       1) \
  X(93,  TK_GSUB,         "gsub",      1) \
  X(94,  TK_SPRINTF,      "sprintf",   1) \
  X(95,  TK_SUBSTR,       "substr",    1) \
  X(96,  TK_GENSUB,       "gensub",    1) \
  X(97,  TK_MKTIME,       "mktime",    1) \
  X(98,  TK_STRFTIME,     "strftime",  1) \
  X(99,  TK_SYSTIME,      "systime",   1) \
  X(100, TK_AT,           "@",         1) /* ignored word: name -> value of the field of that name */ \
  X(101, OP_VAR_REF,      "",          1) /* var -> ref */ \
  X(102, OP_ELEM_REF,     "",          1) /* var: key -> key ref */ \
  X(103, OP_FIELD_REF,    "",          1) /* ignored word: i -> ref */ \
  X(104, OP_PUSH_INT,     "",          1) /* integer */ \
  X(105, OP_POP,          "",          0) \
  X(106, OP_POP_N,        "",          1) /* n */ \
  X(107, OP_TRUTH,        "",          0) \
  X(108, OP_PRE_INCR,     "",          0) \
  X(109, OP_PRE_DECR,     "",          0) \
  X(110, OP_NAMED_FIELD_REF, "",       1) /* ignored word: name -> ref of the field of that name */ \
  X(112, OP_NEGATE,       "",          0) \
  X(113, OP_JUMP,         "",          1) /* disp */ \
  X(116, OP_CALL_FRAME,   "",          1) /* func */ \
  X(117, OP_ELEM,         "",          1) /* var: key -> value */ \
  X(118, OP_FOR_IN_NEXT,  "",          1) /* disp */ \
  X(119, OP_DELETE_ARRAY, "",          0) \
  X(120, OP_MATCH_RECORD, "",          1) /* const */ \
  X(121, OP_HALT,         "",          0) \
  X(122, OP_PRINT_RECORD, "",          0) \
  X(123, OP_RANGE_ACTIVE, "",          2) /* range, disp */ \
  X(124, OP_RANGE_START,  "",          2) /* range, disp */ \
  X(125, OP_RANGE_END,    "",          1) /* range */
// clang-format on

enum code : int32_t {
#define AWK_CODE_ENUM(c, name, text, ops) name = c,
  AWK_CODES(AWK_CODE_ENUM)
#undef AWK_CODE_ENUM
};

constexpr int CODE_LIMIT = 126;
// The last builtin: the builtin table runs from TK_ATAN2 up to it.
constexpr code TK_LAST_BUILTIN = TK_SYSTIME;
static_assert(TK_EOF == 1 && TK_LAST_BUILTIN == 99 && TK_AT == 100, "token codes run 1..100");
static_assert(OP_VAR_REF == 101 && OP_RANGE_END == 125, "instruction codes run 101..125");
static_assert(TK_SEMI == 10 && TK_PIPE == 49, "operators run 10..49");
static_assert(TK_IN == 50 && TK_GETLINE == 68, "keywords run 50..68");
static_assert(TK_ATAN2 == 69, "builtins run 69..99");
static_assert(TK_AT == 100 && OP_NAMED_FIELD_REF == 110,
              "@ follows the builtins, its reference fills an unassigned code");
static_assert(sizeof(int32_t) == 4, "code words are 32-bit");

// Name of a code ("TK_PLUS"), or null for an unassigned number.
const char* code_name(int code);
// Operand words after the opcode, or -1 for token-only and unassigned codes.
int code_operands(int code);
// Text of a code in messages: operator characters for 10..49, the word for
// 50..99, "@" for 100; empty otherwise.
const char* code_text(int code);
// Writes the text of operator code 10..49 into a three-byte buffer.
void operator_text(char* buf, int code);

// The stored token tables: fixed-width entries in code order, each starting
// with a blank, plus one extra blank. Lookups search " text " in them.
extern const char* const operator_table;
extern const char* const keyword_table;
extern const char* const builtin_table;

// Call frame, relative to fp (the fifth frame cell); all are number cells.
constexpr int FRAME_RESULT = -4;      // result slot; the value after return
constexpr int FRAME_RETURN_IP = -3;   // code index after the call's operand
constexpr int FRAME_CALLER_FP = -2;   // caller's fp
constexpr int FRAME_NARGS = -1;       // arguments actually passed
constexpr int FRAME_FUNC = 0;         // function index
constexpr int FRAME_CELLS = 5;

constexpr double EXIT_NO_VALUE = 9999987;
