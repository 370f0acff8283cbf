// FPAT and FIELDWIDTHS: which variable splits records, the widths, the
// FPAT regex.
#include "runtime/field_modes.h"

#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "runtime/fields.h"
#include "values/assoc.h"
#include "values/convert.h"

field_mode_state field_modes = {FIELD_MODE_FS, nullptr, nullptr, nullptr};
field_width_list field_widths = {nullptr, 0, 0};
bool field_modes_live = false;

namespace {

// The FPAT regex, compiled from the text of the block fpat_source holds a
// reference to.
rcstr* fpat_source = nullptr;
compiled_regex* fpat_compiled = nullptr;

// The variable's string block, converting a number in place first.
rcstr* text_block(int slot) {
  cell* c = global_cell(slot);
  if (!(c->flags & CELL_STR)) to_str(c);
  return c->str;
}

// Whether the block of slot differs from *seen; then *seen takes it.
bool take_change(int slot, rcstr** seen) {
  rcstr* now = text_block(slot);
  if (now == *seen) return false;
  rcstr_retain(now);
  rcstr_release(seen);
  *seen = now;
  return true;
}

bool is_width_blank(char c) { return c == ' ' || c == '\t'; }

[[noreturn]] void bad_widths(int32_t field, const char* near) {
  report("$invalid FIELDWIDTHS value, for field %d, near `%s'\n", field, near);
  std::abort();
}

// A positive count at *p ('+' allowed before the digits) that ends at a
// blank, the end or, when colon_ok, a ':'; 0 when there is none.
int32_t read_count(const char** p, bool colon_ok) {
  const char* q = *p;
  if (*q == '+') ++q;
  if (*q < '0' || *q > '9') return 0;
  int64_t v = 0;
  while (*q >= '0' && *q <= '9') {
    v = v * 10 + (*q++ - '0');
    if (v > INT32_MAX) return 0;
  }
  if (!(*q == 0 || is_width_blank(*q) || (colon_ok && *q == ':'))) return 0;
  *p = q;
  return (int32_t)v;
}

void push_width(int32_t skip, int32_t width) {
  if (field_widths.count == field_widths.cap) {
    field_widths.cap = field_widths.cap ? field_widths.cap * 2 : 8;
    field_widths.at = static_cast<field_width*>(
        xrealloc(field_widths.at, (size_t)field_widths.cap * sizeof(field_width)));
  }
  field_widths.at[field_widths.count++] = {skip, width};
}

// field_widths := the designators of text: [skip ':'] (width | '*'),
// separated by blanks and tabs; '*' only last.
void parse_widths(const char* text) {
  field_widths.count = 0;
  const char* p = text;
  for (int32_t field = 1;; ++field) {
    while (is_width_blank(*p)) ++p;
    if (*p == 0) return;
    const char* item = p;
    int32_t skip = 0;
    int32_t width;
    if (*p != '*') {
      width = read_count(&p, true);
      if (width == 0) bad_widths(field, item);
      if (*p == ':') {
        skip = width;
        ++p;
        const char* at = p;
        if (*p != '*') {
          width = read_count(&p, false);
          if (width == 0) bad_widths(field, at);
        }
      }
    }
    if (*p == '*') {
      ++p;
      while (is_width_blank(*p)) ++p;
      if (*p != 0) report("$%s\n", "`*' must be the last designator in FIELDWIDTHS");
      push_width(skip, -1);
      return;
    }
    push_width(skip, width);
  }
}

}  // namespace

void field_modes_start() {
  take_change(SLOT_FS, &field_modes.seen_fs);
  take_change(SLOT_FPAT, &field_modes.seen_fpat);
  take_change(SLOT_FIELDWIDTHS, &field_modes.seen_widths);
  field_modes.mode = FIELD_MODE_FS;
}

void field_modes_free() {
  rcstr_release(&field_modes.seen_fs);
  rcstr_release(&field_modes.seen_fpat);
  rcstr_release(&field_modes.seen_widths);
  field_modes.mode = FIELD_MODE_FS;
  rcstr_release(&fpat_source);
  regex_delete(fpat_compiled);
  fpat_compiled = nullptr;
  xfree(field_widths.at);
  field_widths = {nullptr, 0, 0};
}

field_mode field_mode_changed() {
  // The record split pending now keeps the widths and the regex it was
  // planned with: it is split before they change.
  fields_ready();
  bool fs = take_change(SLOT_FS, &field_modes.seen_fs);
  bool fpat = take_change(SLOT_FPAT, &field_modes.seen_fpat);
  bool widths = take_change(SLOT_FIELDWIDTHS, &field_modes.seen_widths);
  if (widths) {
    parse_widths(rcstr_text(field_modes.seen_widths));
    field_modes.mode = FIELD_MODE_FIELDWIDTHS;
  } else if (fpat) {
    field_modes.mode = FIELD_MODE_FPAT;
  } else if (fs) {
    field_modes.mode = FIELD_MODE_FS;
  }
  return field_modes.mode;
}

const char* field_mode_name() {
  switch (field_mode_now()) {
    case FIELD_MODE_FPAT: return "FPAT";
    case FIELD_MODE_FIELDWIDTHS: return "FIELDWIDTHS";
    default: return "FS";
  }
}

const compiled_regex* fpat_regex() {
  rcstr* text = field_modes.seen_fpat;
  if (!fpat_compiled || text != fpat_source) {
    regex_delete(fpat_compiled);
    fpat_compiled = nullptr;
    rcstr_retain(text);
    rcstr_release(&fpat_source);
    fpat_source = text;
    // A dynamic regex: its string escapes are processed as a regex's.
    char* pattern = xstrdup(rcstr_text(text));
    unescape(pattern, 1);
    fpat_compiled = regex_new(pattern);
    xfree(pattern);
  }
  return regex_case(fpat_compiled);
}

int32_t fpat_char_len(const char* p, const char* end) {
  if (bytes_mode || (unsigned char)*p < 0x80) return 1;
  int32_t cp;
  int n = utf8_read_char(&cp, p, (int)(end - p));
  return n > 0 ? n : 1;
}

namespace {

// An element of the empty map being filled in key order, holding the
// bytes as input text.
void append_text(assoc* map, int32_t key, const char* bytes, int32_t len) {
  assoc_entry* e = assoc_append_int(map, key);
  e->value.str = rcstr_new(bytes, len);
  e->value.flags = input_text_flags(e->value.str);
}

assoc* cleared_array(cell* c) {
  array_check(c);
  if (!(c->flags & CELL_ARRAY)) report("$%s\n", "scalar in array context");
  assoc_clear(c->map);
  return c->map;
}

}  // namespace

double builtin_patsplit(cell* subject, cell* array, cell* re, cell* seps) {
  to_str(subject);
  const compiled_regex* cr;
  if (!re) {
    field_mode_now();
    cr = fpat_regex();
  } else {
    if (!(re->flags & CELL_REGEX)) {
      to_str(re);
      if (rcstr_len(re->str) == 0) report("$%s\n", "patsplit: third argument must be non-null");
    }
    cr = regex_case(regex_from_cell(re));
  }
  assoc* map = cleared_array(array);
  assoc* sep_map = seps ? cleared_array(seps) : nullptr;
  // The subject's text stays: the arrays are other cells.
  const char* text = rcstr_text(subject->str);
  int32_t len = rcstr_len(subject->str);
  const char* last_end = text;
  int32_t n = fpat_split(cr, text, len, [&](int32_t k, const char* bytes, int32_t blen) {
    append_text(map, k, bytes, blen);
    if (sep_map) append_text(sep_map, k - 1, last_end, (int32_t)(bytes - last_end));
    last_end = bytes + blen;
  });
  if (sep_map && len > 0) append_text(sep_map, n, last_end, (int32_t)(text + len - last_end));
  return n;
}
