file(REMOVE_RECURSE
  "CMakeFiles/awk.dir/src/driver/main.cpp.o"
  "CMakeFiles/awk.dir/src/driver/main.cpp.o.d"
  "awk"
  "awk.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/awk.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
