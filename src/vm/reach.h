// Which words of the compiled code the machine can run as instructions.
#pragma once

#include <cstdint>

// One byte per word of code_vec, nonzero where an instruction starts that
// some path of the machine can reach: from the given entry indices (0 for
// an absent one) and the entry of every defined function, through
// fall-through, every jump kind and the return after each call. Words that
// no path reaches (the filler of a rule prefix, the stale operand after a
// rule chain's OP_HALT, the implicit return after a final return) stay 0.
// Reads code_vec and func_table while every word is as compiled, so before
// the first run; the caller frees the result with xfree.
uint8_t* reach_instruction_starts(const int32_t* entries, int n_entries);
