// isarray and typeof: what a value is, in the words gawk uses for it.
#include <cstring>

#include "base/rcstr.h"
#include "runtime/fields.h"
#include "values/assoc.h"
#include "vm/builtins.h"

namespace {

// An array, or an untyped name whose map a function it was passed to has
// filled (it is that array now).
bool holds_array(const cell* c) {
  return (c->flags & CELL_ARRAY) || ((c->flags & CELL_UNTYPED) && c->map && c->map->used != 0);
}

// What typeof answers, in the order of type_words.
enum type_kind { T_ARRAY, T_UNTYPED, T_REGEXP, T_STRNUM, T_STRING, T_NUMBER, T_UNASSIGNED, T_KINDS };
const char* const type_words[T_KINDS] = {"array",  "untyped", "regexp",    "strnum",
                                         "string", "number",  "unassigned"};

// The kind of c. Input text is tested for a number first, as a comparison
// would. A field beyond NF, and $0 before the first record, share
// empty_field's block: unassigned, as an uninitialised value.
type_kind kind_of(cell* c) {
  if (holds_array(c)) return T_ARRAY;
  if (c->flags & CELL_UNTYPED) return T_UNTYPED;
  if (c->flags & (CELL_TYPED_REGEX | CELL_REGEX)) return T_REGEXP;
  strnum_resolve(c);
  if (c->flags & CELL_STRNUM) return T_STRNUM;
  if (c->flags & CELL_STR) return c->str == empty_field.str ? T_UNASSIGNED : T_STRING;
  if (c->flags & CELL_NUM) return T_NUMBER;
  return T_UNASSIGNED;
}

// The result words, made once and pinned: a typeof in a loop allocates
// nothing.
rcstr* type_word(type_kind k) {
  static rcstr* blocks[T_KINDS];
  if (!blocks[k]) {
    blocks[k] = rcstr_new(type_words[k], (int32_t)std::strlen(type_words[k]));
    blocks[k]->refs = RCSTR_PINNED;
  }
  ++blocks[k]->refs;
  return blocks[k];
}

}  // namespace

void bi_isarray(cell* args, int32_t) {
  bool a = holds_array(&args[0]);
  cell_release(&args[0]);
  args[0] = cell_number(a);
}

void bi_typeof(cell* args, int32_t) {
  rcstr* word = type_word(kind_of(&args[0]));
  cell_release(&args[0]);
  args[0].flags = CELL_STR;
  args[0].num = 0;
  args[0].str = word;
}
