// Compile-time tables: global and parameter symbols, constants and emission.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/dynvec.h"
#include "values/globals.h"
#include "vm/codes.h"
#include "vm/program.h"

// The global names live in global_syms (values/globals.h, with
// find_global and add_global), entry i naming global cell i, the special
// variables first at their fixed slots.
// Parameters of the function being compiled (entry 1 is parameter 1).
extern dynvec param_scope;   // param_entry
extern int32_t first_user_global;
// Index of the most recently emitted code word.
extern int32_t last_code;

void symtab_init();
// Makes room in the code tables for what about bytes more of program text
// compile to, so that a big program's tables are not copied as they grow.
void symtab_expect_text(size_t bytes);
// The entry whose name equals name byte for byte, or 0; a hash lookup, so
// compiling is linear in the number of names. add_* append an entry (kind
// or status 0, a copy of the name) and return its number.
int32_t find_local(const char* name);
int32_t find_func(const char* name);
int32_t find_local_key(name_key key);
int32_t find_func_key(name_key key);
int32_t add_local(const char* name);
int32_t add_local_key(name_key key);
int32_t add_func(const char* name);
// Starts a fresh, empty parameter scope (after moving the old one away).
void new_param_scope();
inline param_entry* local_sym(int32_t i) { return dynvec_at<param_entry>(&param_scope, (uint32_t)i); }

// Signed variable index of the current token's text: -i for parameter i.
int32_t resolve_var();
void mark_array(int32_t index);
void mark_scalar(int32_t index);

int32_t const_number(double value);
// A string constant of the len bytes of text (NUL bytes among them).
int32_t const_string(const char* text, int32_t len);
int32_t const_regex(const char* pattern);
// @/re/: a string constant of the len bytes of text (as written) marked
// CELL_TYPED_REGEX, its regex compiled now from pattern (the literal's
// escapes processed) and found by its block (runtime/regex.h).
int32_t const_typed_regex(const char* pattern, const char* text, int32_t len);
int32_t const_uninit();

int32_t emit(int32_t word);
int32_t emit2(int32_t a, int32_t b);
// Makes the placeholder at p jump to the next word to be emitted.
inline void patch_to_next(int32_t p) { *code_at(p) = last_code - p; }
// Makes the placeholder at p jump to target.
inline void patch_to(int32_t p, int32_t target) { *code_at(p) = target - p - 1; }
