// The value stack: globals at the bottom, frames and temporaries above.
#pragma once

#include <cstdint>

#include "values/cell.h"
#include "values/globals.h"

// Top cell of vm_stack (values/globals.h), whose storage moves when it
// grows. The machine keeps its own copy while it runs and writes it back
// here before calling anything that pushes or pops.
extern cell* vm_sp;

constexpr int VM_STACK_INITIAL = 256;
// Pushes check against this many free cells, so one instruction may push a
// handful of cells after a single check.
constexpr int VM_STACK_SLACK = 16;

// Grows the storage by half and moves vm_sp with it.
void stack_grow();
// Grows the storage at once to room for cells pushes above vm_sp (and the
// slack), by half at least, and moves vm_sp with it: a big reserve (the
// bound of a long rule chain) moves the storage once, not step by step.
void stack_grow_for(int64_t cells);
inline void stack_reserve(int cells) {
  if (vm_sp + cells + VM_STACK_SLACK >= stack_limit()) stack_grow_for(cells);
}
inline void vm_push(const cell* c) {
  stack_reserve(1);
  *++vm_sp = cell_copy(c);
}
inline void vm_push_num(double d) {
  stack_reserve(1);
  ++vm_sp;
  vm_sp->flags = CELL_NUM;
  vm_sp->num = d;
  vm_sp->ptr = nullptr;
}
inline void vm_pop() {
  cell_release(vm_sp);
  --vm_sp;
}
inline void vm_pop_n(int n) {
  while (n-- > 0) vm_pop();
}
inline void vm_swap() {
  cell t = vm_sp[0];
  vm_sp[0] = vm_sp[-1];
  vm_sp[-1] = t;
}
inline int stack_depth() { return (int)(vm_sp - stack_base()); }
