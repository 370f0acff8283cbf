// The machine: the dispatch loop over code_vec and the block runner.
#pragma once

#include <cstdint>

#include "values/cell.h"
#include "vm/codes.h"

// Control results returned by the machine: the opcode that stopped it.
constexpr int CTRL_EXIT = TK_EXIT;
constexpr int CTRL_NEXT = TK_NEXT;
constexpr int CTRL_NEXTFILE = TK_NEXTFILE;
// OP_HALT or a code word 0
constexpr int CTRL_HALT = OP_HALT;

// A new variable cell, at stack index index, for the kind the compiler
// recorded: an array variable gets an empty map; any other starts untyped
// (values/cell.h), one of kind 0 with an empty map made in advance.
cell cell_for_kind(uint32_t kind, int32_t index);

// Prepares the machine for the compiled program, once, after the compile
// and before the first run_block: one flag per range pattern
// (1..range_count), kept for the whole run; what a call needs of each
// function; and the check that every instruction reachable from the entry
// indices (0 for an absent one) or a function has a code in range, fatal
// "!!! Unimplemented opcode %d" otherwise, so that the dispatch need not
// check.
void vm_init(int32_t range_count, const int32_t* entries, int n_entries);
// Runs the code sequence at entry; on exit the stack is cut back to its
// depth at the start, otherwise an unbalanced stack is an internal error.
int run_block(int32_t entry, int* exit_status);
// Calls the program's function func with copies of the n cells at args,
// from outside the dispatch loop: the frame goes above vm_sp, which the
// caller has written back, and the stack may grow (pointers into it go
// stale). Returns the result, which the caller owns. An exit in the
// function is fatal "`exit' cannot be called in the current context".
cell vm_call_function(int32_t func, const cell* args, int32_t n);

// Set by the driver when the file rules, run while a plain getline moves
// the main input on, did exit: the getline's code sequence then ends as
// exit does.
extern bool vm_exit_requested;
// "BEGINFILE" or "ENDFILE" while those rules run, else null: a plain
// getline there is fatal.
extern const char* vm_file_rules;
