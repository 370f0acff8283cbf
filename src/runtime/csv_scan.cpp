// The CSV scanner: the states of a record, from the reader's buffer or a
// whole text, and dequoting.
#include "runtime/csv_scan.h"

#include <cstring>

#include "base/byteblock.h"
#include "base/diag.h"
#include "base/mem.h"

namespace {

enum scan_state { FIELD_START, UNQUOTED, QUOTED, QUOTE_IN_QUOTED };

// The first a or b in [p, end), or end.
inline const char* find2(const char* p, const char* end, char a, char b) {
#if BYTEBLOCK_ENABLED
  const byte_block va = block_splat(a), vb = block_splat(b);
  for (; end - p >= 16; p += 16) {
    byte_block x = block_load(p);
    int k = block_first_set((x == va) | (x == vb));
    if (k < 16) return p + k;
  }
#endif
  while (p < end && *p != a && *p != b) ++p;
  return p;
}


// Makes room for spans[count] (count >= span_cap).
__attribute__((noinline)) void grow_spans(csv_scanner* sc, int32_t count) {
  if (sc->span_cap > INT32_MAX / 2) report("$bad field num %d\n", count);
  int32_t cap = sc->span_cap ? sc->span_cap * 2 : 64;
  while (cap <= count) cap *= 2;
  sc->spans = static_cast<field_span*>(xrealloc(sc->spans, (size_t)cap * sizeof(field_span)));
  sc->span_cap = cap;
}

}  // namespace

void csv_scan_start(csv_scanner* sc, char sep, bool line_ends) {
  sc->sep = sep;
  sc->line_ends = line_ends;
  sc->state = FIELD_START;
  sc->pos = sc->field_start = sc->close = 0;
  sc->dequote = sc->crlf_in_quotes = sc->unterminated = false;
  sc->count = 0;
  sc->record_len = sc->end_len = 0;
}

bool csv_scan(csv_scanner* sc, const char* text, int32_t avail, bool at_end) {
  // The state lives in locals while the scan runs, and each state is a
  // label; sc hears of it only when the scan stops.
  const char sep = sc->sep;
  const bool line_ends = sc->line_ends;
  const char* const end = text + avail;
  int32_t pos = sc->pos;
  int state = sc->state;
  int32_t field_start = sc->field_start;
  int32_t close = sc->close;
  bool dequote = sc->dequote;
  int32_t count = sc->count;
  field_span* spans = sc->spans;
  int32_t cap = sc->span_cap;
  int32_t record_len = 0, end_len = 0;
#if BYTEBLOCK_ENABLED
  const byte_block block_sep = block_splat(sep), block_lf = block_splat('\n');
#endif
#define NEXT_SEP_LF() (int32_t)(find2(text + pos, end, sep, '\n') - text)
#define NEXT_QUOTE_CR() (int32_t)(find2(text + pos, end, '"', '\r') - text)

#define ADD_SPAN(start, len)     \
  do {                           \
    if (++count >= cap) {        \
      grow_spans(sc, count);     \
      spans = sc->spans;         \
      cap = sc->span_cap;        \
    }                            \
    spans[count] = {start, len}; \
  } while (0)
// The current field ending at e: its raw text when it must be dequoted,
// else the bytes from field_start (unquoted) or inside the quotes.
#define ADD_UNQUOTED(e) \
  ADD_SPAN(dequote ? -field_start - 1 : field_start, (e) - field_start)
#define ADD_QUOTED(e)                                              \
  do {                                                             \
    if (dequote)                                                   \
      ADD_SPAN(-field_start - 1, (e) - field_start);               \
    else                                                           \
      ADD_SPAN(field_start + 1, close - field_start - 1);          \
  } while (0)
#define STOP(s)   \
  do {            \
    state = (s);  \
    goto more;    \
  } while (0)
#define COMPLETE(len, elen) \
  do {                      \
    record_len = (len);     \
    end_len = (elen);       \
    goto done;              \
  } while (0)

  switch (state) {
    case UNQUOTED: goto unquoted;
    case QUOTED: goto quoted;
    case QUOTE_IN_QUOTED: goto quote_in_quoted;
    default: break;
  }

field_start:
  if (pos == avail) {
    if (!at_end) STOP(FIELD_START);
    // The end of the text after a separator is one more, empty field; an
    // empty text has none.
    if (avail > 0) ADD_SPAN(pos, 0);
    COMPLETE(avail, 0);
  }
  field_start = pos;
  dequote = false;
  if (text[pos] == '"') {
    ++pos;
    goto quoted;
  }

unquoted:
#if BYTEBLOCK_ENABLED
  // Unquoted fields one after another: every separator and LF of a block
  // is taken from its bits, without looking at the block again, until a
  // field starts with a quote or a line ends.
  while (avail - pos >= 16) {
    byte_block x = block_load(text + pos);
    uint32_t bits = block_bits((x == block_sep) | (x == block_lf));
    for (; bits; bits &= bits - 1) {
      int32_t at = pos + __builtin_ctz(bits);
      if (text[at] != sep) {
        if (!line_ends) continue;
        pos = at;
        goto line_end;
      }
      ADD_UNQUOTED(at);
      field_start = at + 1;
      dequote = false;
      if (field_start == avail || text[field_start] == '"') {
        pos = field_start;
        goto field_start;
      }
    }
    pos += 16;
  }
#endif
  pos = NEXT_SEP_LF();
  if (pos == avail) {
    if (!at_end) STOP(UNQUOTED);
    ADD_UNQUOTED(pos);
    COMPLETE(avail, 0);
  }
  if (text[pos] == sep) {
    ADD_UNQUOTED(pos);
    ++pos;
    goto field_start;
  }
  if (!line_ends) {
    ++pos;
    goto unquoted;
  }
#if BYTEBLOCK_ENABLED
line_end:
#endif
  {
    // A CR before the LF belongs to the line end; an empty line has no
    // field.
    int32_t stop = pos > field_start && text[pos - 1] == '\r' ? pos - 1 : pos;
    if (stop > 0) ADD_UNQUOTED(stop);
    COMPLETE(stop, pos + 1 - stop);
  }

quoted:
  // CRs are looked at so that a CR-LF inside quotes is noticed.
  pos = NEXT_QUOTE_CR();
  if (pos == avail) {
    if (!at_end) STOP(QUOTED);
    sc->unterminated = true;
    close = avail;
    ADD_QUOTED(avail);
    COMPLETE(avail, 0);
  }
  if (text[pos] == '\r') {
    if (pos + 1 == avail && !at_end) STOP(QUOTED);
    if (pos + 1 < avail && text[pos + 1] == '\n') sc->crlf_in_quotes = true;
    ++pos;
    goto quoted;
  }
  close = pos++;

quote_in_quoted:
  if (pos == avail) {
    if (!at_end) STOP(QUOTE_IN_QUOTED);
    ADD_QUOTED(avail);
    COMPLETE(avail, 0);
  }
  {
    char c = text[pos];
    if (c == sep) {
      ADD_QUOTED(pos);
      ++pos;
      goto field_start;
    }
    if (c == '"') {
      dequote = true;
      ++pos;
      goto quoted;
    }
    if (line_ends && c == '\n') {
      ADD_QUOTED(pos);
      COMPLETE(pos, 1);
    }
    if (line_ends && c == '\r') {
      if (pos + 1 == avail && !at_end) STOP(QUOTE_IN_QUOTED);
      if (pos + 1 < avail && text[pos + 1] == '\n') {
        ADD_QUOTED(pos);
        COMPLETE(pos, 2);
      }
    }
  }
  // What follows the closing quote is unquoted data of this field.
  dequote = true;
  goto unquoted;

#undef NEXT_SEP_LF
#undef NEXT_QUOTE_CR
#undef ADD_SPAN
#undef ADD_UNQUOTED
#undef ADD_QUOTED
#undef STOP
#undef COMPLETE
more:
  sc->pos = pos;
  sc->state = state;
  sc->field_start = field_start;
  sc->close = close;
  sc->dequote = dequote;
  sc->count = count;
  return false;
done:
  sc->count = count;
  sc->record_len = record_len;
  sc->end_len = end_len;
  return true;
}

int32_t csv_dequote(const char* raw, int32_t len, char* out) {
  const char* p = raw + 1;
  const char* end = raw + len;
  char* w = out;
  while (p < end) {
    const char* q = static_cast<const char*>(std::memchr(p, '"', (size_t)(end - p)));
    if (!q) q = end;
    std::memcpy(w, p, (size_t)(q - p));
    w += q - p;
    if (q == end) break;
    if (q + 1 < end && q[1] == '"') {
      *w++ = '"';
      p = q + 2;
      continue;
    }
    // The closing quote; the rest is taken as it is.
    std::memcpy(w, q + 1, (size_t)(end - q - 1));
    w += end - q - 1;
    break;
  }
  return (int32_t)(w - out);
}
