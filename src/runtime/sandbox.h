// --sandbox: a run that can reach no file and no command beyond the input
// files named on its command line.
#pragma once

// Set by --sandbox before the compile. Then system() and every
// redirection (print or printf to a file, ">>", a pipe, "cmd | getline",
// getline < file, the special names such as "/dev/stderr" included) are
// the fatal errors "'system' function not allowed in sandbox mode" and
// "redirection not allowed in sandbox mode"; the ARGV walk opens only the
// file operands the command line named ("cannot add a new file (%s) to
// ARGV in sandbox mode"), and no extension is loaded.
extern bool sandbox_mode;

// The operands of the command line, argv[first..argc-1]: the files the
// ARGV walk may open. The texts are not copied.
void sandbox_note_operands(int first, int argc, char** argv);
// Fatal unless name is one of the noted operands.
void sandbox_check_operand(const char* name);
// Fatal: "what not allowed in sandbox mode".
[[noreturn]] void sandbox_refuse(const char* what);
