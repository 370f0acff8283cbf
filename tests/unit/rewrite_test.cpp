// The machine rewrites instructions as it runs them: only the first word of
// an instruction changes, always to a code that stands for the one the
// compiler put there, and only where the walk of vm_init found an
// instruction it can reach. The walk itself follows every kind of path.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/mem.h"
#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "driver/driver.h"
#include "vm/codes.h"
#include "vm/disasm.h"
#include "vm/reach.h"
#include "vm/rewrite.h"

namespace {

// Every shape the machine fuses, with operands that take the fast path,
// inside a loop so that the rewritten code runs again: each comparison
// between two variables, a variable and a constant, and a computed value
// and a constant under while, if, ?:, && and ||, with and without the
// OP_TRUTH that ends the right operand of || (z is never set); each operator between a variable
// and a constant, two variables, and a computed value and a constant; and
// the assignments, steps, pushes and matches.
std::string every_shape_program() {
  const char* const comparisons[] = {"<", "<=", "!=", "==", ">", ">="};
  const char* const operators[] = {"+", "-", "*", "/", "%"};
  std::string p = "function id(v) { return v }\nfunction two(v, w) { return v w }\n"
                  "function none() { return 1 }\nBEGIN { b = 2; a[0]; a[1]; a[2]\n"
                  "for (i = 0; i < 3; i++) {\n";
  // Calls with no argument, and with one or two of each kind a call takes
  // in one step.
  const char* const arguments[] = {"i", "1", "i + 1", "i - 1"};
  p += "  y = none(); y = id(i \"x\")\n";
  for (const char* first : arguments) {
    p += std::string("  y = id(") + first + ")\n";
    for (const char* second : arguments) p += std::string("  y = two(") + first + ", " + second + ")\n";
  }
  for (const char* c : comparisons) {
    std::string op = c;
    // The three shapes of the comparison: two variables, a variable and a
    // constant, a computed value and a constant.
    const std::string shapes[] = {"i " + op + " b", "i " + op + " 1", "i + 0 " + op + " 1"};
    for (const std::string& x : shapes) {
      p += "  while (" + x + ") break; if (" + x + ") n++; n += " + x + " ? 1 : 2\n";
      p += "  while (z || " + x + ") break; if (z || " + x + ") n++\n";
      p += "  if (" + x + " || z) n++; if (" + x + " && z) n++\n";
      p += "  if (z || " + x + " || z) n++; if ((z || " + x + ") && z) n++\n";
    }
  }
  for (const char* o : operators) {
    std::string op = o;
    p += "  x = i " + op + " 3; x = i " + op + " b; x = (i + b) " + op + " 3\n";
  }
  p += "  y = i \"\"; y = NF \"\"; y = 1 \"\"; y = $1; y = a[i]; y = match(\"x\", /x/)\n"
       "  if (a[i] ~ /x/) n++; j--; x = i; s = \"a\"; t += i; t -= i; u += 1; u -= 1\n"
       "  y = id(i); y = w = 1; y = $i; y = \"a\" 1; y = (i j) + 1; y = i $1 \"x\"; y = i j k\n"
       "  t += i * 2; t -= i * 2; y = (t += 1); y = (t -= 1)\n"
       "  a[i]++; a[$i]++; a[$1]++; a[i] = 1; y = i $i; y = (i $i) + 1\n"
       "  y = i $2; y = (i $2) + 1; y = $2 \"x\"\n"
       // Each statement again before the jump over an else.
       "  if (!z) j++; else y = 0; if (!z) j--; else y = 0; if (!z) x = i; else y = 0\n"
       "  if (!z) s = \"a\"; else y = 0; if (!z) t += i; else y = 0; if (!z) t -= i; else y = 0\n"
       "  if (!z) u += 1; else y = 0; if (!z) u -= 1; else y = 0; if (!z) x = i + 1; else y = 0\n"
       "  if (!z) t += i * 2; else y = 0; if (!z) t -= i * 2; else y = 0\n"
       "} }";
  return p;
}

std::string check_rewriting() {
  compile_program();
  int32_t n = (int32_t)dynvec_count(&code_vec);
  std::vector<int32_t> compiled(code_at(0), code_at(0) + n);
  std::set<int32_t> starts;
  for (int32_t i = 1; i < n; i = disasm_next(i)) starts.insert(i);
  const int32_t entries[] = {begin_start, main_start, end_start};
  code_reach reach = reach_walk(entries, 3);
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
    if (!reach.starts[i]) {
      std::snprintf(line, sizeof line, "word %d ran, but the walk did not reach it\n", i);
      problems += line;
    }
  }
  reach_free(&reach);
  for (int32_t code = CODE_LIMIT; code < VM_CODE_LIMIT; ++code)
    if (!seen.count(code)) problems += "private code " + std::to_string(code) + " never written\n";
  return problems;
}

// The listing of every instruction that the linear listing shows but the
// walk does not reach, and of every reached word the listing does not show
// as the start of an instruction.
std::string render_unreached() {
  compile_program();
  int32_t n = (int32_t)dynvec_count(&code_vec);
  const int32_t entries[] = {begin_start, main_start, end_start};
  code_reach reach = reach_walk(entries, 3);
  const uint8_t* reached = reach.starts;
  std::string out;
  std::set<int32_t> starts;
  for (int32_t i = 1; i < n; i = disasm_next(i)) {
    starts.insert(i);
    if (!reached[i]) out += disasm_line(i) + "\n";
  }
  for (int32_t i = 1; i < n; ++i)
    if (reached[i] && !starts.count(i)) out += "inside an instruction: " + std::to_string(i) + "\n";
  reach_free(&reach);
  return out;
}

// Compiling and running are process-wide and made for one program per
// process, so they run in a forked child that reports through a file.
std::string in_child(const std::string& program, std::string (*check)()) {
  FILE* out = std::tmpfile();
  if (!out) return "tmpfile failed";
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    lexer_open(program.c_str(), nullptr);
    std::string problems = check();
    std::fwrite(problems.data(), 1, problems.size(), out);
    std::fflush(out);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child status " + std::to_string(status);
  std::rewind(out);
  std::string text;
  char buf[512];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, out)) > 0) text.append(buf, got);
  std::fclose(out);
  return text;
}

TEST(Rewrite, OnlyFirstWordsChangeAndStandForTheCompiledCode) {
  EXPECT_EQ(in_child(every_shape_program(), check_rewriting), "");
}

// Every jump kind, the phase chains, a range, calls, for-in, next, exit
// and getline: the walk reaches every instruction of the listing except
// those no path leads to.
TEST(Reach, EveryPathIsFollowed) {
  const char* program =
      "function f(n) { if (n) return n; else return -n }\n"
      "function g(a,  k) { for (k in a) if (k) continue; else break; return }\n"
      "BEGIN { while (i < 3) i++; do j++; while (j < 2); x = i && j || !k ? 1 : 2\n"
      "  while ((getline line < \"/dev/null\") > 0) n++; print f(-1), g(arr) }\n"
      "NR == 1, /x/ { next } /y/ { exit 3 } END { print x }";
  // Not reached: the jumps past an else after a return or a continue, the
  // implicit returns after a final return, the jump closing a loop body
  // that always jumps away, the jumps a do loop keeps for break and
  // continue, the stale operands after each chain's OP_HALT, the skipped
  // word of a rule prefix, and the epilogue after the last chain.
  EXPECT_EQ(in_child(program, render_unreached),
            "11: TK_ELSE -> 18\n"
            "18: TK_NUMBER uninit\n"
            "20: TK_RETURN 1\n"
            "40: TK_ELSE -> 44\n"
            "44: OP_JUMP -> 30\n"
            "53: TK_NUMBER uninit\n"
            "55: TK_RETURN 2\n"
            "74: OP_JUMP -> 82\n"
            "76: OP_JUMP -> 89\n"
            "151: .word -1\n"
            "172: .word 1\n"
            "181: .word -1\n"
            "188: .word -1\n"
            "189: TK_NUMBER 0\n"
            "191: TK_EXIT\n"
            "192: OP_HALT\n"
            "193: OP_HALT\n");
}

}  // namespace
