// printf and sprintf: the format engine shared by both, over an output sink.
#pragma once

#include <cstddef>

#include "base/rcstr.h"
#include "values/cell.h"

// Receives formatted output bytes in order.
struct out_sink {
  void (*write)(void* ctx, const char* bytes, size_t n);
  void* ctx;
};

// Largest width or precision a format may ask for. A literal beyond it is a
// bad format; a star argument is clamped to +/- this value. It bounds the
// bytes one conversion can produce to about 16 MiB.
constexpr int FORMAT_WIDTH_MAX = 1 << 24;

// The length of the specification at spec (a percent sign, within len
// bytes) when printf takes it, else 0.
size_t format_spec_length(const char* spec, size_t len);

// items[0] is the format, items[1..n-1] the arguments (cells of the value
// stack, converted in place). Emits the whole output to sink; pops nothing.
void format_items(const out_sink& sink, cell* items, int n);
// sprintf: the formatted text as a new string (which may have spare capacity).
rcstr* format_to_string(cell* items, int n);
// A star width or precision: to_num of arg truncated toward zero, NaN as 0,
// clamped to [-FORMAT_WIDTH_MAX, FORMAT_WIDTH_MAX]. Converts arg in place.
int printf_arg_int(cell* arg);
