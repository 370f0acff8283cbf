// Program source reader and lexer.
#include "compiler/lexer.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "base/diag.h"
#include "base/mem.h"
#include "base/rcstr.h"
#include "base/utf8.h"
#include "values/convert.h"
#include "vm/codes.h"

int32_t tok;
const char* tok_text = "";
int32_t tok_len;
int32_t prev_tok;
int32_t builtin_code;
double tok_number;
int lookahead;

namespace {

// Reader state. The read position walks the current text: the command-line
// program, then a one-character "\n", or the line buffer of a program file.
const unsigned char* read_pos = reinterpret_cast<const unsigned char*>("");
const unsigned char* read_end = read_pos;
bool cmdline_mode = false;
int cmdline_stage = 0;  // 0 program text, 1 the added newline, 2 finished
progfile* pending = nullptr;
FILE* current_file = nullptr;
char* line_buf = nullptr;
size_t line_cap = 0;
bool files_done = false;
bool last_ended_newline = true;
bool final_newline_given = false;
// The next piece read from the current file starts a line (and so counts
// one more in line_no): the previous piece ended with a newline.
bool at_line_start = true;

char* text_buf = nullptr;
uint32_t text_cap = 0;
uint32_t text_len = 0;

void text_clear() {
  text_len = 0;
  text_buf[0] = 0;
}

// A token's text becomes a string constant, so it is held to the longest
// string; the doubled capacity then stays within 32 bits.
void text_add(int ch) {
  if (text_len + 1 >= text_cap) {
    if (text_len >= (uint32_t)RCSTR_MAX_LEN) rcstr_too_long();
    text_cap *= 2;
    text_buf = static_cast<char*>(xrealloc(text_buf, text_cap));
  }
  text_buf[text_len++] = (char)ch;
  text_buf[text_len] = 0;
}

// Reads the next piece of the current file into line_buf: the rest of a
// line with its newline, or the text before the end of the file. A NUL byte
// also ends a piece, so that a file of NULs (/dev/zero) is not gathered into
// one endless line: the lexer stops at the NUL, or takes it into a literal
// or comment and reads on. Returns the piece's length, 0 at the end of the
// file. A read error is fatal "Can't open %s"; the buffer grows through
// xrealloc, so a line that does not fit in memory ends with the allocation
// failure. Either way no program that was only partly read ever runs.
size_t read_piece() {
  size_t n = 0;
  for (;;) {
    int c = getc_unlocked(current_file);
    if (c == EOF) {
      if (std::ferror(current_file)) fatal("Can't open %s", source_name);
      return n;
    }
    if (n + 1 >= line_cap) {
      line_cap = line_cap ? line_cap * 2 : 256;
      line_buf = static_cast<char*>(xrealloc(line_buf, line_cap));
    }
    line_buf[n++] = (char)c;
    if (c == '\n' || c == 0) return n;
  }
}

int read_char() {
  for (;;) {
    if (read_pos < read_end) return *read_pos++;
    if (cmdline_mode) {
      if (cmdline_stage == 0) {
        cmdline_stage = 1;
        read_pos = reinterpret_cast<const unsigned char*>("\n");
        read_end = read_pos + 1;
        continue;
      }
      cmdline_stage = 2;
      return -1;
    }
    if (files_done) return -1;
    if (!current_file) {
      if (!pending) {
        // After the last file: one newline unless the text already ended
        // with one, then the end for good.
        files_done = true;
        xfree(line_buf);
        line_buf = nullptr;
        line_cap = 0;
        if (!last_ended_newline && !final_newline_given) {
          final_newline_given = true;
          return '\n';
        }
        return -1;
      }
      progfile* f = pending;
      pending = f->next;
      if (std::strcmp(f->name, "-") == 0) {
        current_file = stdin;
      } else {
        current_file = std::fopen(f->name, "r");
        if (!current_file) fatal("Can't open %s", f->name);
      }
      source_name = f->name;
      line_no = 0;
      at_line_start = true;
      // An empty file counts as text that did not end with a newline.
      last_ended_newline = false;
    }
    size_t n = read_piece();
    if (n > 0) {
      if (at_line_start) ++line_no;
      read_pos = reinterpret_cast<const unsigned char*>(line_buf);
      read_end = read_pos + n;
      last_ended_newline = at_line_start = line_buf[n - 1] == '\n';
      continue;
    }
    if (current_file != stdin) std::fclose(current_file);
    current_file = nullptr;
  }
}

void next_char() {
  do lookahead = read_char();
  while (lookahead == '\r');
}

// Appends lookahead and reads the next character.
void take() {
  text_add(lookahead);
  next_char();
}

bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_octal(int c) { return c >= '0' && c <= '7'; }

[[noreturn]] void lexical_fatal(const char* text) { fatal_at(text); }

// The text of a numeric literal starting at lookahead: the longest run of
// characters strtod might take, read ahead from the current line without
// consuming it. Carriage returns are skipped as next_char skips them. strtod
// takes at most one point and one exponent sign, so the run stops before a
// second one: that keeps a long run such as 1.1.1.1... or 1e+1e+1e+... from
// being rescanned for every number in it.
std::string number_candidate() {
  std::string out(1, (char)lookahead);
  bool point = lookahead == '.', sign = false;
  const unsigned char* p = read_pos;
  while (p < read_end) {
    int c = *p++;
    if (c == '\r') continue;
    char prev = out.back();
    if (c == '.') {
      if (point) break;
      point = true;
    } else if (c == '+' || c == '-') {
      if (sign || !(prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P')) break;
      sign = true;
    } else if (!(is_digit(c) || is_letter(c))) {
      break;
    }
    out += (char)c;
  }
  return out;
}

// strtod in the C locale: a literal's decimal point is always the period.
double c_locale_strtod(const char* text, char** end) {
  static locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
  locale_t old = uselocale(c_locale);
  double d = std::strtod(text, end);
  uselocale(old);
  return d;
}

void scan_number() {
  std::string cand = number_candidate();
  char* end;
  tok_number = c_locale_strtod(cand.c_str(), &end);
  size_t used = (size_t)(end - cand.c_str());
  if (used == 0) {
    take();
    report("$Unexpected token '%s'\n", text_buf);
  }
  for (size_t i = 0; i < used; ++i) take();
}

void add_utf8(uint32_t cp) {
  char b[4];
  int n = utf8_encode(b, cp);
  for (int i = 0; i < n; ++i) text_add((unsigned char)b[i]);
}

// Adds the byte of a numeric escape. In a regex a backslash made this way
// is added twice, as for \\, so that it stays a backslash and escapes
// nothing.
void add_escaped_byte(int b, bool regex) {
  text_add(b);
  if (regex && b == '\\') text_add('\\');
}

// Where the scan of a regex literal stands in a bracket expression, read
// as the regex translation reads it: a ']' first (after an optional '^') is
// a member, [:name:], [.x.] and [=x=] are elements, and a backslash escapes
// the next character. A '/' inside a bracket is a member, not the end.
enum class bracket_at { outside, opened, negated, inside, after_open, element, element_end };
struct bracket_scan {
  bracket_at at = bracket_at::outside;
  int close = 0;  // the ':', '.' or '=' that ends the element before ']'
};

// Steps b over the plain (unescaped) character c.
void bracket_step(bracket_scan* b, int c) {
  switch (b->at) {
    case bracket_at::outside:
      if (c == '[') b->at = bracket_at::opened;
      return;
    case bracket_at::opened:
      if (c == '^') {
        b->at = bracket_at::negated;
        return;
      }
      [[fallthrough]];
    case bracket_at::negated:
      if (c == ']') {
        b->at = bracket_at::inside;
        return;
      }
      break;
    case bracket_at::after_open:
      if (c == ':' || c == '.' || c == '=') {
        b->at = bracket_at::element;
        b->close = c;
        return;
      }
      break;
    case bracket_at::element:
    case bracket_at::element_end:
      if (b->at == bracket_at::element_end && c == ']')
        b->at = bracket_at::inside;
      else
        b->at = c == b->close ? bracket_at::element_end : bracket_at::element;
      return;
    case bracket_at::inside:
      break;
  }
  b->at = c == ']' ? bracket_at::outside : c == '[' ? bracket_at::after_open : bracket_at::inside;
}

// Steps b over an escape: a member of the bracket it is in.
void bracket_escape(bracket_scan* b) {
  if (b->at == bracket_at::opened || b->at == bracket_at::negated ||
      b->at == bracket_at::after_open)
    b->at = bracket_at::inside;
  else if (b->at == bracket_at::element_end)
    b->at = bracket_at::element;
}

// Scans a string (q is '"') or regex (q is '/') literal; lookahead is the
// opening character.
void scan_literal(int q) {
  bool regex = q == '/';
  bracket_scan bracket;
  next_char();
  while (lookahead != q || bracket.at != bracket_at::outside) {
    if (lookahead == '\n') {
      report("%s\n", "unterminated string or regex");
      // An open bracket would make the text a bad regex too: one error is
      // enough.
      if (regex) text_clear();
      break;
    }
    if (lookahead == -1) lexical_fatal("EOF in string or regex\n");
    if (lookahead != '\\') {
      if (regex) bracket_step(&bracket, lookahead);
      take();
      continue;
    }
    if (regex) bracket_escape(&bracket);
    next_char();
    int c = lookahead;
    static const char letters[] = "\\abfnrtv\"/";
    static const char bytes[] = "\\\a\b\f\n\r\t\v\"/";
    const char* hit = (c > 0 && c < 256) ? std::strchr(letters, c) : nullptr;
    if (c == '\n') {
      next_char();
    } else if (hit) {
      char b = bytes[hit - letters];
      text_add((unsigned char)b);
      if (regex && b == '\\') text_add('\\');
      next_char();
    } else if (c == 'x') {
      next_char();
      if (is_hex_digit(lookahead)) {
        int v = hex_digit_value(lookahead);
        next_char();
        if (is_hex_digit(lookahead)) {
          v = v * 16 + hex_digit_value(lookahead);
          next_char();
        }
        add_escaped_byte(v & 0xFF, regex);
      } else {
        text_add('x');
      }
    } else if (c == 'u') {
      next_char();
      if (is_hex_digit(lookahead)) {
        uint32_t v = 0;
        for (int k = 0; k < 8 && is_hex_digit(lookahead); ++k) {
          v = v * 16 + (uint32_t)hex_digit_value(lookahead);
          next_char();
        }
        if (v == '\\')
          add_escaped_byte(v, regex);
        else
          add_utf8(v);
      } else {
        text_add('u');
      }
    } else if (c == '8' || c == '9') {
      take();
    } else if (is_octal(c)) {
      int v = 0;
      for (int k = 0; k < 3 && is_octal(lookahead); ++k) {
        v = v * 8 + (lookahead - '0');
        next_char();
      }
      add_escaped_byte(v & 0xFF, regex);
    } else if (!regex) {
      // The character itself is added by the next pass of the loop.
      if (c != -1) report("warning: '\\%c' treated as plain '%c'\n", c, c);
    } else {
      if (c != -1 && !std::strchr(".[]()*+?{}|^$-", c))
        report("warning: '\\%c' -- unknown regex escape\n", c);
      text_add('\\');
      // The escaped character, which no bracket reads as syntax.
      if (c != -1) take();
    }
  }
  next_char();
}

int32_t next_token(bool regex_allowed) {
  builtin_code = 0;
  for (;;) {
    text_clear();
    while (lookahead == ' ' || lookahead == '\t') next_char();
    if (lookahead == '\\') {
      take();
      if (lookahead == '\n') {
        next_char();
        continue;
      }
      lexical_fatal("backslash not last char in line\n");
    }
    if (lookahead == '#') {
      while (lookahead != '\n' && lookahead != -1) next_char();
    }
    break;
  }
  int c = lookahead;
  if (c == '\n') {
    take();
    return TK_NEWLINE;
  }
  if (is_letter(c) || c == '_') {
    while (is_letter(lookahead) || is_digit(lookahead) || lookahead == '_') take();
    int32_t k = lookup_word(text_buf, (int32_t)text_len);
    if (is_builtin_code(k)) {
      builtin_code = k;
      return TK_BUILTIN_FUNC;
    }
    if (k) return k;
    if (lookahead == '(') return TK_FUNC_NAME;
    while (lookahead == ' ' || lookahead == '\t') next_char();
    return TK_NAME;
  }
  if (c == '"') {
    scan_literal('"');
    return TK_STRING;
  }
  if (is_digit(c) || c == '.') {
    scan_number();
    return TK_NUMBER;
  }
  if (c == '/' && regex_allowed) {
    scan_literal('/');
    return TK_ERE;
  }
  if (c == -1) return TK_EOF;
  if (c == 0) lexical_fatal("null char\n");
  if (c == '@') {
    take();
    return TK_AT;
  }
  int first = c;
  take();
  if (first == '*' && lookahead == '*') {
    take();
    if (lookahead == '=') {
      take();
      return TK_POW_ASSIGN;
    }
    return TK_POW;
  }
  if (lookahead != ' ' && lookahead != '\n' && lookahead > 0) {
    text_add(lookahead);
    int32_t k = lookup_operator(text_buf);
    if (k) {
      next_char();
      return k;
    }
    text_buf[--text_len] = 0;
  }
  int32_t k = lookup_operator(text_buf);
  if (k) return k;
  report("$Unexpected token '%s'\n", text_buf);
  return TK_ERROR;
}

int32_t lookup_in(const char* table, int32_t first_code, const char* text, int width) {
  size_t n = std::strlen(text);
  if (n == 0 || n >= (size_t)width) return 0;
  char key[16];
  key[0] = ' ';
  std::memcpy(key + 1, text, n);
  key[n + 1] = ' ';
  key[n + 2] = 0;
  const char* hit = std::strstr(table, key);
  if (!hit || (hit - table) % width != 0) return 0;
  return first_code + (int32_t)((hit - table) / width);
}

}  // namespace

int32_t lookup_operator(const char* text) {
  return lookup_in(operator_table, TK_FIRST_OPERATOR, text, 3);
}

void lexer_open(const char* cmdline_text, progfile* files) {
  cmdline_mode = cmdline_text != nullptr;
  if (cmdline_text) {
    read_pos = reinterpret_cast<const unsigned char*>(cmdline_text);
    read_end = read_pos + std::strlen(cmdline_text);
  }
  pending = files;
  source_name = "(cmdline)";
  line_no = 0;
  text_cap = 256;
  text_buf = static_cast<char*>(xzalloc(text_cap));
  tok_text = text_buf;
}

void lexer_prime() { next_char(); }

const char* advance() {
  prev_tok = tok;
  bool regex_allowed = !(tok == TK_NUMBER || tok == TK_STRING || tok == TK_NAME ||
                         tok == TK_GETLINE || tok == TK_RPAREN || tok == TK_RBRACKET ||
                         tok == TK_INCR || tok == TK_DECR);
  tok = next_token(regex_allowed);
  tok_text = text_buf;
  tok_len = (int32_t)text_len;
  return tok_text;
}
