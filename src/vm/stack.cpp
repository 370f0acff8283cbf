// The value stack's storage and growth.
#include "vm/stack.h"

dynvec vm_stack;
cell* vm_sp;

void stack_grow() {
  int depth = stack_depth();
  dynvec_grow(&vm_stack);
  vm_sp = stack_base() + depth;
}
