// printf and sprintf: walking the format, checking and converting each specification.
#include "runtime/format.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/diag.h"
#include "base/mem.h"
#include "base/utf8.h"
#include "runtime/regex.h"
#include "values/convert.h"

namespace {

// A specification is a percent sign, flags, a width, an optional precision,
// an optional l and one conversion character; the whole specification must
// match, so every other shape is rejected before anything is formatted.
const char SPEC_PATTERN[] = "%[-+ #0']*([*]|[0-9]*)([.]([*]|[0-9]*))?l?[aAdiouxXfFeEgGcs%]";
const char CONVERSION_CHARS[] = "aAdiouxXfFeEgGcs%";

regex_t printf_spec_regex;
bool spec_regex_ready = false;

// Flag bits, and the order in which a rebuilt specification lists them.
constexpr unsigned FLAG_MINUS = 1, FLAG_PLUS = 2, FLAG_SPACE = 4, FLAG_HASH = 8, FLAG_ZERO = 16,
                   FLAG_QUOTE = 32;
const char FLAG_CHARS[] = "-+ #0'";

constexpr int REPLACEMENT_CHAR = 0xFFFD;
constexpr int MAX_CODE_POINT = 0x10FFFF;
// Room for "%", six flags, two counts of at most eight digits, ".", "ll",
// the conversion and the NUL.
constexpr int PLATFORM_SPEC_SIZE = 32;

// One checked specification. Widths and precisions are -1 when absent; after
// the stars are resolved the width is never negative (a negative star width
// has become the - flag).
struct conv_spec {
  unsigned flags;
  int width;
  int precision;
  bool width_star;
  bool precision_star;
  char conv;
};

bool is_conversion_char(char ch) { return ch != 0 && std::strchr(CONVERSION_CHARS, ch) != nullptr; }

unsigned flag_bit(char ch) {
  const char* p = ch ? std::strchr(FLAG_CHARS, ch) : nullptr;
  return p ? 1u << (p - FLAG_CHARS) : 0;
}

[[noreturn]] void bad_spec(const char* spec) {
  report("$bad printf format <%s>\n", spec);
  __builtin_unreachable();
}

[[noreturn]] void bad_format_rest(const char* rest) {
  report("$bad printf format '%s'", rest);
  __builtin_unreachable();
}

[[noreturn]] void too_few_args() {
  report("$%s\n", "too few args for printf\n");
  __builtin_unreachable();
}

// Reads the digits at *p as a width or precision; above FORMAT_WIDTH_MAX the
// specification is rejected.
int read_count(const char** p, const char* spec) {
  int v = 0;
  for (; **p >= '0' && **p <= '9'; ++*p) {
    v = v * 10 + (**p - '0');
    if (v > FORMAT_WIDTH_MAX) bad_spec(spec);
  }
  return v;
}

// Splits a specification that matched the pattern (NUL-terminated).
conv_spec parse_spec(const char* spec) {
  conv_spec cs = {0, -1, -1, false, false, 0};
  const char* p = spec + 1;
  for (unsigned bit; (bit = flag_bit(*p)) != 0; ++p) cs.flags |= bit;
  if (*p == '*') {
    cs.width_star = true;
    ++p;
  } else if (*p >= '0' && *p <= '9') {
    cs.width = read_count(&p, spec);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      cs.precision_star = true;
      ++p;
    } else {
      cs.precision = read_count(&p, spec);
    }
  }
  if (*p == 'l') ++p;
  cs.conv = *p;
  return cs;
}

// Writes "%", the flags in mask, the width and precision when not -1, the
// length modifier and the conversion into out (PLATFORM_SPEC_SIZE bytes).
void build_platform_spec(char* out, unsigned mask, int width, int precision, const char* length,
                         char conv) {
  char* o = out;
  *o++ = '%';
  for (int i = 0; FLAG_CHARS[i]; ++i)
    if (mask & (1u << i)) *o++ = FLAG_CHARS[i];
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
  if (!left) write_blanks(sink, pad);
  sink_write(sink, bytes, n);
  if (left) write_blanks(sink, pad);
}

// Formats the values under a complete platform specification and writes the
// result. A result too long for the local buffer is formatted again into a
// block of its exact size; a platform failure rejects the specification.
void emit_formatted(const out_sink& sink, const char* spec, const char* platform_spec, ...) {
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
void emit_integral_double(const out_sink& sink, const char* spec, const conv_spec& cs, double v) {
  char platform[PLATFORM_SPEC_SIZE];
  build_platform_spec(platform, cs.flags & ~FLAG_HASH, cs.width, 0, "", 'f');
  emit_formatted(sink, spec, platform, v);
}

// Converts and writes the value of one specification whose stars are resolved.
void emit_value(const out_sink& sink, const char* spec, const conv_spec& cs, cell* arg) {
  char platform[PLATFORM_SPEC_SIZE];
  bool left = (cs.flags & FLAG_MINUS) != 0;
  switch (cs.conv) {
    case 's': {
      to_str(arg);
      size_t n = (size_t)rcstr_len(arg->str);
      if (cs.precision >= 0 && (size_t)cs.precision < n) n = (size_t)cs.precision;
      write_padded(sink, rcstr_text(arg->str), n, cs.width, left);
      return;
    }
    case 'c': {
      char buf[4];
      int n = char_conversion_bytes(arg, buf);
      write_padded(sink, buf, (size_t)n, cs.width, left);
      return;
    }
    case 'd':
    case 'i': {
      double v = to_num(arg);
      if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) {
        emit_integral_double(sink, spec, cs, v);
        return;
      }
      if (cs.flags == 0 && cs.width <= 0 && cs.precision < 0) {
        // Plain %d: the digits, as the platform would write them.
        char digits[24];
        int len = int64_to_text(digits, double_to_int64(v));
        sink_write(sink, digits, (size_t)len);
        return;
      }
      build_platform_spec(platform, cs.flags, cs.width, cs.precision, "ll", cs.conv);
      emit_formatted(sink, spec, platform, (long long)double_to_int64(v));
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
        emit_integral_double(sink, spec, cs, v);
        return;
      }
      build_platform_spec(platform, cs.flags, cs.width, cs.precision, "ll", cs.conv);
      emit_formatted(sink, spec, platform, (unsigned long long)u);
      return;
    }
    default:
      build_platform_spec(platform, cs.flags, cs.width, cs.precision, "", cs.conv);
      emit_formatted(sink, spec, platform, to_num(arg));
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

// Specifications that passed the pattern, remembered by their text: the
// same few specifications are checked over and over in a loop.
struct valid_spec {
  char text[24];
  uint8_t len;
};
valid_spec spec_cache[64];

unsigned spec_slot(const char* spec, size_t len) {
  unsigned h = 2166136261u;
  for (size_t i = 0; i < len; ++i) h = (h ^ (unsigned char)spec[i]) * 16777619u;
  return h % 64;
}

bool spec_known_valid(const char* spec, size_t len) {
  if (len >= sizeof spec_cache[0].text) return false;
  const valid_spec& v = spec_cache[spec_slot(spec, len)];
  return v.len == len && std::memcmp(v.text, spec, len) == 0;
}

void remember_valid_spec(const char* spec, size_t len) {
  if (len >= sizeof spec_cache[0].text) return;
  valid_spec& v = spec_cache[spec_slot(spec, len)];
  std::memcpy(v.text, spec, len);
  v.len = (uint8_t)len;
}

}  // namespace

void format_init() {
  if (spec_regex_ready) return;
  regex_compile(&printf_spec_regex, SPEC_PATTERN, REG_EXTENDED);
  spec_regex_ready = true;
}

void format_free() {
  if (!spec_regex_ready) return;
  regfree(&printf_spec_regex);
  spec_regex_ready = false;
}

int printf_arg_int(cell* arg) {
  int64_t i = double_to_int64(to_num(arg));
  if (i > FORMAT_WIDTH_MAX) return FORMAT_WIDTH_MAX;
  if (i < -FORMAT_WIDTH_MAX) return -FORMAT_WIDTH_MAX;
  return (int)i;
}

// Literal runs go to the sink as they are, NULs included. Each specification
// runs from a percent sign to the first conversion character after it; it is
// copied (NUL-terminated) so the pattern can check it, then its stars and
// value take the next arguments in order.
void format_items(const out_sink& sink, cell* items, int n) {
  if (!spec_regex_ready) format_init();
  to_str(&items[0]);
  const char* p = rcstr_text(items[0].str);
  const char* end = p + rcstr_len(items[0].str);
  int next = 1;
  while (p < end) {
    const char* pct = static_cast<const char*>(std::memchr(p, '%', (size_t)(end - p)));
    if (!pct) {
      sink_write(sink, p, (size_t)(end - p));
      return;
    }
    sink_write(sink, p, (size_t)(pct - p));
    const char* q = pct + 1;
    while (q < end && !is_conversion_char(*q)) ++q;
    if (q == end) bad_format_rest(pct);
    size_t spec_len = (size_t)(q + 1 - pct);
    p = q + 1;

    // The copy keeps room for an inserted length modifier, as the platform
    // specification built from it never needs more.
    if (spec_len + 3 > NUM_BUF_SIZE) bad_spec(std::string(pct, spec_len).c_str());
    char spec[NUM_BUF_SIZE];
    std::memcpy(spec, pct, spec_len);
    spec[spec_len] = 0;
    if (!spec_known_valid(spec, spec_len)) {
      int m_start, m_end;
      if (regex_search(&printf_spec_regex, spec, &m_start, &m_end, 0) != 0 || m_start != 0 ||
          (size_t)m_end != spec_len)
        bad_spec(spec);
      remember_valid_spec(spec, spec_len);
    }

    conv_spec cs = parse_spec(spec);
    if (cs.width_star) {
      if (next >= n) too_few_args();
      cs.width = printf_arg_int(&items[next++]);
      if (cs.width < 0) {
        cs.flags |= FLAG_MINUS;
        cs.width = -cs.width;
      }
    }
    if (cs.precision_star) {
      if (next >= n) too_few_args();
      cs.precision = printf_arg_int(&items[next++]);
      if (cs.precision < 0) cs.precision = -1;
    }
    // The platform writes a lone percent sign for every % specification,
    // whatever its flags and width.
    if (cs.conv == '%') {
      sink_write(sink, "%", 1);
      continue;
    }
    if (next >= n) too_few_args();
    emit_value(sink, spec, cs, &items[next++]);
  }
}

rcstr* format_to_string(cell* items, int n) {
  rcstr* s = rcstr_new("", 0);
  out_sink sink = {append_to_string, &s};
  format_items(sink, items, n);
  return s;
}
