// Fuzz target: arbitrary program text, compiled only (awk -c -f PROGRAM).
#include <cstddef>
#include <cstdint>

#include "sandbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sandbox_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sandbox_set_program(data, size);
  sandbox_set_records(nullptr, 0);
  char* argv[] = {const_cast<char*>("awk"), const_cast<char*>("-c"), const_cast<char*>("-f"),
                  const_cast<char*>(sandbox_program_path), nullptr};
  sandbox_run(4, argv);
  return 0;
}
