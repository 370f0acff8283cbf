// What the machine calls for each builtin: one handler per row of
// AWK_BUILTINS (vm/codes.h), void bi_NAME(cell* args, int32_t argc). The
// arguments are consecutive stack cells, first argument first; the handler
// leaves the result in args[0] and leaves the popping of the other cells to
// the machine. With no argument, args[0] is the free cell above the stack
// top, which the handler writes whole. The hot string paths are inline, and
// so are the handlers that only pass their cells on to the runtime library:
// a call then costs what it did as an instruction body of its own. The
// hot ones are always inlined: the indirect calls' copies (vm/interp.cpp)
// must not make the loop's copy look dearer to the compiler.
#pragma once

#include <cstdint>
#include <cstring>

#include "base/rcstr_chars.h"
#include "runtime/csv.h"
#include "runtime/fields.h"
#include "runtime/format.h"
#include "runtime/process.h"
#include "runtime/streams.h"
#include "runtime/strfuncs.h"
#include "values/case_fold.h"
#include "values/cell.h"
#include "values/convert.h"
#include "values/globals.h"
#include "vm/timefuncs.h"

// Random-number generator state: a counter, a xorshift word and an
// add-with-carry pair; all arithmetic modulo 2^32.
struct rng_state_t {
  uint32_t c, x, y, z, carry;
};
extern rng_state_t rng_state;
extern double srand_value;

uint32_t rng_next();
void rng_seed(uint32_t s);
// Stores the seed, reseeds, returns the previous seed.
double srand_seed(double seed);

void bi_atan2(cell* args, int32_t argc);
void bi_cos(cell* args, int32_t argc);
void bi_sin(cell* args, int32_t argc);
void bi_exp(cell* args, int32_t argc);
void bi_log(cell* args, int32_t argc);
void bi_sqrt(cell* args, int32_t argc);
void bi_int(cell* args, int32_t argc);
void bi_rand(cell* args, int32_t argc);
void bi_srand(cell* args, int32_t argc);
void bi_tolower(cell* args, int32_t argc);
void bi_toupper(cell* args, int32_t argc);
// and, or, xor over every argument; lshift, rshift over two.
void bi_and(cell* args, int32_t argc);
void bi_or(cell* args, int32_t argc);
void bi_xor(cell* args, int32_t argc);
void bi_lshift(cell* args, int32_t argc);
void bi_rshift(cell* args, int32_t argc);
// isarray(x) and typeof(x) (vm/typeof.cpp): x as the compiler passes a
// name (a bare name or element as it is, values/cell.h says the states).
void bi_isarray(cell* args, int32_t argc);
void bi_typeof(cell* args, int32_t argc);
// ord(s), chr(n): the built-in extension "ordchr" (vm/ordchr.cpp).
void bi_ord(cell* args, int32_t argc);
void bi_chr(cell* args, int32_t argc);
// compl(x): the complement of x's low 32 bits, as a signed 32-bit integer
// like the results of and, or and xor.
void bi_compl(cell* args, int32_t argc);
// strtonum(s): a number as it is; a text with a leading 0x or 0X as
// hexadecimal digits, one with a leading 0 followed only by octal digits
// (up to a byte that is not a digit, a point or an exponent) as octal,
// anything else as a decimal number (a text starting with blanks or a sign
// included, where 0x is no prefix).
void bi_strtonum(cell* args, int32_t argc);
double bi_length_slow(cell* c);
void bi_index_slow(cell* args);
void bi_substr_slow(cell* args, int argc);

// Flags of a cell whose value is its text: a string, a numeric string, or
// input text not yet tested (to_str leaves each a plain string).
inline bool bi_text_cell(const cell* c) {
  return (c->flags & ~(CELL_NUM | CELL_STRNUM | CELL_MAYBE_NUM)) == CELL_STR && c->str;
}

// length([x]): characters (bytes under -b) of x or of $0, or the elements
// of an array. Inline for a text known ASCII.
__attribute__((always_inline)) inline void bi_length(cell* args, int32_t argc) {
  if (argc == 0) {
    args[0] = cell_number(rcstr_chars(record_cell()->str));
    return;
  }
  cell* c = &args[0];
  double len = bi_text_cell(c) && c->str->ascii ? c->str->len : bi_length_slow(c);
  cell_set_num(c, len);
}

// Where the tlen bytes of t first start in the len bytes of s, or null; NUL
// bytes are bytes like any other. A short s is searched here byte by byte,
// which costs less than memmem's setting up.
inline const char* bi_find(const char* s, int32_t len, const char* t, int32_t tlen) {
  if (tlen == 0) return s;
  if (tlen > len) return nullptr;
  if (tlen == 1) return static_cast<const char*>(std::memchr(s, t[0], (size_t)len));
  if (len > 32) return static_cast<const char*>(memmem(s, (size_t)len, t, (size_t)tlen));
  for (const char* last = s + (len - tlen); s <= last; ++s) {
    if (*s != t[0]) continue;
    int32_t k = 1;
    while (k < tlen && s[k] == t[k]) ++k;
    if (k == tlen) return s;
  }
  return nullptr;
}

// index(s, t). Inline for a text known ASCII, where the position is the
// byte offset; out of line otherwise.
__attribute__((always_inline)) inline void bi_index(cell* args, int32_t) {
  cell* hay = &args[0];
  if (bi_text_cell(hay) && hay->str->ascii && bi_text_cell(&args[1]) && !ignore_case_live) {
    const char* s = hay->str->bytes;
    const char* hit = bi_find(s, hay->str->len, args[1].str->bytes, args[1].str->len);
    double r = hit ? (double)(hit - s + 1) : 0;
    rcstr_release(&hay->str);
    hay->flags = CELL_NUM;
    hay->num = r;
    return;
  }
  bi_index_slow(args);
}

// substr(s, m [, n]). Inline for a text known ASCII with whole positions
// inside it, the shape of a loop over a text's characters: byte arithmetic,
// one-byte results from the pinned table. Everything else out of line.
__attribute__((always_inline)) inline void bi_substr(cell* args, int32_t argc) {
  cell* s = &args[0];
  if (bi_text_cell(s) && s->str->ascii && args[1].flags == CELL_NUM &&
      (argc == 2 || args[2].flags == CELL_NUM)) {
    rcstr* str = s->str;
    int32_t len = str->len;
    double m = args[1].num;
    double n = argc == 3 ? args[2].num : (double)len;
    // NaN fails both tests; within them the conversions are defined.
    if (m >= 1 && m <= len && n >= 0 && n <= len) {
      int32_t from = (int32_t)m - 1;
      int32_t take = (int32_t)n;
      if (take > len - from) take = len - from;
      s->flags = CELL_STR;
      if (take == len) return;
      rcstr* piece;
      if (take == 1) {
        piece = rcstr_byte((unsigned char)str->bytes[from]);
      } else {
        piece = rcstr_new(str->bytes + from, take);
        piece->ascii = 1;
      }
      // s held a reference to str, so str is not null here.
      if (str->refs-- == 0) rcstr_free_block(str);
      s->str = piece;
      return;
    }
  }
  bi_substr_slow(args, argc);
}

// The handlers that call the runtime library.
inline void bi_system(cell* args, int32_t) {
  to_str(&args[0]);
  cell_set_num(&args[0], run_system(rcstr_text(args[0].str)));
}

inline void bi_close(cell* args, int32_t) {
  to_str(&args[0]);
  cell_set_num(&args[0], close_stream(rcstr_text(args[0].str)));
}

inline void bi_fflush(cell* args, int32_t argc) {
  if (argc == 1)
    cell_set_num(&args[0], flush_builtin(&args[0]));
  else
    args[0] = cell_number(flush_builtin(nullptr));
}

inline void bi_match(cell* args, int32_t argc) {
  cell_set_num(&args[0], builtin_match(&args[0], &args[1], argc > 2 ? &args[2] : nullptr));
}

// split(s, a [, sep [, seps]]); without sep, by FS, or as a CSV record in
// CSV input.
inline void bi_split(cell* args, int32_t argc) {
  double r;
  if (argc == 4) {
    r = builtin_split(&args[0], &args[1], &args[2], &args[3]);
  } else if (argc == 3) {
    r = builtin_split(&args[0], &args[1], &args[2]);
  } else if (csv_mode.input) {
    // Split as a CSV record is: no separator cell.
    r = builtin_split(&args[0], &args[1], nullptr);
  } else {
    cell fs = cell_copy(global_cell(SLOT_FS));
    r = builtin_split(&args[0], &args[1], &fs);
    cell_release(&fs);
  }
  cell_set_num(&args[0], r);
}

// sprintf(fmt, items...); sprintf() is the empty string.
inline void bi_sprintf(cell* args, int32_t argc) {
  rcstr* text = argc ? format_to_string(args, argc) : rcstr_new("", 0);
  if (argc) cell_release(&args[0]);
  args[0].flags = CELL_STR;
  args[0].str = text;
}

// patsplit(s, a [, re [, seps]]): the FPAT fields of s.
void bi_patsplit(cell* args, int32_t argc);

// gensub(re, repl, how, target): the compiler always passes the target.
inline void bi_gensub(cell* args, int32_t) { builtin_gensub(args); }

inline void bi_mktime(cell* args, int32_t argc) {
  bool utc = argc > 1 && cell_truth(&args[1]);
  cell_set_num(&args[0], time_from_spec(&args[0], utc));
}

inline void bi_strftime(cell* args, int32_t argc) {
  rcstr* text = time_format(args, argc);
  if (argc) cell_release(&args[0]);
  args[0].flags = CELL_STR;
  args[0].str = text;
}

inline void bi_systime(cell* args, int32_t) { args[0] = cell_number(time_now()); }
