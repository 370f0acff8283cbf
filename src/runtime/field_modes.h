// The two other ways of splitting a record: FPAT (fields are the texts that
// match a regex) and FIELDWIDTHS (fields of fixed widths), and the choice
// between them and FS.
#pragma once

#include <cstdint>

#include "base/utf8.h"
#include "runtime/regex.h"
#include "values/cell.h"
#include "values/globals.h"

// Which variable splits records: the one of FS, FPAT and FIELDWIDTHS
// assigned last. There is no hook on assignments, so an assignment is
// seen as a change of the variable's string block: seen_* hold a reference
// to the blocks found at the last look, so an equal pointer is the same
// text. Several changes between two looks are taken in the order FS, FPAT,
// FIELDWIDTHS (the last wins); assigning a variable the block it already
// holds (FS = FS) is no change. mode is the one in force.
enum field_mode : uint8_t { FIELD_MODE_FS, FIELD_MODE_FPAT, FIELD_MODE_FIELDWIDTHS };
struct field_mode_state {
  field_mode mode;
  rcstr* seen_fs;
  rcstr* seen_fpat;
  rcstr* seen_widths;
};
extern field_mode_state field_modes;

// Notes the start values of the three (called once FS has its value from
// the command line and before the -v assignments): mode FS.
void field_modes_start();
void field_modes_free();
field_mode field_mode_changed();
// Set when the program names FPAT or FIELDWIDTHS (or a command-line
// assignment sets one): until then the mode is FS and nothing is looked at.
extern bool field_modes_live;
// The mode in force, after any assignment since the last look. In FS mode
// a new FS changes nothing, so the look costs two comparisons.
inline field_mode field_mode_now() {
  if (__builtin_expect(!field_modes_live, 1)) return FIELD_MODE_FS;
  const cell* fpat = global_cell(SLOT_FPAT);
  const cell* widths = global_cell(SLOT_FIELDWIDTHS);
  if (__builtin_expect(fpat->str == field_modes.seen_fpat && widths->str == field_modes.seen_widths &&
                           (field_modes.mode == FIELD_MODE_FS ||
                            global_cell(SLOT_FS)->str == field_modes.seen_fs),
                       1))
    return field_modes.mode;
  return field_mode_changed();
}
// The name of the mode in force, for PROCINFO["FS"]: "FS", "FPAT" or
// "FIELDWIDTHS".
const char* field_mode_name();

// One designator of FIELDWIDTHS: skip characters, then a field of width
// characters (width -1: the rest of the record).
struct field_width {
  int32_t skip;
  int32_t width;
};
// The designators of the FIELDWIDTHS text seen last, 0..count-1; checked
// when it is seen (fatal "invalid FIELDWIDTHS value, for field %d, near
// `%s'" or "`*' must be the last designator in FIELDWIDTHS").
struct field_width_list {
  field_width* at;
  int32_t count;
  int32_t cap;
};
extern field_width_list field_widths;

// The regex of the FPAT text seen last, folded for case when IGNORECASE
// asks for it; kept until FPAT changes.
const compiled_regex* fpat_regex();

// Cuts [text, text + len) by the widths: a designator that starts at or
// beyond the end gives no field, one that runs past it a short field.
// Widths count characters (bytes under -b).
template <typename Sink>
int32_t widths_split(const field_width_list& w, const char* text, int32_t len, Sink sink) {
  int32_t pos = 0;
  int32_t count = 0;
  for (int32_t i = 0; i < w.count && pos < len; ++i) {
    const field_width& f = w.at[i];
    pos += utf8_advance(text + pos, len - pos, f.skip);
    int32_t n = f.width < 0 ? len - pos : utf8_advance(text + pos, len - pos, f.width);
    sink(++count, text + pos, n);
    pos += n;
  }
  return count;
}

// The bytes of the character at p (one under -b, or for a byte that starts
// no valid character), p < end.
int32_t fpat_char_len(const char* p, const char* end);

// Cuts [text, text + len) into the matches of cr: each search begins where
// the last field ended, as a search of a text of its own (^ matches there).
// An empty match is a field too, except right where a non-empty field
// ended: then the search begins one character later. The text after the
// last field is no field, and an empty text has none.
template <typename Sink>
int32_t fpat_split(const compiled_regex* cr, const char* text, int32_t len, Sink sink) {
  if (len == 0) return 0;
  int32_t pos = 0;
  int32_t count = 0;
  int32_t nonempty_end = -1;
  while (pos <= len) {
    int so, eo;
    if (regex_search_compiled_n(cr, text + pos, len - pos, &so, &eo, 0) != 0) break;
    int32_t s = pos + so;
    if (eo > so) {
      sink(++count, text + s, eo - so);
      pos = nonempty_end = pos + eo;
      continue;
    }
    if (s != nonempty_end) sink(++count, text + s, 0);
    if (s >= len) break;
    pos = s + fpat_char_len(text + s, text + len);
    nonempty_end = -1;
  }
  return count;
}

// patsplit(s, a [, re [, seps]]): a := the FPAT fields of s by re (FPAT
// when re is null), keyed 1..n; seps, when given, := the texts around
// them, seps[0] before the first and seps[n] after the last (nothing for
// an empty s). Returns n. Fatal for an empty dynamic regex.
double builtin_patsplit(cell* subject, cell* array, cell* re, cell* seps);
