// sub, gsub, match and split.
#include "runtime/strfuncs.h"

#include <algorithm>
#include <cstring>

#include "base/diag.h"
#include "base/rcstr_chars.h"
#include "base/utf8.h"
#include "runtime/fields.h"
#include "runtime/regex.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "values/globals.h"

namespace {

// Growable output for the building pass: capacity doubles, up to the
// longest string, so building a result costs linear time. Sizes are added
// in 64 bits: a result beyond the longest string ends the run with "string
// too long".
struct builder {
  rcstr* s = nullptr;
  int32_t len = 0;
  int32_t cap = 0;
  void reserve(int64_t need) {
    if (need <= cap) return;
    rcstr_check_len(need);
    int64_t grown = cap < 64 ? 64 : cap;
    while (grown < need) grown *= 2;
    if (grown > RCSTR_MAX_LEN) grown = RCSTR_MAX_LEN;
    s = rcstr_write(s, (int32_t)grown, nullptr, 0);
    cap = (int32_t)grown;
  }
  void add(const char* p, int32_t n) {
    if (n <= 0) return;
    reserve((int64_t)len + n);
    std::memcpy(s->bytes + len, p, (size_t)n);
    len += n;
  }
  void add_byte(char c) { add(&c, 1); }
  // Ends the text at len; the block keeps its spare capacity.
  rcstr* finish() {
    if (!s) return rcstr_new("", 0);
    s->len = len;
    s->bytes[len] = 0;
    rcstr* r = s;
    s = nullptr;
    return r;
  }
};

// Emits the replacement for one match: & is the matched text, \& a literal
// &, \\& a backslash and the match, \\\& a backslash and &; other
// backslashes are kept.
void emit_replacement(builder& out, const char* repl, int32_t rlen, const char* ms, int32_t mlen) {
  for (int32_t i = 0; i < rlen; ++i) {
    char c = repl[i];
    if (c == '&') {
      out.add(ms, mlen);
    } else if (c == '\\' && i + 1 < rlen && repl[i + 1] == '&') {
      out.add_byte('&');
      ++i;
    } else if (c == '\\' && i + 1 < rlen && repl[i + 1] == '\\') {
      if (i + 2 < rlen && repl[i + 2] == '&') {
        // \\& : a backslash; the & then stands for the match.
        out.add_byte('\\');
        i += 1;
      } else if (i + 3 < rlen && repl[i + 2] == '\\' && repl[i + 3] == '&') {
        out.add("\\&", 2);
        i += 3;
      } else {
        out.add("\\\\", 2);
        i += 1;
      }
    } else {
      out.add_byte(c);
    }
  }
}

}  // namespace

int32_t substitute(bool global, cell* re_cell, cell* repl, cell* target) {
  compiled_regex* re = regex_from_cell(re_cell);
  to_str(repl);
  // Work on a copy of the target's text so that a target without matches
  // keeps its value and type.
  cell text_cell = cell_copy(target);
  to_str(&text_cell);
  const char* text = rcstr_text(text_cell.str);
  int32_t tlen = rcstr_len(text_cell.str);
  const char* rtext = rcstr_text(repl->str);
  int32_t rlen = rcstr_len(repl->str);

  builder out;
  int32_t count = 0;
  int32_t p = 0;          // search position
  int32_t prev_end = 0;   // end of the previous match
  bool any_match = false;
  int eflags = 0;
  // Each search sees the text from p up to the next NUL byte (the one at
  // tlen at the latest), which is looked for once per NUL, not per search.
  int32_t nul_at = -1;
  for (;;) {
    int ms, me;
    if (p > nul_at) {
      const void* nul = std::memchr(text + p, 0, (size_t)(tlen - p));
      nul_at = nul ? (int32_t)(static_cast<const char*>(nul) - text) : tlen;
    }
    if (regex_search_compiled_n(re, text + p, nul_at - p, &ms, &me, eflags) != 0) break;
    ms += p;
    me += p;
    // Room for a result about as long as the text, which is only a guess:
    // it must not exceed the longest string by itself.
    if (!any_match) out.reserve(std::min((int64_t)tlen + rlen + 16, (int64_t)RCSTR_MAX_LEN));
    any_match = true;
    out.add(text + prev_end, ms - prev_end);
    bool skip = ms == me && ms == prev_end && p != 0 && count > 0;
    if (!skip) {
      ++count;
      emit_replacement(out, rtext, rlen, text + ms, me - ms);
    }
    prev_end = me;
    if (p >= tlen) break;
    int32_t advance_by = me - p;
    p += advance_by > 0 ? advance_by : 1;
    if (!global) break;
    eflags = REG_NOTBOL;
    if (p > tlen) break;
  }
  if (count > 0) {
    out.add(text + prev_end, tlen - prev_end);
    cell_release(target);
    target->flags = CELL_STR;
    target->str = out.finish();
  } else {
    rcstr_release(&out.s);
  }
  cell_release(&text_cell);
  return count;
}

double builtin_match(cell* subject, cell* re_cell) {
  if (!(re_cell->flags & CELL_REGEX)) to_str(re_cell);
  compiled_regex* re = regex_from_cell(re_cell);
  to_str(subject);
  const char* text = rcstr_text(subject->str);
  int so, eo;
  bool found = regex_search_compiled(re, text, &so, &eo, 0) == 0;
  cell* rstart = global_cell(SLOT_RSTART);
  cell* rlength = global_cell(SLOT_RLENGTH);
  to_num(rstart);
  to_num(rlength);
  double start = 0;
  if (found) {
    rcstr* str = subject->str;
    int s = rcstr_chars_before(str, so);
    int e = str && str->ascii ? eo : s + utf8_count(text + so, eo - so);
    start = s + 1;
    rstart->num = start;
    rlength->num = e - s;
  } else {
    rstart->num = 0;
    rlength->num = -1;
  }
  return start;
}

double builtin_split(cell* subject, cell* array, cell* separator) {
  to_str(subject);
  array_check(array);
  if (!(array->flags & CELL_ARRAY)) report("$%s\n", "scalar in array context");
  assoc_clear(array->map);
  return split_into_array(rcstr_text(subject->str), rcstr_len(subject->str), array, separator);
}
