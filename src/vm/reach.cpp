// The walk over every path of the compiled code that finds the instructions
// the machine can run.
#include "vm/reach.h"

#include "base/dynvec.h"
#include "base/mem.h"
#include "vm/codes.h"
#include "vm/program.h"

namespace {

// Index of the displacement among the operands of a jump, or -1.
int disp_operand(int32_t op) {
  switch (op) {
    case TK_LAND:
    case TK_LOR:
    case TK_QUESTION:
    case TK_COLON:
    case TK_IF:
    case TK_ELSE:
    case TK_WHILE:
    case TK_BREAK:
    case TK_CONTINUE:
    case OP_JUMP:
    case OP_FOR_IN_NEXT:
      return 0;
    case OP_RANGE_ACTIVE:
    case OP_RANGE_START:
      return 1;
    default:
      return -1;
  }
}

// True when the next word is never run after op: the jumps that always
// jump, and the instructions that leave the code sequence or the function.
// Codes with no operand count (token-only, unassigned) stop the machine too.
bool ends_path(int32_t op) {
  switch (op) {
    case 0:
    case TK_COLON:
    case TK_ELSE:
    case TK_BREAK:
    case TK_CONTINUE:
    case OP_JUMP:
    case OP_HALT:
    case TK_RETURN:
    case TK_EXIT:
    case TK_NEXT:
    case TK_NEXTFILE:
      return true;
    default:
      return code_operands(op) < 0;
  }
}

}  // namespace

uint8_t* reach_instruction_starts(const int32_t* entries, int n_entries) {
  int32_t n = (int32_t)dynvec_count(&code_vec);
  uint8_t* starts = static_cast<uint8_t*>(xzalloc((size_t)n + 1));
  // Every start is pushed at most once, when it is first marked.
  int32_t* pending = static_cast<int32_t*>(xmalloc(((size_t)n + 1) * sizeof(int32_t)));
  int32_t top = 0;
  auto reach = [&](int32_t i) {
    if (i > 0 && i < n && !starts[i]) {
      starts[i] = 1;
      pending[top++] = i;
    }
  };
  for (int k = 0; k < n_entries; ++k) reach(entries[k]);
  uint32_t funcs = dynvec_count(&func_table);
  for (uint32_t f = 1; f < funcs; ++f)
    if (func_at((int32_t)f)->status & FUNC_DEFINED) reach(func_at((int32_t)f)->entry);
  while (top > 0) {
    int32_t i = pending[--top];
    int32_t op = *code_at(i);
    // A code out of range is reported by the caller; nothing follows it.
    if ((uint32_t)op >= (uint32_t)CODE_LIMIT) continue;
    int ops = code_operands(op);
    int d = disp_operand(op);
    if (d >= 0 && i + 1 + d < n) {
      int64_t target = (int64_t)i + 1 + ops + *code_at(i + 1 + d);
      if (target > 0 && target < n) reach((int32_t)target);
    }
    // A call's return lands after its operand, as the fall-through does.
    if (!ends_path(op)) reach(i + 1 + ops);
  }
  xfree(pending);
  return starts;
}
