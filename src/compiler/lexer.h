// Program source reader and lexer: characters from the command-line text or
// the -f files, tokens with one character of lookahead.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/diag.h"

// The kinds of program source the command line gives.
constexpr char SOURCE_FILE = 'f';     // -f: a program file ("-" is standard input)
constexpr char SOURCE_TEXT = 'e';     // -e: program text
constexpr char SOURCE_INCLUDE = 'i';  // -i, --include: a file included once
constexpr char SOURCE_LOAD = 'l';     // -l, --load: a built-in extension loaded

// The command line's program sources in order; the program operand, when
// there is one, comes after them.
struct progfile {
  progfile* next;
  const char* name;  // the file name or the text as given
  char kind;         // SOURCE_FILE, SOURCE_TEXT, SOURCE_INCLUDE or SOURCE_LOAD
};

// Current token: its code, text (NUL-terminated, overwritten by the next
// token) and, for TK_NUMBER, its value. builtin_code is the builtin's code
// when tok is TK_BUILTIN_FUNC, else 0. lookahead is the raw character after the token
// (0..255, -1 at end); after a TK_NAME, blanks and tabs are skipped first.
extern int32_t tok;
extern const char* tok_text;
// The length of tok_text: a string literal may hold NUL bytes (\0).
extern int32_t tok_len;
extern int32_t prev_tok;
extern int32_t builtin_code;
extern double tok_number;
extern int lookahead;
// Where the current and the previous token start (their first character's
// source and line). Each program source is numbered by source_add as the
// reader reaches it, and its lines are counted from 1, for the command-line
// program as for a file; the newline added at the end of the text adds no
// line. While a token is scanned, diag_pos is its start, so that the
// lexer's messages and the parser's name the token they are about.
extern src_pos tok_pos;
extern src_pos prev_tok_pos;
// For TK_NAME and TK_FUNC_NAME, tok_text is the name as the globals and
// the functions know it (see compiler/namespace.h: a namespace prefix added,
// "awk::" dropped) and tok_local_name the name as a function's parameters
// know it: as written, without "awk::". tok_qualified: written with "::".
extern const char* tok_local_name;
extern bool tok_qualified;
// The functions of the built-in extension "ordchr" (the builtin rows marked
// CODE_EXTENSION) are builtins once it is loaded, ordinary names before.
extern bool ordchr_loaded;

// The program text is files' sources in order, then cmdline_text when it
// is not null.
void lexer_open(const char* cmdline_text, progfile* files);
// Goes on reading from the included file f (already open, named path in
// messages, the entry include of the table of source files, included from
// the source from) and, at its end, from the current lookahead character of
// the current source on. Called by the parser at the token that ends an
// @include directive, before it advances past that token.
void lexer_include(FILE* f, const char* path, int32_t include, int32_t from);
// The source the lookahead character comes from: past the end of the
// current token's source once the token ended it.
int32_t lexer_source();
void lexer_prime();
// Reads the next token; returns the new tok_text. The reader keeps the
// text read so far of every source for the lines shown under syntax errors
// (excerpt_hook), and the brackets ({, (, [) still open.
const char* advance();
// At the end of the text: reports "missing '}' for the '{' at line N" for
// the innermost bracket still open and returns true, or returns false.
bool report_unclosed();

// At a '@' (tok TK_AT), outside --posix: whether a typed regex @/re/
// follows (the '/' right after it), or an indirect call @name(...) (a
// name and '(' right after it, on the same line).
bool typed_regex_ahead();
bool indirect_call_ahead();
// The text of the regex literal scanned last as written, escapes and all
// (a typed regex's value as a string); valid until the next token.
const char* regex_literal_text(int32_t* len);

// Whether the program text read so far (all of a command-line program)
// holds what looks like the definition of a function by that name: a
// first look, which strings and comments may fool, for a call that does
// not fit a gawk-only builtin of that name.
bool text_defines_function(const char* name);

// Code of the keyword or builtin spelled by the len characters of text, or
// 0 (compiler/words.cpp).
int32_t lookup_word(const char* text, int32_t len);
// Code of a one- or two-character operator, or 0.
int32_t lookup_operator(const char* text);
