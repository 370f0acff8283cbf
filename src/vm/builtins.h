// Builtin functions of the machine: math, random numbers, bit operations and
// the string functions. Each takes its arguments as consecutive stack cells
// (first argument first), leaves the result in args[0] and leaves the
// popping of the other cells to the machine.
#pragma once

#include <cstdint>

#include "values/cell.h"

// Random-number generator state: a counter, a xorshift word and an
// add-with-carry pair; all arithmetic modulo 2^32.
struct rng_state_t {
  uint32_t c, x, y, z, carry;
};
extern rng_state_t rng_state;
extern double srand_value;

uint32_t rng_next();
void rng_seed(uint32_t s);
// Stores the seed, reseeds, returns the previous seed.
double srand_seed(double seed);

void bi_math(int32_t code, cell* x);          // cos, sin, exp, log, sqrt, int
void bi_atan2(cell* args);
double bi_rand();
void bi_bits(int32_t code, cell* args, int argc);  // and, or, xor, lshift, rshift
double bi_length(cell* c);                    // characters, bytes under -b, or elements
void bi_case(int32_t code, cell* s);          // tolower, toupper
void bi_index(cell* args);
void bi_substr(cell* args, int argc);
