// The machine's stack top and the value stack's growth.
#include "vm/stack.h"

cell* vm_sp;

void stack_grow() {
  int depth = stack_depth();
  dynvec_grow(&vm_stack);
  vm_sp = stack_base() + depth;
}
