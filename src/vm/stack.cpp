// The machine's stack top and the value stack's growth.
#include "vm/stack.h"

#include <cstdint>

#include "base/diag.h"

// Growing can move the storage, so both functions keep the top as a depth and rebuild vm_sp from
// the new base.
cell* vm_sp;

void stack_grow() {
  int depth = stack_depth();
  dynvec_grow(&vm_stack);
  vm_sp = stack_base() + depth;
}

void stack_grow_for(int64_t cells) {
  int depth = stack_depth();
  int64_t have = stack_limit() - stack_base();
  // Depth is the top cell's index, hence the + 1: depth 250 and 10 cells want 277, so 256 grows to
  // 384.
  int64_t want = (int64_t)depth + cells + VM_STACK_SLACK + 1;
  if (want <= have) return;
  int64_t grown = have + have / 2;
  if (grown < want) grown = want;
  if (grown > (int64_t)(UINT32_MAX / sizeof(cell))) fatal("mem req error");
  dynvec_reserve(&vm_stack, (uint32_t)grown);
  vm_sp = stack_base() + depth;
}
