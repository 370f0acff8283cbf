// Program driver: command line, compile, start-up and the run phases.
#pragma once

#include "compiler/lexer.h"

// A -v assignment text, in command-line order.
struct assign_item {
  assign_item* next;
  const char* text;
};

extern const char usage_text[];

// Parses the options and runs the program; returns the process status.
int awk_main(int argc, char** argv);
int compile_and_run(const char* fs, const char* program, progfile* files, assign_item* assigns,
                    int first_operand, int argc, char** argv, bool run_flag);
// Start-up, BEGIN, main loop, END and clean-up; exits with an exit status
// when one was set, otherwise returns.
void run_program(int first_operand, int argc, char** argv, const char* fs, assign_item* assigns);
