// The current record $0, its fields and NF, and the one splitting routine
// shared by record splitting and split().
#pragma once

#include <cstdint>
#include <regex.h>

#include "base/dynvec.h"
#include "base/rcstr_chars.h"
#include "base/utf8.h"
#include "values/cell.h"
#include "values/convert.h"

constexpr int MAX_FIELD = 102400;
// In CSV input mode fields are limited by memory alone.
constexpr int32_t CSV_FIELD_LIMIT = INT32_MAX - 1;
// The largest field number that can be read, assigned or produced by
// splitting: MAX_FIELD, or CSV_FIELD_LIMIT in CSV input mode (set by
// fields_init).
extern int32_t field_limit;
// The field index that stands for an assignment to NF.
constexpr int32_t NF_FIELD_MARK = 999999999;

// Element 0 is $0, element i field i. Cells above nf_count keep stale
// contents but are never visible: every path that exposes them overwrites
// them first. The vector never shrinks. Between instructions $0 always
// holds a string (CELL_STR, with its numeric-string marks when it has
// them); readers take its text as it is, without converting the cell.
extern dynvec field_store;
// Current number of fields; every change goes through set_nf, which keeps
// the NF variable (global cell 8) a plain number equal to it.
extern int32_t nf_count;
// The empty string cell: fields past NF read as it.
extern cell empty_field;
// Splitting is done on demand: a new $0 records the way of splitting in
// force (FS and paragraph mode, or FPAT, or FIELDWIDTHS: field_modes.h)
// and sets split_pending; the fields, nf_count and the NF variable
// are brought up to date by fields_ready() before any of them is used.
extern bool split_pending;
// Set when the program names FPAT, FIELDWIDTHS or IGNORECASE: then each new
// $0 first looks at the mode and the case (field_modes.h).
extern bool split_hooks;
// split_hooks, or RT is named (the input sets it for each record): the
// main loop's reader looks at this one flag for both.
extern bool record_hooks;
void split_now();
inline void fields_ready() {
  if (split_pending) split_now();
}

inline cell* field_cell(int32_t i) { return dynvec_at<cell>(&field_store, (uint32_t)i); }

// Assigning a field or NF does not rebuild $0 at once: it sets
// rebuild_pending, and $0 is joined from the fields when it is next read,
// so that assigning every field in turn costs linear time. Until then $0's
// cell holds the old text, which the fields still held as spans point
// into. Every reader of $0 goes through record_ready() (record_cell(),
// field_read(0), field_for_assign(0)); a new record or a new $0 drops the
// pending rebuild. The rebuild uses the OFS and CONVFMT that were in force
// at the last assignment, so $0 reads as if it had been rebuilt then.
// Never set together with split_pending.
extern bool rebuild_pending;
void rebuild_now();
inline void record_ready() {
  if (rebuild_pending) rebuild_now();
}
// $0 to read.
inline const cell* record_cell() {
  record_ready();
  return field_cell(0);
}

// A split leaves fields 1..nf_count as spans of $0's text; a field becomes
// its cell on first use. field_spans[i].len >= 0: field i is the bytes
// [start, start + len) of $0 and field_cell(i) is stale (in CSV input a
// negative start marks a quoted field to dequote, see csv_scanner); -1:
// field_cell(i) holds it. Only entries 1..nf_count mean anything. $0's text
// cannot change under a pending span: every change of $0 starts a new
// split, an assignment makes only its own field a cell, and rebuilding $0
// writes a new text and moves the spans into it.
struct field_span {
  int32_t start;
  int32_t len;
};
extern field_span* field_spans;
void field_materialize(int32_t i);

// set_input_text's slow path: c gets a new block and lets its payload go.
void set_input_text_new(cell* c, const char* bytes, int32_t len);

// c := a string of input text, marked for the numeric-string test. A block
// that c alone holds is written over when the text fits in it; a shared
// one is let go without being copied. With FindAscii the text is known
// ASCII when it is, found while copying (getline targets: whole lines,
// which are often measured); without, it is not known and the copy is a
// plain one (records and fields, most of which no character function
// reads; one that is read is scanned then, once).
template <bool FindAscii>
__attribute__((always_inline)) inline void set_input_text_as(cell* c, const char* bytes, int32_t len) {
  rcstr* s = c->str;
  if ((c->flags & CELL_STR) && s && s->refs == 0 && s->cap > (uint32_t)len) {
    if (FindAscii) {
      s->ascii = utf8_copy_ascii(s->bytes, bytes, len);
    } else {
      __builtin_memcpy(s->bytes, bytes, (size_t)len);
      s->ascii = 0;
    }
    s->len = len;
    s->bytes[len] = 0;
  } else {
    set_input_text_new(c, bytes, len);
    if (FindAscii) rcstr_find_ascii(c->str);
  }
  c->flags = input_text_flags(c->str);
}
__attribute__((always_inline)) inline void set_input_text(cell* c, const char* bytes, int32_t len) {
  set_input_text_as<true>(c, bytes, len);
}

// Compiles the blank separator and the separator cache; makes $0 empty.
void fields_init();
void fields_free();

// $0 := copy of the bytes, numeric-string check, split by FS (on demand).
// The reader of CSV input gives its records with set_record_fields.
void set_record(const char* bytes, int32_t len);
// set_record for a caller that has seen record_hooks clear.
void set_record_plain(const char* bytes, int32_t len);
// $0 := copy of the bytes, already split: fields 1..n are spans[1..n], CSV
// spans of the bytes (see csv_scanner).
void set_record_fields(const char* bytes, int32_t len, const field_span* spans, int32_t n);
// Splits $0's text again as the input mode does: by FS, or (at once) by the
// CSV rules.
void split_record();
void set_nf(int32_t n);
// The field to read: fatal "bad field num %d" outside 0..field_limit; a field
// beyond NF reads as empty_field.
const cell* field_value(int32_t n);
inline const cell* field_read(int32_t n) {
  if (n == 0) return record_cell();
  if (!split_pending && (uint32_t)n - 1u < (uint32_t)nf_count) {
    if (field_spans[n].len >= 0) field_materialize(n);
    return field_cell(n);
  }
  return field_value(n);
}
// The field to assign, extending the record when n > NF.
cell* field_for_assign(int32_t n);
// True when n is a field number from 1 to field_limit beyond NF: sub and gsub
// create such a field only when they replace something.
bool field_beyond_nf(int32_t n);
// Record side effect of an assignment: NF_FIELD_MARK adjusts the fields to
// NF and leaves $0 to be rebuilt; 0 re-splits $0; n >= 1 leaves $0 to be
// rebuilt with OFS (see rebuild_pending). An assigned field keeps the value
// and type it was given (a string stays a string, a number a number); the
// numeric-string mark belongs to text from input and to what is copied
// from it. $0 always holds a string after this: a number assigned to it
// keeps its value beside its CONVFMT text, marked as a numeric string.
void field_assigned(int32_t index);
// Field number from a double: truncated; NaN and values outside 32 bits
// become INT32_MIN so that they fail the range check.
int32_t field_index(double d);

// split(): clears nothing itself; fills the empty map with pieces keyed 1..n.
// A null separator splits by the CSV rules of the input mode.
int32_t split_into_array(const char* text, int32_t len, cell* array, cell* separator);
// The same by a separator, also filling seps (an empty map) with the
// separators found: seps[i] the text between pieces i and i + 1, and in
// blank splitting seps[0] and seps[n], the blanks before the first piece
// and after the last, where there are any.
int32_t split_into_array_seps(const char* text, int32_t len, cell* array, cell* separator,
                              assoc* seps);
