// Fuzz target: a program and its input, run with bounded steps and output.
//
// The input is PROGRAM [NUL RECORDS]: the program, which ends at the first
// NUL byte, is given on the command line and the records, NUL bytes
// included, on standard input (they also stand for every file and command
// the program reads, see sandbox.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "sandbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sandbox_init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  size_t program_len = nul ? (size_t)(nul - data) : size;
  std::string program(reinterpret_cast<const char*>(data), program_len);
  const uint8_t* records = nul ? nul + 1 : data + size;
  sandbox_set_program(nullptr, 0);
  sandbox_set_records(records, (size_t)(data + size - records));
  char* argv[] = {const_cast<char*>("awk"), const_cast<char*>("--"), program.data(), nullptr};
  sandbox_run(3, argv);
  return 0;
}
