// The time builtins: systime, strftime and mktime.
#include "vm/timefuncs.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "base/diag.h"
#include "base/mem.h"
#include "runtime/procinfo.h"
#include "values/convert.h"

namespace {

const char* const default_time_format = DEFAULT_TIME_FORMAT;

// Where a strftime buffer starts; it doubles from there.
constexpr size_t TIME_BUFFER_START = 256;

// The time_t of a timestamp, truncated toward zero: false for NaN,
// infinities and values beyond time_t, which have none.
bool timestamp_to_time(double d, time_t* out) {
  constexpr double lowest = (double)std::numeric_limits<time_t>::min();
  constexpr double beyond = (double)std::numeric_limits<time_t>::max() + 1.0;
  if (!(d >= lowest && d < beyond)) return false;
  *out = (time_t)d;
  return true;
}

// Appends strftime's text of the len bytes of piece (no NUL among them)
// for tm to *out. A plain byte put before the format makes every fitting
// text at least one byte long, so a 0 from strftime always means that the
// buffer was too small, and the buffer doubles until the text fits.
void append_time_text(rcstr** out, const char* piece, size_t len, const struct tm* tm) {
  char* format = static_cast<char*>(xmalloc(len + 2));
  format[0] = 'x';
  std::memcpy(format + 1, piece, len);
  format[len + 1] = 0;
  size_t ceiling = ((size_t)64 << 20) + 64 * len;
  if (ceiling > (size_t)RCSTR_MAX_LEN) ceiling = (size_t)RCSTR_MAX_LEN;
  size_t cap = TIME_BUFFER_START;
  char* buf = nullptr;
  size_t n;
  for (;;) {
    buf = static_cast<char*>(xrealloc(buf, cap));
    n = std::strftime(buf, cap, format, tm);
    if (n > 0) break;
    if (cap >= ceiling) report("$%s\n", "strftime result too long");
    cap = cap * 2 < ceiling ? cap * 2 : ceiling;
  }
  int32_t at = rcstr_len(*out);
  if ((size_t)at + n - 1 > (size_t)RCSTR_MAX_LEN) report("$%s\n", "strftime result too long");
  *out = rcstr_put(*out, at, buf + 1, (int32_t)(n - 1));
  xfree(buf);
  xfree(format);
}

// One field of a mktime spec: an optional sign and decimal digits after
// white space, as strtoll reads them. False when there is none or it does
// not fit a long long.
bool read_spec_number(const char** p, long long* out) {
  char* end;
  errno = 0;
  long long v = std::strtoll(*p, &end, 10);
  if (end == *p || errno == ERANGE) return false;
  *p = end;
  *out = v;
  return true;
}

// v - offset as an int field of struct tm; false when it does not fit.
bool tm_field(long long v, long long offset, int* out) {
  if (v < (long long)INT_MIN + offset || v > (long long)INT_MAX + offset) return false;
  *out = (int)(v - offset);
  return true;
}

}  // namespace

double time_now() { return (double)std::time(nullptr); }

rcstr* time_format(cell* args, int argc) {
  const char* format = default_time_format;
  size_t flen = std::strlen(format);
  // Without a format, PROCINFO["strftime"] gives it.
  cell procinfo_format = zero_cell;
  if (argc >= 1) {
    to_str(&args[0]);
    format = rcstr_text(args[0].str);
    flen = (size_t)rcstr_len(args[0].str);
  } else if (const cell* f = procinfo_get("strftime", 8)) {
    procinfo_format = cell_copy(f);
    to_str(&procinfo_format);
    format = rcstr_text(procinfo_format.str);
    flen = (size_t)rcstr_len(procinfo_format.str);
  }
  time_t t;
  bool valid = true;
  if (argc >= 2)
    valid = timestamp_to_time(to_num(&args[1]), &t);
  else
    t = std::time(nullptr);
  bool utc = argc >= 3 && cell_truth(&args[2]);
  struct tm tm;
  if (valid) {
    if (utc) {
      valid = gmtime_r(&t, &tm) != nullptr;
    } else {
      // localtime_r need not read TZ itself.
      tzset();
      valid = localtime_r(&t, &tm) != nullptr;
    }
  }
  rcstr* out = rcstr_new("", 0);
  if (!valid) {
    cell_release(&procinfo_format);
    return out;
  }
  // strftime sees a format up to a NUL: each NUL is copied through and the
  // text after it formatted on its own.
  for (size_t at = 0;;) {
    const void* nul = std::memchr(format + at, 0, flen - at);
    size_t end = nul ? (size_t)(static_cast<const char*>(nul) - format) : flen;
    append_time_text(&out, format + at, end - at, &tm);
    if (end == flen) break;
    out = rcstr_put(out, rcstr_len(out), "", 1);
    at = end + 1;
  }
  cell_release(&procinfo_format);
  return out;
}

double time_from_spec(cell* spec, bool utc) {
  to_str(spec);
  const char* p = rcstr_text(spec->str);
  long long v[6];
  for (long long& x : v)
    if (!read_spec_number(&p, &x)) return -1;
  struct tm tm;
  std::memset(&tm, 0, sizeof tm);
  if (!tm_field(v[0], 1900, &tm.tm_year) || !tm_field(v[1], 1, &tm.tm_mon) ||
      !tm_field(v[2], 0, &tm.tm_mday) || !tm_field(v[3], 0, &tm.tm_hour) ||
      !tm_field(v[4], 0, &tm.tm_min) || !tm_field(v[5], 0, &tm.tm_sec))
    return -1;
  long long dst;
  tm.tm_isdst = read_spec_number(&p, &dst) ? (dst > 0) - (dst < 0) : -1;
  if (utc) {
    tm.tm_isdst = 0;
    return (double)timegm(&tm);
  }
  return (double)std::mktime(&tm);
}
