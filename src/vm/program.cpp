// The compiled program's tables and the regex constants' pattern texts.
#include "vm/program.h"

#include <cstddef>

#include "base/mem.h"
#include "values/cell.h"
#include "values/name_index.h"

dynvec code_vec;
dynvec const_table;
dynvec func_table;
dynvec late_calls;
dynvec deep_refs;

namespace {

// Pattern texts of the regex constants, in order of their constant index
// after a dummy entry 0, and their index by text.
struct regex_text {
  int32_t index;
  char* text;
};
dynvec regex_texts;
name_index regex_text_index;

}  // namespace

void program_tables_init() {
  globals_init();
  dynvec_init_default(&func_table, sizeof(func_rec));
  dynvec_init_default(&code_vec, sizeof(int32_t));
  dynvec_init_default(&const_table, sizeof(cell));
  dynvec_init_default(&regex_texts, sizeof(regex_text));
  dynvec_push_value(&regex_texts, regex_text{0, nullptr});
  name_index_free(&regex_text_index);
  name_index_init(&regex_text_index, &regex_texts, offsetof(regex_text, text));
  dynvec_init_default(&late_calls, sizeof(late_call));
  dynvec_init_default(&deep_refs, sizeof(deep_ref));
}

void program_note_regex_text(int32_t index, const char* pattern) {
  regex_text rt = {index, keep_text(pattern)};
  int32_t entry = (int32_t)dynvec_push_value(&regex_texts, rt);
  name_index_add(&regex_text_index, entry);
}

int32_t const_regex_with_text(const char* pattern) {
  int32_t entry = name_index_find(&regex_text_index, pattern);
  return entry ? dynvec_at<regex_text>(&regex_texts, (uint32_t)entry)->index : 0;
}

const char* const_regex_text(int32_t index) {
  uint32_t n = dynvec_count(&regex_texts);
  for (uint32_t i = 1; i < n; ++i) {
    regex_text* rt = dynvec_at<regex_text>(&regex_texts, i);
    if (rt->index == index) return rt->text;
  }
  return nullptr;
}
