// Diagnostics: the fatal and positioned-report routines and the error count.
#pragma once

// Text printed first by every positioned diagnostic: argv[0] as delivered.
extern const char* progname;
// Counted (non-warning) compile-time errors; only report() increments it.
extern int error_count;
// Current program-source position, kept by the source reader and read here.
// "(cmdline)" with line 0 for a command-line program. Never reset after the
// compile, so run-time diagnostics name the last position read.
extern const char* source_name;
extern int line_no;

// Writes "FATAL: ", the message and always one newline to stderr, flushes it
// and exits with status 2. Stdio flushes standard output at exit, so output
// already written is kept.
[[noreturn]] void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Positioned diagnostic "progname: [FATAL: ]file NAME line N: message".
// A leading '$' in fmt makes it fatal (exit 2). A format containing "arning"
// is a warning and not counted; any other non-fatal message counts one error.
// A newline is added unless the format itself ends with one.
void report(const char* fmt, ...);
// report("$%s\n", message): a positioned fatal error for callers that need
// the compiler to know it does not return.
[[noreturn]] void fatal_at(const char* message);
// Called once before any fatal exit, so that buffered output already
// produced is written out first.
extern void (*fatal_hook)();
