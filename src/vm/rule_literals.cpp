// The literals a record must hold for a rule of the main chain to run.
#include "vm/rule_literals.h"

#include "runtime/regex.h"
#include "vm/codes.h"
#include "vm/program.h"
#include "vm/rewrite.h"

// A pattern rule is compiled as OP_JUMP 1 over a filler word, the pattern,
// TK_IF d over the action, and the jump to the next item, which the TK_IF
// lands on; the chain's last jump is OP_HALT.
int main_rule_literals(int32_t start, const compiled_regex** out, int max) {
  int n = 0;
  for (int32_t at = start;;) {
    const int32_t* p = code_at(at);
    if (compiled_at(p, 0) != OP_JUMP || p[1] != 1 || compiled_at(p, 3) != OP_MATCH_RECORD ||
        compiled_at(p, 5) != TK_IF || n == max)
      return 0;
    const cell* c = dynvec_at<cell>(&const_table, (uint32_t)p[4]);
    if (!(c->flags & CELL_REGEX)) return 0;
    const compiled_regex* cr = reinterpret_cast<const compiled_regex*>(c->re);
    if (!cr->pure_literal || cr->literal_len == 0) return 0;
    out[n++] = cr;
    int32_t end = at + 7 + p[6];
    const int32_t* q = code_at(end);
    if (compiled_at(q, 0) == OP_HALT) return n;
    if (compiled_at(q, 0) != OP_JUMP) return 0;
    at = end + 2 + q[1];
  }
}
