
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/base/diag.cpp" "CMakeFiles/awkcore.dir/src/base/diag.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/base/diag.cpp.o.d"
  "/work/main/src/base/dynvec.cpp" "CMakeFiles/awkcore.dir/src/base/dynvec.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/base/dynvec.cpp.o.d"
  "/work/main/src/base/mem.cpp" "CMakeFiles/awkcore.dir/src/base/mem.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/base/mem.cpp.o.d"
  "/work/main/src/base/rcstr.cpp" "CMakeFiles/awkcore.dir/src/base/rcstr.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/base/rcstr.cpp.o.d"
  "/work/main/src/base/rcstr_chars.cpp" "CMakeFiles/awkcore.dir/src/base/rcstr_chars.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/base/rcstr_chars.cpp.o.d"
  "/work/main/src/base/utf8.cpp" "CMakeFiles/awkcore.dir/src/base/utf8.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/base/utf8.cpp.o.d"
  "/work/main/src/compiler/calls.cpp" "CMakeFiles/awkcore.dir/src/compiler/calls.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/compiler/calls.cpp.o.d"
  "/work/main/src/compiler/expr.cpp" "CMakeFiles/awkcore.dir/src/compiler/expr.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/compiler/expr.cpp.o.d"
  "/work/main/src/compiler/lexer.cpp" "CMakeFiles/awkcore.dir/src/compiler/lexer.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/compiler/lexer.cpp.o.d"
  "/work/main/src/compiler/program.cpp" "CMakeFiles/awkcore.dir/src/compiler/program.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/compiler/program.cpp.o.d"
  "/work/main/src/compiler/stmt.cpp" "CMakeFiles/awkcore.dir/src/compiler/stmt.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/compiler/stmt.cpp.o.d"
  "/work/main/src/compiler/symtab.cpp" "CMakeFiles/awkcore.dir/src/compiler/symtab.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/compiler/symtab.cpp.o.d"
  "/work/main/src/compiler/words.cpp" "CMakeFiles/awkcore.dir/src/compiler/words.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/compiler/words.cpp.o.d"
  "/work/main/src/driver/descriptors.cpp" "CMakeFiles/awkcore.dir/src/driver/descriptors.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/driver/descriptors.cpp.o.d"
  "/work/main/src/driver/options.cpp" "CMakeFiles/awkcore.dir/src/driver/options.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/driver/options.cpp.o.d"
  "/work/main/src/driver/run.cpp" "CMakeFiles/awkcore.dir/src/driver/run.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/driver/run.cpp.o.d"
  "/work/main/src/runtime/assign.cpp" "CMakeFiles/awkcore.dir/src/runtime/assign.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/assign.cpp.o.d"
  "/work/main/src/runtime/csv.cpp" "CMakeFiles/awkcore.dir/src/runtime/csv.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/csv.cpp.o.d"
  "/work/main/src/runtime/csv_scan.cpp" "CMakeFiles/awkcore.dir/src/runtime/csv_scan.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/csv_scan.cpp.o.d"
  "/work/main/src/runtime/fields.cpp" "CMakeFiles/awkcore.dir/src/runtime/fields.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/fields.cpp.o.d"
  "/work/main/src/runtime/format.cpp" "CMakeFiles/awkcore.dir/src/runtime/format.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/format.cpp.o.d"
  "/work/main/src/runtime/header.cpp" "CMakeFiles/awkcore.dir/src/runtime/header.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/header.cpp.o.d"
  "/work/main/src/runtime/input.cpp" "CMakeFiles/awkcore.dir/src/runtime/input.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/input.cpp.o.d"
  "/work/main/src/runtime/process.cpp" "CMakeFiles/awkcore.dir/src/runtime/process.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/process.cpp.o.d"
  "/work/main/src/runtime/regex.cpp" "CMakeFiles/awkcore.dir/src/runtime/regex.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/regex.cpp.o.d"
  "/work/main/src/runtime/regex_dfa.cpp" "CMakeFiles/awkcore.dir/src/runtime/regex_dfa.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/regex_dfa.cpp.o.d"
  "/work/main/src/runtime/regex_scan.cpp" "CMakeFiles/awkcore.dir/src/runtime/regex_scan.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/regex_scan.cpp.o.d"
  "/work/main/src/runtime/regex_size.cpp" "CMakeFiles/awkcore.dir/src/runtime/regex_size.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/regex_size.cpp.o.d"
  "/work/main/src/runtime/regex_translate.cpp" "CMakeFiles/awkcore.dir/src/runtime/regex_translate.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/regex_translate.cpp.o.d"
  "/work/main/src/runtime/streams.cpp" "CMakeFiles/awkcore.dir/src/runtime/streams.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/streams.cpp.o.d"
  "/work/main/src/runtime/strfuncs.cpp" "CMakeFiles/awkcore.dir/src/runtime/strfuncs.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/runtime/strfuncs.cpp.o.d"
  "/work/main/src/values/assoc.cpp" "CMakeFiles/awkcore.dir/src/values/assoc.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/assoc.cpp.o.d"
  "/work/main/src/values/case_map.cpp" "CMakeFiles/awkcore.dir/src/values/case_map.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/case_map.cpp.o.d"
  "/work/main/src/values/case_tables.cpp" "CMakeFiles/awkcore.dir/src/values/case_tables.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/case_tables.cpp.o.d"
  "/work/main/src/values/cell.cpp" "CMakeFiles/awkcore.dir/src/values/cell.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/cell.cpp.o.d"
  "/work/main/src/values/convert.cpp" "CMakeFiles/awkcore.dir/src/values/convert.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/convert.cpp.o.d"
  "/work/main/src/values/globals.cpp" "CMakeFiles/awkcore.dir/src/values/globals.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/globals.cpp.o.d"
  "/work/main/src/values/name_index.cpp" "CMakeFiles/awkcore.dir/src/values/name_index.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/name_index.cpp.o.d"
  "/work/main/src/values/numfmt.cpp" "CMakeFiles/awkcore.dir/src/values/numfmt.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/numfmt.cpp.o.d"
  "/work/main/src/values/specials.cpp" "CMakeFiles/awkcore.dir/src/values/specials.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/values/specials.cpp.o.d"
  "/work/main/src/vm/builtins.cpp" "CMakeFiles/awkcore.dir/src/vm/builtins.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/builtins.cpp.o.d"
  "/work/main/src/vm/code_lines.cpp" "CMakeFiles/awkcore.dir/src/vm/code_lines.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/code_lines.cpp.o.d"
  "/work/main/src/vm/codes.cpp" "CMakeFiles/awkcore.dir/src/vm/codes.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/codes.cpp.o.d"
  "/work/main/src/vm/disasm.cpp" "CMakeFiles/awkcore.dir/src/vm/disasm.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/disasm.cpp.o.d"
  "/work/main/src/vm/interp.cpp" "CMakeFiles/awkcore.dir/src/vm/interp.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/interp.cpp.o.d"
  "/work/main/src/vm/program.cpp" "CMakeFiles/awkcore.dir/src/vm/program.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/program.cpp.o.d"
  "/work/main/src/vm/reach.cpp" "CMakeFiles/awkcore.dir/src/vm/reach.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/reach.cpp.o.d"
  "/work/main/src/vm/stack.cpp" "CMakeFiles/awkcore.dir/src/vm/stack.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/stack.cpp.o.d"
  "/work/main/src/vm/timefuncs.cpp" "CMakeFiles/awkcore.dir/src/vm/timefuncs.cpp.o" "gcc" "CMakeFiles/awkcore.dir/src/vm/timefuncs.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
