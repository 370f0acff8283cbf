// The fuzz sandbox: runs the interpreter's whole command line in process,
// many times over, as if each run were a fresh process.
#pragma once

#include <cstddef>
#include <cstdint>

// What one run sees and does (all of it is undone before sandbox_run returns):
// - Exits: every call of exit() made by the interpreter (fatal errors, the
//   end of the run, -V) jumps back to sandbox_run, which returns the status.
// - Process-wide state: the interpreter's globals (the .data and .bss of
//   libawkcore.a, gathered by awk_state.ld) are restored to their values at
//   sandbox_init; every block it allocated, every regex it compiled and every
//   file it opened and did not release is freed or closed.
// - Standard input reads sandbox_records; standard output and standard error
//   are discarded (unless FUZZ_SHOW_OUTPUT is set in the environment).
// - Files: the program file SANDBOX_PROGRAM_PATH reads sandbox_program. Any
//   other name opened for reading reads the records too, except "/dev/full",
//   names starting with "nofile" (which do not exist), and names ending in
//   "/" (a directory). Files opened for writing go to /dev/null, except
//   "/dev/full" and names ending in "/". Commands are never run: a pipe from
//   a command reads the records, a pipe to one is /dev/null, and system()
//   returns 0.
// - Limits: one block may not exceed SANDBOX_MAX_BLOCK bytes, live memory
//   SANDBOX_MAX_LIVE and all allocations of a run together SANDBOX_MAX_TOTAL
//   (a larger request fails as if memory were exhausted); writes stop with
//   ENOSPC after SANDBOX_MAX_OUTPUT bytes. The machine's own step budget
//   bounds loops and calls.
constexpr size_t SANDBOX_MAX_BLOCK = size_t(4) << 20;
constexpr size_t SANDBOX_MAX_LIVE = size_t(128) << 20;
constexpr size_t SANDBOX_MAX_TOTAL = size_t(512) << 20;
constexpr size_t SANDBOX_MAX_OUTPUT = size_t(64) << 20;

// Path of the program file given to the interpreter with -f.
extern const char* sandbox_program_path;

// Once, before the first run: takes the snapshot of the interpreter's state.
void sandbox_init();
// Sets what the program file and standard input hold for the next run.
void sandbox_set_program(const uint8_t* bytes, size_t n);
void sandbox_set_records(const uint8_t* bytes, size_t n);
// Runs awk_main (argv[argc] must be null) and returns its exit status.
int sandbox_run(int argc, char** argv);
