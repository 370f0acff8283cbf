// In-place editing of the file operands (-i inplace, @include "inplace",
// @load "inplace").
//
// While the main input reads a file operand, descriptor 1 (standard output,
// which commands started meanwhile inherit) is a new file made beside it,
// in the same directory, with the original's owner and permissions. When
// the main input is done with the file (its end, nextfile, or exit before
// END), the new file takes the original's name by rename(2), so the
// original is never half-written; with a suffix, the original is first
// linked to its name plus the suffix. Until then a fatal error, and a
// signal that ends the process, remove the new file and leave the
// original as it was. Standard input ("-") and anything that is no
// regular file are read as they are, with a warning; standard output
// outside the file operands is untouched.
#pragma once

// The variables, made by the compiler once in-place editing is asked for:
// files are edited while inplace::enable is true (1 at start-up, before
// the -v assignments); the suffix is inplace::suffix, or INPLACE_SUFFIX
// when that is empty; no backup when both are.
constexpr const char* INPLACE_ENABLE_VAR = "inplace::enable";
constexpr const char* INPLACE_SUFFIX_VAR = "inplace::suffix";
constexpr const char* INPLACE_OLD_SUFFIX_VAR = "INPLACE_SUFFIX";

// Set by the compiler when the program asks for in-place editing.
extern bool inplace_mode;

// Gives the variables their start values (inplace::enable = 1).
void inplace_start();
// The main input has just opened the file operand name as descriptor fd:
// its edit begins when inplace::enable is true. A new file that cannot be
// made is fatal, naming the operand.
void inplace_file_opened(const char* name, int fd);
// The main input is done with the file it read: the edit in progress, if
// any, replaces the original. A failure is fatal and leaves the original.
void inplace_file_done();
