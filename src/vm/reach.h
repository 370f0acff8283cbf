// Which words of the compiled code the machine can run as instructions,
// and how deep each code sequence can take the value stack.
#pragma once

#include <cstdint>

// What one walk over every path of the compiled code found, starting from
// the given entry indices (the phase chains) and the entry of every defined
// function, following fall-through, every jump kind and the return after
// each call (a call's callee is walked from its own entry).
//
// starts: one byte per word of code_vec, nonzero where an instruction
// starts that some path reaches. Words that no path reaches (the filler of
// a rule prefix, the stale operand after a rule chain's OP_HALT, the
// implicit return after a final return) stay 0.
//
// Needs: how many cells one run of a code sequence may push above the
// depth at which it starts, not counting what the functions it calls push
// above their own frames: one cell for each instruction it can reach, and
// FRAME_CELLS for each code that pushes a call frame (CODE_PUSHES_FRAME:
// OP_CALL_FRAME, OP_INDIRECT_FRAME, OP_CALL_LATE). No other instruction
// leaves more than one cell beyond what it found, even for a moment (an
// indirect call of a builtin pops the name before it may push a left-out
// $0), and every loop leaves
// the stack as deep as it found it, so no path pushes more than that sum.
// A function's need also counts its parameters. The machine reserves a
// need once, where the sequence starts, instead of checking each push.
struct code_reach {
  uint8_t* starts;
  int32_t* entry_needs;  // one per given entry; 0 for an absent entry (0)
  int32_t* func_needs;   // by function index; 0 for entry 0 and undefined functions
  // The lowest index of a reached instruction whose code is out of range
  // (no code the machine has), or 0.
  int32_t bad_code;
};

// Reads code_vec and func_table while every word is as compiled, so before
// the first run.
code_reach reach_walk(const int32_t* entries, int n_entries);
void reach_free(code_reach* r);
