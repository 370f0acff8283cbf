// Program source reader and lexer.
#include "compiler/lexer.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "base/diag.h"
#include "base/dynvec.h"
#include "base/mem.h"
#include "base/rcstr.h"
#include "base/utf8.h"
#include "compiler/symtab.h"
#include "values/convert.h"
#include "values/dialect.h"
#include "vm/codes.h"

int32_t tok;
const char* tok_text = "";
int32_t tok_len;
int32_t prev_tok;
int32_t builtin_code;
double tok_number;
int lookahead;
src_pos tok_pos;
src_pos prev_tok_pos;

namespace {

// The text of each program source as far as it has been read, kept for
// the source line shown under a syntax error: the command-line program in
// place, a program file in a buffer that grows by the pieces read from it.
// Entry n - 1 is source n.
struct source_text {
  char* bytes;
  size_t len, cap;
};
dynvec source_texts = {};

// Reader state. The read position walks the current text: the command-line
// program, or the piece just read into the current file's text.
const unsigned char* read_pos = reinterpret_cast<const unsigned char*>("");
const unsigned char* read_end = read_pos;
const unsigned char* text_base = read_pos;  // start of the current source's text
bool cmdline_mode = false;
int cmdline_stage = 0;  // 0 program text, 1 the added newline, 2 finished
progfile* pending = nullptr;
FILE* current_file = nullptr;
const char* current_file_name = "";
bool files_done = false;
bool last_ended_newline = true;
bool final_newline_given = false;

// Where the lookahead character is: its source, its line (1 + the newlines
// before it in its source; the newline added at the end of the text counts
// none) and its offset in the source's text (the text's length for an added
// newline or the end).
int32_t cur_source = 0;
int32_t cur_line = 0;
size_t la_offset = 0;
// The character read last was a newline: the next one starts a line.
bool after_newline = false;

// Where the token being scanned, or the current one once scanned, starts.
struct token_start {
  src_pos pos;
  size_t offset;
};
token_start tok_start = {};

source_text* text_of(int32_t source) {
  return dynvec_at<source_text>(&source_texts, (uint32_t)source - 1);
}

int32_t open_source(const char* name, const char* text, size_t len) {
  if (!source_texts.base) dynvec_init_default(&source_texts, sizeof(source_text));
  source_text t = {const_cast<char*>(text), len, 0};
  dynvec_push(&source_texts, &t);
  cur_source = source_add(name);
  cur_line = 1;
  after_newline = false;
  return cur_source;
}

// An opening bracket not yet closed, with where it stands.
struct open_delimiter {
  int32_t code;
  src_pos pos;
};
dynvec open_delimiters = {};  // open_delimiter, innermost last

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

// Reads the next piece of the current file onto the end of its text: the
// rest of a line with its newline, or the text before the end of the file.
// A NUL byte also ends a piece, so that a file of NULs (/dev/zero) is not
// gathered into one endless line: the lexer stops at the NUL, or takes it
// into a literal or comment and reads on. Returns the piece's length, 0 at
// the end of the file. A read error is fatal "Can't open %s"; the buffer
// grows through xrealloc, so a text that does not fit in memory ends with
// the allocation failure. Either way no program that was only partly read
// ever runs.
size_t read_piece() {
  source_text* t = text_of(cur_source);
  size_t n = 0;
  for (;;) {
    int c = getc_unlocked(current_file);
    if (c == EOF) {
      if (std::ferror(current_file)) fatal("Can't open %s", current_file_name);
      break;
    }
    if (t->len + n + 1 >= t->cap) {
      t->cap = t->cap ? t->cap * 2 : 256;
      t->bytes = static_cast<char*>(xrealloc(t->bytes, t->cap));
    }
    t->bytes[t->len + n++] = (char)c;
    if (c == '\n' || c == 0) break;
  }
  text_base = reinterpret_cast<const unsigned char*>(t->bytes);
  read_pos = text_base + t->len;
  read_end = read_pos + n;
  t->len += n;
  return n;
}

// The end of the text, or the newline added there: at the end of the
// current source, on its last line.
int text_end_char(int c) {
  la_offset = cur_source ? text_of(cur_source)->len : 0;
  return c;
}

int read_char() {
  for (;;) {
    if (read_pos < read_end) {
      la_offset = (size_t)(read_pos - text_base);
      int c = *read_pos++;
      if (after_newline) ++cur_line;
      after_newline = c == '\n';
      return c;
    }
    if (cmdline_mode) {
      if (cmdline_stage == 0) {
        cmdline_stage = 1;
        return text_end_char('\n');
      }
      cmdline_stage = 2;
      return text_end_char(-1);
    }
    if (files_done) return text_end_char(-1);
    if (!current_file) {
      if (!pending) {
        // After the last file: one newline unless the text already ended
        // with one, then the end for good.
        files_done = true;
        if (!last_ended_newline && !final_newline_given) {
          final_newline_given = true;
          return text_end_char('\n');
        }
        return text_end_char(-1);
      }
      progfile* f = pending;
      pending = f->next;
      if (std::strcmp(f->name, "-") == 0) {
        current_file = stdin;
      } else {
        current_file = std::fopen(f->name, "r");
        if (!current_file) fatal("Can't open %s", f->name);
      }
      current_file_name = f->name;
      open_source(f->name, nullptr, 0);
      // An empty file counts as text that did not end with a newline.
      last_ended_newline = false;
    }
    size_t n = read_piece();
    if (n > 0) {
      last_ended_newline = read_end[-1] == '\n';
      continue;
    }
    if (current_file != stdin) std::fclose(current_file);
    current_file = nullptr;
  }
}

// The widest part of a source line shown under a syntax error, in
// characters; a longer line is cut around the caret.
constexpr size_t EXCERPT_WIDTH = 72;

bool starts_char(unsigned char b) { return b != '\r' && (b < 0x80 || b >= 0xC0); }

// The line of the current token and a caret under its first character,
// each indented by four blanks: "    LINE\n    ^\n". A tab before the caret
// is copied into the caret line, so that both lines line up; carriage
// returns are left out, any other control character is shown as "?", and
// a UTF-8 character counts as one column. A line
// wider than EXCERPT_WIDTH is shown from about half that before the caret,
// with "..." where it is cut. Written as snprintf writes.
int token_excerpt(char* buf, size_t cap) {
  if (tok_start.pos.source <= 0) return 0;
  const source_text* t = text_of(tok_start.pos.source);
  const char* text = t->bytes ? t->bytes : "";
  size_t len = t->len;
  size_t at = tok_start.offset < len ? tok_start.offset : len;
  // At the end of a text that ends with a newline, the caret goes after
  // the last line.
  if (at == len && at > 0 && text[at - 1] == '\n') --at;
  size_t start = at, end = at;
  while (start > 0 && text[start - 1] != '\n') --start;
  while (end < len && text[end] != '\n') ++end;
  // Character starts of the line, and the caret's column among them.
  size_t caret = 0, count = 0;
  for (size_t i = start; i < end; ++i) {
    if (!starts_char((unsigned char)text[i])) continue;
    if (i < at) ++caret;
    ++count;
  }
  size_t from = 0, to = count;
  if (count > EXCERPT_WIDTH) {
    from = caret > EXCERPT_WIDTH / 2 ? caret - EXCERPT_WIDTH / 2 : 0;
    to = from + EXCERPT_WIDTH < count ? from + EXCERPT_WIDTH : count;
    if (to - from < EXCERPT_WIDTH) from = to - EXCERPT_WIDTH;
  }
  std::string line = "    ", mark = "    ";
  if (from > 0) {
    line += "...";
    mark += "   ";
  }
  size_t column = 0;
  for (size_t i = start; i < end; ++i) {
    unsigned char b = (unsigned char)text[i];
    if (b == '\r') continue;
    if (starts_char(b)) ++column;
    // column is now 1 + the index of the character b belongs to.
    if (column <= from || column > to) continue;
    line += (b < 0x20 && b != '\t') || b == 0x7F ? '?' : (char)b;
    if (column <= caret && starts_char(b)) mark += b == '\t' ? '\t' : ' ';
  }
  if (to < count) line += "...";
  line += '\n';
  mark += "^\n";
  line += mark;
  if (cap > 0) {
    size_t n = line.size() < cap - 1 ? line.size() : cap - 1;
    std::memcpy(buf, line.data(), n);
    buf[n] = 0;
  }
  return (int)line.size();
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

// A fatal lexical error at the token being scanned, shown under its line.
[[noreturn]] void lexical_fatal(const char* text) {
  report_syntax("$%s\n", text);
  std::abort();
}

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
    report_syntax("$Unexpected token '%s'\n", text_buf);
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

// The program text ends inside a literal: a counted error at the end,
// naming the line where the literal opened, and the compile ends with the
// count.
[[noreturn]] void literal_at_end(bool regex) {
  int32_t opened = tok_start.pos.line;
  diag_pos = {cur_source, cur_line};
  report("unterminated %s starting at line %d\n", regex ? "regex" : "string", opened);
  fatal("%d syntax error(s)", error_count);
}

// The regex literal scanned last as written: the offsets of its text
// between the slashes in its source's text.
struct raw_literal {
  int32_t source;
  size_t from, to;
} last_regex_raw = {};

// Scans a string (q is '"') or regex (q is '/') literal; lookahead is the
// opening character.
void scan_literal(int q) {
  bool regex = q == '/';
  bracket_scan bracket;
  next_char();
  while (lookahead != q || bracket.at != bracket_at::outside) {
    if (lookahead == '\n') {
      report_syntax("%s\n", "unterminated string or regex");
      // An open bracket would make the text a bad regex too: one error is
      // enough.
      if (regex) text_clear();
      break;
    }
    if (lookahead == -1) literal_at_end(regex);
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
  if (regex) last_regex_raw = {tok_start.pos.source, tok_start.offset + 1, la_offset};
  next_char();
}

// The token about to be scanned starts at the lookahead character.
void start_token() {
  tok_start = {{cur_source, cur_line}, la_offset};
  diag_pos = tok_start.pos;
}

// After the name of a builtin that only gawk has: the token it is when
// the program makes the name its own, else 0 (the builtin). Not followed
// by '(' (after blanks), it is a variable, TK_NAME; called when the
// program has defined a function by that name, it is that function's
// call, TK_FUNC_NAME. Calls compiled before the definition become its
// calls at the end of the compile (compiler/calls.cpp).
int32_t gawk_word_token(const char* name) {
  while (lookahead == ' ' || lookahead == '\t') next_char();
  if (lookahead != '(') return TK_NAME;
  int32_t f = find_func(name);
  return f && (func_at(f)->status & FUNC_DEFINED) ? TK_FUNC_NAME : 0;
}

int32_t next_token(bool regex_allowed) {
  builtin_code = 0;
  for (;;) {
    text_clear();
    while (lookahead == ' ' || lookahead == '\t') next_char();
    start_token();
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
      start_token();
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
    if (k && posix_mode && (code_flags(k) & CODE_GAWK)) k = 0;
    if (k == TK_FUNC) return TK_FUNCTION;
    if (is_builtin_code(k)) {
      if (code_flags(k) & CODE_GAWK) {
        int32_t own = gawk_word_token(text_buf);
        if (own) return own;
      }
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
  if (c == 0) fatal_at("null char\n");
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
  report_syntax("$Unexpected token '%s'\n", text_buf);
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

const char* regex_literal_text(int32_t* len) {
  const raw_literal& r = last_regex_raw;
  if (r.source <= 0 || r.to < r.from) {
    *len = 0;
    return "";
  }
  *len = (int32_t)(r.to - r.from);
  return text_of(r.source)->bytes + r.from;
}

bool text_defines_function(const char* name) {
  size_t n = std::strlen(name);
  uint32_t sources = source_texts.base ? dynvec_count(&source_texts) : 0;
  for (uint32_t k = 1; k <= sources; ++k) {
    const source_text* t = text_of((int32_t)k);
    const char* p = t->bytes ? t->bytes : "";
    const char* end = p + t->len;
    for (const char* q = p; q + 4 <= end; ++q) {
      if (std::memcmp(q, "func", 4) != 0) continue;
      if (q > p && (is_letter(q[-1]) || is_digit(q[-1]) || q[-1] == '_')) continue;
      const char* r = q + 4;
      if (end - r >= 4 && std::memcmp(r, "tion", 4) == 0) r += 4;
      if (r == end || (*r != ' ' && *r != '\t')) continue;
      while (r < end && (*r == ' ' || *r == '\t')) ++r;
      if ((size_t)(end - r) <= n || std::memcmp(r, name, n) != 0) continue;
      r += n;
      while (r < end && (*r == ' ' || *r == '\t')) ++r;
      if (r < end && *r == '(') return true;
    }
  }
  return false;
}

bool typed_regex_ahead() { return !posix_mode && tok == TK_AT && lookahead == '/'; }

bool indirect_call_ahead() {
  if (posix_mode || tok != TK_AT || !(is_letter(lookahead) || lookahead == '_')) return false;
  const unsigned char* p = read_pos;
  while (p < read_end && (is_letter(*p) || is_digit(*p) || *p == '_')) ++p;
  return p < read_end && *p == '(';
}

int32_t lookup_operator(const char* text) {
  return lookup_in(operator_table, TK_FIRST_OPERATOR, text, 3);
}

void lexer_open(const char* cmdline_text, progfile* files) {
  cmdline_mode = cmdline_text != nullptr;
  source_texts = {};
  open_delimiters = {};
  dynvec_init_default(&open_delimiters, sizeof(open_delimiter));
  cur_source = 0;
  if (cmdline_text) {
    size_t len = std::strlen(cmdline_text);
    read_pos = text_base = reinterpret_cast<const unsigned char*>(cmdline_text);
    read_end = read_pos + len;
    open_source("(cmdline)", cmdline_text, len);
  }
  pending = files;
  text_cap = 256;
  text_buf = static_cast<char*>(xzalloc(text_cap));
  tok_text = text_buf;
  excerpt_hook = token_excerpt;
}

void lexer_prime() { next_char(); }

namespace {

bool closes(int32_t opener, int32_t closer) {
  return (opener == TK_LBRACE && closer == TK_RBRACE) ||
         (opener == TK_LPAREN && closer == TK_RPAREN) ||
         (opener == TK_LBRACKET && closer == TK_RBRACKET);
}

// Keeps the brackets open at this point of the text. A closing bracket
// closes the innermost opening one of its kind, and any opened inside that
// one with it (the parser reports those); one that closes nothing is left
// to the parser.
void track_delimiters(int32_t code) {
  if (code == TK_LBRACE || code == TK_LPAREN || code == TK_LBRACKET) {
    open_delimiter d = {code, tok_start.pos};
    dynvec_push(&open_delimiters, &d);
    return;
  }
  if (code != TK_RBRACE && code != TK_RPAREN && code != TK_RBRACKET) return;
  for (uint32_t n = dynvec_count(&open_delimiters); n > 0; --n) {
    if (closes(dynvec_at<open_delimiter>(&open_delimiters, n - 1)->code, code)) {
      open_delimiters.fill = open_delimiters.base + (n - 1) * sizeof(open_delimiter);
      return;
    }
  }
}

}  // namespace

const char* advance() {
  prev_tok = tok;
  prev_tok_pos = tok_pos;
  bool regex_allowed = !(tok == TK_NUMBER || tok == TK_STRING || tok == TK_NAME ||
                         tok == TK_GETLINE || tok == TK_RPAREN || tok == TK_RBRACKET ||
                         tok == TK_INCR || tok == TK_DECR);
  tok = next_token(regex_allowed);
  tok_pos = tok_start.pos;
  tok_text = text_buf;
  tok_len = (int32_t)text_len;
  track_delimiters(tok);
  return tok_text;
}

bool report_unclosed() {
  uint32_t n = dynvec_count(&open_delimiters);
  if (n == 0) return false;
  const open_delimiter* d = dynvec_at<open_delimiter>(&open_delimiters, n - 1);
  const char* open_text = code_text(d->code);
  const char* close_text = code_text(d->code + 1);
  if (d->pos.source == tok_pos.source)
    report("missing '%s' for the '%s' at line %d\n", close_text, open_text, d->pos.line);
  else
    report("missing '%s' for the '%s' at file %s line %d\n", close_text, open_text,
           source_name(d->pos.source), d->pos.line);
  return true;
}
