// Input records: the ARGV walk, cutting records by RS, and every getline form.
#include "runtime/input.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <regex.h>
#include <unistd.h>

#include "base/byteblock.h"
#include "base/diag.h"
#include "base/mem.h"
#include "base/utf8.h"
#include "runtime/assign.h"
#include "runtime/csv.h"
#include "runtime/csv_scan.h"
#include "runtime/fields.h"
#include "runtime/header.h"
#include "runtime/inplace.h"
#include "runtime/regex.h"
#include "runtime/sandbox.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "values/globals.h"

stream* main_input = nullptr;
char* last_record = nullptr;
const field_span* last_record_fields = nullptr;
int32_t last_record_nf = 0;
int64_t argv_index = 0;
int32_t file_operands_used = 0;
bool input_exhausted = false;
bool rt_live = false;
cell current_operand = {0, 0.0, {nullptr}};

namespace {

// Header mode: the next record of the main input is the first of its file,
// the header.
bool header_due = false;
// header_due, or record_hooks: a main record must go the slow way. Kept
// with header_due by set_header_due (record_hooks is fixed before input is
// read).
bool main_slow = false;

void set_header_due(bool due) {
  header_due = due;
  main_slow = due || record_hooks;
}

// RS_CSV: CSV input, where RS is not used.
enum rs_kind { RS_PARAGRAPH, RS_BYTE, RS_LITERAL, RS_REGEX, RS_CSV };

// How the current RS cuts records, kept while the RS text (and the -b
// setting) stay the same, so a regex is compiled once. source is the RS
// string the plan was last found for, with a reference held: a string
// that has another holder is never written in place, so while RS holds
// that same block its text is the plan's, and no text is compared.
struct rs_plan {
  bool valid;
  bool bytes_mode;  // the setting the plan was made under
  rs_kind kind;
  char* text;       // copy of the RS text the plan was made from
  int32_t len;
  compiled_regex* re;  // for RS_REGEX, else null
  rcstr* source;
};

rs_plan plan = {};

// current_rs when RS holds another string than the plan's source.
__attribute__((noinline)) const rs_plan* current_rs_slow() {
  cell* rs = global_cell(SLOT_RS);
  if (!(rs->flags & CELL_STR)) to_str(rs);
  rcstr_retain(rs->str);
  rcstr_release(&plan.source);
  plan.source = rs->str;
  const char* text = rcstr_text(rs->str);
  int32_t len = rcstr_len(rs->str);
  if (plan.valid && plan.len == len && plan.bytes_mode == bytes_mode &&
      std::memcmp(plan.text, text, (size_t)len) == 0)
    return &plan;
  regex_delete(plan.re);
  plan.re = nullptr;
  plan.valid = false;
  plan.text = static_cast<char*>(xrealloc(plan.text, (size_t)len + 1));
  std::memcpy(plan.text, text, (size_t)len);
  plan.text[len] = 0;
  plan.len = len;
  plan.bytes_mode = bytes_mode;
  int32_t cp;
  if (csv_mode.input) {
    plan.kind = RS_CSV;
  } else if (len == 0) {
    plan.kind = RS_PARAGRAPH;
  } else if (len == 1) {
    plan.kind = RS_BYTE;
  } else if (!bytes_mode && utf8_read_char(&cp, text, len) == len) {
    plan.kind = RS_LITERAL;
  } else {
    plan.kind = RS_REGEX;
    char* pattern = xstrdup(plan.text);
    unescape(pattern, 1);
    plan.re = regex_new(pattern);
    xfree(pattern);
  }
  plan.valid = true;
  return &plan;
}

// Reads RS (converting it to a string in place when it is not one) and
// returns the plan for its text.
inline const rs_plan* current_rs() {
  const cell* rs = global_cell(SLOT_RS);
  if (__builtin_expect(plan.valid && (rs->flags & CELL_STR) && rs->str == plan.source &&
                           plan.bytes_mode == bytes_mode,
                       1))
    return &plan;
  return current_rs_slow();
}

// Counts the fills of any buffer and the opens of main input files: a
// position in the main input's buffer found under one count is a position
// of the same bytes while the count stays.
uint64_t block_fills = 0;

// RT. The separator of the record cut last is the bytes from the end of
// last_record to the stream's read position, except that its first byte
// has become the record's NUL: that byte is the plan's text for a literal
// RS, a newline in paragraph mode, and rt_first where a regex or the CSV
// reader cut the record (which note it). A CSV record rewritten in place
// (a CR-LF inside quotes) no longer ends where its separator starts, so the
// CSV reader notes the separator itself: rt_at and rt_len.
char rt_first = 0;
const char* rt_at = nullptr;
int32_t rt_len = 0;

// RT := the separator of the record of n bytes just read from s.
__attribute__((noinline)) void set_rt_now(const stream* s, int32_t n) {
  const char* at = last_record + n;
  int32_t len = (int32_t)(s->block_buf + s->read_pos - at);
  char first = rt_first;
  if (plan.kind == RS_CSV) {
    at = rt_at;
    len = rt_len;
  } else if (plan.kind == RS_PARAGRAPH) {
    first = '\n';
  } else if (plan.kind != RS_REGEX) {
    first = plan.text[0];
  }
  cell* rt = global_cell(SLOT_RT);
  if (len == 1 && rt->flags == CELL_STR && rt->str == rcstr_byte_table[(unsigned char)first]) return;
  cell_release(rt);
  rt->flags = CELL_STR;
  if (len == 1) {
    rt->str = rcstr_byte((unsigned char)first);
    return;
  }
  rt->str = rcstr_new(at, len);
  if (len > 0) rt->str->bytes[0] = first;
}

// Only a program that names RT can read it.
inline void set_rt(const stream* s, int32_t n) {
  if (__builtin_expect(rt_live, 0)) set_rt_now(s, n);
}

// Makes room after the unconsumed data and reads once from the handle: the
// unconsumed bytes move to the front of the buffer, which grows by half
// when they fill it. Returns the bytes read (0 at end of input, which sets
// at_eof) or -1 after a read error (read_errno and at_eof set).
int32_t fill_block(stream* s) {
  ++block_fills;
  if (!s->block_buf) {
    s->block_buf = static_cast<char*>(xmalloc((size_t)INPUT_BLOCK_SIZE + 1));
    s->block_cap = INPUT_BLOCK_SIZE;
    s->read_pos = s->data_end = 0;
  }
  if (s->read_pos > 0) {
    int32_t keep = s->data_end - s->read_pos;
    if (keep > 0) std::memmove(s->block_buf, s->block_buf + s->read_pos, (size_t)keep);
    s->read_pos = 0;
    s->data_end = keep;
  }
  if (s->data_end == s->block_cap) {
    if (s->block_cap >= INPUT_BLOCK_MAX) report("$%s\n", "record too long");
    int64_t cap = (int64_t)s->block_cap + s->block_cap / 2;
    if (cap > INPUT_BLOCK_MAX) cap = INPUT_BLOCK_MAX;
    s->block_buf = static_cast<char*>(xrealloc(s->block_buf, (size_t)cap + 1));
    s->block_cap = (int32_t)cap;
  }
  ssize_t n;
  for (;;) {
    n = ::read(s->fd, s->block_buf + s->data_end, (size_t)(s->block_cap - s->data_end));
    if (n >= 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    // A non-blocking descriptor inherited from the caller: wait for data.
    pollfd p = {s->fd, POLLIN, 0};
    poll(&p, 1, -1);
  }
  if (n < 0) {
    s->read_errno = errno ? errno : EIO;
    s->at_eof = 1;
    s->block_buf[s->data_end] = 0;
    return -1;
  }
  if (n == 0) s->at_eof = 1;
  s->data_end += (int32_t)n;
  s->block_buf[s->data_end] = 0;
  return (int32_t)n;
}

// Hands out [read_pos, read_pos + len) as the record, the separator of
// sep_len bytes after it being consumed; its first byte becomes the NUL.
int32_t take_record(stream* s, int32_t len, int32_t sep_len) {
  last_record = s->block_buf + s->read_pos;
  last_record[len] = 0;
  s->read_pos += len + sep_len;
  return len;
}

// The unconsumed rest at end of input, which no separator ends.
int32_t take_rest(stream* s) {
  if (s->read_pos == s->data_end) return -1;
  return take_record(s, s->data_end - s->read_pos, 0);
}

// A separator of sep_len bytes (1: memchr, more: memmem) that stands for
// itself. scan counts the bytes after read_pos known to hold no separator
// start (the caller may have searched some already), so refills do not
// search the same bytes again.
__attribute__((noinline)) int32_t cut_literal(stream* s, const char* sep, int32_t sep_len, int32_t scan) {
  for (;;) {
    int32_t avail = s->data_end - s->read_pos;
    if (scan < avail) {
      const char* from = s->block_buf + s->read_pos + scan;
      const void* hit = sep_len == 1 ? std::memchr(from, *sep, (size_t)(avail - scan))
                                     : memmem(from, (size_t)(avail - scan), sep, (size_t)sep_len);
      if (hit)
        return take_record(s, (int32_t)(static_cast<const char*>(hit) - (s->block_buf + s->read_pos)),
                           sep_len);
      scan = avail - (sep_len - 1);
      if (scan < 0) scan = 0;
    }
    if (s->at_eof) return take_rest(s);
    if (fill_block(s) < 0) return -1;
  }
}

// A regex separator: the leftmost-longest match in the buffered data. An
// empty match counts as none. A match is accepted once it ends more than
// RS_MARGIN bytes before the end of the data, or at end of input;
// otherwise more data is read and the search is made again, going on from
// where the last one stopped (a pipe delivers a record in many short reads).
int32_t cut_regex(stream* s, const compiled_regex* re) {
  regex_resume resume = {};
  for (;;) {
    int32_t avail = s->data_end - s->read_pos;
    if (avail > 0) {
      int so, eo;
      bool found =
          regex_search_grown(re, s->block_buf + s->read_pos, avail, &resume, &so, &eo) == 0;
      if (found && eo > so) {
        int32_t end = s->read_pos + eo;
        if (s->at_eof || end + RS_MARGIN < s->data_end) {
          rt_first = s->block_buf[s->read_pos + so];
          return take_record(s, so, eo - so);
        }
      } else if (s->at_eof) {
        return take_rest(s);
      }
    } else if (s->at_eof) {
      return -1;
    }
    if (fill_block(s) < 0) return -1;
  }
}

// A byte order mark at the very start of a file is skipped. Waits for more
// data only while what has come could still be one. False after a read
// error.
bool skip_byte_order_mark(stream* s) {
  static const char mark[] = "\xEF\xBB\xBF";
  for (;;) {
    int32_t avail = s->block_buf ? s->data_end - s->read_pos : 0;
    int32_t k = avail < 3 ? avail : 3;
    if (k > 0 && std::memcmp(s->block_buf + s->read_pos, mark, (size_t)k) != 0) break;
    if (k == 3) {
      s->read_pos += 3;
      break;
    }
    if (s->at_eof) break;
    if (fill_block(s) < 0) return false;
  }
  s->csv_started = 1;
  return true;
}

// Skips the lines at read_pos that start with the comment byte. False at
// the end of input (nothing left) or after a read error.
bool skip_comment_lines(stream* s, char comment) {
  for (;;) {
    if (s->read_pos == s->data_end) {
      if (s->at_eof || fill_block(s) < 0) return false;
      continue;
    }
    if (s->block_buf[s->read_pos] != comment) return true;
    int32_t scan = 0;
    for (;;) {
      int32_t avail = s->data_end - s->read_pos;
      const char* from = s->block_buf + s->read_pos + scan;
      const void* nl = std::memchr(from, '\n', (size_t)(avail - scan));
      if (nl) {
        s->read_pos += (int32_t)(static_cast<const char*>(nl) - (s->block_buf + s->read_pos)) + 1;
        break;
      }
      scan = avail;
      if (s->at_eof) {
        s->read_pos = s->data_end;
        return false;
      }
      if (fill_block(s) < 0) return false;
    }
  }
}

// The scanner of the CSV record reader.
csv_scanner record_scanner = {};

// Cuts one CSV record with record_scanner, which is fed the buffered data
// as it arrives; its offsets are from read_pos, which a refill moves but
// does not change in meaning. At the end of input the rest is the record
// (a quoted field still open there gets one warning). A CR-LF inside
// quotes becomes an LF in the record, which is then split again.
int32_t cut_csv(stream* s) {
  if (!s->csv_started && !skip_byte_order_mark(s)) return -1;
  if (!s->block_buf && fill_block(s) < 0) return -1;
  if (csv_mode.comment >= 0 && !skip_comment_lines(s, (char)csv_mode.comment)) return -1;
  while (s->read_pos == s->data_end) {
    if (s->at_eof || fill_block(s) < 0) return -1;
  }
  csv_scanner* sc = &record_scanner;
  csv_scan_start(sc, csv_mode.input_separator, true);
  while (!csv_scan(sc, s->block_buf + s->read_pos, s->data_end - s->read_pos, s->at_eof != 0))
    if (fill_block(s) < 0) return -1;
  ++s->csv_records;
  if (sc->unterminated)
    report("warning: unterminated quoted field in %s, record %lld: read to the end of the file\n",
           s->name ? s->name : "", (long long)s->csv_records);
  rt_at = s->block_buf + s->read_pos + sc->record_len;
  rt_len = sc->end_len;
  rt_first = rt_len > 0 ? *rt_at : 0;
  int32_t len = take_record(s, sc->record_len, sc->end_len);
  if (sc->crlf_in_quotes) {
    char* r = last_record;
    char* w = static_cast<char*>(std::memchr(r, '\r', (size_t)len));
    for (const char* p = w; p < r + len; ++p)
      if (!(*p == '\r' && p + 1 < r + len && p[1] == '\n')) *w++ = *p;
    *w = 0;
    len = (int32_t)(w - r);
    csv_scan_start(sc, csv_mode.input_separator, false);
    csv_scan(sc, r, len, true);
  }
  last_record_fields = sc->spans;
  last_record_nf = sc->count;
  return len;
}

// The paragraph of at bytes at read_pos, ended by the newlines that start
// there: as many as follow one another, reading on while they reach the
// end of the data.
int32_t take_paragraph(stream* s, int32_t at) {
  int32_t end = at + 2;
  for (;;) {
    const char* base = s->block_buf + s->read_pos;
    int32_t avail = s->data_end - s->read_pos;
    while (end < avail && base[end] == '\n') ++end;
    if (end < avail || s->at_eof || fill_block(s) < 0) break;
  }
  return take_record(s, at, end - at);
}

}  // namespace

int32_t read_paragraph(stream* s) {
  if (s->read_errno) return -1;
  for (;;) {
    while (s->read_pos < s->data_end && s->block_buf[s->read_pos] == '\n') ++s->read_pos;
    if (s->read_pos < s->data_end) break;
    if (s->at_eof) return -1;
    if (fill_block(s) < 0) return -1;
  }
  // The record ends before the first empty line: at the first "\n\n".
  // Its separator is the whole run of newlines there (RT), so the input
  // may need to be read on to find where the run ends.
  int32_t scan = 0;
  for (;;) {
    int32_t avail = s->data_end - s->read_pos;
    const char* base = s->block_buf + s->read_pos;
    while (scan < avail - 1) {
      const char* nl = static_cast<const char*>(std::memchr(base + scan, '\n', (size_t)(avail - 1 - scan)));
      if (!nl) break;
      int32_t at = (int32_t)(nl - base);
      if (base[at + 1] == '\n') return take_paragraph(s, at);
      scan = at + 1;
    }
    if (avail - 1 > scan) scan = avail - 1;
    if (s->at_eof) {
      int32_t len = avail;
      if (len > 1 && base[len - 1] == '\n') --len;
      return take_record(s, len, avail - len);
    }
    if (fill_block(s) < 0) return -1;
  }
}

namespace {

// read_record for every plan but a one-byte RS.
__attribute__((noinline)) int32_t read_record_by(stream* s, const rs_plan* p) {
  switch (p->kind) {
    case RS_CSV: return cut_csv(s);
    case RS_PARAGRAPH: return read_paragraph(s);
    case RS_BYTE:
    case RS_LITERAL: return cut_literal(s, p->text, p->len, 0);
    case RS_REGEX: break;
  }
  return cut_regex(s, regex_case(p->re));
}

// read_record with the common case in line: a one-byte RS whose next
// occurrence is already in the buffer.
inline int32_t read_record_fast(stream* s) {
  if (s->read_errno) return -1;
  const rs_plan* p = current_rs();
  if (__builtin_expect(p->kind != RS_BYTE, 0)) return read_record_by(s, p);
  int32_t avail = s->data_end - s->read_pos;
  if (avail > 0) {
    const char* from = s->block_buf + s->read_pos;
    const void* hit = std::memchr(from, p->text[0], (size_t)avail);
    if (__builtin_expect(hit != nullptr, 1))
      return take_record(s, (int32_t)(static_cast<const char*>(hit) - from), 1);
  } else {
    avail = 0;
  }
  return cut_literal(s, p->text, 1, avail);
}

}  // namespace

int32_t read_record(stream* s) { return read_record_fast(s); }

void input_init() {
  if (!main_input) main_input = static_cast<stream*>(xzalloc(sizeof(stream)));
  main_input->name = static_cast<char*>(xrealloc(main_input->name, sizeof "<stdin>"));
  std::strcpy(main_input->name, "<stdin>");
  main_input->file = nullptr;
  main_input->fd = -1;
  main_input->mode = 'r';
  main_input->is_file = 1;
  main_input->read_pos = main_input->data_end = 0;
  main_input->at_eof = 0;
  main_input->read_errno = 0;
  main_input->csv_started = 0;
  main_input->csv_records = 0;
  set_header_due(false);
  // The input mode may differ from the last run's.
  plan.valid = false;
  argv_index = 0;
  file_operands_used = 0;
  input_exhausted = false;
  cell_release(&current_operand);
  current_operand = cell_from_text("<cmdline>");
}

namespace {

// The smallest index above after that ARGV holds under a key written the
// way the walk writes its keys (plain decimal digits), or INT64_MAX. Lets
// the walk cross a huge ARGC without looking up every index in between.
int64_t next_argv_key(const assoc* map, int64_t after) {
  int64_t best = INT64_MAX;
  int32_t n = (int32_t)dynvec_count(&map->entries);
  for (int32_t i = 0; i < n; ++i) {
    const assoc_entry* e = assoc_entry_at(map, i);
    if (e->ikey != ASSOC_NO_INT) {
      if (e->ikey > after && e->ikey < best) best = e->ikey;
      continue;
    }
    const rcstr* key = e->key;
    if (!key || key->len == 0 || key->len > 18 || (key->len > 1 && key->bytes[0] == '0')) continue;
    int64_t v = 0;
    int32_t j = 0;
    while (j < key->len && key->bytes[j] >= '0' && key->bytes[j] <= '9') v = v * 10 + (key->bytes[j++] - '0');
    if (j == key->len && v > after && v < best) best = v;
  }
  return best;
}

}  // namespace

const char* next_file_operand() {
  for (;;) {
    ++argv_index;
    cell argc = cell_copy(global_cell(SLOT_ARGC));
    int64_t limit = double_to_int64(to_num(&argc));
    cell_release(&argc);
    if (argv_index >= limit) return nullptr;
    char key[24];
    int key_len = int64_to_text(key, argv_index);
    cell* argv = global_cell(SLOT_ARGV);
    const cell* elem =
        (argv->flags & CELL_MAP_MASK) ? assoc_lookup_bytes(argv->map, key, key_len) : nullptr;
    if (!elem) {
      // Past a gap, the next index to look at is the next key present.
      if (limit - argv_index > 64 && (argv->flags & CELL_MAP_MASK)) {
        int64_t next = next_argv_key(argv->map, argv_index);
        argv_index = (next < limit ? next : limit) - 1;
      }
      continue;
    }
    cell copy = cell_copy(elem);
    to_str(&copy);
    cell_release(&current_operand);
    current_operand = copy;
    const char* text = rcstr_text(current_operand.str);
    if (*text == 0 || operand_assignment(text)) continue;
    if (sandbox_mode) sandbox_check_operand(text);
    ++file_operands_used;
    return text;
  }
}

namespace {

void set_main_name(const char* name) {
  xfree(main_input->name);
  main_input->name = xstrdup(name);
}

}  // namespace

int (*file_rules_hook)(bool begin) = nullptr;

namespace {

// Set while the file whose ENDFILE rules are due when the walk leaves it
// is open.
bool file_rules_due = false;

void close_main_file() {
  if (main_input->file && main_input->file != stdin) std::fclose(main_input->file);
  if (main_input->file != stdin) {
    main_input->file = nullptr;
    main_input->fd = -1;
  }
}

// The ENDFILE rules of the file being left, when due. False after an exit.
bool end_file_rules() {
  if (!file_rules_due) return true;
  file_rules_due = false;
  return file_rules_hook(false) != FILE_RULES_EXIT;
}

// The walk is over: nothing more is read.
int walk_ended() {
  close_main_file();
  input_exhausted = true;
  return 0;
}

// An operand that cannot be opened: fatal, unless BEGINFILE rules that see
// ERRNO skip it with nextfile (1) or exit (-1).
int unopened_operand(const char* operand, int err) {
  if (file_rules_hook) {
    cell_assign(global_cell(SLOT_FILENAME), &current_operand);
    set_main_name(operand);
    cell_set_num(global_cell(SLOT_ARGIND), (double)argv_index);
    errno_var_set(std::strerror(err));
    int r = file_rules_hook(true);
    if (r == FILE_RULES_NEXTFILE) return 1;
    if (r == FILE_RULES_EXIT) return -1;
  }
  report("$can't open %s\n", operand);
  return 0;
}

}  // namespace

int open_next_input() {
  // An in-place edit takes the output of the file's BEGINFILE and ENDFILE
  // rules too: it ends after ENDFILE, and the next starts before BEGINFILE.
  bool ended = end_file_rules();
  if (inplace_mode) inplace_file_done();
  if (!ended) return walk_ended();
  for (;;) {
    const char* operand = next_file_operand();
    close_main_file();
    FILE* f;
    cell* filename = global_cell(SLOT_FILENAME);
    if ((!operand && file_operands_used == 0 && main_input->file != stdin) ||
        (operand && std::strcmp(operand, "-") == 0)) {
      f = stdin;
      set_main_name("<stdin>");
      cell_release(filename);
      *filename = cell_from_text("<stdin>");
    } else if (!operand) {
      input_exhausted = true;
      return 0;
    } else {
      // The records of the file before no longer count: an operand that
      // cannot be opened is reported without their input position.
      cell_set_num(global_cell(SLOT_FNR), 0);
      f = std::fopen(operand, "re");
      if (!f) {
        int skip = unopened_operand(operand, errno);
        if (skip < 0) return walk_ended();
        continue;
      }
      set_main_name(operand);
      cell_assign(filename, &current_operand);
    }
    main_input->file = f;
    main_input->fd = fileno(f);
    main_input->is_tty = isatty(main_input->fd);
    main_input->read_pos = main_input->data_end = 0;
    ++block_fills;
    main_input->at_eof = 0;
    main_input->read_errno = 0;
    main_input->csv_started = 0;
    main_input->csv_records = 0;
    set_header_due(csv_mode.header);
    cell_set_num(global_cell(SLOT_FNR), 0);
    cell_set_num(global_cell(SLOT_ARGIND), operand ? (double)argv_index : 0);
    errno_var_set("");
    if (inplace_mode && operand) inplace_file_opened(operand, main_input->fd);
    if (!file_rules_hook) return 1;
    file_rules_due = true;
    int r = file_rules_hook(true);
    if (r == FILE_RULES_DONE) return 1;
    if (r == FILE_RULES_EXIT || !end_file_rules()) return walk_ended();
  }
}

namespace {

// Header mode, at the first record of a file (n its length, or -1 when the
// file has none): the record gives the names and is no record of the
// rules, so the next one is read. A file without any record has no names.
__attribute__((noinline)) int32_t take_header(int32_t n) {
  set_header_due(false);
  header_set(n >= 0 ? last_record : "", n >= 0 ? n : 0);
  return n >= 0 ? read_record(main_input) : n;
}

}  // namespace

namespace {

// read_main_record after a read that gave n, when that was the header, the
// end of the input or a failure: the header is taken, and the walk moves on
// through the operands.
__attribute__((noinline)) int32_t read_main_record_on(int32_t n) {
  for (;;) {
    if (header_due) n = take_header(n);
    if (n >= 0) return n;
    if (main_input->read_errno)
      report("$read error on %s: %s\n", main_input->name, std::strerror(main_input->read_errno));
    if (!open_next_input()) return -1;
    n = read_record_fast(main_input);
  }
}

inline int32_t read_main_record_fast() {
  if (input_exhausted) return -1;
  if (!main_input->file && !open_next_input()) return -1;
  int32_t n = read_record_fast(main_input);
  if (__builtin_expect(n >= 0 && !main_slow, 1)) return n;
  return read_main_record_on(n);
}

}  // namespace

int32_t read_main_record() { return read_main_record_fast(); }

namespace {

inline void count_record(int slot) {
  cell* c = global_cell(slot);
  if (c->flags == CELL_NUM) {
    c->num += 1;
    return;
  }
  double v = to_num(c);
  cell_set_num(c, v + 1);
}

}  // namespace

namespace {

// $0 := the record just read, split.
inline void set_last_record(int32_t n) {
  if (csv_mode.input)
    set_record_fields(last_record, n, last_record_fields, last_record_nf);
  else
    set_record(last_record, n);
}

// set_last_record when record_hooks is clear.
inline void set_last_record_plain(int32_t n) {
  if (csv_mode.input)
    set_record_fields(last_record, n, last_record_fields, last_record_nf);
  else
    set_record_plain(last_record, n);
}

}  // namespace

int32_t getline_main_read() {
  int32_t n = read_main_record_fast();
  if (n >= 0) set_rt(main_input, n);
  return n;
}

void getline_main_store(cell* target, int32_t n) {
  scalar_check(target);
  set_input_text(target, last_record, n);
  count_record(SLOT_NR);
  count_record(SLOT_FNR);
}

int32_t getline_main() {
  // read_main_record_fast, with the slow way (a header, RT, another mode
  // of splitting) taken at the same test.
  if (input_exhausted) return -1;
  if (!main_input->file && !open_next_input()) return -1;
  int32_t n = read_record_fast(main_input);
  if (__builtin_expect(n >= 0 && !main_slow, 1)) {
    set_last_record_plain(n);
  } else {
    n = read_main_record_on(n);
    if (n < 0) return n;
    set_rt(main_input, n);
    set_last_record(n);
  }
  count_record(SLOT_NR);
  count_record(SLOT_FNR);
  return n;
}

namespace {

inline void add_records(int slot, int64_t k) {
  cell* c = global_cell(slot);
  double v = c->flags == CELL_NUM ? c->num : to_num(c);
  cell_set_num(c, v + (double)k);
}

// Occurrences of sep in [from, to), 64 bytes at a time.
int64_t count_separators(const char* from, const char* to, char sep) {
  int64_t k = 0;
  const char* p = from;
#if BYTEBLOCK_ENABLED
  const byte_block v = block_splat(sep);
  for (; to - p >= 64; p += 64)
    k += __builtin_popcountll((uint64_t)block_bits(block_load(p) == v) |
                              (uint64_t)block_bits(block_load(p + 16) == v) << 16 |
                              (uint64_t)block_bits(block_load(p + 32) == v) << 32 |
                              (uint64_t)block_bits(block_load(p + 48) == v) << 48);
#endif
  for (; p < to; ++p) k += *p == sep;
  return k;
}

// The records of [from, to), whole records of the main input's buffer
// (to - 1 is a separator), counted in NR and FNR; the last of them is made
// $0 when last_is_record.
void pass_records(stream* s, const char* from, const char* to, char sep, bool last_is_record) {
  // Counted first: taking the last record writes a NUL over its separator.
  int64_t k = count_separators(from, to, sep);
  if (last_is_record) {
    const char* before = static_cast<const char*>(memrchr(from, sep, (size_t)(to - 1 - from)));
    const char* last_start = before ? before + 1 : from;
    int32_t len = (int32_t)(to - 1 - last_start);
    s->read_pos = (int32_t)(last_start - s->block_buf);
    take_record(s, len, 1);
    s->read_pos = (int32_t)(to - s->block_buf);
    set_rt(s, len);
    set_last_record(len);
  }
  s->read_pos = (int32_t)(to - s->block_buf);
  add_records(SLOT_NR, k);
  add_records(SLOT_FNR, k);
}

// getline's result at the end of s: -1 after a read error, which ERRNO
// then names, else 0.
int read_failed(const stream* s) {
  if (!s->read_errno) return 0;
  errno_var_set(std::strerror(s->read_errno));
  return -1;
}

}  // namespace

void read_main_rest() {
  for (;;) {
    stream* s = main_input;
    // The records whose separator is already in the buffer: counted, and
    // the last one made $0. The bytes after the last separator, and a
    // record that needs more input, go through the reader.
    if (!input_exhausted && s->file && !s->read_errno && !csv_mode.input && !header_due &&
        current_rs()->kind == RS_BYTE && s->read_pos < s->data_end) {
      char sep = current_rs()->text[0];
      const char* from = s->block_buf + s->read_pos;
      const char* last =
          static_cast<const char*>(memrchr(from, sep, (size_t)(s->data_end - s->read_pos)));
      if (last) pass_records(s, from, last + 1, sep, true);
    }
    if (getline_main() < 0) return;
  }
}

namespace {

// For each regex of skip_unmatched_records: under the fill count fills,
// the first match at or after offset from of the main input's buffer is at
// offset at, or there is none before the last separator (at -1).
struct literal_hit {
  uint64_t fills;
  int32_t from;
  int32_t at;
};
literal_hit literal_hits[SKIP_REGEX_MAX];

}  // namespace

void skip_unmatched_records(const compiled_regex* const* res, int n) {
  stream* s = main_input;
  if (n > SKIP_REGEX_MAX || input_exhausted || !s->file || s->read_errno || csv_mode.input ||
      header_due || s->read_pos >= s->data_end)
    return;
  const rs_plan* plan = current_rs();
  if (plan->kind != RS_BYTE) return;
  char sep = plan->text[0];
  const char* buf = s->block_buf;
  const char* from = buf + s->read_pos;
  const char* last = static_cast<const char*>(memrchr(from, sep, (size_t)(s->data_end - s->read_pos)));
  if (!last) return;
  // [from, last] holds whole records; a match in it lies inside one of them
  // when no literal holds the separator.
  int32_t pos = s->read_pos;
  int32_t limit = (int32_t)(last - buf);
  int32_t first = limit;
  for (int i = 0; i < n; ++i) {
    const compiled_regex* cr = res[i];
    if (std::memchr(cr->literal, sep, (size_t)cr->literal_len)) return;
    literal_hit& h = literal_hits[i];
    if (h.fills != block_fills || h.from > pos || (h.at >= 0 && h.at < pos)) {
      int so, eo;
      bool found = regex_search_compiled_n(cr, from, limit - pos, &so, &eo, 0) == 0;
      h = {block_fills, pos, found ? pos + so : -1};
    }
    if (h.at >= 0 && h.at < first) first = h.at;
  }
  if (first < limit) {
    // Up to the record that holds the first match, which the reader reads.
    const char* r = static_cast<const char*>(memrchr(from, sep, (size_t)(first - pos)));
    if (r) pass_records(s, from, r + 1, sep, false);
    return;
  }
  // No record of the buffer matches: all are passed, and the last becomes
  // $0 in case no other record follows.
  pass_records(s, from, last + 1, sep, true);
}

int do_getline(int kind, stream* s, cell* target) {
  bool main = kind == GETLINE_MAIN;
  if (!main && (!s || !s->file || s->mode != 'r')) return -1;
  if (!target) {
    if (main) return getline_main() >= 0 ? 1 : 0;
    int32_t n = read_record_fast(s);
    if (n < 0) return read_failed(s);
    if (__builtin_expect(record_hooks, 0)) {
      set_rt(s, n);
      set_last_record(n);
    } else {
      set_last_record_plain(n);
    }
    return 1;
  }
  int32_t n = main ? read_main_record_fast() : read_record_fast(s);
  if (n < 0) return main ? 0 : read_failed(s);
  set_rt(main ? main_input : s, n);
  scalar_check(target);
  set_input_text(target, last_record, n);
  if (main) {
    count_record(SLOT_NR);
    count_record(SLOT_FNR);
  }
  return 1;
}

int input_position_text(char* buf, size_t cap) {
  const cell* fnr = global_cell(SLOT_FNR);
  // The variables are read as they are, without a conversion that could
  // itself report: FNR as a number or numeric text, FILENAME as text or a
  // number.
  double n = (fnr->flags & CELL_NUM) ? fnr->num
             : (fnr->flags & CELL_STR) && fnr->str ? std::strtod(rcstr_text(fnr->str), nullptr)
                                        : 0;
  if (!(n > 0)) return cap ? (buf[0] = 0, 0) : 0;
  const cell* name = global_cell(SLOT_FILENAME);
  char number[32] = "";
  const char* text = number;
  if ((name->flags & CELL_STR) && name->str)
    text = rcstr_text(name->str);
  else if (name->flags & CELL_NUM)
    std::snprintf(number, sizeof number, "%.6g", name->num);
  return std::snprintf(buf, cap, " (FILENAME=%s FNR=%.15g)", text, n);
}
