// Code shapes the compiler emits, compared as listings; the tokens the lexer
// delivers; the kinds and constants the compile leaves in its tables; and the
// stored token tables.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "compiler/lexer.h"
#include "compiler/parser.h"
#include "compiler/symtab.h"
#include "driver/driver.h"
#include "runtime/csv.h"
#include "values/cell.h"
#include "vm/codes.h"
#include "vm/disasm.h"

namespace {

// What one compile left behind: the exit status (0 when the render function
// returned), everything written to standard error, and the rendered text.
struct child_result {
  int status;
  std::string err;
  std::string out;
};

std::string read_all(FILE* f) {
  std::string s;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

// The lexer, the compiler and its tables are process-wide and made for one
// compile per process, with no reset. So every compile runs in a forked
// child: it starts from the pristine state of this test process (which never
// compiles), its messages and a fatal exit stay its own, and the parent reads
// what it rendered. The child ends with _exit so that no test-framework
// state is torn down twice.
child_result run_in_child(const std::string& text, std::string (*render)()) {
  FILE* out = std::tmpfile();
  FILE* err = std::tmpfile();
  if (!out || !err) return {-1, "tmpfile failed", ""};
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fileno(err), 2);
    lexer_open(text.c_str(), nullptr);
    std::string s = render();
    std::fwrite(s.data(), 1, s.size(), out);
    std::fflush(out);
    std::fflush(stderr);
    _exit(0);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  child_result r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  r.out = read_all(out);
  r.err = read_all(err);
  return r;
}

// The code of the first BEGIN action, up to the OP_HALT that ends its chain.
std::string render_begin() {
  compile_program();
  int32_t n = (int32_t)dynvec_count(&code_vec);
  int32_t end = begin_start;
  while (end && end < n && *code_at(end) != OP_HALT) end = disasm_next(end);
  return disasm_range(begin_start, end);
}

// The phase starts, then every word from index 1 on.
std::string render_program() {
  compile_program();
  char head[96];
  std::snprintf(head, sizeof head, "begin %d main %d end %d\n", begin_start, main_start, end_start);
  return head + disasm_range(1, (int32_t)dynvec_count(&code_vec));
}

// One line per token up to TK_EOF: name, then text or value.
std::string render_tokens() {
  std::string s;
  lexer_prime();
  while (advance(), tok != TK_EOF) {
    s += code_name(tok);
    if (tok == TK_NEWLINE) {
    } else if (tok == TK_NUMBER) {
      char buf[64];
      std::snprintf(buf, sizeof buf, " %s=%.17g", tok_text, tok_number);
      s += buf;
    } else {
      s += ' ';
      for (const unsigned char* p = reinterpret_cast<const unsigned char*>(tok_text); *p; ++p) {
        char buf[8];
        if (*p < 32 || *p >= 127)
          std::snprintf(buf, sizeof buf, "\\x%02x", *p);
        else
          std::snprintf(buf, sizeof buf, "%c", *p);
        s += buf;
      }
      if (tok == TK_BUILTIN_FUNC) s += std::string(" ") + code_name(builtin_code);
    }
    s += '\n';
  }
  return s;
}

// Kinds of the user globals and of every function's parameters after the
// compile, then the constant table, so the inferences and constants that
// the machine relies on are visible.
std::string render_tables() {
  compile_program();
  std::string s;
  auto kind_text = [](uint32_t k) {
    return std::string((k & SYM_ARRAY) ? "array" : "") + ((k & SYM_SCALAR) ? "scalar" : "") +
           (k ? "" : "open");
  };
  // Numbered from the first user global, so that the listing does not
  // depend on how many special variables come before.
  for (int32_t i = first_user_global; i < global_count(); ++i)
    s += "global " + std::to_string(i - first_user_global) + " " + global_sym(i)->name + " " +
         kind_text(global_sym(i)->kind) + "\n";
  for (uint32_t f = 1; f < dynvec_count(&func_table); ++f) {
    func_rec* fr = func_at((int32_t)f);
    s += std::string("func ") + fr->name + " status " + std::to_string(fr->status) + " entry " +
         std::to_string(fr->entry) + ":";
    for (uint32_t k = 1; k < dynvec_count(&fr->params); ++k) {
      param_entry* p = dynvec_at<param_entry>(&fr->params, k);
      s += std::string(" ") + p->name + "=" + kind_text(p->kind);
    }
    s += "\n";
  }
  for (uint32_t c = 0; c < dynvec_count(&const_table); ++c) {
    const cell* cl = dynvec_at<cell>(&const_table, c);
    s += "const " + std::to_string(c) + " flags " + std::to_string(cl->flags);
    if (cl->flags & CELL_REGEX) s += std::string(" /") + const_regex_text((int32_t)c) + "/";
    if (cl->flags & CELL_STR) s += std::string(" \"") + rcstr_text(cl->str) + "\"";
    if (cl->flags & CELL_NUM) s += " " + std::to_string(cl->num);
    s += "\n";
  }
  return s;
}

// A raw-string listing written from its own line: drops the first newline.
std::string text_block(const char* raw) { return raw[0] == '\n' ? raw + 1 : raw; }

struct shape_case {
  const char* source;
  const char* listing;
};

// Compiles each source as the body of a BEGIN action and compares the code.
void check_begin_shapes(const shape_case* cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const shape_case& c = cases[i];
    child_result r = run_in_child(std::string("BEGIN { ") + c.source + " }", render_begin);
    EXPECT_EQ(r.status, 0) << c.source;
    EXPECT_EQ(r.err, "") << c.source;
    EXPECT_EQ(r.out, text_block(c.listing)) << "source: " << c.source;
  }
}

// clang-format off
const shape_case expression_shapes[] = {
    // ^ is right associative and binds tighter than unary minus.
    {"x = a ^ b ^ c", R"(
1: OP_VAR_REF x
3: TK_NAME a
5: TK_NAME b
7: TK_NAME c
9: TK_POW
10: TK_POW
11: TK_ASSIGN
12: OP_POP
)"},
    {"x = -x ^ 2", R"(
1: OP_VAR_REF x
3: TK_NAME x
5: TK_NUMBER 2
7: TK_POW
8: OP_NEGATE
9: TK_ASSIGN
10: OP_POP
)"},
    {"x = !x + 1", R"(
1: OP_VAR_REF x
3: TK_NAME x
5: TK_NOT
6: TK_NUMBER 1
8: TK_PLUS
9: TK_ASSIGN
10: OP_POP
)"},
    {"x = a - b - c", R"(
1: OP_VAR_REF x
3: TK_NAME a
5: TK_NAME b
7: TK_MINUS
8: TK_NAME c
10: TK_MINUS
11: TK_ASSIGN
12: OP_POP
)"},
    {"x = 1 + 2 * 3", R"(
1: OP_VAR_REF x
3: TK_NUMBER 1
5: TK_NUMBER 2
7: TK_NUMBER 3
9: TK_MUL
10: TK_PLUS
11: TK_ASSIGN
12: OP_POP
)"},
    {"x = y = 3", R"(
1: OP_VAR_REF x
3: OP_VAR_REF y
5: TK_NUMBER 3
7: TK_ASSIGN
8: TK_ASSIGN
9: OP_POP
)"},
    // Assignments as the middle and last operands of ?: and right of ||.
    {"a ? b = 1 : c = 2", R"(
1: TK_NAME a
3: TK_QUESTION -> 12
5: OP_VAR_REF b
7: TK_NUMBER 1
9: TK_ASSIGN
10: TK_COLON -> 17
12: OP_VAR_REF c
14: TK_NUMBER 2
16: TK_ASSIGN
17: OP_POP
)"},
    {"a || b = 1", R"(
1: TK_NAME a
3: TK_LOR -> 11
5: OP_VAR_REF b
7: TK_NUMBER 1
9: TK_ASSIGN
10: OP_TRUTH
11: OP_POP
)"},
    {"x = a && b || c", R"(
1: OP_VAR_REF x
3: TK_NAME a
5: TK_LAND -> 10
7: TK_NAME b
9: OP_TRUTH
10: TK_LOR -> 15
12: TK_NAME c
14: OP_TRUTH
15: TK_ASSIGN
16: OP_POP
)"},
    {"x = a &&\n b", R"(
1: OP_VAR_REF x
3: TK_NAME a
5: TK_LAND -> 10
7: TK_NAME b
9: OP_TRUTH
10: TK_ASSIGN
11: OP_POP
)"},
    {"x = c ? y : z ? u : v", R"(
1: OP_VAR_REF x
3: TK_NAME c
5: TK_QUESTION -> 11
7: TK_NAME y
9: TK_COLON -> 21
11: TK_NAME z
13: TK_QUESTION -> 19
15: TK_NAME u
17: TK_COLON -> 21
19: TK_NAME v
21: TK_ASSIGN
22: OP_POP
)"},
    // A minus after an operand subtracts; a parenthesis concatenates.
    {"print x -1", R"(
1: TK_NAME x
3: TK_NUMBER 1
5: TK_MINUS
6: TK_PRINT 1 0
)"},
    {"print x (-1)", R"(
1: TK_NAME x
3: TK_NUMBER 1
5: OP_NEGATE
6: TK_CONCAT
7: TK_PRINT 1 0
)"},
    {"print x \" \" y", R"(
1: TK_NAME x
3: TK_STRING " "
5: TK_CONCAT
6: TK_NAME y
8: TK_CONCAT
9: TK_PRINT 1 0
)"},
    // The operand of $ is one primary.
    {"print $NF-1", R"(
1: TK_NAME NF
3: TK_DOLLAR 1
5: TK_NUMBER 1
7: TK_MINUS
8: TK_PRINT 1 0
)"},
    {"print $(NF-1)", R"(
1: TK_NAME NF
3: TK_NUMBER 1
5: TK_MINUS
6: TK_DOLLAR 1
8: TK_PRINT 1 0
)"},
    {"$i++", R"(
1: TK_NAME i
3: OP_FIELD_REF 1
5: TK_INCR
6: OP_POP
)"},
    {"x = $-1", R"(
1: OP_VAR_REF x
3: TK_NUMBER 1
5: OP_NEGATE
6: TK_DOLLAR 1
8: TK_ASSIGN
9: OP_POP
)"},
    {"y = $a[1]", R"(
1: OP_VAR_REF y
3: TK_NUMBER 1
5: OP_ELEM a
7: TK_DOLLAR 1
9: TK_ASSIGN
10: OP_POP
)"},
    // Unary plus is a numeric conversion: two negations.
    {"x = +y", R"(
1: OP_VAR_REF x
3: TK_NAME y
5: OP_NEGATE
6: OP_NEGATE
7: TK_ASSIGN
8: OP_POP
)"},
    {"++x; --a[1]; $2--", R"(
1: OP_VAR_REF x
3: OP_PRE_INCR
4: OP_POP
5: TK_NUMBER 1
7: OP_ELEM_REF a
9: OP_PRE_DECR
10: OP_POP
11: TK_NUMBER 2
13: OP_FIELD_REF 1
15: TK_DECR
16: OP_POP
)"},
    {"x = (i,j) in a", R"(
1: OP_VAR_REF x
3: TK_NAME i
5: TK_NAME j
7: TK_RBRACKET 2
9: TK_NAME a
11: TK_IN
12: TK_ASSIGN
13: OP_POP
)"},
    {"x = k in a", R"(
1: OP_VAR_REF x
3: TK_NAME k
5: TK_NAME a
7: TK_IN
8: TK_ASSIGN
9: OP_POP
)"},
    // A lone regex literal right of ~ is the regex itself; elsewhere it
    // matches the record.
    {"x = s ~ /re/", R"(
1: OP_VAR_REF x
3: TK_NAME s
5: TK_ERE /re/
7: TK_REGMATCH
8: TK_ASSIGN
9: OP_POP
)"},
    {"x = s ~ (/re/)", R"(
1: OP_VAR_REF x
3: TK_NAME s
5: TK_ERE /re/
7: TK_REGMATCH
8: TK_ASSIGN
9: OP_POP
)"},
    {"x = s ~ /re/ t", R"(
1: OP_VAR_REF x
3: TK_NAME s
5: OP_MATCH_RECORD /re/
7: TK_NAME t
9: TK_CONCAT
10: TK_REGMATCH
11: TK_ASSIGN
12: OP_POP
)"},
    {"x = s !~ \"re\"", R"(
1: OP_VAR_REF x
3: TK_NAME s
5: TK_STRING "re"
7: TK_REGNOMATCH
8: TK_ASSIGN
9: OP_POP
)"},
    {"x = !/re/", R"(
1: OP_VAR_REF x
3: OP_MATCH_RECORD /re/
5: TK_NOT
6: TK_ASSIGN
7: OP_POP
)"},
    {"x = a**b; y **= 2", R"(
1: OP_VAR_REF x
3: TK_NAME a
5: TK_NAME b
7: TK_POW
8: TK_ASSIGN
9: OP_POP
10: OP_VAR_REF y
12: TK_NUMBER 2
14: TK_POW_ASSIGN
15: OP_POP
)"},
};

const shape_case getline_shapes[] = {
    {"getline", R"(
1: TK_GETLINE 0 1
4: OP_POP
)"},
    {"getline v", R"(
1: OP_VAR_REF v
3: TK_GETLINE 1 1
6: OP_POP
)"},
    {"getline < f", R"(
1: TK_NAME f
3: TK_GETLINE 1 TK_LT
6: OP_POP
)"},
    {"getline v < f", R"(
1: OP_VAR_REF v
3: TK_NAME f
5: TK_GETLINE 2 TK_LT
8: OP_POP
)"},
    {"cmd | getline", R"(
1: TK_NAME cmd
3: TK_GETLINE 1 TK_PIPE
6: OP_POP
)"},
    {"cmd | getline v", R"(
1: TK_NAME cmd
3: OP_VAR_REF v
5: TK_GETLINE 2 TK_PIPE
8: OP_POP
)"},
    // The file operand binds like concatenation's right side, so the
    // result is concatenated with "b".
    {"getline < \"a\" \"b\"", R"(
1: TK_STRING "a"
3: TK_GETLINE 1 TK_LT
6: TK_STRING "b"
8: TK_CONCAT
9: OP_POP
)"},
    {"getline $2 < \"f\"", R"(
1: TK_NUMBER 2
3: OP_FIELD_REF 1
5: TK_STRING "f"
7: TK_GETLINE 2 TK_LT
10: OP_POP
)"},
    {"\"cmd\" | getline a[1]", R"(
1: TK_STRING "cmd"
3: TK_NUMBER 1
5: OP_ELEM_REF a
7: TK_GETLINE 2 TK_PIPE
10: OP_POP
)"},
    // Concatenation binds tighter than the pipe into getline.
    {"\"a\" \"b\" | getline", R"(
1: TK_STRING "a"
3: TK_STRING "b"
5: TK_CONCAT
6: TK_GETLINE 1 TK_PIPE
9: OP_POP
)"},
    {"x = getline < \"f\" > 0", R"(
1: OP_VAR_REF x
3: TK_STRING "f"
5: TK_GETLINE 1 TK_LT
8: TK_NUMBER 0
10: TK_GT
11: TK_ASSIGN
12: OP_POP
)"},
};

const shape_case print_shapes[] = {
    {"print", R"(
1: TK_PRINT 0 0
)"},
    {"print > \"f\"", R"(
1: TK_STRING "f"
3: TK_PRINT 1 TK_GT
)"},
    {"print \"a\", \"b\" >> \"f\"", R"(
1: TK_STRING "a"
3: TK_STRING "b"
5: TK_STRING "f"
7: TK_PRINT 3 TK_APPEND
)"},
    {"print a > b", R"(
1: TK_NAME a
3: TK_NAME b
5: TK_PRINT 2 TK_GT
)"},
    {"print (a > b)", R"(
1: TK_NAME a
3: TK_NAME b
5: TK_GT
6: TK_PRINT 1 0
)"},
    // The destination is a whole expression, concatenation included.
    {"print a, b > \"f\" c", R"(
1: TK_NAME a
3: TK_NAME b
5: TK_STRING "f"
7: TK_NAME c
9: TK_CONCAT
10: TK_PRINT 3 TK_GT
)"},
    {"print (a, b) > \"f\"", R"(
1: TK_NAME a
3: TK_NAME b
5: TK_STRING "f"
7: TK_PRINT 3 TK_GT
)"},
    {"print (a)(b)", R"(
1: TK_NAME a
3: TK_NAME b
5: TK_CONCAT
6: TK_PRINT 1 0
)"},
    {"print (1, 2) in a", R"(
1: TK_NUMBER 1
3: TK_NUMBER 2
5: TK_RBRACKET 2
7: TK_NAME a
9: TK_IN
10: TK_PRINT 1 0
)"},
    {"print a | \"cmd\"", R"(
1: TK_NAME a
3: TK_STRING "cmd"
5: TK_PRINT 2 TK_PIPE
)"},
    {"printf(\"%d\\n\", x)", R"(
1: TK_STRING "%d\n"
3: TK_NAME x
5: TK_PRINTF 2 0
)"},
    {"printf \"%s\", a", R"(
1: TK_STRING "%s"
3: TK_NAME a
5: TK_PRINTF 2 0
)"},
    {"printf(\"%s\") > \"f\"", R"(
1: TK_STRING "%s"
3: TK_STRING "f"
5: TK_PRINTF 2 TK_GT
)"},
};

const shape_case statement_shapes[] = {
    // Lc: cond; TK_WHILE +2; Lb: exit jump; body; jump back to Lc.
    {"while (i < 3) i++", R"(
1: TK_NAME i
3: TK_NUMBER 3
5: TK_LT
6: TK_WHILE -> 10
8: OP_JUMP -> 16
10: OP_VAR_REF i
12: TK_INCR
13: OP_POP
14: OP_JUMP -> 1
)"},
    // Jump +4 into the body; Lc jumps to the condition, Lb out.
    {"do x++; while (x < 3)", R"(
1: OP_JUMP -> 7
3: OP_JUMP -> 11
5: OP_JUMP -> 18
7: OP_VAR_REF x
9: TK_INCR
10: OP_POP
11: TK_NAME x
13: TK_NUMBER 3
15: TK_LT
16: TK_WHILE -> 7
)"},
    // No condition: an OP_JUMP into the body; break goes through Lb.
    {"for (;;) { if (x) break }", R"(
1: OP_JUMP -> 7
3: OP_JUMP -> 15
5: OP_JUMP -> 1
7: TK_NAME x
9: TK_IF -> 13
11: TK_BREAK -> 3
13: OP_JUMP -> 5
)"},
    // init; Lcond; Lb; Lc: third clause; jump to Lcond; body; jump to Lc.
    {"for (i = 0; i < n; i++) { if (i) continue; s += i }", R"(
1: OP_VAR_REF i
3: TK_NUMBER 0
5: TK_ASSIGN
6: OP_POP
7: TK_NAME i
9: TK_NAME n
11: TK_LT
12: TK_WHILE -> 22
14: OP_JUMP -> 36
16: OP_VAR_REF i
18: TK_INCR
19: OP_POP
20: OP_JUMP -> 7
22: TK_NAME i
24: TK_IF -> 28
26: TK_CONTINUE -> 16
28: OP_VAR_REF s
30: TK_NAME i
32: TK_ADD_ASSIGN
33: OP_POP
34: OP_JUMP -> 16
)"},
    {"for (i = 0;;) x", R"(
1: OP_VAR_REF i
3: TK_NUMBER 0
5: TK_ASSIGN
6: OP_POP
7: OP_JUMP -> 13
9: OP_JUMP -> 18
11: OP_JUMP -> 7
13: TK_NAME x
15: OP_POP
16: OP_JUMP -> 11
)"},
    // The initialiser k in a, rewritten: reference, array, position -1;
    // then the step, the exit jump, the body and three pops.
    {"for (k in a) delete a[k]", R"(
1: OP_VAR_REF k
3: TK_NAME a
5: TK_NUMBER -1
7: OP_FOR_IN_NEXT -> 11
9: OP_JUMP -> 18
11: TK_NAME k
13: OP_ELEM_REF a
15: TK_DELETE
16: OP_JUMP -> 7
18: OP_POP
19: OP_POP
20: OP_POP
)"},
    {"for ((k) in a) n++", R"(
1: OP_VAR_REF k
3: TK_NAME a
5: TK_NUMBER -1
7: OP_FOR_IN_NEXT -> 11
9: OP_JUMP -> 17
11: OP_VAR_REF n
13: TK_INCR
14: OP_POP
15: OP_JUMP -> 7
17: OP_POP
18: OP_POP
19: OP_POP
)"},
    // break leaves the inner loop only, through the inner pops.
    {"for (k in a) for (j in b) break", R"(
1: OP_VAR_REF k
3: TK_NAME a
5: TK_NUMBER -1
7: OP_FOR_IN_NEXT -> 11
9: OP_JUMP -> 30
11: OP_VAR_REF j
13: TK_NAME b
15: TK_NUMBER -1
17: OP_FOR_IN_NEXT -> 21
19: OP_JUMP -> 25
21: TK_BREAK -> 19
23: OP_JUMP -> 17
25: OP_POP
26: OP_POP
27: OP_POP
28: OP_JUMP -> 7
30: OP_POP
31: OP_POP
32: OP_POP
)"},
    // Targets are restored after the inner loop: continue goes outside.
    {"while (a) { while (b) break; continue }", R"(
1: TK_NAME a
3: TK_WHILE -> 7
5: OP_JUMP -> 21
7: TK_NAME b
9: TK_WHILE -> 13
11: OP_JUMP -> 17
13: TK_BREAK -> 11
15: OP_JUMP -> 7
17: TK_CONTINUE -> 1
19: OP_JUMP -> 1
)"},
    {"if (x) print 1; else print 2", R"(
1: TK_NAME x
3: TK_IF -> 12
5: TK_NUMBER 1
7: TK_PRINT 1 0
10: TK_ELSE -> 17
12: TK_NUMBER 2
14: TK_PRINT 1 0
)"},
    {"if (x)\n print 1\n else\n print 2", R"(
1: TK_NAME x
3: TK_IF -> 12
5: TK_NUMBER 1
7: TK_PRINT 1 0
10: TK_ELSE -> 17
12: TK_NUMBER 2
14: TK_PRINT 1 0
)"},
    {"if (x) y = 1", R"(
1: TK_NAME x
3: TK_IF -> 11
5: OP_VAR_REF y
7: TK_NUMBER 1
9: TK_ASSIGN
10: OP_POP
)"},
    {"delete a; delete a[1, 2]; delete a[i]", R"(
1: OP_ELEM_REF a
3: OP_DELETE_ARRAY
4: TK_NUMBER 1
6: TK_NUMBER 2
8: TK_RBRACKET 2
10: OP_ELEM_REF a
12: TK_DELETE
13: TK_NAME i
15: OP_ELEM_REF a
17: TK_DELETE
)"},
    {"exit", R"(
1: TK_NUMBER 9999987
3: TK_EXIT
)"},
    {"exit 3", R"(
1: TK_NUMBER 3
3: TK_EXIT
)"},
};

const shape_case call_shapes[] = {
    // Without a target, sub and gsub get a reference to $0.
    {"sub(/x/, \"y\")", R"(
1: TK_ERE /x/
3: TK_STRING "y"
5: TK_NUMBER 0
7: OP_FIELD_REF 1
9: TK_SUB 3
11: OP_POP
)"},
    {"gsub(/x/, \"y\", s)", R"(
1: TK_ERE /x/
3: TK_STRING "y"
5: OP_VAR_REF s
7: TK_GSUB 3
9: OP_POP
)"},
    {"sub(\"x\", \"y\", a[1])", R"(
1: TK_STRING "x"
3: TK_STRING "y"
5: TK_NUMBER 1
7: OP_ELEM_REF a
9: TK_SUB 3
11: OP_POP
)"},
    {"n = split(s, a, /,/)", R"(
1: OP_VAR_REF n
3: TK_NAME s
5: TK_NAME a
7: TK_ERE /,/
9: TK_SPLIT 3
11: TK_ASSIGN
12: OP_POP
)"},
    {"n = split(s, a, \",\")", R"(
1: OP_VAR_REF n
3: TK_NAME s
5: TK_NAME a
7: TK_STRING ","
9: TK_SPLIT 3
11: TK_ASSIGN
12: OP_POP
)"},
    {"n = split(s, a)", R"(
1: OP_VAR_REF n
3: TK_NAME s
5: TK_NAME a
7: TK_SPLIT 2
9: TK_ASSIGN
10: OP_POP
)"},
    {"x = length", R"(
1: OP_VAR_REF x
3: TK_LENGTH 0
5: TK_ASSIGN
6: OP_POP
)"},
    {"x = length()", R"(
1: OP_VAR_REF x
3: TK_LENGTH 0
5: TK_ASSIGN
6: OP_POP
)"},
    {"x = length(s)", R"(
1: OP_VAR_REF x
3: TK_NAME s
5: TK_LENGTH 1
7: TK_ASSIGN
8: OP_POP
)"},
    {"x = length y", R"(
1: OP_VAR_REF x
3: TK_LENGTH 0
5: TK_NAME y
7: TK_CONCAT
8: TK_ASSIGN
9: OP_POP
)"},
    {"m = match(s, /re/)", R"(
1: OP_VAR_REF m
3: TK_NAME s
5: TK_ERE /re/
7: TK_MATCH 2
9: TK_ASSIGN
10: OP_POP
)"},
    {"x = substr(s, 2)", R"(
1: OP_VAR_REF x
3: TK_NAME s
5: TK_NUMBER 2
7: TK_SUBSTR 2
9: TK_ASSIGN
10: OP_POP
)"},
    {"x = sprintf()", R"(
1: OP_VAR_REF x
3: TK_SPRINTF 0
5: TK_ASSIGN
6: OP_POP
)"},
    {"x = atan2(1,\n 2)", R"(
1: OP_VAR_REF x
3: TK_NUMBER 1
5: TK_NUMBER 2
7: TK_ATAN2 2
9: TK_ASSIGN
10: OP_POP
)"},
    {"x = and(1, 2, 3)", R"(
1: OP_VAR_REF x
3: TK_NUMBER 1
5: TK_NUMBER 2
7: TK_NUMBER 3
9: TK_AND 3
11: TK_ASSIGN
12: OP_POP
)"},
    {"srand(); x = rand()", R"(
1: TK_SRAND 0
3: OP_POP
4: OP_VAR_REF x
6: TK_RAND 0
8: TK_ASSIGN
9: OP_POP
)"},
    {"close(\"f\"); system(\"x\"); fflush()", R"(
1: TK_STRING "f"
3: TK_CLOSE 1
5: OP_POP
6: TK_STRING "x"
8: TK_SYSTEM 1
10: OP_POP
11: TK_FFLUSH 0
13: OP_POP
)"},
    // Without a target, gensub gets the value of $0: always four arguments.
    // Its target is a value, not a reference.
    {"x = gensub(/(a)/, \"\\\\1\", \"g\"); y = gensub(\"b\", \"c\", 2, s)", R"(
1: OP_VAR_REF x
3: TK_ERE /(a)/
5: TK_STRING "\\1"
7: TK_STRING "g"
9: TK_NUMBER 0
11: TK_DOLLAR 1
13: TK_GENSUB 4
15: TK_ASSIGN
16: OP_POP
17: OP_VAR_REF y
19: TK_STRING "b"
21: TK_STRING "c"
23: TK_NUMBER 2
25: TK_NAME s
27: TK_GENSUB 4
29: TK_ASSIGN
30: OP_POP
)"},
    {"t = systime(); s = strftime(); u = strftime(\"%Y\", t, 1); m = mktime(s)", R"(
1: OP_VAR_REF t
3: TK_SYSTIME 0
5: TK_ASSIGN
6: OP_POP
7: OP_VAR_REF s
9: TK_STRFTIME 0
11: TK_ASSIGN
12: OP_POP
13: OP_VAR_REF u
15: TK_STRING "%Y"
17: TK_NAME t
19: TK_NUMBER 1
21: TK_STRFTIME 3
23: TK_ASSIGN
24: OP_POP
25: OP_VAR_REF m
27: TK_NAME s
29: TK_MKTIME 1
31: TK_ASSIGN
32: OP_POP
)"},
};

// Whole programs: the three chains, rule prefixes, ranges, function
// bodies and the epilogue (TK_NUMBER 0, TK_EXIT, OP_HALT, [OP_HALT as the
// main start of an END-only program], OP_HALT).
const shape_case program_shapes[] = {
    {"", R"(
begin 0 main 0 end 0
1: TK_NUMBER 0
3: TK_EXIT
4: OP_HALT
5: OP_HALT
)"},
    {"# only a comment\n\n", R"(
begin 0 main 0 end 0
1: TK_NUMBER 0
3: TK_EXIT
4: OP_HALT
5: OP_HALT
)"},
    // The first BEGIN's jump lands on the second; each chain's last jump
    // is rewritten to OP_HALT, its stale operand left behind.
    {"BEGIN { a = 1 } { print } BEGIN { b = 2 } END { print a b }", R"(
begin 1 main 9 end 22
1: OP_VAR_REF a
3: TK_NUMBER 1
5: TK_ASSIGN
6: OP_POP
7: OP_JUMP -> 14
9: TK_PRINT 0 0
12: OP_HALT
13: .word -1
14: OP_VAR_REF b
16: TK_NUMBER 2
18: TK_ASSIGN
19: OP_POP
20: OP_HALT
21: .word -1
22: TK_NAME a
24: TK_NAME b
26: TK_CONCAT
27: TK_PRINT 1 0
30: OP_HALT
31: .word -1
32: TK_NUMBER 0
34: TK_EXIT
35: OP_HALT
36: OP_HALT
)"},
    // END without rules: the extra OP_HALT is the main start.
    {"END { print NR }", R"(
begin 0 main 12 end 1
1: TK_NAME NR
3: TK_PRINT 1 0
6: OP_HALT
7: .word -1
8: TK_NUMBER 0
10: TK_EXIT
11: OP_HALT
12: OP_HALT
13: OP_HALT
)"},
    {"BEGIN { exit } END { exit 1 }", R"(
begin 1 main 15 end 6
1: TK_NUMBER 9999987
3: TK_EXIT
4: OP_HALT
5: .word -1
6: TK_NUMBER 1
8: TK_EXIT
9: OP_HALT
10: .word -1
11: TK_NUMBER 0
13: TK_EXIT
14: OP_HALT
15: OP_HALT
16: OP_HALT
)"},
    {"NR == 1, NR == 3", R"(
begin 0 main 1 end 0
1: OP_RANGE_ACTIVE 1 -> 12
4: TK_NAME NR
6: TK_NUMBER 1
8: TK_EQ
9: OP_RANGE_START 1 -> 20
12: TK_NAME NR
14: TK_NUMBER 3
16: TK_EQ
17: OP_RANGE_END 1
19: OP_PRINT_RECORD
20: OP_HALT
21: .word -1
22: TK_NUMBER 0
24: TK_EXIT
25: OP_HALT
26: OP_HALT
)"},
    {"NR == 1, /x/ { n++ }\n$1, $2", R"(
begin 0 main 1 end 0
1: OP_RANGE_ACTIVE 1 -> 12
4: TK_NAME NR
6: TK_NUMBER 1
8: TK_EQ
9: OP_RANGE_START 1 -> 20
12: OP_MATCH_RECORD /x/
14: OP_RANGE_END 1
16: OP_VAR_REF n
18: TK_INCR
19: OP_POP
20: OP_JUMP -> 22
22: OP_RANGE_ACTIVE 2 -> 32
25: TK_NUMBER 1
27: TK_DOLLAR 1
29: OP_RANGE_START 2 -> 39
32: TK_NUMBER 2
34: TK_DOLLAR 1
36: OP_RANGE_END 2
38: OP_PRINT_RECORD
39: OP_HALT
40: .word -1
41: TK_NUMBER 0
43: TK_EXIT
44: OP_HALT
45: OP_HALT
)"},
    // A pattern whose action starts on the next line: two rules.
    {"/x/\n{ print }", R"(
begin 0 main 1 end 0
1: OP_JUMP -> 4
3: .word 1
4: OP_MATCH_RECORD /x/
6: TK_IF -> 9
8: OP_PRINT_RECORD
9: OP_JUMP -> 11
11: TK_PRINT 0 0
14: OP_HALT
15: .word -1
16: TK_NUMBER 0
18: TK_EXIT
19: OP_HALT
20: OP_HALT
)"},
    // Parameters are negative; a bare name argument is a plain TK_NAME, a
    // bare element goes as it is (a subarray by reference), its hold given
    // back after the call.
    {"function f(a, b, c) { a[1] = b; return }\n{ f(x, y[1], z + 1) }", R"(
begin 0 main 19 end 0
1: TK_FUNCTION f
3: TK_NUMBER 1
5: OP_ELEM_REF p1:a
7: TK_NAME p2:b
9: TK_ASSIGN
10: OP_POP
11: TK_NUMBER 0
13: TK_RETURN 3
15: TK_NUMBER uninit
17: TK_RETURN 3
19: OP_CALL_FRAME f
21: TK_NAME x
23: TK_NUMBER 1
25: OP_ELEM_ARG y
27: TK_NAME z
29: TK_NUMBER 1
31: TK_PLUS
32: TK_FUNC_NAME 3
34: OP_RELEASE_HOLDS 1
36: OP_POP
37: OP_HALT
38: .word -1
39: TK_NUMBER 0
41: TK_EXIT
42: OP_HALT
43: OP_HALT
)"},
    // return inside two for-in loops drops both loops' cells first.
    {"function g(a) { for (k in a) for (j in a) return k }", R"(
begin 0 main 0 end 0
1: TK_FUNCTION g
3: OP_VAR_REF k
5: TK_NAME p1:a
7: TK_NUMBER -1
9: OP_FOR_IN_NEXT -> 13
11: OP_JUMP -> 36
13: OP_VAR_REF j
15: TK_NAME p1:a
17: TK_NUMBER -1
19: OP_FOR_IN_NEXT -> 23
21: OP_JUMP -> 31
23: OP_POP_N 6
25: TK_NAME k
27: TK_RETURN 1
29: OP_JUMP -> 19
31: OP_POP
32: OP_POP
33: OP_POP
34: OP_JUMP -> 9
36: OP_POP
37: OP_POP
38: OP_POP
39: TK_NUMBER uninit
41: TK_RETURN 1
43: TK_NUMBER 0
45: TK_EXIT
46: OP_HALT
47: OP_HALT
)"},
    {"function h(n) { if (n <= 1) return 1; return n * h(n - 1) }\nBEGIN { print h(5) }", R"(
begin 32 main 0 end 0
1: TK_FUNCTION h
3: TK_NAME p1:n
5: TK_NUMBER 1
7: TK_LE
8: TK_IF -> 14
10: TK_NUMBER 1
12: TK_RETURN 1
14: TK_NAME p1:n
16: OP_CALL_FRAME h
18: TK_NAME p1:n
20: TK_NUMBER 1
22: TK_MINUS
23: TK_FUNC_NAME 1
25: TK_MUL
26: TK_RETURN 1
28: TK_NUMBER uninit
30: TK_RETURN 1
32: OP_CALL_FRAME h
34: TK_NUMBER 5
36: TK_FUNC_NAME 1
38: TK_PRINT 1 0
41: OP_HALT
42: .word -1
43: TK_NUMBER 0
45: TK_EXIT
46: OP_HALT
47: OP_HALT
)"},
    {"{ for (k in a) nextfile; next }", R"(
begin 0 main 1 end 0
1: OP_VAR_REF k
3: TK_NAME a
5: TK_NUMBER -1
7: OP_FOR_IN_NEXT -> 11
9: OP_JUMP -> 16
11: OP_POP_N 3
13: TK_NEXTFILE
14: OP_JUMP -> 7
16: OP_POP
17: OP_POP
18: OP_POP
19: TK_NEXT
20: OP_HALT
21: .word -1
22: TK_NUMBER 0
24: TK_EXIT
25: OP_HALT
26: OP_HALT
)"},
    {"function f(a) { return length(a) } BEGIN { f(arr) }", R"(
begin 13 main 0 end 0
1: TK_FUNCTION f
3: TK_NAME p1:a
5: TK_LENGTH 1
7: TK_RETURN 1
9: TK_NUMBER uninit
11: TK_RETURN 1
13: OP_CALL_FRAME f
15: TK_NAME arr
17: TK_FUNC_NAME 1
19: OP_POP
20: OP_HALT
21: .word -1
22: TK_NUMBER 0
24: TK_EXIT
25: OP_HALT
26: OP_HALT
)"},
};
// clang-format on

// clang-format off
const shape_case gawk_shapes[] = {
    // An element of a subarray as a value: one walk step per subscript,
    // each leaving the subarray, with a hold on it, for the next.
    {"x = a[i][j]", R"(
1: OP_VAR_REF x
3: TK_NAME i
5: OP_SUBARRAY a
7: TK_NAME j
9: OP_ELEM_TOP 0
11: TK_ASSIGN
12: OP_POP
)"},
    // As an lvalue the steps are jumps to the next word: only the keys
    // are pushed, and the reference names the walk made on assignment.
    {"a[i][j] = 1", R"(
1: TK_NAME i
3: OP_JUMP -> 5
5: TK_NAME j
7: OP_DEEP_REF 0
9: TK_NUMBER 1
11: TK_ASSIGN
12: OP_POP
)"},
    {"a[i, j][k][l]++", R"(
1: TK_NAME i
3: TK_NAME j
5: TK_RBRACKET 2
7: OP_JUMP -> 9
9: TK_NAME k
11: OP_JUMP -> 13
13: TK_NAME l
15: OP_DEEP_REF 0
17: TK_INCR
18: OP_POP
)"},
    // Arguments as they are: a subarray for split, an element for length;
    // the holds they take go after the call.
    {"n = split(s, a[i][j]) length(a[i])", R"(
1: OP_VAR_REF n
3: TK_NAME s
5: TK_NAME i
7: OP_SUBARRAY a
9: TK_NAME j
11: OP_SUBARRAY_TOP 0
13: TK_SPLIT 2
15: OP_RELEASE_HOLDS 1
17: TK_NAME i
19: OP_ELEM_PEEK a
21: TK_LENGTH 1
23: OP_RELEASE_HOLDS 1
25: TK_CONCAT
26: TK_ASSIGN
27: OP_POP
)"},
    {"if ((k in a[i])) x = 1", R"(
1: TK_NAME k
3: TK_NAME i
5: OP_SUBARRAY a
7: OP_IN_SUB
8: TK_IF -> 16
10: OP_VAR_REF x
12: TK_NUMBER 1
14: TK_ASSIGN
15: OP_POP
)"},
    // The loop holds the subarray the walk leaves.
    {"for (k in a[i]) n++", R"(
1: OP_VAR_REF k
3: TK_NAME i
5: OP_SUBARRAY a
7: TK_NUMBER -1
9: OP_FOR_IN_NEXT -> 13
11: OP_JUMP -> 19
13: OP_VAR_REF n
15: TK_INCR
16: OP_POP
17: OP_JUMP -> 9
19: OP_POP
20: OP_POP
21: OP_POP
22: OP_RELEASE_HOLDS 1
)"},
    {"delete a[i][j]; delete a[i]", R"(
1: TK_NAME i
3: TK_NAME j
5: OP_DELETE_PATH a 2
8: TK_NAME i
10: OP_ELEM_REF a
12: TK_DELETE
)"},
    // The bodies in order, then the chain of OP_CASE reached by the first
    // jump; break goes through the jump after it.
    {"switch (x) { case 1: y = 1; break; case \"s\": y = 2; case /r/: y = 3; default: y = 4 }", R"(
1: TK_NAME x
3: OP_JUMP -> 35
5: OP_JUMP -> 47
7: OP_VAR_REF y
9: TK_NUMBER 1
11: TK_ASSIGN
12: OP_POP
13: TK_BREAK -> 5
15: OP_VAR_REF y
17: TK_NUMBER 2
19: TK_ASSIGN
20: OP_POP
21: OP_VAR_REF y
23: TK_NUMBER 3
25: TK_ASSIGN
26: OP_POP
27: OP_VAR_REF y
29: TK_NUMBER 4
31: TK_ASSIGN
32: OP_POP
33: OP_JUMP -> 47
35: OP_CASE 1 -> 7
38: OP_CASE "s" -> 15
41: OP_CASE /r/ -> 21
44: OP_POP
45: OP_JUMP -> 27
)"},
    // The frame first, the name last, looked up when the call is made.
    {"@f(1, x)", R"(
1: OP_INDIRECT_FRAME
2: TK_NUMBER 1
4: TK_NAME x
6: TK_NAME f
8: OP_INDIRECT_CALL 2
10: OP_POP
)"},
    {"r = @/a+b/", R"(
1: OP_VAR_REF r
3: TK_STRING @/a+b/
5: TK_ASSIGN
6: OP_POP
)"},
};
// clang-format on

TEST(CodeShapes, GawkExtensions) { check_begin_shapes(gawk_shapes, std::size(gawk_shapes)); }

TEST(CodeShapes, Expressions) {
  check_begin_shapes(expression_shapes, std::size(expression_shapes));
}

TEST(CodeShapes, GetlineForms) { check_begin_shapes(getline_shapes, std::size(getline_shapes)); }

TEST(CodeShapes, PrintAndRedirection) { check_begin_shapes(print_shapes, std::size(print_shapes)); }

TEST(CodeShapes, Statements) { check_begin_shapes(statement_shapes, std::size(statement_shapes)); }

TEST(CodeShapes, BuiltinCalls) { check_begin_shapes(call_shapes, std::size(call_shapes)); }

// @ takes one primary as $ does; as an lvalue it becomes a named-field
// reference. Header mode is set in this process, so the children compile
// with it.
// clang-format off
const shape_case named_field_shapes[] = {
    {"@\"total\" = @\"qty\" * @\"price\"", R"(
1: TK_STRING "total"
3: OP_NAMED_FIELD_REF 1
5: TK_STRING "qty"
7: TK_AT 1
9: TK_STRING "price"
11: TK_AT 1
13: TK_MUL
14: TK_ASSIGN
15: OP_POP
)"},
    {"print @(\"addr_\" i), @\"a\" \"b\"", R"(
1: TK_STRING "addr_"
3: TK_NAME i
5: TK_CONCAT
6: TK_AT 1
8: TK_STRING "a"
10: TK_AT 1
12: TK_STRING "b"
14: TK_CONCAT
15: TK_PRINT 2 0
)"},
    {"@\"n\"++; sub(/x/, \"y\", @\"n\"); getline @\"n\"", R"(
1: TK_STRING "n"
3: OP_NAMED_FIELD_REF 1
5: TK_INCR
6: OP_POP
7: TK_ERE /x/
9: TK_STRING "y"
11: TK_STRING "n"
13: OP_NAMED_FIELD_REF 1
15: TK_SUB 3
17: OP_POP
18: TK_STRING "n"
20: OP_NAMED_FIELD_REF 1
22: TK_GETLINE 1 1
25: OP_POP
)"},
};
// clang-format on

TEST(CodeShapes, NamedFields) {
  csv_mode.header = true;
  check_begin_shapes(named_field_shapes, std::size(named_field_shapes));
  csv_mode.header = false;
}

// Without header mode @ is a counted error; the code is still emitted.
TEST(CodeShapes, NamedFieldWithoutHeaderIsAnError) {
  child_result r = run_in_child("BEGIN { print @\"a\" }", render_begin);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "awk: file (cmdline) line 1: @ names fields by the header: it needs -H, or header in "
            "the -i mode\n");
  EXPECT_EQ(r.out, text_block(R"(
1: TK_STRING "a"
3: TK_AT 1
5: TK_PRINT 1 0
)"));
}

TEST(CodeShapes, Programs) {
  for (const shape_case& c : program_shapes) {
    child_result r = run_in_child(c.source, render_program);
    EXPECT_EQ(r.status, 0) << c.source;
    EXPECT_EQ(r.err, "") << c.source;
    EXPECT_EQ(r.out, text_block(c.listing)) << "source: " << c.source;
  }
}

// Code is still emitted around a counted error, and the compile returns.
// A message passed through "%s" keeps its own newline and gets one more.
TEST(CodeShapes, ErrorsAreCountedAndCompileReturns) {
  child_result r = run_in_child("BEGIN { x = substr(s); break }", render_begin);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "awk: file (cmdline) line 1: function 'substr' expected 2 or 3 args, got 1\n"
            "awk: file (cmdline) line 1: break not in a loop\n");
  EXPECT_EQ(r.out, text_block(R"(
1: OP_VAR_REF x
3: TK_NAME s
5: TK_SUBSTR 1
7: TK_ASSIGN
8: OP_POP
)"));
}

struct token_case {
  const char* source;
  const char* tokens;
};

// clang-format off
const token_case token_cases[] = {
    {"a**b a**=2 a* *b", R"(
TK_NAME a
TK_POW **
TK_NAME b
TK_NAME a
TK_POW_ASSIGN **=
TK_NUMBER 2=2
TK_NAME a
TK_MUL *
TK_MUL *
TK_NAME b
TK_NEWLINE
)"},
    // After a name, a number, ) or ] a slash divides; elsewhere it starts
    // a regex, also after a builtin name.
    {"x = y / 2 / 3; x = /ab/; (a) / 2; a[1] / 2; length /x/", R"(
TK_NAME x
TK_ASSIGN =
TK_NAME y
TK_DIV /
TK_NUMBER 2=2
TK_DIV /
TK_NUMBER 3=3
TK_SEMI ;
TK_NAME x
TK_ASSIGN =
TK_ERE ab
TK_SEMI ;
TK_LPAREN (
TK_NAME a
TK_RPAREN )
TK_DIV /
TK_NUMBER 2=2
TK_SEMI ;
TK_NAME a
TK_LBRACKET [
TK_NUMBER 1=1
TK_RBRACKET ]
TK_DIV /
TK_NUMBER 2=2
TK_SEMI ;
TK_BUILTIN_FUNC length TK_LENGTH
TK_ERE x
TK_NEWLINE
)"},
    {"foo(1) foo (1) getline(", R"(
TK_FUNC_NAME foo
TK_LPAREN (
TK_NUMBER 1=1
TK_RPAREN )
TK_NAME foo
TK_LPAREN (
TK_NUMBER 1=1
TK_RPAREN )
TK_GETLINE getline
TK_LPAREN (
TK_NEWLINE
)"},
    {"1e3x 0x1A 1.5.5 .5e-1 1e+", R"(
TK_NUMBER 1e3=1000
TK_NAME x
TK_NUMBER 0x1A=26
TK_NUMBER 1.5=1.5
TK_NUMBER .5=0.5
TK_NUMBER .5e-1=0.050000000000000003
TK_NUMBER 1=1
TK_NAME e
TK_PLUS +
TK_NEWLINE
)"},
    // Escapes: hex, octal, \x without digits, \u as UTF-8, \8, a plain
    // character after an unknown escape; a NUL ends the value.
    {"\"\\x41\\101\\x\\u20AC\\8\\/\\\\\" \"a\\0b\"", R"(
TK_STRING AAx\xe2\x82\xac8/\
TK_STRING a
TK_NEWLINE
)"},
    // In a regex: metacharacter escapes stay, \/ is a slash, \\ stays two.
    {"/\\.\\/\\\\\\n/", R"(
TK_ERE \./\\\x0a
TK_NEWLINE
)"},
    // Line continuation, and carriage returns dropped everywhere.
    {"a \\\n b\r\nc\r", R"(
TK_NAME a
TK_NAME b
TK_NEWLINE
TK_NAME c
TK_NEWLINE
)"},
    // Words of ten or more characters are never keywords or builtins.
    {"BEGINx in2 sub_ substr sub getlinexyz", R"(
TK_NAME BEGINx
TK_NAME in2
TK_NAME sub_
TK_BUILTIN_FUNC substr TK_SUBSTR
TK_BUILTIN_FUNC sub TK_SUB
TK_NAME getlinexyz
TK_NEWLINE
)"},
};
// clang-format on

TEST(Lexer, TokenStreams) {
  for (const token_case& c : token_cases) {
    child_result r = run_in_child(c.source, render_tokens);
    EXPECT_EQ(r.status, 0) << c.source;
    EXPECT_EQ(r.err, "") << c.source;
    EXPECT_EQ(r.out, text_block(c.tokens)) << "source: " << c.source;
  }
}

TEST(Lexer, EscapeWarningsAreNotCounted) {
  child_result r = run_in_child("\"\\q\"; /\\q\\./", render_tokens);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "TK_STRING q\nTK_SEMI ;\nTK_ERE \\q\\.\nTK_NEWLINE\n");
  EXPECT_EQ(r.err,
            "awk: file (cmdline) line 1: warning: '\\q' treated as plain 'q'\n"
            "awk: file (cmdline) line 1: warning: '\\q' -- unknown regex escape\n");
}

// Every operator, keyword and builtin text lexes to its own code.
TEST(Lexer, EveryTableTextLexesToItsCode) {
  std::string text, expected;
  for (int c = TK_FIRST_OPERATOR; c <= TK_LAST_OPERATOR; ++c) {
    // ".." is no token of the program text: a point starts a number.
    if (c == TK_CONCAT) continue;
    // A number on the left: after it a slash divides and "(" is no call.
    text += std::string("1") + code_text(c) + "y\n";
    expected += std::string("TK_NUMBER 1=1\n") + code_name(c) + " " + code_text(c) +
                "\nTK_NAME y\nTK_NEWLINE\n";
  }
  for (int c = TK_FIRST_KEYWORD; c <= TK_LAST_KEYWORD; ++c) {
    text += std::string(code_text(c)) + "\n";
    // func is the other spelling of function.
    expected += std::string(code_name(c == TK_FUNC ? TK_FUNCTION : c)) + " " + code_text(c) +
                "\nTK_NEWLINE\n";
  }
  // The functions of an extension are names until it is loaded.
  std::string loaded = expected;
  for (int c = TK_FIRST_BUILTIN; c <= TK_LAST_BUILTIN; ++c) {
    // A builtin only gawk has is one where it is called; elsewhere its
    // name is a variable's.
    bool gawk = code_flags(c) & CODE_GAWK;
    const char* call = gawk ? "TK_LPAREN (\n" : "";
    text += std::string(code_text(c)) + (gawk ? "(" : "") + "\n";
    std::string builtin = std::string("TK_BUILTIN_FUNC ") + code_text(c) + " " + code_name(c) +
                          "\n" + call + "TK_NEWLINE\n";
    loaded += builtin;
    expected += (code_flags(c) & CODE_EXTENSION)
                    ? std::string("TK_FUNC_NAME ") + code_text(c) + "\n" + call + "TK_NEWLINE\n"
                    : builtin;
  }
  // The command-line text always gets one more newline.
  expected += "TK_NEWLINE\n";
  loaded += "TK_NEWLINE\n";
  child_result r = run_in_child(text, render_tokens);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, expected);
  r = run_in_child(text, [] {
    ordchr_loaded = true;
    return render_tokens();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, loaded);
}

// Kinds follow the first use; bare arguments of user calls and length leave
// them open; parameter kinds are saved with the function; every literal is
// its own constant, and the empty regex is marked.
TEST(SymbolTables, KindsAndConstants) {
  child_result r = run_in_child(
      "function f(a, b, c) { a[1]; b = 1; g(c) }\n"
      "function g(x) { return x }\n"
      "BEGIN { u = 1; v[1]; f(w); n = length(m); split(\"\", s); t = \"s\" \"s\"; z = // }",
      render_tables);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, text_block(R"(
global 0 u scalar
global 1 v array
global 2 w open
global 3 n scalar
global 4 m open
global 5 s array
global 6 t scalar
global 7 z scalar
func f status 3 entry 1: a=array b=scalar c=open
func g status 3 entry 25: x=scalar
const 0 flags 0
const 1 flags 16 1.000000
const 2 flags 16 1.000000
const 3 flags 0
const 4 flags 0
const 5 flags 16 1.000000
const 6 flags 16 1.000000
const 7 flags 64 ""
const 8 flags 64 "s"
const 9 flags 64 "s"
const 10 flags 4128 //
const 11 flags 16 0.000000
)"));
}

// The special variables' rows give the compiler its names and kinds at the
// rows' slots, and the start-up its values; the slots conversion and the
// record code read by name are the rows of those names.
std::string render_specials() {
  compile_program();
  char arg0[] = "awk";
  char* argv[] = {arg0, nullptr};
  run_program(1, 1, argv, " ", nullptr);
  std::string problems;
  auto problem = [&](int slot, const std::string& what) {
    problems += std::to_string(slot) + " " + special_rows[slot].name + ": " + what + "\n";
  };
  if (first_user_global != SPECIAL_COUNT + 1) problem(0, "user globals start elsewhere");
  auto start_NUMBER = [&](int slot, double v) {
    const cell* c = global_cell(slot);
    if (c->flags != CELL_NUM || c->num != v) problem(slot, "start number differs");
  };
  auto start_STRING = [&](int slot, const char* text) {
    const cell* c = global_cell(slot);
    if (!(c->flags & CELL_STR) || std::strcmp(rcstr_text(c->str), text) != 0)
      problem(slot, "start text differs");
  };
  auto start_DRIVER = [&](int, int) {};
  int slot = 0;
#define SPECIAL_CHECK(var, type, start, value, mark)                                  \
  ++slot;                                                                             \
  if (slot != SLOT_##var) problem(slot, "slot out of order");                         \
  if (std::strcmp(global_sym(slot)->name, #var) != 0) problem(slot, "name differs");  \
  if (std::strcmp(special_rows[slot].name, #var) != 0) problem(slot, "row differs");  \
  if ((global_sym(slot)->kind == SYM_ARRAY) != (std::strcmp(#type, "ARRAY") == 0))     \
    problem(slot, "kind differs");                                                    \
  if (((global_cell(slot)->flags & CELL_ARRAY) != 0) != special_rows[slot].array)     \
    problem(slot, "cell kind differs");                                               \
  if (special_rows[slot].flags != (mark)) problem(slot, "flags differ");              \
  start_##start(slot, value);
  AWK_SPECIALS(SPECIAL_CHECK)
#undef SPECIAL_CHECK
  if (slot != SPECIAL_COUNT) problem(slot, "count differs");
  return problems;
}

TEST(SpecialVariables, RowsGiveSlotsNamesKindsAndStartValues) {
  child_result r = run_in_child("BEGIN { }", render_specials);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
}

// The code list: names unique and carrying their family prefix, texts only
// where messages need them, operand letters and flags that the machine,
// the walk and the listing know.
TEST(CodeTables, RowsWellFormed) {
  struct entry {
    int code;
    const char* name;
    const char* text;
    const char* ops;
    uint32_t flags;
  };
  const entry entries[] = {
#define AWK_CODE_ENTRY(name, text, ops, flags) {name, #name, text, ops, flags},
#define AWK_TOKEN_ENTRY(name, text, flags) {name, #name, text, "-", flags},
#define AWK_BUILTIN_ENTRY(name, text, args, call, flags) {name, #name, text, "n", flags},
      AWK_CODES(AWK_CODE_ENTRY, AWK_TOKEN_ENTRY, AWK_BUILTIN_ENTRY)
#undef AWK_BUILTIN_ENTRY
#undef AWK_TOKEN_ENTRY
#undef AWK_CODE_ENTRY
  };
  std::set<std::string> names;
  int expected_code = 1;
  for (const entry& e : entries) {
    EXPECT_EQ(e.code, expected_code++) << "codes follow the rows' order";
    EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
    EXPECT_STREQ(code_name(e.code), e.name);
    EXPECT_STREQ(code_text(e.code), e.text);
    EXPECT_EQ(code_flags(e.code), e.flags);
    std::string name = e.name;
    size_t len = std::strlen(e.text);
    EXPECT_EQ(name.rfind(e.code <= TK_AT ? "TK_" : "OP_", 0), 0u) << name;
    if (is_operator_code(e.code)) {
      EXPECT_TRUE(len == 1 || len == 2) << name;
    } else if (is_keyword_code(e.code) || is_builtin_code(e.code)) {
      EXPECT_GE(len, 2u) << name;
    } else if (e.code == TK_AT) {
      EXPECT_STREQ(e.text, "@");
    } else {
      EXPECT_EQ(len, 0u) << name;
    }
    std::string ops = e.ops;
    if (ops == "-") {
      EXPECT_EQ(code_operands(e.code), -1) << name;
      continue;
    }
    EXPECT_EQ(code_operands(e.code), (int)ops.size()) << name;
    EXPECT_LE(ops.size(), 2u) << name;
    EXPECT_EQ(ops.find_first_not_of("vcdfnirkg_"), std::string::npos) << name;
    if (e.flags & CODE_JUMPS) {
      EXPECT_NE(ops.find('d'), std::string::npos) << name;
    }
    EXPECT_FALSE((e.flags & CODE_JUMPS) && (e.flags & CODE_LEAVES)) << name;
  }
  EXPECT_EQ(expected_code, CODE_LIMIT);
  for (int c : {0, (int)CODE_LIMIT}) {
    EXPECT_EQ(code_name(c), nullptr) << c;
    EXPECT_EQ(code_operands(c), -1) << c;
  }
}

// Every builtin row's argument string is one the compiler and the machine
// read alike: classes they know, optional ones after the required, '*' only
// last, and left-out arguments that default to the record only at the end.
TEST(CodeTables, BuiltinRows) {
  struct entry {
    int code;
    const char* text;
    const char* args;
    uint32_t flags;
  };
  const entry entries[] = {
#define AWK_BUILTIN_ENTRY(name, text, args, call, flags) {name, text, args, flags},
      AWK_BUILTINS(AWK_BUILTIN_ENTRY)
#undef AWK_BUILTIN_ENTRY
  };
  ASSERT_EQ((int)(sizeof entries / sizeof entries[0]), BUILTIN_COUNT);
  for (const entry& e : entries) {
    const builtin_row* row = builtin_of(e.code);
    EXPECT_STREQ(row->text, e.text);
    EXPECT_STREQ(row->args, e.args);
    EXPECT_EQ(row->flags, e.flags);
    std::string args = e.args;
    EXPECT_EQ(args.find_first_not_of("vrnalVL|*"), std::string::npos) << e.text;
    size_t bar = args.find('|');
    EXPECT_EQ(args.find('|', bar == std::string::npos ? 0 : bar + 1), std::string::npos) << e.text;
    size_t star = args.find('*');
    if (star != std::string::npos) {
      EXPECT_EQ(star, args.size() - 1) << e.text;
    }
    int min = bar == std::string::npos ? (int)args.size() : (int)bar;
    EXPECT_EQ(row->min_args, min) << e.text;
    int letters = (int)args.size() - (bar != std::string::npos) - (star != std::string::npos);
    EXPECT_EQ(row->max_args, star != std::string::npos ? ARGS_UNBOUNDED : letters) << e.text;
    EXPECT_LE(row->min_args, builtin_run_min_args(e.args)) << e.text;
    for (int k = 0; k < letters; ++k) {
      char c = builtin_arg_class(e.args, k);
      if (builtin_class_supplied(c)) {
        EXPECT_GE(k, min) << e.text << ": a required argument is never left out";
        EXPECT_EQ(k, letters - 1) << e.text << ": only the last argument is supplied";
      }
    }
    if (e.flags & CODE_NO_PARENS) {
      EXPECT_EQ(row->min_args, 0) << e.text;
    }
  }
}

// The tables derived from the code list agree with it: the word table gives
// every keyword and builtin its own code, the operators' table every
// operator, and near misses find nothing.
TEST(CodeTables, WordsAndOperators) {
  EXPECT_EQ(std::strlen(operator_table), (size_t)(TK_LAST_OPERATOR - TK_FIRST_OPERATOR + 1) * 3 + 1);
  EXPECT_EQ(std::string(operator_table, 6), " ;  , ");
  for (int c = TK_FIRST_OPERATOR; c <= TK_LAST_OPERATOR; ++c) {
    EXPECT_EQ(operator_table[(c - TK_FIRST_OPERATOR) * 3], ' ') << c;
    EXPECT_EQ(lookup_operator(code_text(c)), c) << code_text(c);
    char buf[3];
    operator_text(buf, c);
    EXPECT_STREQ(buf, code_text(c));
  }
  auto word = [](const char* t) { return lookup_word(t, (int32_t)std::strlen(t)); };
  for (int c = TK_FIRST_KEYWORD; c <= TK_LAST_BUILTIN; ++c) EXPECT_EQ(word(code_text(c)), c) << c;
  for (const char* t : {"", " ", "=>", "&", "**", "..."}) EXPECT_EQ(lookup_operator(t), 0) << t;
  for (const char* t : {"", "i", "nd", "ran", "BEGI", "getlin", "substrx", "length length", "time",
                        "sub gensub", "Begin", "IN", "lengthy", "functions", "x", "andor"})
    EXPECT_EQ(word(t), 0) << t;
  // The length given counts, not the text's NUL.
  EXPECT_EQ(lookup_word("substr", 3), TK_SUB);
  EXPECT_EQ(lookup_word("index", 2), TK_IN);
  EXPECT_EQ(word("and"), TK_AND);
  EXPECT_EQ(word("rand"), TK_RAND);
  EXPECT_EQ(word("sub"), TK_SUB);
  EXPECT_EQ(word("systime"), TK_SYSTIME);
}

}  // namespace
