// Records and fields: splitting by FS, field access and assignment, and
// rebuilding $0 with OFS.
#include "runtime/fields.h"

#include <cstdlib>
#include <cstring>

#include "base/byteblock.h"
#include "base/diag.h"
#include "base/mem.h"
#include "base/utf8.h"
#include "runtime/csv.h"
#include "runtime/csv_scan.h"
#include "runtime/field_modes.h"
#include "runtime/regex.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "values/globals.h"

dynvec field_store;
int32_t field_limit = MAX_FIELD;
int32_t nf_count;
cell empty_field;
bool split_pending;
bool split_hooks = false;
bool record_hooks = false;
bool rebuild_pending;
field_span* field_spans = nullptr;

namespace {

// "[ \t\n]+": the blank separator. Splitting by it is done by hand (same
// pieces); the compiled form serves callers that need a regex.
regex_t blank_regex;
bool blank_ready = false;

// One-entry cache of a separator text and its compiled regex. generation
// counts the regexes the cache has held, so that a separator chosen earlier
// can tell whether its regex is still the cached one.
struct {
  char text[64];
  compiled_regex* cr;
  bool ready;
  uint32_t generation;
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
  ++fs_cache.generation;
  fs_cache.ready = true;
  return fs_cache.cr;
}

inline bool paragraph_mode_now() {
  cell* rs = global_cell(SLOT_RS);
  if (!(rs->flags & CELL_STR)) to_str(rs);
  return rcstr_len(rs->str) == 0;
}

// Chooses how to cut text by the separator cell (converted in place).
separator choose_separator(cell* sep, int32_t text_len, bool for_record, bool paragraph) {
  separator s = {split_mode::regex, 0, nullptr, false};
  if (sep->flags & CELL_REGEX) {
    if (text_len == 0 || (sep->flags & CELL_EMPTY_REGEX)) {
      s.mode = split_mode::chars;
    } else {
      s.cr = regex_case(reinterpret_cast<const compiled_regex*>(sep->re));
    }
    return s;
  }
  if ((sep->flags & CELL_TYPED_REGEX) && !(rcstr_len(sep->str) == 1 && sep->str->bytes[0] == ' ')) {
    // @/re/ is the regex whatever its text (one character too), except
    // that a blank is the default splitting there as well.
    if (text_len == 0 || rcstr_len(sep->str) == 0)
      s.mode = split_mode::chars;
    else
      s.cr = regex_from_cell(sep);
    return s;
  }
  to_str(sep);
  const char* t = rcstr_text(sep->str);
  int32_t tlen = rcstr_len(sep->str);
  // A text that starts with an ASCII byte, or is longer than a UTF-8
  // character can be, holds more than one character: only the rest is
  // counted.
  bool single_char =
      tlen == 1 || ((unsigned char)t[0] >= 0x80 && tlen <= 4 && utf8_count(t, tlen) == 1);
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
    s.cr = regex_case(cached_regex(t));
  }
  return s;
}

// The separator that splits $0, chosen for the FS text and paragraph mode
// in force when $0 got its value and kept while they stay the same, so that
// a record costs no choice of its own. fs holds a reference to that FS
// text, which therefore never changes in place: an equal pointer is the
// same text. generation is fs_cache's when sep was chosen: once the cache
// holds another regex (split() with another separator), sep is chosen
// again from fs.
struct record_separator {
  bool valid;
  bool paragraph;
  bool folded;  // chosen while IGNORECASE was on
  rcstr* fs;
  uint32_t generation;
  separator sep;
} record_sep;

// Chooses record_sep for the FS text (checking it: errors of a bad FS are
// reported here) and paragraph mode.
__attribute__((noinline)) void choose_record_separator(rcstr* fs, bool paragraph) {
  rcstr_retain(fs);
  rcstr_release(&record_sep.fs);
  record_sep.fs = fs;
  record_sep.paragraph = paragraph;
  // FS = @/re/ is told by the typed regex's block, which its every copy
  // shares (so the record costs no look at the flags).
  cell fs_cell = {CELL_STR | (regex_typed_find(fs) ? CELL_TYPED_REGEX : 0u), 0.0, {nullptr}};
  fs_cell.str = fs;
  // Chosen for a non-empty text: an empty $0 is never split.
  record_sep.sep = choose_separator(&fs_cell, 1, true, paragraph);
  record_sep.generation = fs_cache.generation;
  record_sep.folded = regex_case_on();
  record_sep.valid = true;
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

#if BYTEBLOCK_ENABLED
// The blank bytes of the sixteen at p, one bit each.
inline uint32_t blank_bits(const char* p) {
  const byte_block x = block_load(p);
  return block_bits((x == block_splat(' ')) | (x == block_splat('\t')) | (x == block_splat('\n')));
}
#endif

// Cuts [text, text + len) at runs of blanks: leading blanks give no empty
// first field, trailing blanks no last one. Sixteen bytes at a time, the
// fields are read from the block's bits: a field starts at a non-blank
// byte after a blank one (the byte before the text counts as a blank) and
// ends at a blank byte after a non-blank one; starts and ends alternate,
// so the k-th end of a block closes its k-th start, or the field left open
// by the blocks before. The last bytes are taken as the block that ends at
// the end of the text.
template <typename Sink>
int32_t split_blank(const char* text, int32_t len, Sink sink) {
  int32_t count = 0;
#if BYTEBLOCK_ENABLED
  if (len >= 16) {
    int32_t start = -1;  // first byte of a field open at the end of a block; -1: none
    // Edges below the first bit of from are not looked at; width is 16 or
    // 64 bits.
    auto cross = [&]<typename M>(int32_t base, M blanks, M before, M from, M width) {
      M prev = (blanks << 1) | before;
      M starts = ~blanks & prev & from & width;
      M ends = blanks & ~prev & from;
      if (start >= 0) {
        if (!ends) return;
        int32_t at = base + __builtin_ctzll(ends);
        sink(++count, text + start, at - start);
        ends &= ends - 1;
        start = -1;
      }
      for (; starts; starts &= starts - 1) {
        int32_t at = base + __builtin_ctzll(starts);
        if (!ends) {
          start = at;
          return;
        }
        sink(++count, text + at, base + __builtin_ctzll(ends) - at);
        ends &= ends - 1;
      }
    };
    int32_t pos = 0;
    uint32_t before = 1;  // the byte before pos is a blank
    // Four blocks at a time while they last, as split_byte does.
    for (; len - pos >= 64; pos += 64) {
      uint64_t blanks = (uint64_t)blank_bits(text + pos) | (uint64_t)blank_bits(text + pos + 16) << 16 |
                        (uint64_t)blank_bits(text + pos + 32) << 32 |
                        (uint64_t)blank_bits(text + pos + 48) << 48;
      cross(pos, blanks, (uint64_t)before, ~(uint64_t)0, ~(uint64_t)0);
      before = (uint32_t)(blanks >> 63);
    }
    for (; len - pos >= 16; pos += 16) {
      uint32_t blanks = blank_bits(text + pos);
      cross(pos, blanks, before, 0xffffu, 0xffffu);
      before = blanks >> 15;
    }
    if (pos < len) {
      // The bytes already crossed are masked off; the first new byte finds
      // the one before it inside the block.
      int32_t base = len - 16;
      cross(base, blank_bits(text + base), 0u, 0xffffu << (pos - base), 0xffffu);
    }
    if (start >= 0) sink(++count, text + start, len - start);
    return count;
  }
#endif
  const char* p = text;
  const char* end = text + len;
  for (;;) {
    while (p < end && is_blank_byte(*p)) ++p;
    if (p == end) return count;
    const char* q = p;
    while (q < end && !is_blank_byte(*q)) ++q;
    sink(++count, p, (int32_t)(q - p));
    p = q;
  }
}

// Cuts [text, text + len) at every byte c: one field more than there are
// separators. Sixteen bytes at a time, the separators are read from the
// block's bits.
template <typename Sink>
int32_t split_byte(const char* text, int32_t len, char c, Sink sink) {
  int32_t count = 0;
  int32_t start = 0;  // first byte of the current field
  int32_t pos = 0;
#if BYTEBLOCK_ENABLED
  const byte_block vc = block_splat(c);
  // Four blocks' bits at once: the loop over a mask ends once per 64
  // bytes, not per 16, and each end is a branch no predictor can know.
  for (; len - pos >= 64; pos += 64) {
    uint64_t bits = (uint64_t)block_bits(block_load(text + pos) == vc) |
                    (uint64_t)block_bits(block_load(text + pos + 16) == vc) << 16 |
                    (uint64_t)block_bits(block_load(text + pos + 32) == vc) << 32 |
                    (uint64_t)block_bits(block_load(text + pos + 48) == vc) << 48;
    for (; bits; bits &= bits - 1) {
      int32_t at = pos + __builtin_ctzll(bits);
      sink(++count, text + start, at - start);
      start = at + 1;
    }
  }
  for (; len - pos >= 16; pos += 16) {
    for (uint32_t bits = block_bits(block_load(text + pos) == vc); bits; bits &= bits - 1) {
      int32_t at = pos + __builtin_ctz(bits);
      sink(++count, text + start, at - start);
      start = at + 1;
    }
  }
  if (pos < len && len >= 16) {
    // The last bytes as the block that ends at the end of the text, the
    // bytes already crossed shifted out of its bits.
    int32_t base = len - 16;
    uint32_t bits = block_bits(block_load(text + base) == vc) >> (pos - base);
    for (; bits; bits &= bits - 1) {
      int32_t at = pos + __builtin_ctz(bits);
      sink(++count, text + start, at - start);
      start = at + 1;
    }
    pos = len;
  }
#endif
  for (; pos < len; ++pos) {
    if (text[pos] == c) {
      sink(++count, text + start, pos - start);
      start = pos + 1;
    }
  }
  sink(++count, text + start, len - start);
  return count;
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
  if (s.mode == split_mode::blank) return split_blank(text, len, sink);
  if (s.mode == split_mode::byte && !s.paragraph_rule) return split_byte(text, len, s.byte, sink);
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

// The block rebuild_now writes the new $0 into, which then becomes $0's
// own: the block $0 had before the last rebuild when nobody else held it,
// else null. A record rebuilt again and again allocates nothing, and its
// text is written once.
rcstr* rebuild_block = nullptr;

// rebuild_block with room for n more bytes of text after the first used
// ones, which it keeps; returns its text. A record is at most RCSTR_MAX_LEN
// bytes, as $0 must be.
__attribute__((noinline)) char* rebuild_grow(size_t used, size_t n) {
  int64_t want = (int64_t)used + (int64_t)n;
  rcstr_check_len(want);
  if (want < 256) want = 256;
  if (rebuild_block) rebuild_block->len = (int32_t)used;
  // A write of no bytes beyond the end reserves the room.
  rebuild_block = rcstr_write(rebuild_block, (int32_t)want, nullptr, 0);
  return rebuild_block->bytes;
}

// The text bytes rebuild_block can hold, its NUL not counted.
inline size_t rebuild_capacity() { return rebuild_block->cap - 1; }

// Room for the text of a quoted field that must be dequoted.
char* csv_scratch = nullptr;
int32_t csv_scratch_cap = 0;

char* csv_scratch_for(int32_t len) {
  if (len > csv_scratch_cap) {
    xfree(csv_scratch);
    csv_scratch = static_cast<char*>(xmalloc((size_t)len));
    csv_scratch_cap = len;
  }
  return csv_scratch;
}

// The scanner that splits $0 and split()'s text by the CSV rules; its line
// ends are data.
csv_scanner split_scanner = {};

const field_span* csv_split(const char* text, int32_t len, int32_t* count) {
  csv_scan_start(&split_scanner, csv_mode.input_separator, false);
  csv_scan(&split_scanner, text, len, true);
  *count = split_scanner.count;
  return split_scanner.spans;
}

// field_spans has room for fields 0..span_room-1, field_store as many
// cells; both only grow.
int32_t span_room = 0;

// Makes room for field n in both vectors; fatal past field_limit.
void field_room(int32_t n) {
  if (n > field_limit) report("$bad field num %d\n", n);
  while (dynvec_count(&field_store) < (uint32_t)n + 1) dynvec_push(&field_store, &zero_cell);
  if (n >= span_room) {
    // Capped at field_limit + 1, so a split that goes past field_limit
    // comes here and fails.
    int64_t room = span_room ? span_room : 64;
    while (room <= n) room *= 2;
    if (room > (int64_t)field_limit + 1) room = (int64_t)field_limit + 1;
    field_spans = static_cast<field_span*>(xrealloc(field_spans, (size_t)room * sizeof(field_span)));
    span_room = (int32_t)room;
  }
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

int32_t nf_int_value() {
  cell* nf = global_cell(SLOT_NF);
  if (nf->flags & CELL_NUM) return field_index(nf->num);
  if (nf->flags & CELL_STR) return field_index(std::atof(rcstr_text(nf->str)));
  return 0;
}

// The OFS (a string copy) and the CONVFMT string in force at the last
// assignment of a field or NF, which the pending rebuild uses. Each holds
// a reference, so the global's block is never written in place while it
// is kept: an equal pointer is the same text.
cell kept_ofs = {0, 0.0, {nullptr}};
rcstr* kept_convfmt = nullptr;

__attribute__((noinline)) void keep_ofs(const cell* ofs) {
  cell_release(&kept_ofs);
  kept_ofs = cell_copy(ofs);
  to_str(&kept_ofs);
}

__attribute__((noinline)) void keep_convfmt() {
  format_text(SLOT_CONVFMT);
  rcstr* f = global_cell(SLOT_CONVFMT)->str;
  rcstr_retain(f);
  rcstr_release(&kept_convfmt);
  kept_convfmt = f;
}

// Keeps OFS and CONVFMT for the rebuild, and leaves $0 to be rebuilt.
inline void rebuild_later() {
  const cell* ofs = global_cell(SLOT_OFS);
  if (!(ofs->flags & CELL_STR) || ofs->str != kept_ofs.str) keep_ofs(ofs);
  const cell* convfmt = global_cell(SLOT_CONVFMT);
  if (!(convfmt->flags & CELL_STR) || convfmt->str != kept_convfmt) keep_convfmt();
  rebuild_pending = true;
}

// Fields 1..n become the spans (CSV spans: see csv_scanner).
void take_spans(const field_span* spans, int32_t n) {
  field_room(n);
  if (n > 0) std::memcpy(field_spans + 1, spans + 1, (size_t)n * sizeof(field_span));
  set_nf(n);
}

}  // namespace

void set_input_text_new(cell* c, const char* bytes, int32_t len) {
  rcstr* fresh = rcstr_new(bytes, len);
  cell_release(c);
  c->str = fresh;
}

int32_t field_index(double d) {
  if (!(d > -2147483649.0 && d < 2147483648.0)) return INT32_MIN;
  return (int32_t)d;
}

void fields_init() {
  field_limit = csv_mode.input ? CSV_FIELD_LIMIT : MAX_FIELD;
  regex_compile(&blank_regex, "[ \t\n]+", REG_EXTENDED);
  blank_ready = true;
  fs_cache.cr = regex_new("[ \t\n]+");
  fs_cache.text[0] = 0;
  ++fs_cache.generation;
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
  xfree(csv_scratch);
  csv_scratch = nullptr;
  csv_scratch_cap = 0;
  xfree(split_scanner.spans);
  split_scanner = {};
  rcstr_release(&rebuild_block);
  rebuild_pending = false;
  cell_release(&kept_ofs);
  rcstr_release(&kept_convfmt);
  rcstr_release(&record_sep.fs);
  record_sep.valid = false;
  field_modes_free();
  if (blank_ready) regfree(&blank_regex);
  if (fs_cache.ready) regex_delete(fs_cache.cr);
  blank_ready = fs_cache.ready = false;
}

void set_nf(int32_t n) {
  nf_count = n;
  cell_set_num(global_cell(SLOT_NF), n);
}

namespace {

// How the pending split of $0 cuts it: the mode in force when $0 got its
// value and, in FPAT mode, the regex (folded for case as IGNORECASE was
// then). FS mode uses record_sep. Only a program that names FPAT or
// FIELDWIDTHS sets another mode than FS.
field_mode record_mode = FIELD_MODE_FS;
const compiled_regex* record_fpat = nullptr;

// split_by_fs for a program that names FPAT, FIELDWIDTHS or IGNORECASE:
// plans the split of $0 (len bytes) and returns true when the mode is
// FPAT or FIELDWIDTHS; false for FS mode, having made record_sep invalid
// when the separator must be folded for case (or no longer). The mode is
// looked at for an empty record too, so that a bad FIELDWIDTHS is
// reported at once. A split planned in another mode leaves record_sep's
// generation behind fs_cache's, so that split_now leaves its FS path.
__attribute__((noinline)) bool split_by_hooks(int32_t len) {
  // Choosing a mode may split what is pending first: the last $0's split
  // is dropped.
  split_pending = false;
  field_mode mode = field_mode_now();
  record_mode = mode;
  if (mode == FIELD_MODE_FS) {
    if (record_sep.folded != ignore_case_on()) record_sep.valid = false;
    return false;
  }
  if (len == 0) {
    set_nf(0);
    return true;
  }
  if (mode == FIELD_MODE_FPAT) record_fpat = fpat_regex();
  record_sep.generation = fs_cache.generation - 1;
  split_pending = true;
  if (len > MAX_FIELD) split_now();
  return true;
}

// $0's text is split by FS, on demand. Errors of splitting are reported
// when $0 gets its value, as if it were split at once: the separator is
// checked (and compiled into the cache) now, and a record long enough to
// hold more fields than allowed is split now.
// Hooks false: the caller has seen record_hooks clear.
template <bool Hooks = true>
__attribute__((always_inline)) inline void split_by_fs() {
  int32_t len = rcstr_len(field_cell(0)->str);
  if (Hooks && __builtin_expect(split_hooks, 0) && split_by_hooks(len)) return;
  if (len == 0) {
    split_pending = false;
    set_nf(0);
    return;
  }
  cell* fs = global_cell(SLOT_FS);
  if (!(fs->flags & CELL_STR)) to_str(fs);
  bool paragraph = paragraph_mode_now();
  if (!record_sep.valid || fs->str != record_sep.fs || paragraph != record_sep.paragraph ||
      record_sep.generation != fs_cache.generation)
    choose_record_separator(fs->str, paragraph);
  split_pending = true;
  if (len > MAX_FIELD) split_now();
}

}  // namespace

void set_record(const char* bytes, int32_t len) {
  rebuild_pending = false;
  set_input_text_as<false>(field_cell(0), bytes, len);
  split_by_fs();
}

void set_record_plain(const char* bytes, int32_t len) {
  rebuild_pending = false;
  set_input_text_as<false>(field_cell(0), bytes, len);
  split_by_fs<false>();
}

void split_record() {
  // $0 has its new text: the fields of the old one are not joined again.
  rebuild_pending = false;
  if (!csv_mode.input) {
    split_by_fs();
    return;
  }
  // CSV fields are split at once: a split finds no error but memory.
  cell* r = field_cell(0);
  split_pending = false;
  int32_t n;
  const field_span* spans = csv_split(rcstr_text(r->str), rcstr_len(r->str), &n);
  take_spans(spans, n);
}

namespace {

// The spans of $0's text (len bytes at text) that splitter leaves, through
// the sink it is given; NF becomes their count.
template <typename Splitter>
inline void take_split(const char* text, Splitter splitter) {
  // The vector and its room in locals, which the stores cannot alias.
  field_span* spans = field_spans;
  int32_t room = span_room;
  int32_t n = splitter([&](int32_t i, const char* bytes, int32_t blen) {
    if (__builtin_expect(i >= room, 0)) {
      field_room(i);
      spans = field_spans;
      room = span_room;
    }
    spans[i] = {(int32_t)(bytes - text), blen};
  });
  field_room(n);
  set_nf(n);
}

// split_now in FPAT or FIELDWIDTHS mode.
__attribute__((noinline)) void split_other_now(const char* text, int32_t len) {
  if (record_mode == FIELD_MODE_FPAT)
    take_split(text, [&](auto sink) { return fpat_split(record_fpat, text, len, sink); });
  else
    take_split(text, [&](auto sink) { return widths_split(field_widths, text, len, sink); });
}

}  // namespace

void split_now() {
  split_pending = false;
  cell* r = field_cell(0);
  int32_t len = rcstr_len(r->str);
  if (len == 0) {
    set_nf(0);
    return;
  }
  if (record_sep.generation != fs_cache.generation) {
    if (record_mode != FIELD_MODE_FS) {
      split_other_now(rcstr_text(r->str), len);
      return;
    }
    choose_record_separator(record_sep.fs, record_sep.paragraph);
  }
  const char* text = rcstr_text(r->str);
  take_split(text, [&](auto sink) { return split_text(text, len, record_sep.sep, sink); });
}

namespace {

// field_materialize for a CSV field to dequote.
__attribute__((noinline)) void field_dequote(int32_t i) {
  field_span& sp = field_spans[i];
  char* out = csv_scratch_for(sp.len);
  const char* raw = rcstr_text(field_cell(0)->str) - sp.start - 1;
  set_input_text_as<false>(field_cell(i), out, csv_dequote(raw, sp.len, out));
  sp.len = -1;
}

}  // namespace

void field_materialize(int32_t i) {
  field_span& sp = field_spans[i];
  if (__builtin_expect(sp.start < 0, 0)) {
    field_dequote(i);
    return;
  }
  set_input_text_as<false>(field_cell(i), rcstr_text(field_cell(0)->str) + sp.start, sp.len);
  sp.len = -1;
}

void set_record_fields(const char* bytes, int32_t len, const field_span* spans, int32_t n) {
  rebuild_pending = false;
  set_input_text_as<false>(field_cell(0), bytes, len);
  split_pending = false;
  take_spans(spans, n);
}

const cell* field_value(int32_t n) {
  if (n < 0 || n > field_limit) report("$bad field num %d\n", n);
  if (n == 0) return record_cell();
  fields_ready();
  if (n > nf_count) return &empty_field;
  if (n > 0 && field_spans[n].len >= 0) field_materialize(n);
  return field_cell(n);
}

cell* field_for_assign(int32_t n) {
  if (n < 0 || n > field_limit) report("$bad field num %d\n", n);
  // $0 itself needs no split: assigning it splits it again anyway. It is
  // rebuilt first, since the caller may read it (sub, $0++).
  if (n == 0) {
    record_ready();
    return field_cell(0);
  }
  fields_ready();
  if (n > nf_count) {
    extend_record(n);
    set_nf(n);
  } else if (field_spans[n].len >= 0) {
    // The other fields may stay spans: rebuilding $0 moves them into the
    // new text.
    field_materialize(n);
  }
  return field_cell(n);
}

namespace {

// The room rebuild_now writes into: n more bytes at used, with the
// buffer and its capacity in the caller's locals (the bytes written could
// otherwise be any global).
struct rebuild_writer {
  char* buf;
  size_t cap;
  size_t used;
  rebuild_writer() : buf(rebuild_block->bytes), cap(rebuild_capacity()), used(0) {}
  void room(size_t n) {
    if (__builtin_expect(cap - used < n, 0)) {
      buf = rebuild_grow(used, n);
      cap = rebuild_capacity();
    }
  }
};

// The text of field i, a cell: a field that holds a number stays one, and
// only its text, formatted with the kept CONVFMT, goes into $0.
inline const rcstr* cell_field_text(int32_t i) {
  const cell* f = field_cell(i);
  if (!holds_number(f)) return f->str;
  return number_text_of(i, f->num, kept_convfmt);
}

// Joins fields 1..NF into rebuild_block as CSV fields with the separator
// and returns the length; a record of one empty field is "". Fields that
// are still spans read from old, $0's text (old_len bytes), and move to
// where their bytes go.
size_t join_csv(const char* old, size_t old_len, char sep) {
  rebuild_writer w;
  field_span* const span = field_spans;
  const int32_t nf = nf_count;
  const csv_specials special = csv_specials_for(sep);
  for (int32_t i = 1; i <= nf; ++i) {
    field_span& sp = span[i];
    const char* text;
    size_t n;
    if (__builtin_expect(sp.len >= 0 && sp.start >= 0, 1)) {
      // The common case first: a span of text as it stands, mostly written
      // as it is.
      text = old + sp.start;
      n = (size_t)sp.len;
#if BYTEBLOCK_ENABLED
      if (n <= 16 && (size_t)sp.start + 16 <= old_len) {
        // A short field away from the end of old: one block read and
        // written whole, its first n bytes tested.
        w.room(17);
        if (i > 1) w.buf[w.used++] = sep;
        const byte_block x = block_load(text);
        block_store(w.buf + w.used, x);
        uint32_t hits = block_bits((x == special.sep) | (x == special.quote) | (x == special.cr) |
                                   (x == special.lf)) &
                        ((1u << n) - 1);
        if (__builtin_expect(hits == 0 && (n == 0 || (text[0] != ' ' && text[0] != '\t')), 1)) {
          sp.start = (int32_t)w.used;
          w.used += n;
          continue;
        }
      } else
#endif
      {
        w.room(n + 1);
        if (i > 1) w.buf[w.used++] = sep;
        if (__builtin_expect(csv_copy_unquoted(w.buf + w.used, text, n, special), 1)) {
          sp.start = (int32_t)w.used;
          w.used += n;
          continue;
        }
      }
      // The quoted text in the new record reads back as the field.
      size_t size = csv_field_size(text, n, sep);
      w.room(size);
      csv_put_field(w.buf + w.used, text, n, sep);
      sp = {-(int32_t)w.used - 1, (int32_t)size};
      w.used += size;
      continue;
    }
    if (sp.len >= 0) {
      // A quoted field to dequote is written as it stands when that is how
      // CSV output writes it, and becomes its cell otherwise.
      const char* raw = old - sp.start - 1;
      n = (size_t)sp.len;
      if (csv_quoted_as_written(raw, n)) {
        w.room(n + 1);
        if (i > 1) w.buf[w.used++] = sep;
        std::memcpy(w.buf + w.used, raw, n);
        sp.start = -(int32_t)w.used - 1;
        w.used += n;
        continue;
      }
      field_materialize(i);
    }
    const rcstr* t = cell_field_text(i);
    text = rcstr_text(t);
    n = (size_t)rcstr_len(t);
    w.room(n + 1);
    if (i > 1) w.buf[w.used++] = sep;
    if (!csv_copy_unquoted(w.buf + w.used, text, n, special)) {
      size_t size = csv_field_size(text, n, sep);
      w.room(size);
      csv_put_field(w.buf + w.used, text, n, sep);
      n = size;
    }
    w.used += n;
  }
  if (nf == 1 && w.used == 0) {
    // One empty field is written quoted, or the record would read back as
    // none; the field stays the empty span before the quotes.
    w.room(2);
    w.buf[0] = w.buf[1] = '"';
    w.used = 2;
  }
  return w.used;
}

// Joins fields 1..NF into rebuild_block with the separator text and
// returns the length. Fields that are still spans read from old, $0's
// text, and move to where their bytes go: spans that lie in old one after
// another with the separator between them (the fields around an assigned
// one) are gathered into a run, copied at once when it ends. *ascii tells
// whether the text is all ASCII, found while the bytes are copied, so that
// measuring the new record costs no scan of its own.
size_t join_plain(const char* old, const char* sep, size_t sep_len, bool* ascii) {
  rebuild_writer w;
  bool all_ascii = sep_len == 1 ? (unsigned char)*sep < 0x80
                                : utf8_ascii_prefix(sep, (int)sep_len) == (int)sep_len;
  field_span* const span = field_spans;
  const int32_t nf = nf_count;
  auto put_separator = [&]() {
    if (sep_len == 1)
      w.buf[w.used] = *sep;
    else
      std::memcpy(w.buf + w.used, sep, sep_len);
    w.used += sep_len;
  };
  // The run: the bytes [from, to) of old, to be written at w.used; to < 0
  // when there is none.
  int64_t from = 0, to = -1;
  auto flush = [&]() {
    if (to < 0) return;
    size_t n = (size_t)(to - from);
    w.room(n);
    all_ascii &= utf8_copy_ascii(w.buf + w.used, old + from, (int32_t)n);
    w.used += n;
    to = -1;
  };
  for (int32_t i = 1; i <= nf; ++i) {
    field_span& sp = span[i];
    // In CSV input a quoted field to dequote becomes its cell.
    if (sp.len >= 0 && sp.start < 0) field_materialize(i);
    if (sp.len >= 0) {
      if (to >= 0 && sp.start == to + (int64_t)sep_len &&
          (sep_len == 1 ? old[to] == *sep : std::memcmp(old + to, sep, sep_len) == 0)) {
        to = sp.start + sp.len;
        sp.start = (int32_t)(w.used + (size_t)(sp.start - from));
        continue;
      }
      flush();
      if (i > 1) {
        w.room(sep_len);
        put_separator();
      }
      from = sp.start;
      to = sp.start + sp.len;
      sp.start = (int32_t)w.used;
      continue;
    }
    flush();
    const rcstr* t = cell_field_text(i);
    size_t n = (size_t)rcstr_len(t);
    w.room(n + sep_len);
    if (i > 1) put_separator();
    all_ascii &= utf8_copy_ascii(w.buf + w.used, rcstr_text(t), (int32_t)n);
    w.used += n;
  }
  flush();
  *ascii = all_ascii;
  return w.used;
}

}  // namespace

void rebuild_now() {
  rebuild_pending = false;
  cell* r = field_cell(0);
  const char* old = rcstr_text(r->str);
  size_t old_len = (size_t)rcstr_len(r->str);
  if (!rebuild_block) rebuild_grow(0, 0);
  // CSV output joins the fields as CSV fields with its separator.
  bool ascii = false;
  size_t used = csv_mode.output
                    ? join_csv(old, old_len, csv_mode.output_separator)
                    : join_plain(old, rcstr_text(kept_ofs.str), (size_t)rcstr_len(kept_ofs.str), &ascii);
  // $0 takes the block written, and its old block, when nobody else holds
  // it, is the next rebuild's.
  rcstr* text = rebuild_block;
  text->len = (int32_t)used;
  text->ascii = ascii;
  text->bytes[used] = 0;
  rebuild_block = nullptr;
  if ((r->flags & CELL_STR) && r->str && r->str->refs == 0) {
    rebuild_block = r->str;
    r->str = nullptr;
  } else {
    cell_release(r);
  }
  r->str = text;
  r->flags = CELL_STR;
}

void field_assigned(int32_t index) {
  // A new $0 replaces the old record and its pending split: splitting that
  // now would read $0's new value, which may be a number without text.
  if (index != 0) fields_ready();
  if (index == NF_FIELD_MARK) {
    int32_t n = nf_int_value();
    if (n < 0 || n > field_limit) report("$bad field num %d\n", n);
    if (n > nf_count) extend_record(n);
    set_nf(n);
    rebuild_later();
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
    // or uninitialised); only $0 changes, when it is next read.
    rebuild_later();
  }
}

bool field_beyond_nf(int32_t n) {
  if (n <= 0 || n > field_limit) return false;
  fields_ready();
  return n > nf_count;
}

int32_t split_into_array(const char* text, int32_t len, cell* array, cell* separator_cell) {
  if (!separator_cell) {
    assoc* map = array->map;
    int32_t n;
    const field_span* spans = csv_split(text, len, &n);
    assoc_reserve(map, n);
    for (int32_t i = 1; i <= n; ++i) {
      assoc_entry* e = assoc_append_int(map, i);
      const field_span& sp = spans[i];
      if (sp.start >= 0) {
        e->value.str = rcstr_new(text + sp.start, sp.len);
      } else {
        char* out = csv_scratch_for(sp.len);
        e->value.str = rcstr_new(out, csv_dequote(text - sp.start - 1, sp.len, out));
      }
      e->value.flags = input_text_flags(e->value.str);
    }
    return n;
  }
  separator s = choose_separator(separator_cell, len, false, paragraph_mode_now());
  assoc* map = array->map;
  if (s.mode == split_mode::chars) {
    // One element per byte, each the shared one-byte text: nothing is
    // allocated but the entries.
    assoc_reserve(map, len);
    for (int32_t i = 0; i < len; ++i) {
      assoc_entry* e = assoc_append_int(map, i + 1);
      e->value.str = rcstr_byte((unsigned char)text[i]);
      e->value.flags = input_text_flags(e->value.str);
    }
    return len;
  }
  if (s.mode == split_mode::byte && !s.paragraph_rule && len > 0) {
    assoc_reserve(map, 1 + count_byte(text, len, s.byte));
  }
  const char* end = text + len;
  return split_text(text, len, s, [map, end](int32_t n, const char* bytes, int32_t blen) {
    // The map is empty and keys come in increasing order, so each is new
    // and its value cell uninitialised.
    assoc_entry* e = assoc_append_int(map, n);
    e->value.str = rcstr_new_piece(bytes, blen, end);
    e->value.flags = input_text_flags(e->value.str);
  });
}

int32_t split_into_array_seps(const char* text, int32_t len, cell* array, cell* separator_cell,
                              assoc* seps) {
  separator s = choose_separator(separator_cell, len, false, paragraph_mode_now());
  assoc* map = array->map;
  const char* prev_end = nullptr;
  int32_t n = split_text(text, len, s, [&](int32_t k, const char* bytes, int32_t blen) {
    assoc_entry* e = assoc_append_int(map, k);
    e->value.str = rcstr_new(bytes, blen);
    e->value.flags = input_text_flags(e->value.str);
    const char* from = prev_end ? prev_end : text;
    // Blanks before the first piece are a separator only in blank splitting.
    if (prev_end || (s.mode == split_mode::blank && bytes > text)) {
      assoc_entry* sep = assoc_insert_int(seps, k - 1);
      sep->value = cell_from_bytes(from, (int32_t)(bytes - from));
    }
    prev_end = bytes + blen;
  });
  if (s.mode == split_mode::blank) {
    const char* from = prev_end ? prev_end : text;
    if (from < text + len) assoc_insert_int(seps, n)->value = cell_from_bytes(from, (int32_t)(text + len - from));
  }
  return n;
}
