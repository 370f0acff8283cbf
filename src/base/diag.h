// Diagnostics: the fatal and positioned-report routines, the position they
// name and the error count.
#pragma once

#include <cstddef>
#include <cstdint>

// A place in the program text: a program source (numbered from 1 as the
// reader opens them, see source_add; 0 means no place) and a line in it
// (from 1).
struct src_pos {
  int32_t source;
  int32_t line;
};

// Text printed first by every positioned diagnostic: argv[0] as delivered.
extern const char* progname;
// Counted (non-warning) compile-time errors; only report() increments it.
extern int error_count;
// The position report names: the start of the current token while the
// program is compiled, no place ({0, 0}) once the compile is over. Once the
// machine is set up, machine_position_hook names the line of the
// instruction it runs instead, and no place between its runs.
extern src_pos diag_pos;

// Registers the name of a program source ("(cmdline)" or a -f file name as
// given; the text is not copied) and returns its number, 1 for the first.
int32_t source_add(const char* name);
// The name of source n (1..), or "" for 0 or an unknown number.
const char* source_name(int32_t n);

// Writes "FATAL: ", the message and always one newline to stderr, flushes it
// and exits with status 2. Buffered output is written first (fatal_hook).
[[noreturn]] void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Positioned diagnostic "progname: [FATAL: ][file NAME line N: ]message",
// the position left out where there is none. A leading '$' in fmt makes it
// fatal (exit 2). A format containing "arning" is a warning and not counted;
// any other non-fatal message counts one error. A newline is added unless
// the format itself ends with one. A fatal message of the run ends its first
// line with the input position (input_position_hook), and every message of
// the run is written after the program's buffered output.
void report(const char* fmt, ...);
// report for a syntax error: the first line as report writes it, then the
// source line and a caret under the token (excerpt_hook).
void report_syntax(const char* fmt, ...);
// report("$%s\n", message): a positioned fatal error for callers that need
// the compiler to know it does not return.
[[noreturn]] void fatal_at(const char* message);

// Called once before any fatal exit, so that buffered output already
// produced is written out first.
extern void (*fatal_hook)();
// Called before a warning of the run: writes out buffered standard output.
extern void (*warning_hook)();
// Writes at most cap bytes (NUL included) of a text in the manner of
// snprintf and returns its whole length: for input_position_hook " (FILENAME=
// name FNR=n)" or nothing, for excerpt_hook the lines shown under a syntax
// error, each ending with a newline.
typedef int (*diag_text_hook)(char* buf, size_t cap);
extern diag_text_hook input_position_hook;
extern diag_text_hook excerpt_hook;

// The position of the instruction the machine runs, {0, 0} outside its
// runs; set by the machine when it is prepared for the run.
extern src_pos (*machine_position_hook)();
