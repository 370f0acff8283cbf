// Source positions of the compiled code: the program line each code word
// was compiled from, for the messages of the run.
#pragma once

#include <cstdint>

#include "base/diag.h"
#include "base/dynvec.h"

// One entry per change of position along code_vec: the words from code up
// to the next entry's code came from pos. Entries are in increasing code
// order, and two neighbours never hold the same position, so the table has
// one entry per line that emitted code (plus one per return to a line).
// Nothing reads it while the machine runs: it is searched only when a
// message is reported.
struct code_line {
  int32_t code;
  src_pos pos;
};
extern dynvec code_lines;  // code_line

// Empties the table (a new compile starts).
void code_lines_reset();
// The word at code index code, the last one emitted, came from pos: an
// entry is added only where the position changes (code_lines_add).
void code_lines_add(int32_t code, src_pos pos);
inline void code_lines_note(int32_t code, src_pos pos) {
  // The last entry lies just below fill.
  if (code_lines.fill != code_lines.base) {
    const code_line* last = reinterpret_cast<const code_line*>(code_lines.fill) - 1;
    if (last->pos.source == pos.source && last->pos.line == pos.line) return;
  }
  code_lines_add(code, pos);
}
// The position of the code word at index code, {0, 0} before the first
// entry.
src_pos code_line_at(int32_t code);
