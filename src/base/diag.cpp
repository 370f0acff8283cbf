// Diagnostics: fatal, report and the counters they share.
#include "base/diag.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* progname = "awk";
int error_count = 0;
const char* source_name = "(cmdline)";
int line_no = 0;
void (*fatal_hook)() = nullptr;

// The hook is cleared before it is called, so a fatal error raised inside it does not run it a
// second time.
static void run_fatal_hook() {
  void (*hook)() = fatal_hook;
  fatal_hook = nullptr;
  if (hook) hook();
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
  std::fprintf(stderr, "%s: ", progname);
  bool is_fatal = false;
  if (*fmt == '$') {
    std::fputs("FATAL: ", stderr);
    is_fatal = true;
    ++fmt;
  }
  std::fprintf(stderr, "file %s line %d: ", source_name, line_no);
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(stderr, fmt, ap);
  va_end(ap);
  // The test looks at the format, not the expanded text: "%s" gets a newline even if its argument
  // already ends with one.
  size_t n = std::strlen(fmt);
  if (n == 0 || fmt[n - 1] != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
  if (is_fatal) {
    run_fatal_hook();
    std::exit(2);
  }
  if (!std::strstr(fmt, "arning")) ++error_count;
}

void fatal_at(const char* message) {
  report("$%s\n", message);
  // Never reached, since the leading '$' makes report() exit; it lets the compiler see that this
  // function does not return.
  std::abort();
}
