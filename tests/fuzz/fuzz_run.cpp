// Fuzz target: a program and its input, run with bounded steps and output.
//
// The input is PROGRAM [NUL RECORDS]: the program, which ends at the first
// NUL byte, is given on the command line and the records, NUL bytes
// included, on standard input (they also stand for every file and command
// the program reads, see sandbox.h). A program whose first line starts
// with "#!" runs with the blank-separated words after it as options
// ("#! --csv -H -o csv"); to awk that line is a comment.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
  std::vector<std::string> options;
  if (program.compare(0, 2, "#!") == 0) {
    size_t end = program.find('\n');
    std::string line = program.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    size_t i = 0;
    while (options.size() < 8) {
      i = line.find_first_not_of(" \t", i);
      if (i == std::string::npos) break;
      size_t j = line.find_first_of(" \t", i);
      options.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
      i = j;
    }
  }
  // Every word is writable, as a process's arguments are (-F edits its
  // argument in place, and with options before it "--" can be one).
  std::string name = "awk", dashes = "--";
  std::vector<char*> argv;
  argv.push_back(name.data());
  for (std::string& o : options) argv.push_back(o.data());
  argv.push_back(dashes.data());
  argv.push_back(program.data());
  argv.push_back(nullptr);
  sandbox_run((int)argv.size() - 1, argv.data());
  return 0;
}
