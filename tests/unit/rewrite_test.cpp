// The machine rewrites instructions as it runs them: only the first word of
// an instruction changes, and always to a code that stands for the one the
// compiler put there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "driver/driver.h"
#include "vm/codes.h"
#include "vm/disasm.h"
#include "vm/rewrite.h"

namespace {

// One fused code of each kind, with the operands that take the fast path,
// inside a loop so that the rewritten code runs again.
const char* const program =
    "BEGIN { for (i = 0; i < 3; i++) { x = i; s = \"a\"; t += i; u -= 1; y = $1\n"
    "  if (a[i] ~ /x/) n++; if (length(s) > 0) m++ } while (j < 3) j++ }";

constexpr int32_t fused_codes[] = {OP_FUSED_COMPARE_JUMP, OP_FUSED_STEP,       OP_FUSED_ASSIGN,
                                   OP_FUSED_ADD_ASSIGN,   OP_FUSED_CONST_FIELD, OP_FUSED_CONST_COMPARE_JUMP,
                                   OP_FUSED_NAME_ELEM,    OP_FUSED_MATCH_CONST};

// Problems found, one per line; empty when the code is as it should be.
std::string check_rewriting() {
  compile_program();
  int32_t n = (int32_t)dynvec_count(&code_vec);
  std::vector<int32_t> compiled(code_at(0), code_at(0) + n);
  std::set<int32_t> starts;
  for (int32_t i = 1; i < n; i = disasm_next(i)) starts.insert(i);
  char arg0[] = "awk";
  char* argv[] = {arg0, nullptr};
  run_program(1, 1, argv, " ", nullptr);
  std::string problems;
  std::set<int32_t> seen;
  for (int32_t i = 0; i < n; ++i) {
    int32_t now = *code_at(i);
    if (now == compiled[(size_t)i]) continue;
    seen.insert(now);
    char line[160];
    if (code_as_compiled(now) != compiled[(size_t)i]) {
      std::snprintf(line, sizeof line, "word %d: %d does not stand for %d\n", i, now, compiled[(size_t)i]);
      problems += line;
    }
    if (!starts.count(i)) {
      std::snprintf(line, sizeof line, "word %d is an operand, rewritten to %d\n", i, now);
      problems += line;
    }
  }
  for (int32_t code : fused_codes)
    if (!seen.count(code)) problems += "fused code " + std::to_string(code) + " never written\n";
  return problems;
}

// Compiling and running are process-wide and made for one program per
// process, so they run in a forked child that reports through a file.
TEST(Rewrite, OnlyFirstWordsChangeAndStandForTheCompiledCode) {
  FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    lexer_open(program, nullptr);
    std::string problems = check_rewriting();
    std::fwrite(problems.data(), 1, problems.size(), out);
    std::fflush(out);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::rewind(out);
  std::string problems;
  char buf[512];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, out)) > 0) problems.append(buf, got);
  std::fclose(out);
  EXPECT_EQ(problems, "");
}

}  // namespace
