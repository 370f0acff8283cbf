// Program source reader and lexer.
#include "compiler/lexer.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <sys/stat.h>

#include "base/diag.h"
#include "base/dynvec.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "base/rcstr.h"
#include "base/utf8.h"
#include "compiler/include.h"
#include "compiler/namespace.h"
#include "compiler/operators.h"
#include "compiler/symtab.h"
#include "runtime/regex_translate.h"
#include "values/convert.h"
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
const char* tok_local_name = "";
bool tok_qualified = false;
bool ordchr_loaded = false;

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

// Reader state. The read position walks the current text: a command-line
// text (the program operand or an -e text), or the piece just read into
// the current file's text.
const unsigned char* read_pos = reinterpret_cast<const unsigned char*>("");
const unsigned char* read_end = read_pos;
const unsigned char* text_base = read_pos;  // start of the current source's text
// The source being read: a command-line text (cmdline_mode; its stage is 0
// while its text is read, 1 once the newline added after it is given), a
// file (current_file), or neither between sources and at the end.
bool cmdline_mode = false;
int cmdline_stage = 0;
// The command line's sources not reached yet, in order, and the program
// operand, which comes after them.
progfile* pending = nullptr;
const char* cmdline_program = nullptr;
FILE* current_file = nullptr;
const char* current_file_name = "";
// The kind of the file being read: SOURCE_FILE or SOURCE_INCLUDE, 0 when
// none.
char current_kind = 0;
// The brackets open where the included file being read started: an
// included file holds whole rules, so it ends with no more open.
uint32_t include_open_base = 0;
bool last_ended_newline = true;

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

// Every source starts in the awk namespace.
int32_t open_source(const char* name, const char* text, size_t len) {
  if (!source_texts.base) dynvec_init_default(&source_texts, sizeof(source_text));
  source_text t = {const_cast<char*>(text), len, 0};
  dynvec_push(&source_texts, &t);
  cur_source = source_add(name);
  cur_line = 1;
  after_newline = false;
  namespace_reset();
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
__attribute__((noinline)) void text_grow() {
  if (text_len >= (uint32_t)RCSTR_MAX_LEN) rcstr_too_long();
  text_cap *= 2;
  text_buf = static_cast<char*>(xrealloc(text_buf, text_cap));
}

inline void text_add(int ch) {
  if (__builtin_expect(text_len + 1 >= text_cap, 0)) text_grow();
  text_buf[text_len++] = (char)ch;
  text_buf[text_len] = 0;
}

// Reads the next piece of the current file onto the end of its text: the
// whole lines of the block read last (through its last newline), the rest
// of a line longer than the block with its newline, or the text before the
// end of the file. A piece thus ends with a line, which the lexer's looks
// ahead in read_pos..read_end rely on. A NUL byte also ends a piece, so
// that a file of NULs (/dev/zero) is not gathered into one endless line:
// the lexer stops at the NUL, or takes it into a literal or comment and
// reads on. Returns the piece's length, 0 at
// the end of the file. A read error is fatal "Can't open %s"; the buffer
// grows through xrealloc, so a text that does not fit in memory ends with
// the allocation failure. Either way no program that was only partly read
// ever runs.
// Bytes read from the current file and not yet handed out as pieces: a
// buffer of each open file's own (made at its first read), kept with the
// rest of the reader while an @include reads another file.
constexpr size_t STAGE_SIZE = 8192;
struct file_stage {
  char* buf;
  size_t at, len;
};
file_stage stage = {};

size_t read_piece() {
  source_text* t = text_of(cur_source);
  size_t n = 0;
  for (;;) {
    if (stage.at == stage.len) {
      if (!stage.buf) stage.buf = static_cast<char*>(xmalloc(STAGE_SIZE));
      stage.at = 0;
      stage.len = std::fread(stage.buf, 1, STAGE_SIZE, current_file);
      if (stage.len == 0) {
        if (std::ferror(current_file)) fatal("Can't open %s", current_file_name);
        break;
      }
    }
    const char* from = stage.buf + stage.at;
    size_t take = stage.len - stage.at;
    const char* nl = static_cast<const char*>(memrchr(from, '\n', take));
    if (nl) take = (size_t)(nl - from) + 1;
    const char* nul = static_cast<const char*>(std::memchr(from, 0, take));
    if (nul) take = (size_t)(nul - from) + 1;
    if (t->len + n + take + 1 > t->cap) {
      size_t cap = t->cap ? t->cap : 256;
      while (t->len + n + take + 1 > cap) cap *= 2;
      t->bytes = static_cast<char*>(xrealloc(t->bytes, cap));
      t->cap = cap;
    }
    std::memcpy(t->bytes + t->len + n, from, take);
    n += take;
    stage.at += take;
    if (nl || nul) break;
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

void start_text(const char* text) {
  size_t len = std::strlen(text);
  read_pos = text_base = reinterpret_cast<const unsigned char*>(text);
  read_end = read_pos + len;
  cmdline_mode = true;
  cmdline_stage = 0;
  open_source("(cmdline)", text, len);
  symtab_expect_text(len);
}

// Makes f the file being read, its text not read yet. An included file
// is the entry include of the table of source files, included from the
// source from (0: by the command line).
void start_file(FILE* f, const char* path, char kind, int32_t include, int32_t from) {
  current_file = f;
  current_file_name = path;
  current_kind = kind;
  include_open_base = dynvec_count(&open_delimiters);
  read_pos = read_end;
  open_source(path, nullptr, 0);
  if (kind == SOURCE_INCLUDE) source_include_opened(cur_source, include, from);
  // A regular file's size is known: its text gets its room at once, and
  // so does the code it compiles to (an estimate; the tables still grow).
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      (uint64_t)st.st_size < (uint64_t)RCSTR_MAX_LEN) {
    source_text* t = text_of(cur_source);
    t->cap = (size_t)st.st_size + 1;
    t->bytes = static_cast<char*>(xmalloc(t->cap));
    symtab_expect_text((size_t)st.st_size);
  }
  // An empty file counts as text that did not end with a newline.
  last_ended_newline = false;
}

// What the reader held when an @include made it read another file; the
// file's end brings it all back, the lookahead character included.
struct saved_reader {
  const unsigned char *read_pos, *read_end, *text_base;
  int32_t source, line;
  size_t la_offset;
  bool after_newline, cmdline_mode, last_ended_newline;
  int cmdline_stage;
  FILE* file;
  const char* file_name;
  char kind;
  uint32_t include_open_base;
  int lookahead;
  const char* name_space;
  file_stage stage;
};
dynvec include_stack = {};  // saved_reader, innermost last

// Past the end of the current source: the source that included it goes on
// at its lookahead character, which is the result, or the next source of
// the command line starts (returns false, nothing read yet), or the text
// has ended (the result is -1, for good).
bool next_source(int* c) {
  if (current_kind == SOURCE_INCLUDE && dynvec_count(&open_delimiters) > include_open_base &&
      report_unclosed())
    fatal("%d syntax error(s)", error_count);
  current_kind = 0;
  if (uint32_t n = include_stack.base ? dynvec_count(&include_stack) : 0) {
    const saved_reader* r = dynvec_at<saved_reader>(&include_stack, n - 1);
    read_pos = r->read_pos;
    read_end = r->read_end;
    text_base = r->text_base;
    cur_source = r->source;
    cur_line = r->line;
    la_offset = r->la_offset;
    after_newline = r->after_newline;
    cmdline_mode = r->cmdline_mode;
    cmdline_stage = r->cmdline_stage;
    last_ended_newline = r->last_ended_newline;
    current_file = r->file;
    current_file_name = r->file_name;
    current_kind = r->kind;
    include_open_base = r->include_open_base;
    namespace_restore(r->name_space);
    stage = r->stage;
    *c = r->lookahead;
    include_stack.fill -= sizeof(saved_reader);
    return true;
  }
  while (pending) {
    progfile* p = pending;
    pending = p->next;
    if (p->kind == SOURCE_TEXT) {
      start_text(p->name);
      return false;
    }
    if (p->kind == SOURCE_LOAD) {
      load_extension(p->name, false);
      continue;
    }
    const char* path;
    if (p->kind == SOURCE_INCLUDE) {
      int32_t include;
      FILE* f = source_open_include(p->name, &path, &include, 0);
      if (!f) continue;
      start_file(f, path, SOURCE_INCLUDE, include, 0);
    } else {
      FILE* f = source_open_program(p->name, &path);
      start_file(f, path, SOURCE_FILE, 0, 0);
    }
    return false;
  }
  if (cmdline_program) {
    start_text(cmdline_program);
    cmdline_program = nullptr;
    return false;
  }
  *c = text_end_char(-1);
  return true;
}

// read_char past the end of the text read so far: the next piece of the
// source, the next source, or the end.
__attribute__((noinline)) int read_char_slow() {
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
      cmdline_mode = false;
    } else if (current_file) {
      size_t n = read_piece();
      if (n > 0) {
        last_ended_newline = read_end[-1] == '\n';
        continue;
      }
      if (current_file != stdin) std::fclose(current_file);
      current_file = nullptr;
      xfree(stage.buf);
      stage = {};
      // A -f file without a final newline runs on into a -f file right
      // after it; every other source ends with a newline.
      bool runs_on = current_kind == SOURCE_FILE && pending && pending->kind == SOURCE_FILE;
      if (!last_ended_newline && !runs_on) {
        last_ended_newline = true;
        return text_end_char('\n');
      }
    }
    int c;
    if (next_source(&c)) return c;
  }
}

// The next character of the program text, counting lines; the common case
// in line.
inline int read_char() {
  if (__builtin_expect(read_pos < read_end, 1)) {
    la_offset = (size_t)(read_pos - text_base);
    int c = *read_pos++;
    if (after_newline) ++cur_line;
    after_newline = c == '\n';
    return c;
  }
  return read_char_slow();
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

__attribute__((always_inline)) inline void next_char() {
  do lookahead = read_char();
  while (lookahead == '\r');
}

// Moves the read position over the bytes of the piece from it that pred
// accepts, then reads the next character. Neither the lookahead nor any
// byte passed may be a newline, so the line count stays as it is; the
// bytes are appended to the token's text when keep is set.
// The run is walked and copied through locals: a store into the token's
// text may alias any global, which would otherwise be read again after
// each byte.
template <typename Pred>
__attribute__((always_inline)) inline void pass_run(Pred pred, bool keep) {
  const unsigned char* from = read_pos;
  const unsigned char* end = read_end;
  const unsigned char* p = from;
  while (p < end && pred(*p)) ++p;
  if (keep) {
    uint32_t n = (uint32_t)(p - from);
    while (text_len + n + 1 >= text_cap) text_grow();
    char* to = text_buf + text_len;
    for (const unsigned char* q = from; q < p; ++q) *to++ = (char)*q;
    *to = 0;
    text_len += n;
  }
  read_pos = p;
  next_char();
}

// Passes lookahead (no newline) and the bytes up to p (none a newline or
// a carriage return; p < read_end, *p no carriage return), and makes *p
// the lookahead, at once.
__attribute__((always_inline)) inline void pass_through(const unsigned char* p) {
  int next = *p;
  la_offset = (size_t)(p - text_base);
  read_pos = p + 1;
  after_newline = next == '\n';
  lookahead = next;
}

// The same for the first bytes of a token, kept: the token's text (empty,
// with room for them) becomes lookahead and the bytes up to p.
__attribute__((always_inline)) inline void take_through(const unsigned char* p) {
  const unsigned char* from = read_pos;
  uint32_t n = (uint32_t)(p - from);
  char* to = text_buf;
  to[0] = (char)lookahead;
  for (uint32_t k = 0; k < n; ++k) to[k + 1] = (char)from[k];
  to[n + 1] = 0;
  text_len = n + 1;
  pass_through(p);
}

// Appends lookahead and reads the next character: take_now where the
// token is scanned most often, take elsewhere.
__attribute__((always_inline)) inline void take_now() {
  text_add(lookahead);
  next_char();
}
void take() { take_now(); }

constexpr bool is_letter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }

// The classes of the bytes that the lexer takes in runs, one table read a
// byte.
constexpr uint8_t CH_BLANK = 1, CH_NAME_START = 2, CH_DIGIT = 4;
constexpr uint8_t CH_NAME = CH_NAME_START | CH_DIGIT;
// Entry c + 1 is the class of the character c, -1 (the end) included.
struct char_class_table {
  uint8_t of[257];
  constexpr char_class_table() : of() {
    for (int c = 0; c < 256; ++c)
      of[c + 1] = (uint8_t)((c == ' ' || c == '\t' ? CH_BLANK : 0) |
                            (is_letter(c) || c == '_' ? CH_NAME_START : 0) |
                            (is_digit(c) ? CH_DIGIT : 0));
  }
};
constexpr char_class_table char_class;

// Whether the byte b (0..255) or the character c (a byte or -1) is of a
// class in mask.
inline bool byte_in(unsigned char b, uint8_t mask) { return (char_class.of[b + 1] & mask) != 0; }
inline bool char_in(int c, uint8_t mask) { return (char_class.of[c + 1] & mask) != 0; }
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
  // A whole number of up to 15 digits, the common case, without strtod:
  // its value is exact in a double.
  if (is_digit(lookahead)) {
    const unsigned char* p = read_pos;
    while (p < read_end && is_digit(*p)) ++p;
    bool plain = p - read_pos < 15 &&
                 (p == read_end || !(*p == '.' || *p == '\r' || is_letter(*p) || is_digit(*p)));
    if (plain) {
      double v = lookahead - '0';
      for (const unsigned char* q = read_pos; q < p; ++q) v = v * 10 + (*q - '0');
      tok_number = v;
      if (p < read_end && (uint32_t)(p - read_pos) + 2 < text_cap) {
        take_through(p);
        return;
      }
      text_add(lookahead);
      pass_run(is_digit, true);
      return;
    }
  }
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
      if (regex) {
        bracket_step(&bracket, lookahead);
        text_add(lookahead);
        // Outside a bracket only '[' is a step: the bytes up to one, the
        // slash, a backslash, the end of the line or a carriage return go
        // in as a run.
        if (bracket.at == bracket_at::outside)
          pass_run([](int ch) { return ch != '/' && ch != '\\' && ch != '\n' && ch != '\r' && ch != '['; },
                   true);
        else
          next_char();
      } else {
        // A string's plain bytes up to its quote, a backslash, the end of
        // the line or a carriage return (which next_char drops) go in as a
        // run.
        text_add(lookahead);
        pass_run([](int ch) { return ch != '"' && ch != '\\' && ch != '\n' && ch != '\r'; }, true);
      }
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
      if (c != -1 && !std::strchr(".[]()*+?{}|^$-", c) &&
          !(regex_gawk_operators && std::strchr("yBsSwW<>`'", c)))
        report("warning: '\\%c' -- unknown regex escape\n", c);
      text_add('\\');
      // The escaped character, which no bracket reads as syntax.
      if (c != -1) take();
    }
  }
  if (regex) last_regex_raw = {tok_start.pos.source, tok_start.offset + 1, la_offset};
  next_char();
}

bool is_name_char(int c) { return is_letter(c) || is_digit(c) || c == '_'; }

// A builtin's word is a builtin unless it belongs to an extension not
// loaded, or is one of gawk's own met in a namespace other than awk.
bool builtin_here(int32_t code) {
  uint32_t flags = builtin_of(code)->flags;
  return (ordchr_loaded || !(flags & CODE_EXTENSION)) &&
         !(current_namespace && (flags & CODE_GAWK));
}

// The name in the token text is complete: a call when "(" follows at once.
inline int32_t name_token() {
  tok_local_name = text_buf;
  if (lookahead == '(') return TK_FUNC_NAME;
  while (lookahead == ' ' || lookahead == '\t') next_char();
  return TK_NAME;
}

// The text of the name just scanned, for parameters, while the token text
// is the name with the namespace's prefix (grown as needed, never freed).
char* local_text = nullptr;
uint32_t local_cap = 0;

// A name without "::" in a namespace other than awk belongs to that
// namespace, unless it is all upper case.
__attribute__((noinline)) int32_t namespace_name_token() {
  bool upper = true;
  for (uint32_t i = 0; i < text_len && upper; ++i) upper = text_buf[i] >= 'A' && text_buf[i] <= 'Z';
  if (upper) return name_token();
  uint32_t len = text_len;
  if (len + 1 > local_cap) {
    local_cap = len + 1 > 64 ? len + 1 : 64;
    local_text = static_cast<char*>(xrealloc(local_text, local_cap));
  }
  std::memcpy(local_text, text_buf, len + 1);
  text_clear();
  for (const char* p = current_namespace; *p; ++p) text_add((unsigned char)*p);
  text_add(':');
  text_add(':');
  for (uint32_t i = 0; i < len; ++i) text_add((unsigned char)local_text[i]);
  int32_t t = name_token();
  tok_local_name = local_text;
  return t;
}

// name "::" name, the first part scanned and lookahead at the first ':'.
// "::" comes once, and neither part may be a keyword or a builtin but one
// of gawk's own (see reserved_name); one of those in awk is that builtin,
// and any other qualified name in awk is the global name itself.
__attribute__((noinline)) int32_t qualified_name_token() {
  std::string space(text_buf, text_len);
  take();
  take();
  if (!is_letter(lookahead) && lookahead != '_') {
    report_syntax("'%s' is not followed by a name\n", text_buf);
    return name_token();
  }
  uint32_t second = text_len;
  while (is_name_char(lookahead)) take();
  if (lookahead == ':' && read_pos < read_end && *read_pos == ':') {
    take();
    take();
    while (is_name_char(lookahead)) take();
    report_syntax("identifier '%s': namespace separator can only appear once in a qualified name\n",
                  text_buf);
  } else if (reserved_name(space.c_str(), (int32_t)space.size())) {
    report_syntax("using reserved identifier '%s' as a namespace is not allowed\n", space.c_str());
  } else {
    int32_t k = lookup_word(text_buf + second, (int32_t)(text_len - second));
    bool builtin =
        is_builtin_code(k) && (ordchr_loaded || !(builtin_of(k)->flags & CODE_EXTENSION));
    bool reserved = reserved_name(text_buf + second, (int32_t)(text_len - second));
    if (reserved)
      report_syntax(
          "using reserved identifier '%s' as second component of a qualified name is not allowed\n",
          text_buf + second);
    if (space == "awk" || reserved) {
      std::memmove(text_buf, text_buf + second, text_len - second + 1);
      text_len -= second;
      // A builtin reported goes on as itself where it is called, so that
      // the call is no second error.
      if (builtin && (lookahead == '(' || !reserved)) {
        builtin_code = k;
        return TK_BUILTIN_FUNC;
      }
    }
  }
  tok_qualified = true;
  return name_token();
}

// After '@': a directive when a word of one follows ("@include" ...),
// consumed then; else 0 and nothing more is read.
int32_t directive_token() {
  char word[16] = "@";
  size_t n = 1;
  word[n++] = (char)lookahead;
  for (const unsigned char* p = read_pos; p < read_end && is_name_char(*p); ++p) {
    if (n + 1 >= sizeof word) return 0;
    word[n++] = (char)*p;
  }
  int32_t k = lookup_word(word, (int32_t)n);
  if (k != TK_AT_INCLUDE && k != TK_AT_LOAD && k != TK_AT_NAMESPACE) return 0;
  if (posix_mode) return 0;
  while (is_name_char(lookahead)) take();
  return k;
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
  tok_local_name = name;
  while (lookahead == ' ' || lookahead == '\t') next_char();
  if (lookahead != '(') return TK_NAME;
  int32_t f = find_func(name);
  return f && (func_at(f)->status & FUNC_DEFINED) ? TK_FUNC_NAME : 0;
}

// Whether a '/' after the token t starts a regex rather than a division.
bool regex_may_follow(int32_t t) {
  switch (t) {
    case TK_NUMBER:
    case TK_STRING:
    case TK_NAME:
    case TK_GETLINE:
    case TK_RPAREN:
    case TK_RBRACKET:
    case TK_INCR:
    case TK_DECR:
      return false;
    default:
      return true;
  }
}

// The next token, after the token prev.
int32_t next_token(int32_t prev) {
  builtin_code = 0;
  for (;;) {
    text_clear();
    auto blank = [](unsigned char ch) { return byte_in(ch, CH_BLANK); };
    if (char_in(lookahead, CH_BLANK)) {
      const unsigned char* p = read_pos;
      while (p < read_end && byte_in(*p, CH_BLANK)) ++p;
      if (p < read_end && *p != '\r')
        pass_through(p);
      else
        while (char_in(lookahead, CH_BLANK)) pass_run(blank, false);
    }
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
      auto in_comment = [](int ch) { return ch != '\n'; };
      while (lookahead != '\n' && lookahead != -1) pass_run(in_comment, false);
      start_token();
    }
    break;
  }
  int c = lookahead;
  if (c == '\n') {
    take_now();
    return TK_NEWLINE;
  }
  if (char_in(c, CH_NAME_START)) {
    const unsigned char* from = read_pos;
    const unsigned char* p = from;
    while (p < read_end && byte_in(*p, CH_NAME)) ++p;
    uint32_t n = (uint32_t)(p - from);
    if (p < read_end && *p != '\r' && n + 2 < text_cap) {
      take_through(p);
    } else {
      auto name_char = [](unsigned char ch) { return byte_in(ch, CH_NAME); };
      do {
        text_add(lookahead);
        pass_run(name_char, true);
      } while (char_in(lookahead, CH_NAME));
    }
    tok_qualified = false;
    if (lookahead == ':' && read_pos < read_end && *read_pos == ':' && !posix_mode)
      return qualified_name_token();
    int32_t k = lookup_word(text_buf, (int32_t)text_len);
    if (k && posix_mode && (code_flags(k) & CODE_GAWK)) k = 0;
    if (k == TK_FUNC) return TK_FUNCTION;
    if (is_builtin_code(k)) {
      if (builtin_here(k)) {
        // A loaded extension's functions were asked for by name: they
        // stay builtins wherever they stand.
        if (code_yields_name(k)) {
          int32_t own = gawk_word_token(text_buf);
          if (own) return own;
        }
        builtin_code = k;
        return TK_BUILTIN_FUNC;
      }
      k = 0;
    }
    if (k) return k;
    if (current_namespace) return namespace_name_token();
    return name_token();
  }
  if (c == '"') {
    scan_literal('"');
    return TK_STRING;
  }
  if (is_digit(c) || c == '.') {
    scan_number();
    return TK_NUMBER;
  }
  if (c == '/' && regex_may_follow(prev)) {
    scan_literal('/');
    return TK_ERE;
  }
  if (c == -1) return TK_EOF;
  if (c == 0) fatal_at("null char\n");
  if (c == '@') {
    take();
    if (is_letter(lookahead))
      if (int32_t d = directive_token()) return d;
    return TK_AT;
  }
  // An operator: its first byte is the token's text so far (text_len is
  // 0, the buffer never shorter than three bytes).
  int first = c;
  text_buf[0] = (char)c;
  text_buf[1] = 0;
  text_len = 1;
  next_char();
  if (first == '*' && lookahead == '*') {
    take();
    if (lookahead == '=') {
      take();
      return TK_POW_ASSIGN;
    }
    return TK_POW;
  }
  if (lookahead != ' ' && lookahead != '\n' && lookahead > 0) {
    int32_t k = operator_two(first, lookahead);
    if (k) {
      text_buf[1] = (char)lookahead;
      text_buf[2] = 0;
      text_len = 2;
      next_char();
      return k;
    }
  }
  int32_t k = operator_one(first);
  if (k) return k;
  report_syntax("$Unexpected token '%s'\n", text_buf);
  return TK_ERROR;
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

namespace {

// How much of source k's text counts as read: a file still being read (the
// current one, or one whose @include is being read) up to the end of the
// line of its lookahead character (or a NUL before that), as if the file
// were read a line at a time; any other source all of it.
size_t text_read_so_far(int32_t k) {
  const source_text* t = text_of(k);
  bool reading = k == cur_source && current_file;
  size_t at = la_offset;
  uint32_t saved = include_stack.base ? dynvec_count(&include_stack) : 0;
  for (uint32_t i = 0; i < saved && !reading; ++i) {
    const saved_reader* r = dynvec_at<saved_reader>(&include_stack, i);
    reading = r->source == k && r->file;
    at = r->la_offset;
  }
  if (!reading) return t->len;
  for (size_t i = at; i < t->len; ++i)
    if (t->bytes[i] == '\n' || t->bytes[i] == 0) return i + 1;
  return t->len;
}

}  // namespace

bool text_defines_function(const char* name) {
  size_t n = std::strlen(name);
  uint32_t sources = source_texts.base ? dynvec_count(&source_texts) : 0;
  for (uint32_t k = 1; k <= sources; ++k) {
    const source_text* t = text_of((int32_t)k);
    const char* p = t->bytes ? t->bytes : "";
    const char* end = p + text_read_so_far((int32_t)k);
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

int32_t lookup_operator(const char* text) { return operator_code(text); }

void lexer_open(const char* cmdline_text, progfile* files) {
  cmdline_mode = false;
  current_file = nullptr;
  current_kind = 0;
  read_pos = read_end = text_base = reinterpret_cast<const unsigned char*>("");
  source_texts = {};
  open_delimiters = {};
  dynvec_init_default(&open_delimiters, sizeof(open_delimiter));
  include_stack = {};
  sources_reset();
  cur_source = 0;
  cmdline_program = cmdline_text;
  pending = files;
  text_cap = 256;
  text_buf = static_cast<char*>(xzalloc(text_cap));
  tok_text = text_buf;
  excerpt_hook = token_excerpt;
}

void lexer_prime() { next_char(); }

int32_t lexer_source() { return cur_source; }

void lexer_include(FILE* f, const char* path, int32_t include, int32_t from) {
  saved_reader r = {read_pos,           read_end,          text_base,     cur_source,
                    cur_line,           la_offset,         after_newline, cmdline_mode,
                    last_ended_newline, cmdline_stage,     current_file,  current_file_name,
                    current_kind,       include_open_base, lookahead,     namespace_save(),
                    stage};
  stage = {};
  if (!include_stack.base) dynvec_init_default(&include_stack, sizeof(saved_reader));
  dynvec_push(&include_stack, &r);
  cmdline_mode = false;
  start_file(f, path, SOURCE_INCLUDE, include, from);
  next_char();
}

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
  switch (code) {
    case TK_LBRACE:
    case TK_LPAREN:
    case TK_LBRACKET:
      dynvec_push_value(&open_delimiters, open_delimiter{code, tok_start.pos});
      return;
    case TK_RBRACE:
    case TK_RPAREN:
    case TK_RBRACKET:
      break;
    default:
      return;
  }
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
  tok = next_token(tok);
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
