// Diagnostics: fatal, report and the state they share.
#include "base/diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/dynvec.h"
#include "base/mem.h"

const char* progname = "awk";
int error_count = 0;
src_pos diag_pos = {0, 0};
void (*fatal_hook)() = nullptr;
void (*warning_hook)() = nullptr;
diag_text_hook input_position_hook = nullptr;
diag_text_hook excerpt_hook = nullptr;
src_pos (*machine_position_hook)() = nullptr;

namespace {

// Names of the program sources, entry n - 1 for source n.
dynvec source_names = {};

// A message being put together, written with one call so that it reaches
// standard error in one piece.
struct message_text {
  char* bytes;
  size_t len, cap;
};

void text_reserve(message_text* t, size_t more) {
  if (t->len + more + 1 <= t->cap) return;
  size_t cap = t->cap ? t->cap : 256;
  while (t->len + more + 1 > cap) cap *= 2;
  t->bytes = static_cast<char*>(xrealloc(t->bytes, cap));
  t->cap = cap;
}

void text_add(message_text* t, const char* bytes, size_t n) {
  text_reserve(t, n);
  std::memcpy(t->bytes + t->len, bytes, n);
  t->len += n;
  t->bytes[t->len] = 0;
}

void text_vformat(message_text* t, const char* fmt, va_list ap) {
  va_list again;
  va_copy(again, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, again);
  va_end(again);
  if (n <= 0) return;
  text_reserve(t, (size_t)n);
  std::vsnprintf(t->bytes + t->len, (size_t)n + 1, fmt, ap);
  t->len += (size_t)n;
}

void text_format(message_text* t, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  text_vformat(t, fmt, ap);
  va_end(ap);
}

void text_hook(message_text* t, diag_text_hook hook) {
  if (!hook) return;
  int n = hook(nullptr, 0);
  if (n <= 0) return;
  text_reserve(t, (size_t)n);
  hook(t->bytes + t->len, (size_t)n + 1);
  t->len += (size_t)n;
}

void run_fatal_hook() {
  void (*hook)() = fatal_hook;
  fatal_hook = nullptr;
  if (hook) hook();
}

// Writes "progname: [FATAL: ][file NAME line N: ]", the first line of body
// with the input position of a fatal message of the run, the excerpt of a
// syntax error, then the rest of body. body always ends with a newline.
void write_message(bool is_fatal, src_pos where, const message_text* body, bool excerpt) {
  message_text out = {};
  text_format(&out, "%s: ", progname);
  if (is_fatal) text_add(&out, "FATAL: ", 7);
  if (where.source > 0) text_format(&out, "file %s line %d: ", source_name(where.source), where.line);
  const char* nl = static_cast<const char*>(std::memchr(body->bytes, '\n', body->len));
  size_t first = nl ? (size_t)(nl - body->bytes) : body->len;
  text_add(&out, body->bytes, first);
  if (is_fatal) text_hook(&out, input_position_hook);
  text_add(&out, "\n", 1);
  if (excerpt) text_hook(&out, excerpt_hook);
  if (first + 1 < body->len) text_add(&out, body->bytes + first + 1, body->len - first - 1);
  std::fwrite(out.bytes, 1, out.len, stderr);
  std::fflush(stderr);
  xfree(out.bytes);
}

// The message text of fmt: a leading '$' already dropped, a newline added
// unless the text ends with one (a format's own or an argument's).
void format_body(message_text* body, const char* fmt, va_list ap) {
  text_vformat(body, fmt, ap);
  if (body->len == 0 || body->bytes[body->len - 1] != '\n') text_add(body, "\n", 1);
}

void vreport(bool excerpt, const char* fmt, va_list ap) {
  bool is_fatal = *fmt == '$';
  if (is_fatal) ++fmt;
  message_text body = {};
  format_body(&body, fmt, ap);
  src_pos where = diag_pos;
  if (is_fatal) {
    run_fatal_hook();
  } else if (warning_hook) {
    warning_hook();
  }
  if (machine_position_hook) where = machine_position_hook();
  write_message(is_fatal, where, &body, excerpt);
  xfree(body.bytes);
  if (is_fatal) std::exit(2);
  if (!std::strstr(fmt, "arning")) ++error_count;
}

}  // namespace

int32_t source_add(const char* name) {
  if (!source_names.base) dynvec_init_default(&source_names, sizeof(const char*));
  return (int32_t)dynvec_push(&source_names, &name) + 1;
}

const char* source_name(int32_t n) {
  if (n <= 0 || !source_names.base || (uint32_t)n > dynvec_count(&source_names)) return "";
  return *dynvec_at<const char*>(&source_names, (uint32_t)n - 1);
}

void fatal(const char* fmt, ...) {
  run_fatal_hook();
  std::fputs("FATAL: ", stderr);
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(stderr, fmt, ap);
  va_end(ap);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  std::exit(2);
}

void report(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vreport(false, fmt, ap);
  va_end(ap);
}

void report_syntax(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vreport(true, fmt, ap);
  va_end(ap);
}

void fatal_at(const char* message) {
  report("$%s\n", message);
  // Never reached, since the leading '$' makes report() exit; it lets the compiler see that this
  // function does not return.
  std::abort();
}
