// The walk over every path of the compiled code that finds the instructions
// the machine can run and bounds the stack each code sequence needs.
#include "vm/reach.h"

#include <cstdint>

#include "base/dynvec.h"
#include "base/mem.h"
#include "vm/codes.h"
#include "vm/program.h"

namespace {

// Index of the displacement among the operands of a jump, or -1: the
// operand its code row marks d.
int disp_operand(int32_t op) {
  const char* kinds = code_operand_kinds(op);
  for (int k = 0; kinds[k]; ++k)
    if (kinds[k] == 'd') return k;
  return -1;
}

// True when the next word is never run after op: the codes whose rows say
// they always jump or leave the sequence or the function. Word 0 and the
// codes the machine never runs stop it too.
bool ends_path(int32_t op) {
  return op == CODE_NONE || (code_flags(op) & (CODE_JUMPS | CODE_LEAVES)) || code_operands(op) < 0;
}

}  // namespace

namespace {

// What the walk reads of each code's row, gathered once per walk over the
// program: the words it takes (1 + its operand count), the index of its
// displacement among the words (0: none), whether the next word is never
// run after it, and what it pushes at most: FRAME_CELLS for a code that
// pushes a call frame, else one cell.
struct code_shape {
  int8_t words;
  int8_t disp;
  bool ends;
  int8_t push;
};
code_shape shapes[CODE_LIMIT];

void gather_shapes() {
  for (int32_t op = 0; op < CODE_LIMIT; ++op) {
    int ops = code_operands(op);
    int d = ops >= 0 ? disp_operand(op) : -1;
    int8_t push = (code_flags(op) & CODE_PUSHES_FRAME) ? (int8_t)FRAME_CELLS : (int8_t)1;
    shapes[op] = {(int8_t)(1 + (ops > 0 ? ops : 0)), (int8_t)(d + 1), ends_path(op), push};
  }
}
static_assert(FRAME_CELLS < 128, "a frame's cells fit the shape");

struct pending_list {
  int32_t* at;
  int32_t cap;
};

// The walk of one code sequence from entry: marks its instructions in
// marks and returns its need. A word's mark is the number of the walk that
// last reached it (2..255), 1 for one reached by a walk before the numbers
// last wrapped, 0 for one never reached, so that sequences are counted apart
// even if they shared code; pending, the jump targets still to walk, grows
// as needed.
// A path runs on through its fall-through words in the inner loop; only
// jump targets wait in pending. A code out of range is noted in *bad (the
// lowest index of one) for the machine to report; nothing follows it.
int32_t walk_from(int32_t entry, uint8_t walk, uint8_t* marks, pending_list* pending,
                  int32_t* bad) {
  const int32_t n = (int32_t)dynvec_count(&code_vec);
  const int32_t* code = code_at(0);
  int64_t need = 0;
  int32_t top = 0;
  auto wait = [&](int32_t i) {
    if (top == pending->cap) {
      pending->cap *= 2;
      pending->at = static_cast<int32_t*>(xrealloc(pending->at, (size_t)pending->cap * sizeof(int32_t)));
    }
    pending->at[top++] = i;
  };
  if (entry > 0 && entry < n && marks[entry] != walk) {
    marks[entry] = walk;
    wait(entry);
  }
  while (top > 0) {
    int32_t i = pending->at[--top];
    for (;;) {
      uint32_t op = (uint32_t)code[i];
      if (op >= (uint32_t)CODE_LIMIT) {
        need += 1;
        if (*bad == 0 || i < *bad) *bad = i;
        break;
      }
      const code_shape shape = shapes[op];
      need += shape.push;
      if (shape.disp && i + shape.disp < n) {
        int64_t target = (int64_t)i + shape.words + code[i + shape.disp];
        if (target > 0 && target < n && marks[target] != walk) {
          marks[target] = walk;
          wait((int32_t)target);
        }
      }
      // A call's return lands after its operand, as the fall-through does.
      int32_t next = i + shape.words;
      if (shape.ends || next >= n || marks[next] == walk) break;
      marks[next] = walk;
      i = next;
    }
  }
  return need < INT32_MAX / 2 ? (int32_t)need : INT32_MAX / 2;
}

}  // namespace

code_reach reach_walk(const int32_t* entries, int n_entries) {
  int32_t n = (int32_t)dynvec_count(&code_vec);
  uint32_t funcs = dynvec_count(&func_table);
  code_reach r;
  r.bad_code = 0;
  r.starts = static_cast<uint8_t*>(xzalloc((size_t)n + 1));
  r.entry_needs = static_cast<int32_t*>(xzalloc(((size_t)n_entries + 1) * sizeof(int32_t)));
  r.func_needs = static_cast<int32_t*>(xzalloc(((size_t)funcs + 1) * sizeof(int32_t)));
  pending_list pending = {static_cast<int32_t*>(xmalloc(256 * sizeof(int32_t))), 256};
  uint8_t walk = 1;
  auto next_walk = [&]() {
    if (walk == UINT8_MAX) {
      for (int32_t i = 0; i <= n; ++i) r.starts[i] = r.starts[i] != 0;
      walk = 1;
    }
    return ++walk;
  };
  gather_shapes();
  for (int k = 0; k < n_entries; ++k)
    if (entries[k]) r.entry_needs[k] = walk_from(entries[k], next_walk(), r.starts, &pending, &r.bad_code);
  for (uint32_t f = 1; f < funcs; ++f) {
    const func_rec* fr = func_at((int32_t)f);
    if (!(fr->status & FUNC_DEFINED)) continue;
    int32_t params = (int32_t)dynvec_count(&fr->params) - 1;
    r.func_needs[f] = params + walk_from(fr->entry, next_walk(), r.starts, &pending, &r.bad_code);
  }
  xfree(pending.at);
  return r;
}

void reach_free(code_reach* r) {
  xfree(r->starts);
  xfree(r->entry_needs);
  xfree(r->func_needs);
  r->starts = nullptr;
  r->entry_needs = r->func_needs = nullptr;
}
