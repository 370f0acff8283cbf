// CSV and TSV: the modes chosen on the command line, their mode strings, and
// the quoting of fields written as CSV (the scanner that reads them is
// csv_scan.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/byteblock.h"

// The input and output modes. Set once by the option parser before the
// program is compiled, read everywhere after. Input mode off: records are
// cut by RS and split by FS. On: every input stream is read as CSV records
// with input_separator (',' or '\t' or separator=C) and every record, $0
// assignment and two-argument split() is split by the CSV rules; RS and FS
// are not used. Output mode on: print with arguments writes CSV fields
// joined by output_separator and a newline, and a changed field or NF
// rebuilds $0 as a CSV record.
//
// Invariants: the separators and the comment byte are never '"', '\n' or
// '\r', and the comment byte differs from the input separator.
struct csv_settings {
  bool input;              // CSV or TSV input
  char input_separator;
  int comment;             // lines starting with this byte are skipped; -1: none
  bool header;             // the first record of each input file names the fields
  bool output;             // CSV or TSV output
  char output_separator;
};
extern csv_settings csv_mode;

// Applies an input mode string "csv|tsv [separator=C] [comment=C] [header]"
// (words separated by blanks; C may be an escape such as \t) to csv_mode, or
// an output mode string "csv|tsv [separator=C]". Returns null, or the
// message naming what is wrong, valid until the next call.
const char* csv_set_input_mode(const char* text);
const char* csv_set_output_mode(const char* text);

// What the field [text, text + n) takes as a CSV field with separator sep:
// it is quoted when it holds sep, '"', CR or LF, or begins with a blank or
// tab; inner quotes are doubled. An empty field is not quoted (the writers
// of a whole record quote a record of one empty field themselves).
bool csv_needs_quotes(const char* text, size_t n, char sep);
// The bytes that make a CSV field with separator sep quoted (besides a
// leading blank or tab), in the form csv_copy_unquoted compares them.
struct csv_specials {
#if BYTEBLOCK_ENABLED
  byte_block sep, quote, cr, lf;
#else
  char sep;
#endif
};
inline csv_specials csv_specials_for(char sep) {
#if BYTEBLOCK_ENABLED
  return {block_splat(sep), block_splat('"'), block_splat('\r'), block_splat('\n')};
#else
  return {sep};
#endif
}
// Copies the n bytes of a field to out (room for n bytes) and says whether
// they need no quotes, so that out holds the field as CSV. The bytes are
// tested as they are copied, a block at a time.
__attribute__((always_inline)) inline bool csv_copy_unquoted(char* out, const char* text, size_t n,
                                                            const csv_specials& special) {
  if (n == 0) return true;
  bool plain = text[0] != ' ' && text[0] != '\t';
#if BYTEBLOCK_ENABLED
  byte_block x;
  byte_block hits = {};
  if (n >= 16) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
      x = block_load(text + i);
      block_store(out + i, x);
      hits |= (x == special.sep) | (x == special.quote) | (x == special.cr) | (x == special.lf);
    }
    // The last bytes as one block ending at the end of the field.
    x = block_load(text + n - 16);
    block_store(out + n - 16, x);
  } else {
    // Two words that overlap cover the field (three bytes for the
    // shortest); the block's other bytes are zero, which needs no quotes.
    uint64_t lo, hi;
    if (n >= 8) {
      std::memcpy(&lo, text, 8);
      std::memcpy(&hi, text + n - 8, 8);
      std::memcpy(out, &lo, 8);
      std::memcpy(out + n - 8, &hi, 8);
    } else if (n >= 4) {
      uint32_t a, b;
      std::memcpy(&a, text, 4);
      std::memcpy(&b, text + n - 4, 4);
      std::memcpy(out, &a, 4);
      std::memcpy(out + n - 4, &b, 4);
      lo = a;
      hi = b;
    } else {
      unsigned char a = (unsigned char)text[0], b = (unsigned char)text[n / 2],
                    c = (unsigned char)text[n - 1];
      out[0] = (char)a;
      out[n / 2] = (char)b;
      out[n - 1] = (char)c;
      lo = a | (uint64_t)b << 8 | (uint64_t)c << 16;
      hi = 0;
    }
    x = block_of_words(lo, hi);
  }
  hits |= (x == special.sep) | (x == special.quote) | (x == special.cr) | (x == special.lf);
  return plain && !block_any_set(hits);
#else
  std::memcpy(out, text, n);
  return plain && !csv_needs_quotes(text, n, special.sep);
#endif
}
inline bool csv_copy_unquoted(char* out, const char* text, size_t n, char sep) {
  return csv_copy_unquoted(out, text, n, csv_specials_for(sep));
}
// Whether the raw text of a quoted field (a span to dequote) is what
// csv_put_field makes of its text: a quote, then text whose quotes all
// come in pairs, then the closing quote, and nothing after it.
bool csv_quoted_as_written(const char* raw, size_t len);
// The number of bytes csv_put_field writes.
size_t csv_field_size(const char* text, size_t n, char sep);
// Writes the field as CSV at out, which has room for csv_field_size bytes;
// returns the end of what was written.
char* csv_put_field(char* out, const char* text, size_t n, char sep);
