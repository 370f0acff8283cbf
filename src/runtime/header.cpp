// Field names from a header record: the name index and FIELDS.
#include "runtime/header.h"

#include <string>

#include "base/diag.h"
#include "runtime/csv.h"
#include "runtime/fields.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "values/globals.h"

namespace {

// The names of the current header (an array cell, keys 1..n) and the index
// from a name to its first field number (an array cell of numbers). Both
// are made at the first header.
cell names = {0, 0.0, {nullptr}};
cell name_index = {0, 0.0, {nullptr}};

}  // namespace

void header_set(const char* text, int32_t len) {
  if (!(names.flags & CELL_ARRAY)) {
    cell_make_array(&names);
    cell_make_array(&name_index);
  }
  assoc_clear(names.map);
  assoc_clear(name_index.map);
  if (csv_mode.input) {
    split_into_array(text, len, &names, nullptr);
  } else {
    cell fs = cell_copy(global_cell(SLOT_FS));
    split_into_array(text, len, &names, &fs);
    cell_release(&fs);
  }
  int32_t n = assoc_length(names.map);
  for (int32_t i = 0; i < n; ++i) {
    const rcstr* name = assoc_entry_at(names.map, i)->value.str;
    assoc_entry* e = assoc_insert_bytes(name_index.map, rcstr_text(name), rcstr_len(name));
    if (!(e->value.flags & CELL_NUM)) cell_set_num(&e->value, i + 1);
  }
  int32_t slot = find_global("FIELDS");
  if (slot == 0) return;
  cell* fields = global_cell(slot);
  array_check(fields);
  if (!(fields->flags & CELL_ARRAY))
    fatal_at("FIELDS holds the names of the header fields: it cannot be a scalar");
  assoc_clear(fields->map);
  for (int32_t i = 0; i < n; ++i) {
    assoc_entry* e = assoc_append_int(fields->map, i + 1);
    e->value = cell_copy(&assoc_entry_at(names.map, i)->value);
  }
}

int32_t header_field(cell* name) {
  to_str(name);
  if (!(name_index.flags & CELL_ARRAY)) return 0;
  const cell* c = assoc_lookup_bytes(name_index.map, rcstr_text(name->str), rcstr_len(name->str));
  return c ? (int32_t)c->num : 0;
}

void header_unknown_name(cell* name) {
  to_str(name);
  std::string message = "field name '";
  message += rcstr_text(name->str);
  message += "' is not in the header";
  fatal_at(message.c_str());
}
