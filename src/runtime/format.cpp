// printf and sprintf: walking the format, checking and converting each specification.
#include "runtime/format.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/diag.h"
#include "base/gawk_mode.h"
#include "base/mem.h"
#include "base/utf8.h"
#include "values/convert.h"
#include "values/numfmt.h"

namespace {

constexpr char CONVERSION_CHARS[] = "aAdiouxXfFeEgGcs%";

constexpr int REPLACEMENT_CHAR = 0xFFFD;
constexpr int MAX_CODE_POINT = 0x10FFFF;
// Room for "%", six flags, two counts of at most eight digits, ".", "ll",
// the conversion and the NUL.
constexpr int PLATFORM_SPEC_SIZE = 32;
// Longest specification accepted: it fits the 512-byte scratch buffer with
// room for an inserted length modifier.
constexpr size_t SPEC_LEN_MAX = NUM_BUF_SIZE - 3;

// One checked specification: the conversion as numfmt_spec holds it, and
// whether the width and precision are stars. After the stars are resolved
// the width is never negative (a negative star width has become the - flag).
// named: the specification names its arguments by count$ (%2$s, %*3$d),
// which arg_indexes then holds.
struct conv_spec {
  numfmt_spec num;
  bool width_star;
  bool precision_star;
  bool named;
};

// The arguments a named specification takes for its value, width and
// precision: 1 the first after the format; -1 for a 0, which is an error
// once reached; 0 takes the next one in order.
struct arg_indexes {
  int32_t arg, width, precision;
};

inline bool takes_arguments(const conv_spec& cs) {
  return cs.num.conv != '%' || cs.width_star || cs.precision_star;
}

// Where a specification sits in the format, for messages.
struct spec_text {
  const char* bytes;
  size_t len;
};

// Byte classes of the specification grammar.
enum : uint8_t { CH_OTHER, CH_FLAG, CH_CONV };
struct spec_tables {
  uint8_t cls[256];
  uint8_t flag_bit[256];
  constexpr spec_tables() : cls(), flag_bit() {
    for (const char* c = CONVERSION_CHARS; *c; ++c) cls[(unsigned char)*c] = CH_CONV;
    for (int i = 0; NUMFMT_FLAG_CHARS[i]; ++i) {
      cls[(unsigned char)NUMFMT_FLAG_CHARS[i]] = CH_FLAG;
      flag_bit[(unsigned char)NUMFMT_FLAG_CHARS[i]] = (uint8_t)(1u << i);
    }
  }
};
constexpr spec_tables SPEC = spec_tables();

bool is_conversion_char(char ch) { return SPEC.cls[(unsigned char)ch] == CH_CONV; }

[[noreturn]] void bad_spec(const char* spec) {
  report("$bad printf format <%s>\n", spec);
  __builtin_unreachable();
}

[[noreturn]] void bad_spec(spec_text t) { bad_spec(std::string(t.bytes, t.len).c_str()); }

[[noreturn]] void bad_format_rest(const char* rest) {
  report("$bad printf format '%s'", rest);
  __builtin_unreachable();
}

[[noreturn]] void too_few_args() {
  report("$%s\n", "too few args for printf\n");
  __builtin_unreachable();
}

// An argument index "N$" at *p: N (-1 for 0, INT32_MAX beyond that) with *p moved past the $, else 0 with *p unmoved.
int32_t read_argument_index(const char** p, const char* end) {
  if (!gawk_extensions_on()) return 0;
  const char* q = *p;
  int64_t v = 0;
  for (; q < end && *q >= '0' && *q <= '9'; ++q)
    if (v <= INT32_MAX) v = v * 10 + (*q - '0');
  if (q == *p || q == end || *q != '$') return 0;
  *p = q + 1;
  return v == 0 ? -1 : v > INT32_MAX ? INT32_MAX : (int32_t)v;
}

// Reads the digits at *p (before end) as a width or precision; false when
// the count passes FORMAT_WIDTH_MAX.
bool read_count(const char** p, const char* end, int* out) {
  int v = 0;
  for (; *p < end && **p >= '0' && **p <= '9'; ++*p) {
    v = v * 10 + (**p - '0');
    if (v > FORMAT_WIDTH_MAX) return false;
  }
  *out = v;
  return true;
}

// Reads the specification starting at the percent sign pct: a percent sign,
// an optional argument index N$, flags, a width that is a star (with its
// own optional N$) or digits, optionally a point and a precision of the
// same kinds, an optional l and one conversion character; as a pattern,
// %([0-9]+[$])?[-+ #0']*([*]([0-9]+[$])?|[0-9]*)([.]([*]([0-9]+[$])?|[0-9]*))?l?[aAdiouxXfFeEgGcs%].
// No other shape is taken: other flags, a second point, other length
// modifiers, two stars in one place. Returns the byte after the conversion,
// or null for any other shape, a count beyond FORMAT_WIDTH_MAX or a text of
// more than SPEC_LEN_MAX bytes.
const char* scan_spec(const char* pct, const char* end, conv_spec* cs, arg_indexes* idx) {
  *cs = {{0, -1, -1, 0}, false, false, false};
  *idx = {0, 0, 0};
  const char* p = pct + 1;
  idx->arg = read_argument_index(&p, end);
  while (p < end && SPEC.cls[(unsigned char)*p] == CH_FLAG)
    cs->num.flags |= SPEC.flag_bit[(unsigned char)*p++];
  if (p < end && *p == '*') {
    cs->width_star = true;
    ++p;
    idx->width = read_argument_index(&p, end);
  } else if (p < end && *p >= '0' && *p <= '9') {
    if (!read_count(&p, end, &cs->num.width)) return nullptr;
  }
  if (p < end && *p == '.') {
    ++p;
    if (p < end && *p == '*') {
      cs->precision_star = true;
      ++p;
      idx->precision = read_argument_index(&p, end);
    } else if (!read_count(&p, end, &cs->num.precision)) {
      return nullptr;
    }
  }
  if (p < end && *p == 'l') ++p;
  if (p == end || !is_conversion_char(*p)) return nullptr;
  cs->num.conv = *p++;
  cs->named = idx->arg != 0 || idx->width != 0 || idx->precision != 0;
  if ((size_t)(p - pct) > SPEC_LEN_MAX) return nullptr;
  return p;
}

// Ends the run for a specification scan_spec did not take. The text named
// runs from the percent sign to the first conversion character after it
// (up to a NUL inside it, which the message cannot show).
[[noreturn]] void reject_spec(const char* pct, const char* end) {
  const char* q = pct + 1;
  while (q < end && !is_conversion_char(*q)) ++q;
  if (q == end) bad_format_rest(pct);
  bad_spec(spec_text{pct, (size_t)(q + 1 - pct)});
}

// Writes "%", the flags in mask, the width and precision when not -1, the
// length modifier and the conversion into out (PLATFORM_SPEC_SIZE bytes).
void build_platform_spec(char* out, unsigned mask, int width, int precision, const char* length,
                         char conv) {
  char* o = out;
  *o++ = '%';
  for (int i = 0; NUMFMT_FLAG_CHARS[i]; ++i)
    if (mask & (1u << i)) *o++ = NUMFMT_FLAG_CHARS[i];
  if (width >= 0) o += int64_to_text(o, width);
  if (precision >= 0) {
    *o++ = '.';
    o += int64_to_text(o, precision);
  }
  while (*length) *o++ = *length++;
  *o++ = conv;
  *o = 0;
}

void sink_write(const out_sink& sink, const char* bytes, size_t n) {
  if (n) sink.write(sink.ctx, bytes, n);
}

void write_blanks(const out_sink& sink, size_t n) {
  static const char blanks[] = "                                                                ";
  constexpr size_t chunk = sizeof blanks - 1;
  for (; n > chunk; n -= chunk) sink_write(sink, blanks, chunk);
  sink_write(sink, blanks, n);
}

// Writes n bytes padded with blanks to width bytes, on the left unless left
// is set. Used for %s and %c, whose bytes may include NULs.
void write_padded(const out_sink& sink, const char* bytes, size_t n, int width, bool left) {
  size_t pad = (width > 0 && (size_t)width > n) ? (size_t)width - n : 0;
  if (pad == 0) {
    sink_write(sink, bytes, n);
    return;
  }
  // A short padded field goes to the sink in one piece.
  if (n + pad <= NUM_BUF_SIZE) {
    char local[NUM_BUF_SIZE];
    std::memset(local + (left ? n : 0), ' ', pad);
    std::memcpy(local + (left ? 0 : pad), bytes, n);
    sink_write(sink, local, n + pad);
    return;
  }
  if (!left) write_blanks(sink, pad);
  sink_write(sink, bytes, n);
  if (left) write_blanks(sink, pad);
}

// Formats the values under a complete platform specification and writes the
// result. A result too long for the local buffer is formatted again into a
// block of its exact size; a platform failure rejects the specification.
void emit_formatted(const out_sink& sink, spec_text spec, const char* platform_spec, ...) {
  char local[NUM_BUF_SIZE];
  va_list ap, again;
  va_start(ap, platform_spec);
  va_copy(again, ap);
  int n = std::vsnprintf(local, sizeof local, platform_spec, ap);
  va_end(ap);
  if (n < 0) bad_spec(spec);
  if (n < (int)sizeof local) {
    sink_write(sink, local, (size_t)n);
  } else {
    char* big = static_cast<char*>(xmalloc((size_t)n + 1));
    std::vsnprintf(big, (size_t)n + 1, platform_spec, again);
    sink_write(sink, big, (size_t)n);
    xfree(big);
  }
  va_end(again);
}

// A floating conversion: numfmt where it writes what the platform would,
// the platform otherwise. Results too long for the local buffer (wide
// fields) are built again in a block of their exact size.
void emit_double(const out_sink& sink, spec_text spec, const numfmt_spec& ns, double v) {
  if (!numfmt_double_ok(ns)) {
    char platform[PLATFORM_SPEC_SIZE];
    build_platform_spec(platform, ns.flags, ns.width, ns.precision, "", ns.conv);
    emit_formatted(sink, spec, platform, v);
    return;
  }
  char local[NUM_BUF_SIZE];
  int n = numfmt_double(local, sizeof local, ns, v);
  if (n < (int)sizeof local) {
    sink_write(sink, local, (size_t)n);
    return;
  }
  char* big = static_cast<char*>(xmalloc((size_t)n + 1));
  numfmt_double(big, (size_t)n + 1, ns, v);
  sink_write(sink, big, (size_t)n);
  xfree(big);
}

// An integer conversion of magnitude (negated when negative). The ' flag
// groups digits as the locale says, so it goes to the platform.
void emit_integer(const out_sink& sink, spec_text spec, const numfmt_spec& ns, uint64_t magnitude,
                  bool negative) {
  if (ns.flags & NUMFMT_QUOTE) {
    char platform[PLATFORM_SPEC_SIZE];
    build_platform_spec(platform, ns.flags, ns.width, ns.precision, "ll", ns.conv);
    if (ns.conv == 'd' || ns.conv == 'i')
      emit_formatted(sink, spec, platform,
                     negative ? (long long)(0 - magnitude) : (long long)magnitude);
    else
      emit_formatted(sink, spec, platform, (unsigned long long)magnitude);
    return;
  }
  char local[NUM_BUF_SIZE];
  int n = numfmt_integer(local, sizeof local, ns, magnitude, negative);
  if (n < (int)sizeof local) {
    sink_write(sink, local, (size_t)n);
    return;
  }
  char* big = static_cast<char*>(xmalloc((size_t)n + 1));
  numfmt_integer(big, (size_t)n + 1, ns, magnitude, negative);
  sink_write(sink, big, (size_t)n);
  xfree(big);
}

// The UTF-8 bytes of the %c argument (buf holds 4); returns their count. A
// number is a code point, a text gives its first character; the empty text
// and code point 0 give one NUL byte; anything undecodable or out of the
// Unicode range gives U+FFFD.
int char_conversion_bytes(cell* arg, char* buf) {
  int64_t cp;
  strnum_resolve(arg);
  if (arg->flags & CELL_NUM) {
    cp = double_to_int64(to_num(arg));
  } else {
    to_str(arg);
    int len = rcstr_len(arg->str);
    int32_t c = 0;
    cp = (len > 0 && utf8_read_char(&c, rcstr_text(arg->str), len) < 0) ? REPLACEMENT_CHAR : c;
  }
  if (cp < 0 || cp > MAX_CODE_POINT) cp = REPLACEMENT_CHAR;
  return utf8_encode(buf, (uint32_t)cp);
}

// A value beyond the 64-bit range, an infinity or a NaN under an integer
// conversion prints as %.0f would with the same flags and width ('#' is
// dropped: it would add a decimal point).
void emit_integral_double(const out_sink& sink, spec_text spec, const numfmt_spec& ns, double v) {
  emit_double(sink, spec, {ns.flags & ~NUMFMT_HASH, ns.width, 0, 'f'}, v);
}

// Converts and writes the value of one specification whose stars are resolved.
__attribute__((always_inline)) inline void emit_value(const out_sink& sink, spec_text spec,
                                                      const numfmt_spec& ns, cell* arg) {
  bool left = (ns.flags & NUMFMT_MINUS) != 0;
  switch (ns.conv) {
    case 's': {
      to_str(arg);
      size_t n = (size_t)rcstr_len(arg->str);
      if (ns.precision >= 0 && (size_t)ns.precision < n) n = (size_t)ns.precision;
      write_padded(sink, rcstr_text(arg->str), n, ns.width, left);
      return;
    }
    case 'c': {
      char buf[4];
      int n = char_conversion_bytes(arg, buf);
      write_padded(sink, buf, (size_t)n, ns.width, left);
      return;
    }
    case 'd':
    case 'i': {
      double v = to_num(arg);
      if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) {
        emit_integral_double(sink, spec, ns, v);
        return;
      }
      int64_t i = double_to_int64(v);
      if (ns.flags == 0 && ns.width <= 0 && ns.precision < 0) {
        // Plain %d: the digits alone.
        char digits[24];
        int len = int64_to_text(digits, i);
        sink_write(sink, digits, (size_t)len);
        return;
      }
      emit_integer(sink, spec, ns, i < 0 ? 0 - (uint64_t)i : (uint64_t)i, i < 0);
      return;
    }
    case 'o':
    case 'u':
    case 'x':
    case 'X': {
      // Negative values are taken in two's complement; values from 2^63 up
      // to 2^64 still fit the unsigned 64-bit form.
      double v = to_num(arg);
      uint64_t u;
      if (v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
        u = (uint64_t)double_to_int64(v);
      } else if (v >= 9223372036854775808.0 && v < 18446744073709551616.0) {
        u = (uint64_t)double_to_int64(v - 9223372036854775808.0) + (UINT64_C(1) << 63);
      } else {
        emit_integral_double(sink, spec, ns, v);
        return;
      }
      emit_integer(sink, spec, ns, u, false);
      return;
    }
    default:
      emit_double(sink, spec, ns, to_num(arg));
      return;
  }
}

// sprintf's sink: appends to an unshared string, doubling its capacity.
void append_to_string(void* ctx, const char* bytes, size_t n) {
  rcstr** holder = static_cast<rcstr**>(ctx);
  rcstr* s = *holder;
  // One piece is at most a string or one conversion, so n fits in 64 bits
  // with the length; a result beyond the longest string ends the run.
  rcstr_check_len((int64_t)s->len + (int64_t)n);
  // rcstr_put grows the block geometrically, so appends stay linear.
  *holder = rcstr_put(s, s->len, bytes, (int32_t)n);
}

}  // namespace

size_t format_spec_length(const char* spec, size_t len) {
  conv_spec cs;
  arg_indexes idx;
  const char* end = scan_spec(spec, spec + len, &cs, &idx);
  return end ? (size_t)(end - spec) : 0;
}

int printf_arg_int(cell* arg) {
  int64_t i = double_to_int64(to_num(arg));
  if (i > FORMAT_WIDTH_MAX) return FORMAT_WIDTH_MAX;
  if (i < -FORMAT_WIDTH_MAX) return -FORMAT_WIDTH_MAX;
  return (int)i;
}

namespace {

[[noreturn]] void mixed_argument_indexes() {
  report("$%s\n", "must use `count$' on all formats or none");
  __builtin_unreachable();
}

// The argument a specification takes: the one its index names, else the
// next in order.
cell* spec_argument(int32_t index, cell* items, int n, int* next) {
  if (index == 0) {
    if (*next >= n) too_few_args();
    return &items[(*next)++];
  }
  if (index < 0) report("$%s\n", "argument index with `$' must be > 0");
  if (index >= n)
    report("$argument index %d greater than total number of supplied arguments\n", index);
  return &items[index];
}

// run_spec for a specification that names its arguments.
__attribute__((noinline)) void run_named_spec(const out_sink& sink, spec_text spec, conv_spec cs,
                                              const arg_indexes& idx, cell* items, int n,
                                              int* next) {
  if (cs.width_star) {
    cs.num.width = printf_arg_int(spec_argument(idx.width, items, n, next));
    if (cs.num.width < 0) {
      cs.num.flags |= NUMFMT_MINUS;
      cs.num.width = -cs.num.width;
    }
  }
  if (cs.precision_star) {
    cs.num.precision = printf_arg_int(spec_argument(idx.precision, items, n, next));
    if (cs.num.precision < 0) cs.num.precision = -1;
  }
  // The platform writes a lone percent sign for every % specification,
  // whatever its flags and width.
  if (cs.num.conv == '%') {
    sink_write(sink, "%", 1);
    return;
  }
  emit_value(sink, spec, cs.num, spec_argument(idx.arg, items, n, next));
}

// Takes the star arguments of cs, then converts and writes its value.
void run_spec(const out_sink& sink, spec_text spec, conv_spec cs, cell* items, int n, int* next) {
  if (cs.width_star) {
    if (*next >= n) too_few_args();
    cs.num.width = printf_arg_int(&items[(*next)++]);
    if (cs.num.width < 0) {
      cs.num.flags |= NUMFMT_MINUS;
      cs.num.width = -cs.num.width;
    }
  }
  if (cs.precision_star) {
    if (*next >= n) too_few_args();
    cs.num.precision = printf_arg_int(&items[(*next)++]);
    if (cs.num.precision < 0) cs.num.precision = -1;
  }
  // The platform writes a lone percent sign for every % specification,
  // whatever its flags and width.
  if (cs.num.conv == '%') {
    sink_write(sink, "%", 1);
    return;
  }
  if (*next >= n) too_few_args();
  emit_value(sink, spec, cs.num, &items[(*next)++]);
}

// Specifications that name their arguments and others in one format are
// an error before anything is written; a specification ends the check
// where the format is rejected. Kinds seen so far, in and out.
constexpr int KIND_IN_ORDER = 1, KIND_NAMED = 2;
inline int argument_kinds(int kinds, const conv_spec& cs) {
  if (takes_arguments(cs)) kinds |= cs.named ? KIND_NAMED : KIND_IN_ORDER;
  return kinds;
}

void check_argument_kinds(const char* p, const char* end) {
  if (!std::memchr(p, '$', (size_t)(end - p))) return;
  int kinds = 0;
  while (const char* pct = static_cast<const char*>(std::memchr(p, '%', (size_t)(end - p)))) {
    conv_spec cs;
    arg_indexes idx;
    p = scan_spec(pct, end, &cs, &idx);
    if (!p) break;
    kinds = argument_kinds(kinds, cs);
  }
  if (kinds == (KIND_IN_ORDER | KIND_NAMED)) mixed_argument_indexes();
}

// Literal runs go to the sink as they are, NULs included. Each specification
// runs from a percent sign to the first conversion character after it; one
// that is not of the pattern's shape ends the run when it is reached.
void run_format(const out_sink& sink, const char* p, const char* end, cell* items, int n) {
  check_argument_kinds(p, end);
  int next = 1;
  while (p < end) {
    const char* pct = static_cast<const char*>(std::memchr(p, '%', (size_t)(end - p)));
    if (!pct) {
      sink_write(sink, p, (size_t)(end - p));
      return;
    }
    sink_write(sink, p, (size_t)(pct - p));
    conv_spec cs;
    arg_indexes idx;
    p = scan_spec(pct, end, &cs, &idx);
    if (!p) reject_spec(pct, end);
    if (__builtin_expect(cs.named, 0))
      run_named_spec(sink, {pct, (size_t)(p - pct)}, cs, idx, items, n, &next);
    else
      run_spec(sink, {pct, (size_t)(p - pct)}, cs, items, n, &next);
  }
}

// A format read once and kept: its text and, in order, pieces of literal
// text each followed by a specification, a rejected specification or the
// end. Formats are nearly always constants that run over and over, so a
// few slots, found by the address of the format's string and checked
// against the whole text, spare the scan of every run. Nothing a format
// runs calls back into format_items, so a slot stays as it is while its
// format runs.
constexpr int COMPILED_TEXT_MAX = 240;
constexpr int COMPILED_PIECES_MAX = 24;
constexpr int COMPILED_SLOTS = 8;
enum : uint8_t { PIECE_SPEC, PIECE_NAMED, PIECE_BAD, PIECE_END };

struct format_piece {
  uint8_t kind;
  uint8_t spec_len;
  uint8_t lit_start;
  uint8_t lit_len;
  conv_spec cs;
  arg_indexes idx;
};
static_assert(COMPILED_TEXT_MAX <= 255, "piece offsets are one byte");

struct compiled_format {
  const rcstr* source;  // the string last compiled here; null while empty
  int32_t len;
  int32_t piece_count;
  char text[COMPILED_TEXT_MAX + 1];  // NUL-terminated, for messages
  format_piece pieces[COMPILED_PIECES_MAX];
};

compiled_format compiled[COMPILED_SLOTS];
int next_victim = 0;

// Reads text into cf as run_format would walk it; false when the format has
// more pieces than a slot holds, or mixes named and ordered arguments (which
// run_format reports). Reading stops at a rejected specification.
bool compile_format(compiled_format* cf, const char* text, int32_t len) {
  std::memcpy(cf->text, text, (size_t)len);
  cf->text[len] = 0;
  cf->len = len;
  const char* base = cf->text;
  const char* p = base;
  const char* end = base + len;
  int count = 0;
  int kinds = 0;
  for (;;) {
    if (count == COMPILED_PIECES_MAX) {
      cf->source = nullptr;
      return false;
    }
    format_piece& piece = cf->pieces[count++];
    const char* pct = static_cast<const char*>(std::memchr(p, '%', (size_t)(end - p)));
    piece.lit_start = (uint8_t)(p - base);
    piece.lit_len = (uint8_t)((pct ? pct : end) - p);
    if (!pct) {
      piece.kind = PIECE_END;
      break;
    }
    const char* after = scan_spec(pct, end, &piece.cs, &piece.idx);
    if (!after) {
      piece.kind = PIECE_BAD;
      break;
    }
    piece.kind = piece.cs.named ? PIECE_NAMED : PIECE_SPEC;
    piece.spec_len = (uint8_t)(after - pct);
    kinds = argument_kinds(kinds, piece.cs);
    p = after;
  }
  if (kinds == (KIND_IN_ORDER | KIND_NAMED)) {
    cf->source = nullptr;
    return false;
  }
  cf->piece_count = count;
  return true;
}

// The compiled form of the format string f, or null when it is too long to
// keep. A slot remembers the address it was compiled from; a hit is that
// address with the same text, a miss takes the slots in turn.
const compiled_format* compiled_for(const rcstr* f) {
  int32_t len = rcstr_len(f);
  if (len > COMPILED_TEXT_MAX) return nullptr;
  for (compiled_format& c : compiled)
    if (c.source == f && c.len == len && std::memcmp(c.text, rcstr_text(f), (size_t)len) == 0)
      return &c;
  compiled_format* cf = &compiled[next_victim];
  next_victim = (next_victim + 1) % COMPILED_SLOTS;
  cf->source = f;
  return compile_format(cf, rcstr_text(f), len) ? cf : nullptr;
}

void run_compiled(const out_sink& sink, const compiled_format* cf, cell* items, int n) {
  const char* base = cf->text;
  int next = 1;
  for (const format_piece* piece = cf->pieces;; ++piece) {
    sink_write(sink, base + piece->lit_start, piece->lit_len);
    const char* pct = base + piece->lit_start + piece->lit_len;
    if (__builtin_expect(piece->kind != PIECE_SPEC, 0)) {
      if (piece->kind == PIECE_END) return;
      if (piece->kind == PIECE_BAD) reject_spec(pct, base + cf->len);
      run_named_spec(sink, {pct, piece->spec_len}, piece->cs, piece->idx, items, n, &next);
      continue;
    }
    run_spec(sink, {pct, piece->spec_len}, piece->cs, items, n, &next);
  }
}

}  // namespace

void format_items(const out_sink& sink, cell* items, int n) {
  to_str(&items[0]);
  const rcstr* f = items[0].str;
  if (const compiled_format* cf = compiled_for(f)) {
    run_compiled(sink, cf, items, n);
    return;
  }
  run_format(sink, rcstr_text(f), rcstr_text(f) + rcstr_len(f), items, n);
}

rcstr* format_to_string(cell* items, int n) {
  rcstr* s = rcstr_new("", 0);
  out_sink sink = {append_to_string, &s};
  format_items(sink, items, n);
  return s;
}
