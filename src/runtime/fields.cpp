// Records and fields: splitting by FS, field access and assignment, and
// rebuilding $0 with OFS.
#include "runtime/fields.h"

#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "base/utf8.h"
#include "runtime/regex.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "values/globals.h"

dynvec field_store;
int32_t nf_count;
cell empty_field;
bool split_pending;
field_span* field_spans = nullptr;

namespace {

// "[ \t\n]+": the blank separator. Splitting by it is done by hand (same
// pieces); the compiled form serves callers that need a regex.
regex_t blank_regex;
bool blank_ready = false;

// One-entry cache of a separator text and its compiled regex.
struct {
  char text[64];
  compiled_regex* cr;
  bool ready;
} fs_cache;

enum class split_mode { chars, blank, byte, regex };

struct separator {
  split_mode mode;
  char byte;                 // for split_mode::byte
  const compiled_regex* cr;  // for split_mode::regex
  bool paragraph_rule;       // a newline also ends a piece (records in paragraph mode)
};

// The bytes of the blank separator class [ \t\n].
constexpr struct blank_table_t {
  bool is[256];
  constexpr blank_table_t() : is() { is[(unsigned char)' '] = is[(unsigned char)'\t'] = is[(unsigned char)'\n'] = true; }
} blank_table;
inline bool is_blank_byte(char c) { return blank_table.is[(unsigned char)c]; }

const compiled_regex* cached_regex(const char* text) {
  if (fs_cache.ready && std::strcmp(fs_cache.text, text) == 0) return fs_cache.cr;
  size_t n = std::strlen(text);
  if (n > 63) report("$%s\n", "FS too long");
  if (fs_cache.ready) regex_delete(fs_cache.cr);
  fs_cache.ready = false;
  std::memcpy(fs_cache.text, text, n + 1);
  fs_cache.cr = regex_new(text);
  fs_cache.ready = true;
  return fs_cache.cr;
}

// FS and paragraph mode as they were when $0 got its value.
rcstr* pending_fs = nullptr;
bool pending_paragraph = false;

bool paragraph_mode_now() {
  cell* rs = global_cell(SLOT_RS);
  to_str(rs);
  return rcstr_len(rs->str) == 0;
}

// Chooses how to cut text by the separator cell (converted in place).
separator choose_separator(cell* sep, int32_t text_len, bool for_record, bool paragraph) {
  separator s = {split_mode::regex, 0, nullptr, false};
  if (sep->flags & CELL_REGEX) {
    if (text_len == 0 || (sep->flags & CELL_EMPTY_REGEX)) {
      s.mode = split_mode::chars;
    } else {
      s.cr = reinterpret_cast<const compiled_regex*>(sep->re);
    }
    return s;
  }
  to_str(sep);
  const char* t = rcstr_text(sep->str);
  int32_t tlen = rcstr_len(sep->str);
  bool single_char = tlen == 1 || utf8_count(t, tlen) == 1;
  s.paragraph_rule = for_record && paragraph && single_char;
  if (text_len == 0 || tlen == 0) {
    s.mode = split_mode::chars;
  } else if (tlen == 1 && t[0] == ' ') {
    s.mode = split_mode::blank;
  } else if (tlen == 1) {
    // A one-byte separator stands for itself.
    s.mode = split_mode::byte;
    s.byte = t[0];
  } else {
    s.cr = cached_regex(t);
  }
  return s;
}

// Finds the next separator in [p, end): its start and end, or false.
// notbol is set when p is not the start of the text.
bool find_separator(const separator& s, const char* p, const char* end, bool notbol,
                    const char** ms, const char** me) {
  switch (s.mode) {
    case split_mode::byte: {
      const char* hit = static_cast<const char*>(std::memchr(p, s.byte, (size_t)(end - p)));
      if (!hit) return false;
      *ms = hit;
      *me = hit + 1;
      return true;
    }
    case split_mode::blank: {
      const char* q = p;
      while (q < end && !is_blank_byte(*q)) ++q;
      if (q == end) return false;
      *ms = q;
      while (q < end && is_blank_byte(*q)) ++q;
      *me = q;
      return true;
    }
    default:
      // A byte set, a literal or a search: the regex module knows which.
      return regex_find_separator(s.cr, p, end, notbol, ms, me);
  }
}

// Eight bytes at a time: in x = word ^ (c repeated), a byte is zero exactly
// where the word holds c, and matches() sets the high bit of those bytes
// only (the 0x7f sum sets it for every non-zero byte without carries).
constexpr uint64_t LOW7 = 0x7f7f7f7f7f7f7f7full;
inline uint64_t repeated(char c) { return 0x0101010101010101ull * (unsigned char)c; }
inline uint64_t matches(const char* p, uint64_t pattern) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  uint64_t x = w ^ pattern;
  return ~(((x & LOW7) + LOW7) | x) & ~LOW7;
}

// Occurrences of c in the n bytes at p.
int32_t count_byte(const char* p, int32_t n, char c) {
  const uint64_t pattern = repeated(c);
  int32_t count = 0;
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) count += (int32_t)(((matches(p + i, pattern) >> 7) * 0x0101010101010101ull) >> 56);
  for (; i < n; ++i) count += p[i] == c;
  return count;
}

// The first c in [p, end), or end. Pieces are mostly short: words are
// looked at in line before memchr is worth its call.
inline const char* find_byte(const char* p, const char* end, char c) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const uint64_t pattern = repeated(c);
  for (int k = 0; k < 4 && end - p >= 8; ++k, p += 8)
    if (uint64_t m = matches(p, pattern)) return p + (__builtin_ctzll(m) >> 3);
#endif
  const char* near = end - p > 8 ? p + 8 : end;
  while (p < near && *p != c) ++p;
  if (p == near && p < end) {
    p = static_cast<const char*>(std::memchr(p, c, (size_t)(end - p)));
    if (!p) p = end;
  }
  return p;
}

// Cuts [text, text + len) into pieces handed to sink(ctx, n, bytes, len).
template <typename Sink>
int32_t split_text(const char* text, int32_t len, const separator& s, Sink sink) {
  int32_t count = 0;
  const char* p = text;
  const char* end = text + len;
  if (s.mode == split_mode::chars) {
    for (; p < end; ++p) sink(++count, p, 1);
    return count;
  }
  if (s.mode == split_mode::blank) {
    // Leading blanks give no empty first field, trailing blanks no last one.
    for (;;) {
      while (p < end && is_blank_byte(*p)) ++p;
      if (p == end) return count;
      const char* q = p;
      while (q < end && !is_blank_byte(*q)) ++q;
      sink(++count, p, (int32_t)(q - p));
      p = q;
    }
  }
  if (s.mode == split_mode::byte && !s.paragraph_rule) {
    for (;;) {
      const char* q = find_byte(p, end, s.byte);
      sink(++count, p, (int32_t)(q - p));
      if (q == end) return count;
      p = q + 1;
    }
  }
  bool last_found = false;
  bool notbol = false;
  while (p < end) {
    const char* ms;
    const char* me;
    bool found = find_separator(s, p, end, notbol, &ms, &me);
    if (!found) {
      ms = end;
      me = end;
    }
    last_found = found;
    if (s.paragraph_rule) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', (size_t)(ms - p)));
      if (nl) {
        ms = nl;
        me = nl + 1;
      }
    }
    notbol = true;
    sink(++count, p, (int32_t)(ms - p));
    p = me;
  }
  if (last_found) sink(++count, end, 0);
  return count;
}

// c := a string of input text (reusing c's block when it can), marked for
// the numeric-string test.
__attribute__((always_inline)) inline void set_input_text(cell* c, const char* bytes,
                                                          int32_t len) {
  if (!(c->flags & CELL_STR)) {
    cell_release(c);
    c->ptr = nullptr;
  }
  c->str = rcstr_set(c->str, bytes, len);
  c->flags = CELL_STR;
  strnum_check_lazy(c);
}

// field_spans has room for fields 0..span_room-1, field_store as many
// cells; both only grow.
int32_t span_room = 0;

// Makes room for field n in both vectors; fatal past MAX_FIELD.
void field_room(int32_t n) {
  if (n > MAX_FIELD) report("$bad field num %d\n", n);
  while (dynvec_count(&field_store) < (uint32_t)n + 1) dynvec_push(&field_store, &zero_cell);
  if (n >= span_room) {
    // Capped at MAX_FIELD + 1, so a split that goes past MAX_FIELD comes
    // here and fails.
    int32_t room = span_room ? span_room : 64;
    while (room <= n) room *= 2;
    if (room > MAX_FIELD + 1) room = MAX_FIELD + 1;
    field_spans = static_cast<field_span*>(xrealloc(field_spans, (size_t)room * sizeof(field_span)));
    span_room = room;
  }
}

// Every field of the record becomes its cell.
void materialize_all() {
  for (int32_t i = 1; i <= nf_count; ++i)
    if (field_spans[i].len >= 0) field_materialize(i);
}

// Fields nf_count+1 .. n become empty strings; new slots are pushed as needed.
void extend_record(int32_t n) {
  field_room(n);
  for (int32_t i = nf_count + 1; i <= n; ++i) {
    cell_assign(field_cell(i), &empty_field);
    field_spans[i].len = -1;
  }
}

// The CONVFMT texts of fields that hold numbers, kept from one rebuild of
// $0 to the next so that a record whose fields are assigned one after
// another formats each number once. Entry i is field i's text while the
// field holds the number with these bits and CONVFMT holds this string;
// the entry keeps a reference to that string, so an equal pointer means
// the same text. Entries 0..number_room-1 exist; the table only grows.
struct number_text {
  uint64_t bits;
  rcstr* format;
  rcstr* text;
};
number_text* number_texts = nullptr;
int32_t number_room = 0;

// Formats d into entry i (made when missing) and returns the text.
const rcstr* number_text_format(int32_t i, uint64_t bits, double d, rcstr* format) {
  if (i >= number_room) {
    int32_t room = span_room > i ? span_room : i + 1;
    number_texts =
        static_cast<number_text*>(xrealloc(number_texts, (size_t)room * sizeof(number_text)));
    std::memset(number_texts + number_room, 0, (size_t)(room - number_room) * sizeof(number_text));
    number_room = room;
  }
  number_text& e = number_texts[i];
  if (e.format != format) {
    rcstr_release(&e.format);
    rcstr_retain(format);
    e.format = format;
  }
  char buf[NUM_BUF_SIZE];
  int n = num_format(buf, d, rcstr_text(format));
  e.text = rcstr_set(e.text, buf, n);
  e.bits = bits;
  return e.text;
}

// The text of field i, which holds the number d, formatted with the format
// string (CONVFMT's).
inline const rcstr* number_text_of(int32_t i, double d, rcstr* format) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  if (i < number_room) {
    const number_text& e = number_texts[i];
    if (e.text && e.format == format && e.bits == bits) return e.text;
  }
  return number_text_format(i, bits, d, format);
}

void free_number_texts() {
  for (int32_t i = 0; i < number_room; ++i) {
    rcstr_release(&number_texts[i].format);
    rcstr_release(&number_texts[i].text);
  }
  xfree(number_texts);
  number_texts = nullptr;
  number_room = 0;
}

inline bool holds_number(const cell* f) { return (f->flags & (CELL_NUM | CELL_STR)) == CELL_NUM; }

// Writes fields 1..nf_count joined by sep at w; with_numbers says whether
// some field holds a number, whose text number_texts then has.
template <bool with_numbers>
void join_fields(char* w, const rcstr* sep) {
  const char* sep_text = rcstr_text(sep);
  size_t sep_len = (size_t)rcstr_len(sep);
  for (int32_t i = 1; i <= nf_count; ++i) {
    if (i > 1) {
      std::memcpy(w, sep_text, sep_len);
      w += sep_len;
    }
    const cell* f = field_cell(i);
    const rcstr* t = with_numbers && holds_number(f) ? number_texts[i].text : f->str;
    size_t n = (size_t)rcstr_len(t);
    std::memcpy(w, rcstr_text(t), n);
    w += n;
  }
}

int32_t nf_int_value() {
  cell* nf = global_cell(SLOT_NF);
  if (nf->flags & CELL_NUM) return field_index(nf->num);
  if (nf->flags & CELL_STR) return field_index(std::atof(rcstr_text(nf->str)));
  return 0;
}

}  // namespace

int32_t field_index(double d) {
  if (!(d > -2147483649.0 && d < 2147483648.0)) return INT32_MIN;
  return (int32_t)d;
}

void fields_init() {
  regex_compile(&blank_regex, "[ \t\n]+", REG_EXTENDED);
  blank_ready = true;
  fs_cache.cr = regex_new("[ \t\n]+");
  fs_cache.text[0] = 0;
  fs_cache.ready = true;
  empty_field = cell_from_text("");
  cell_assign(field_cell(0), &empty_field);
  set_nf(0);
}

void fields_free() {
  xfree(field_spans);
  field_spans = nullptr;
  free_number_texts();
  span_room = 0;
  if (blank_ready) regfree(&blank_regex);
  if (fs_cache.ready) regex_delete(fs_cache.cr);
  blank_ready = fs_cache.ready = false;
}

void set_nf(int32_t n) {
  nf_count = n;
  cell_set_num(global_cell(SLOT_NF), n);
}

void set_record(const char* bytes, int32_t len) {
  set_input_text(field_cell(0), bytes, len);
  split_record();
}

void split_record() {
  cell* r = field_cell(0);
  if (rcstr_len(r->str) == 0) {
    split_pending = false;
    set_nf(0);
    return;
  }
  cell* fs = global_cell(SLOT_FS);
  to_str(fs);
  rcstr_retain(fs->str);
  rcstr_release(&pending_fs);
  pending_fs = fs->str;
  pending_paragraph = paragraph_mode_now();
  split_pending = true;
  // Errors of splitting are reported when $0 gets its value, as if it were
  // split at once: the separator is checked (and compiled into the cache)
  // now, and a record long enough to hold more fields than allowed is split
  // now.
  cell fs_now = {CELL_STR, 0.0, {nullptr}};
  fs_now.str = pending_fs;
  int32_t len = rcstr_len(r->str);
  choose_separator(&fs_now, len, true, pending_paragraph);
  if (len > MAX_FIELD) split_now();
}

void split_now() {
  split_pending = false;
  cell* r = field_cell(0);
  int32_t len = rcstr_len(r->str);
  cell fs = {CELL_STR, 0.0, {nullptr}};
  fs.str = pending_fs;
  separator s = choose_separator(&fs, len, true, pending_paragraph);
  const char* text = rcstr_text(r->str);
  int32_t n = split_text(text, len, s, [text](int32_t i, const char* bytes, int32_t blen) {
    if (i >= span_room) field_room(i);
    field_spans[i] = {(int32_t)(bytes - text), blen};
  });
  field_room(n);
  set_nf(n);
}

void field_materialize(int32_t i) {
  field_span& sp = field_spans[i];
  set_input_text(field_cell(i), rcstr_text(field_cell(0)->str) + sp.start, sp.len);
  sp.len = -1;
}

const cell* field_value(int32_t n) {
  if (n < 0 || n > MAX_FIELD) fatal("bad field num %d", n);
  fields_ready();
  if (n > nf_count) return &empty_field;
  if (n > 0 && field_spans[n].len >= 0) field_materialize(n);
  return field_cell(n);
}

cell* field_for_assign(int32_t n) {
  if (n < 0 || n > MAX_FIELD) fatal("bad field num %d", n);
  // $0 itself needs no split: assigning it splits it again anyway.
  if (n == 0) return field_cell(0);
  fields_ready();
  materialize_all();
  if (n > nf_count) {
    extend_record(n);
    set_nf(n);
  }
  return field_cell(n);
}

void rebuild_record() {
  fields_ready();
  materialize_all();
  cell ofs = cell_copy(global_cell(SLOT_OFS));
  to_str(&ofs);
  int64_t total = 0;
  // Fields keep their values and types: a field that holds a number stays
  // one, and only its text, formatted with CONVFMT, goes into $0.
  rcstr* convfmt = nullptr;
  for (int32_t i = 1; i <= nf_count; ++i) {
    const cell* f = field_cell(i);
    if (holds_number(f)) {
      if (!convfmt) {
        format_text(SLOT_CONVFMT);
        convfmt = global_cell(SLOT_CONVFMT)->str;
      }
      total += rcstr_len(number_text_of(i, f->num, convfmt));
    } else {
      total += rcstr_len(f->str);
    }
  }
  if (nf_count > 1) total += (int64_t)(nf_count - 1) * rcstr_len(ofs.str);
  if (total >= INT32_MAX) report("$%s\n", "record too long");
  // $0's own block is reused when nobody else holds it; no field can share
  // an unshared block, so the fields' texts stay intact while it is filled.
  cell* r = field_cell(0);
  rcstr* acc = nullptr;
  if ((r->flags & CELL_STR) && r->str && r->str->refs == 0)
    acc = r->str;
  else
    cell_release(r);
  r->str = nullptr;
  r->flags = 0;
  acc = rcstr_put(acc, (int32_t)total, nullptr, 0);
  if (convfmt)
    join_fields<true>(acc->bytes, ofs.str);
  else
    join_fields<false>(acc->bytes, ofs.str);
  acc->len = (int32_t)total;
  acc->bytes[total] = 0;
  r->str = acc;
  r->flags = CELL_STR;
  cell_release(&ofs);
}

void field_assigned(int32_t index) {
  // A new $0 replaces the old record and its pending split: splitting that
  // now would read $0's new value, which may be a number without text.
  if (index != 0) fields_ready();
  if (index == NF_FIELD_MARK) {
    int32_t n = nf_int_value();
    if (n < 0 || n > MAX_FIELD) fatal("bad field num %d", n);
    if (n > nf_count) extend_record(n);
    set_nf(n);
    rebuild_record();
  } else if (index == 0) {
    // $0 keeps the type of what was assigned, as any field does; its text
    // is what gets split. A number keeps its value beside its CONVFMT
    // text, so that $0 still compares as a number.
    cell* r = field_cell(0);
    if (r->flags == CELL_NUM) {
      double d = r->num;
      to_str(r);
      r->num = d;
      r->flags = CELL_STRNUM_FLAGS;
    } else if (!(r->flags & CELL_STR)) {
      to_str(r);
    }
    split_record();
  } else {
    // The field holds what was assigned (string, number, numeric string
    // or uninitialised); only $0 changes.
    rebuild_record();
  }
}

bool field_beyond_nf(int32_t n) {
  if (n <= 0 || n > MAX_FIELD) return false;
  fields_ready();
  return n > nf_count;
}

int32_t split_into_array(const char* text, int32_t len, cell* array, cell* separator_cell) {
  separator s = choose_separator(separator_cell, len, false, paragraph_mode_now());
  assoc* map = array->map;
  if (s.mode == split_mode::byte && !s.paragraph_rule && len > 0) {
    assoc_reserve(map, 1 + count_byte(text, len, s.byte));
  }
  return split_text(text, len, s, [map](int32_t n, const char* bytes, int32_t blen) {
    // The map is empty and keys come in increasing order, so each is new
    // and its value cell uninitialised.
    assoc_entry* e = assoc_append_int(map, n);
    e->value.str = rcstr_new(bytes, blen);
    e->value.flags = CELL_STR;
    strnum_check_lazy(&e->value);
  });
}
