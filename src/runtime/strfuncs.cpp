// sub, gsub and gensub, match and split.
#include "runtime/strfuncs.h"

#include <algorithm>
#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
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

// Emits sub's replacement for one match: & is the matched text, \& a
// literal &, \\& a backslash and the match, \\\& a backslash and &; other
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

// Groups a gensub replacement can name: \0 (the whole match) to \9.
constexpr size_t MAX_GROUPS = 10;

// Emits gensub's replacement for one match, whose offsets m[0..nmatch-1]
// are relative to base: & and \0 are the match, \1..\9 the groups (empty
// for a group that took no part or that the regex does not have), \& a
// literal &, \\ one backslash. A backslash before any other byte is
// dropped; a final one is kept.
void emit_gensub_replacement(builder& out, const char* repl, int32_t rlen, const char* base,
                             const regmatch_t* m, size_t nmatch) {
  for (int32_t i = 0; i < rlen; ++i) {
    char c = repl[i];
    if (c == '&') {
      out.add(base + m[0].rm_so, (int32_t)(m[0].rm_eo - m[0].rm_so));
    } else if (c != '\\' || i + 1 == rlen) {
      out.add_byte(c);
    } else {
      char d = repl[++i];
      if (d >= '0' && d <= '9') {
        size_t k = (size_t)(d - '0');
        if (k < nmatch && m[k].rm_so >= 0)
          out.add(base + m[k].rm_so, (int32_t)(m[k].rm_eo - m[k].rm_so));
      } else {
        out.add_byte(d);
      }
    }
  }
}

// Whether a gensub replacement names a group \1..\9, which makes the
// search ask for the group offsets.
bool names_group(const char* repl, int32_t rlen) {
  for (int32_t i = 0; i + 1 < rlen; ++i) {
    if (repl[i] != '\\') continue;
    if (repl[i + 1] >= '1' && repl[i + 1] <= '9') return true;
    ++i;
  }
  return false;
}

// One substitution over a text: the regex, the replacement, which matches
// to replace and whether the search needs the group offsets.
struct subst_job {
  const compiled_regex* re;
  const char* repl;
  int32_t rlen;
  // Replace only the only-th match (1 for the first); 0 replaces them all.
  int32_t only;
  // gensub only: the replacement names a group, so the search asks for
  // the group offsets.
  bool groups;
};

// Finds the matches of job.re in the tlen bytes of text from left to right
// and replaces those that job.only selects, reading the replacement as
// gensub does (Gensub) or as sub and gsub do. Each search starts where the
// previous match ended, one character further after an empty match, with
// REG_NOTBOL after the first, and sees the rest of the text, NUL bytes
// included; an empty match right where the previous match ended is no
// match (it is neither counted nor replaced). Returns the number of
// replacements and, when it is not 0, the new text in *result. One
// instance per syntax keeps the group handling out of sub and gsub.
template <bool Gensub>
int32_t subst_walk(const subst_job& job, const char* text, int32_t tlen, rcstr** result) {
  const compiled_regex* re = job.re;
  const char* repl = job.repl;
  const int32_t rlen = job.rlen;
  const int32_t only = job.only;
  const bool groups = Gensub && job.groups;
  const size_t nmatch = groups ? std::min(regex_platform(re)->re_nsub + 1, MAX_GROUPS) : 1;
  regmatch_t m[MAX_GROUPS];
  builder out;
  int32_t count = 0;      // replacements made
  int32_t found = 0;      // matches found, counted for gensub only
  int32_t p = 0;          // search position
  int32_t prev_end = 0;   // end of the previous match
  int32_t copied_to = 0;  // for gensub: the text before this offset is in out
  // For sub and gsub every match is replaced, so that is where the
  // previous match ended.
  int32_t& copied = Gensub ? copied_to : prev_end;
  int eflags = 0;
  for (;;) {
    int s, e;
    if (groups) {
      if (regex_search_groups(re, text + p, tlen - p, nmatch, m, eflags) != 0) break;
      s = (int)m[0].rm_so;
      e = (int)m[0].rm_eo;
    } else if (regex_search_compiled_n(re, text + p, tlen - p, &s, &e, eflags) != 0) {
      break;
    }
    int32_t ms = p + s;
    int32_t me = p + e;
    // For sub and gsub every match found is replaced: count is found.
    const int32_t& matches = Gensub ? found : count;
    if (!(ms == me && ms == prev_end && matches > 0)) {
      if constexpr (Gensub) ++found;
      if (!Gensub || only == 0 || found == only) {
        // Room for a result about as long as the text, which is only a
        // guess: it must not exceed the longest string by itself.
        if (count == 0) out.reserve(std::min((int64_t)tlen + rlen + 16, (int64_t)RCSTR_MAX_LEN));
        ++count;
        out.add(text + copied, ms - copied);
        if constexpr (Gensub) {
          m[0].rm_so = s;
          m[0].rm_eo = e;
          emit_gensub_replacement(out, repl, rlen, text + p, m, nmatch);
        } else {
          emit_replacement(out, repl, rlen, text + ms, me - ms);
        }
        copied = me;
      }
    }
    prev_end = me;
    if (p >= tlen) break;
    // sub stops after its one match, which is never skipped.
    if (only != 0 && (!Gensub || found >= only)) break;
    // After an empty match the next search starts one character on: a
    // search inside a character would cut it in the result.
    int32_t advance_by = me - p;
    if (advance_by > 0)
      p += advance_by;
    else
      p += (unsigned char)text[p] < 0x80 ? 1 : utf8_advance(text + p, tlen - p, 1);
    eflags = regex_notbol_after(p);
    if (p > tlen) break;
  }
  if (count > 0) {
    out.add(text + copied, tlen - copied);
    *result = out.finish();
  }
  return count;
}

// The match gensub's third argument selects: 0 for a text starting with g
// or G (every match), else its number truncated; a value that is not
// above 0 (a text that is not a number and NaN among them) means 1, with a
// warning; a count beyond 32 bits selects a match no text has.
int32_t gensub_selection(cell* how) {
  cell text = cell_copy(how);
  to_str(&text);
  const char* t = rcstr_text(text.str);
  int32_t only;
  if (t[0] == 'g' || t[0] == 'G') {
    only = 0;
  } else {
    double d = to_num(how);
    if (!(d > 0)) report("warning: gensub: third argument '%s' treated as 1\n", t);
    // NaN too means 1: it is below nothing.
    only = d >= 1 ? double_to_int32(d) : 1;
  }
  cell_release(&text);
  return only;
}

}  // namespace

int32_t substitute(bool global, cell* re_cell, cell* repl, cell* target) {
  compiled_regex* re = regex_from_cell(re_cell);
  to_str(repl);
  // Work on a copy of the target's text so that a target without matches
  // keeps its value and type.
  cell text_cell = cell_copy(target);
  to_str(&text_cell);
  subst_job job{re, rcstr_text(repl->str), rcstr_len(repl->str), global ? 0 : 1, false};
  rcstr* result = nullptr;
  int32_t count =
      subst_walk<false>(job, rcstr_text(text_cell.str), rcstr_len(text_cell.str), &result);
  if (count > 0) {
    cell_release(target);
    target->flags = CELL_STR;
    target->str = result;
  }
  cell_release(&text_cell);
  return count;
}

void builtin_gensub(cell* args) {
  compiled_regex* re = regex_from_cell(&args[0]);
  to_str(&args[1]);
  int32_t only = gensub_selection(&args[2]);
  cell* target = to_str(&args[3]);
  const char* repl = rcstr_text(args[1].str);
  int32_t rlen = rcstr_len(args[1].str);
  subst_job job{re, repl, rlen, only, names_group(repl, rlen)};
  rcstr* result = nullptr;
  if (subst_walk<true>(job, rcstr_text(target->str), rcstr_len(target->str), &result) == 0) {
    result = target->str;
    rcstr_retain(result);
  }
  cell_release(&args[0]);
  args[0].flags = CELL_STR;
  args[0].str = result;
}

namespace {

// array[key] := a string that may count as a number (key: the group
// number, then SUBSEP and the word when there is one).
cell* match_element(assoc* map, int32_t group, const char* word) {
  if (!word) return &assoc_insert_int(map, group)->value;
  char buf[ASSOC_INT_TEXT];
  int32_t n = int64_to_text(buf, group);
  cell key = cell_from_bytes(buf, n);
  cell sep = cell_copy(global_cell(SLOT_SUBSEP));
  to_str(&sep);
  key.str = rcstr_append(key.str, sep.str);
  key.str = rcstr_put(key.str, rcstr_len(key.str), word, (int32_t)std::strlen(word));
  cell* e = &assoc_insert(map, key.str)->value;
  cell_release(&sep);
  cell_release(&key);
  return e;
}

// The whole match and each group that took part, as array[n] (its text),
// array[n, "start"] and array[n, "length"] (in characters).
void fill_match_array(assoc* map, rcstr* str, const regmatch_t* m, size_t groups) {
  const char* text = rcstr_text(str);
  for (size_t g = 0; g < groups; ++g) {
    if (m[g].rm_so < 0) continue;
    int so = (int)m[g].rm_so, eo = (int)m[g].rm_eo;
    int s = rcstr_chars_before(str, so);
    int len = str && str->ascii ? eo - so : utf8_count(text + so, eo - so);
    cell* c = match_element(map, (int32_t)g, nullptr);
    cell_release(c);
    *c = cell_from_bytes(text + so, eo - so);
    strnum_check(c);
    cell_set_num(match_element(map, (int32_t)g, "start"), s + 1);
    cell_set_num(match_element(map, (int32_t)g, "length"), len);
  }
}

}  // namespace

double builtin_match(cell* subject, cell* re_cell, cell* array) {
  if (!(re_cell->flags & CELL_REGEX)) to_str(re_cell);
  compiled_regex* re = regex_from_cell(re_cell);
  to_str(subject);
  const char* text = rcstr_text(subject->str);
  int so, eo;
  bool found;
  if (array) {
    array_check(array);
    if (!(array->flags & CELL_ARRAY)) report("$%s\n", "match: third argument is not an array");
    assoc_clear(array->map);
    size_t groups = regex_platform(re)->re_nsub + 1;
    regmatch_t* m = static_cast<regmatch_t*>(xmalloc(groups * sizeof(regmatch_t)));
    found = regex_search_groups(re, text, rcstr_len(subject->str), groups, m, 0) == 0;
    if (found) {
      so = (int)m[0].rm_so;
      eo = (int)m[0].rm_eo;
      fill_match_array(array->map, subject->str, m, groups);
    }
    xfree(m);
  } else {
    found = regex_search_compiled_n(re, text, rcstr_len(subject->str), &so, &eo, 0) == 0;
  }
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

double builtin_split(cell* subject, cell* array, cell* separator, cell* seps) {
  to_str(subject);
  array_check(array);
  if (!(array->flags & CELL_ARRAY)) report("$%s\n", "scalar in array context");
  if (seps) {
    array_check(seps);
    if (!(seps->flags & CELL_ARRAY)) report("$%s\n", "split: fourth argument is not an array");
    if (seps->map == array->map)
      report("$%s\n", "split: cannot use the same array for second and fourth args");
    assoc_clear(seps->map);
    assoc_clear(array->map);
    return split_into_array_seps(rcstr_text(subject->str), rcstr_len(subject->str), array,
                                 separator, seps->map);
  }
  assoc_clear(array->map);
  return split_into_array(rcstr_text(subject->str), rcstr_len(subject->str), array, separator);
}
