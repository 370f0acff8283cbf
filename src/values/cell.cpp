// Value cells: construction, maps and the scalar check.
#include "values/cell.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "base/diag.h"
#include "base/mem.h"
#include "values/assoc.h"
#include "values/globals.h"

const cell zero_cell = {0, 0.0, {nullptr}};



cell cell_from_bytes(const char* bytes, int32_t n) {
  cell c;
  c.flags = CELL_STR;
  c.num = 0.0;
  c.str = rcstr_new(bytes, n);
  return c;
}

cell cell_from_text(const char* text) { return cell_from_bytes(text, (int32_t)std::strlen(text)); }

void cell_own_string(cell* c) {
  // The copy is made before the release, which may drop the last reference and free the bytes
  // being read.
  rcstr* copy = rcstr_new(rcstr_text(c->str), rcstr_len(c->str));
  rcstr_release(&c->str);
  c->str = copy;
}

void cell_make_array(cell* c) {
  assoc* map = static_cast<assoc*>(xmalloc(sizeof(assoc)));
  assoc_init(map);
  // The old payload is overwritten without a release, so c must not own a string here.
  c->map = map;
  c->flags |= CELL_ARRAY;
}

// A scalar use of an untyped value read from a scalar variable is a use of
// that variable: num names its cell (values/cell.h), which is
// uninitialised from then on, unless it has become something else
// meanwhile. A name with a map made in advance stays untyped: a function
// may still make it an array after another has read it as a scalar.
void scalar_read(const cell* c) {
  int32_t index = (int32_t)c->num;
  if (c->map || index <= 0 || index >= stack_limit() - stack_base()) return;
  cell* v = global_cell(index);
  if (v != c && v->flags == CELL_UNTYPED && !v->map && v->num == c->num) {
    v->flags = 0;
    v->num = 0;
    v->ptr = nullptr;
  }
}

// Fatal: c, an array, used as a scalar. A subarray whose outermost array
// is a global's is named by its path, as the machine names elements.
[[noreturn]] void array_in_scalar_context(const cell* c) {
  if (c->map && c->map->parent) {
    char* path;
    const assoc* root = assoc_path(c->map, &path);
    for (int32_t i = 1; i < global_count(); ++i) {
      const cell* g = global_cell(i);
      if ((g->flags & CELL_MAP_MASK) && g->map == root)
        report("$attempt to use array `%s%s' in a scalar context\n", global_sym(i)->name, path);
    }
    xfree(path);
  }
  report("$%s\n", "array in scalar context");
  std::abort();
}

void array_check_untyped(cell* c) {
  if (c->map) c->flags = CELL_ARRAY;
}

void scalar_check_slow(cell* c) {
  if ((c->flags & CELL_ARRAY) || (c->map && c->map->used != 0)) array_in_scalar_context(c);
  if (c->map && c->map->parent)
    assoc_sub_used_as_scalar(c->map);
  else if (c->num > 0)
    scalar_read(c);
  c->flags = 0;
  c->num = 0;
  c->ptr = nullptr;
}
