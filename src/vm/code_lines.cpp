// Source positions of the compiled code.
#include "vm/code_lines.h"

dynvec code_lines = {};

void code_lines_reset() {
  if (code_lines.base) {
    code_lines.fill = code_lines.base;
    return;
  }
  dynvec_init_default(&code_lines, sizeof(code_line));
}

void code_lines_add(int32_t code, src_pos pos) {
  code_line e = {code, pos};
  dynvec_push_doubling(&code_lines, e);
}

src_pos code_line_at(int32_t code) {
  uint32_t lo = 0, hi = code_lines.base ? dynvec_count(&code_lines) : 0;
  // The last entry whose code is at most code: lo counts the entries
  // known to start at or before it.
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (dynvec_at<code_line>(&code_lines, mid)->code <= code)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo == 0) return {0, 0};
  return dynvec_at<code_line>(&code_lines, lo - 1)->pos;
}
