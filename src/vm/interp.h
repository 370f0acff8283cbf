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

// A new variable cell for the kind the compiler recorded: untyped (kind 0)
// and array variables get an empty map, scalars start uninitialised.
cell cell_for_kind(uint32_t kind);

// One flag per range pattern (1..range_count), kept for the whole run.
void vm_init_ranges(int32_t count);
// Runs the code sequence at entry; on exit the stack is cut back to its
// depth at the start, otherwise an unbalanced stack is an internal error.
int run_block(int32_t entry, int* exit_status);
