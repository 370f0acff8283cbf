// The value cell: flag word, number and payload, and the rules for copying,
// assigning and dropping cells.
#pragma once

#include <cstdint>
#include <regex.h>

#include "base/rcstr.h"

struct assoc;

// clang-format off
constexpr uint32_t CELL_UNTYPED     = 0x0002;  // not yet scalar or array (see below)
constexpr uint32_t CELL_ARRAY       = 0x0004;  // an array; payload is its map
constexpr uint32_t CELL_NUM         = 0x0010;  // num is valid
constexpr uint32_t CELL_REGEX       = 0x0020;  // regex constant; payload owned by the constant table
constexpr uint32_t CELL_STR         = 0x0040;  // payload is a string (always present)
constexpr uint32_t CELL_STRNUM      = 0x0080;  // string from input that looks numeric; with NUM and STR
constexpr uint32_t CELL_MAYBE_NUM   = 0x0100;  // with STR: input text whose numeric-string test is still to be made
constexpr uint32_t CELL_REF_VAR     = 0x0200;  // stack only: variable reference, num = slot
constexpr uint32_t CELL_REF_ELEM    = 0x0400;  // stack only: element reference, subscript below
constexpr uint32_t CELL_REF_FIELD   = 0x0800;  // stack only: field reference, num = field number
constexpr uint32_t CELL_EMPTY_REGEX = 0x1000;  // with REGEX: the literal was //
constexpr uint32_t CELL_REF_DEEP    = 0x2000;  // with REF_ELEM: an element of a subarray, num = its deep_refs entry
constexpr uint32_t CELL_TYPED_REGEX = 0x4000;  // with STR: a regex value (@/re/) whose text is the string
// Cells whose payload is not a string and must not be released as one.
constexpr uint32_t CELL_NOT_STRING_MASK = CELL_UNTYPED | CELL_ARRAY | CELL_REGEX;
// Cells that own or share a map (an untyped cell may have none).
constexpr uint32_t CELL_MAP_MASK = CELL_UNTYPED | CELL_ARRAY;
constexpr uint32_t CELL_STRNUM_FLAGS = CELL_NUM | CELL_STR | CELL_STRNUM;
// clang-format on

// States: uninitialised {0, 0.0, null} ("unassigned": a scalar that was
// given no value); number {NUM}; string {STR, -, str}; strnum
// {NUM|STR|STRNUM, value, text as read}; typed regex {STR|TYPED_REGEX, -,
// text}; untyped {UNTYPED, stack index or 0, map or null}; array {ARRAY,
// 0, map}; regex
// {REGEX[|EMPTY_REGEX], 0, re}; references {REF_VAR | REF_ELEM [|
// REF_DEEP] | REF_FIELD|NUM, slot or field, null}.
//
// Untyped is what a name is before its first use says which it is: a
// scalar variable or parameter never assigned (map null, num its own
// stack index: a scalar read through a copy makes the variable
// uninitialised, see scalar_read), a name the compiler saw used neither
// way (a map made in advance, so that a function it is passed to can make
// it an array: the callee's copy shares the map), and an array element
// passed to a function (a map made in advance that the element owns). A
// scalar use makes an untyped cell uninitialised; typeof calls it
// "untyped" until then, and "array" once a callee has filled its map. A
// new array element is uninitialised: it may still become a subarray.
//
// The stack refers to a subarray (an array an element owns, values/assoc.h)
// without counting: the machine takes a hold on it (assoc::holds) for as
// long as any cell may refer to it, and gives the hold back where the
// code's shape says the reference is done with (vm/interp.cpp). A copy of
// such a cell never outlives the cell it was copied from.
struct cell {
  uint32_t flags;
  double num;
  union {
    void* ptr;
    rcstr* str;
    assoc* map;
    regex_t* re;
  };
};
static_assert(sizeof(cell) == 24, "a cell is a flag word, a double and a pointer");

// Input text is marked CELL_MAYBE_NUM instead of being tested at once; the
// test (strnum_check) runs when the difference between a string and a
// numeric string first matters: a truth test or a comparison. Every other
// use reads the same text or the same strtod value either way.
void strnum_check(cell* c);
inline void strnum_resolve(cell* c) {
  if (c->flags & CELL_MAYBE_NUM) {
    c->flags &= ~CELL_MAYBE_NUM;
    strnum_check(c);
  }
}

// The shared uninitialised cell.
extern const cell zero_cell;

cell cell_from_text(const char* text);
cell cell_from_bytes(const char* bytes, int32_t n);

// Releases the string reference unless the payload is a map or regex.
inline void cell_release(cell* c) {
  if (!(c->flags & CELL_NOT_STRING_MASK) && c->str) rcstr_release(&c->str);
}
// A copy that shares the string (one more reference). Read member by
// member: most cells are written so (flags, then the number or the
// pointer), and one wide load over flags and number just after such
// stores waits until they are done, which costs more than the copy.
inline cell cell_copy(const cell* c) {
  cell r;
  r.flags = c->flags;
  r.num = c->num;
  r.ptr = c->ptr;
  if (r.flags & CELL_STR) rcstr_retain(r.str);
  return r;
}
// dst := src, member by member as cell_copy reads, with no reference
// taken: the value moves.
inline void cell_move(cell* dst, const cell* src) {
  dst->flags = src->flags;
  dst->num = src->num;
  dst->ptr = src->ptr;
}
// dst := src for two different cells; src's string gains a reference.
inline void cell_assign(cell* dst, const cell* src) {
  if (src->flags & CELL_REGEX) {
    *dst = *src;
    return;
  }
  cell_release(dst);
  *dst = *src;
  if (dst->flags & CELL_STR) rcstr_retain(dst->str);
}
// A number cell, written whole where no value is to be released.
inline cell cell_number(double v) {
  cell c;
  c.flags = CELL_NUM;
  c.num = v;
  c.ptr = nullptr;
  return c;
}
inline void cell_set_num(cell* c, double v) {
  cell_release(c);
  *c = cell_number(v);
}
// Replaces the cell's string by a private copy before an in-place edit.
void cell_own_string(cell* c);
// Gives c a new empty map and adds CELL_ARRAY.
void cell_make_array(cell* c);

void array_check_untyped(cell* c);
// Before a scalar use: fatal for an array or a used untyped map; an unused
// untyped cell becomes uninitialised (a map made in advance is let go,
// others may share it; an element's that a function was given makes that
// element a scalar too).
void scalar_check_slow(cell* c);
inline void scalar_check(cell* c) {
  if (c->flags & CELL_MAP_MASK) scalar_check_slow(c);
}
// Before an array use: an untyped cell with a map becomes an array; one
// without a map stays untyped, which the caller refuses as a scalar.
inline void array_check(cell* c) {
  if (c->flags & CELL_UNTYPED) array_check_untyped(c);
}

// Truth value after scalar_check: nonzero number (NaN is true), else a
// non-empty string; uninitialised is false.
inline bool cell_truth(cell* c) {
  scalar_check(c);
  strnum_resolve(c);
  if (c->flags & CELL_NUM) return c->num != 0;
  if (c->flags & CELL_STR) return c->str && c->str->bytes[0] != 0;
  return false;
}

// Relational operators compare numerically when one side is a number (or
// numeric string) and the other is a number or uninitialised.
inline bool cells_compare_numerically(const cell* l, const cell* r) {
  return ((l->flags & CELL_NUM) && ((r->flags & CELL_NUM) || r->flags == 0)) ||
         ((r->flags & CELL_NUM) && l->flags == 0);
}
