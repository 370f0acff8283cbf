// The compiled program's tables and the regex constants' pattern texts.
#include "vm/program.h"

#include "base/mem.h"
#include "values/cell.h"

dynvec code_vec;
dynvec const_table;
dynvec func_table;
dynvec late_calls;
dynvec deep_refs;

namespace {

// Pattern texts of the regex constants, in order of their constant index.
struct regex_text {
  int32_t index;
  char* text;
};
dynvec regex_texts;

}  // namespace

void program_tables_init() {
  globals_init();
  dynvec_init_default(&func_table, sizeof(func_rec));
  dynvec_init_default(&code_vec, sizeof(int32_t));
  dynvec_init_default(&const_table, sizeof(cell));
  dynvec_init_default(&regex_texts, sizeof(regex_text));
  dynvec_init_default(&late_calls, sizeof(late_call));
  dynvec_init_default(&deep_refs, sizeof(deep_ref));
}

void program_note_regex_text(int32_t index, const char* pattern) {
  regex_text rt = {index, xstrdup(pattern)};
  dynvec_push(&regex_texts, &rt);
}

const char* const_regex_text(int32_t index) {
  uint32_t n = dynvec_count(&regex_texts);
  for (uint32_t i = 0; i < n; ++i) {
    regex_text* rt = dynvec_at<regex_text>(&regex_texts, i);
    if (rt->index == index) return rt->text;
  }
  return nullptr;
}
