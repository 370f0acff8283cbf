// Output streams, close and fflush results, command statuses and the
// command-line assignments.
#include "runtime/streams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "compiler/symtab.h"
#include "runtime/assign.h"
#include "runtime/process.h"
#include "values/convert.h"
#include "vm/stack.h"

namespace {

// A file that cannot be opened yields an empty string rather than an error, so a missing output
// file shows up as a failed comparison in the test that reads it. Binary mode keeps the bytes as
// they were written.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The name cell is released before returning, so callers depend on the stream staying usable
// without it. With is_file false the name is a shell command and mode picks the pipe's direction.
stream* open_named(const std::string& name, bool is_file, const char* mode) {
  cell c = cell_from_text(name.c_str());
  stream* s = get_stream(&c, is_file, mode);
  cell_release(&c);
  return s;
}

class Streams : public ::testing::Test {
 protected:
  void SetUp() override {
    symtab_init();
    *global_cell(SLOT_CONVFMT) = cell_from_text("%.6g");
    streams_init();
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/awk_streams_test_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    tmp = dir;
  }
  void TearDown() override {
    // Streams that a test left open are closed before the directory holding their files is
    // deleted.
    close_all_streams();
    std::string cmd = "rm -rf '" + tmp + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string tmp;
};

// Truncation happens at most once per opening: the second "w" returns the same pointer and leaves
// "one" in place, and a different mode does not matter while the name is open. After close_stream
// the name is opened afresh, so the later "a" really appends.
TEST_F(Streams, FileKeepsItsFirstOpeningUntilClose) {
  std::string path = tmp + "/out";
  stream* s = open_named(path, true, "w");
  stream_write_text(s, "one\n");
  EXPECT_EQ(open_named(path, true, "w"), s) << "a second > reuses the open stream";
  EXPECT_EQ(open_named(path, true, "a"), s);
  stream_write_text(s, "two\n");
  EXPECT_EQ(close_stream(path.c_str()), 0);
  EXPECT_EQ(file_text(path), "one\ntwo\n");
  stream_write_text(open_named(path, true, "a"), "three\n");
  EXPECT_EQ(close_stream(path.c_str()), 0);
  EXPECT_EQ(file_text(path), "one\ntwo\nthree\n");
  EXPECT_EQ(close_stream(path.c_str()), -1) << "no longer open";
}

TEST_F(Streams, WritesOfEverySizeArriveInOrder) {
  std::string path = tmp + "/big";
  stream* s = open_named(path, true, "w");
  std::string expected;
  // The fill letter follows from the offset, giving pieces of a, b, x, m, c, f and n here, so
  // neighbours differ and a lost, repeated or swapped piece breaks the comparison. The sizes mix
  // tiny, empty and very large writes, with two on either side of the 65536 boundary.
  for (size_t n : {1u, 100u, 65535u, 65536u, 3u, 200000u, 0u, 7u}) {
    std::string piece(n, (char)('a' + expected.size() % 26));
    stream_write(s, piece.data(), piece.size());
    expected += piece;
  }
  EXPECT_EQ(close_stream(path.c_str()), 0);
  EXPECT_EQ(file_text(path), expected);
}

// A normal exit gives its code and a death by signal gives 256 plus the signal number, so SIGKILL
// is 265 and cannot be confused with an exit code, which ends at 255. The writing cases run cat
// first so that the input is consumed before the shell ends, and $$ makes the shell kill itself.
TEST_F(Streams, CloseOfACommandGivesItsExitStatus) {
  struct status_case {
    const char* cmd;
    const char* mode;
    int result;
  };
  const status_case cases[] = {
      {"cat >/dev/null; exit 0", "w", 0},
      {"cat >/dev/null; exit 3", "w", 3},
      {"cat >/dev/null; kill -9 $$", "w", 256 + 9},
      {"echo hi; exit 0", "r", 0},
      {"echo hi; exit 3", "r", 3},
      {"echo hi; kill -TERM $$", "r", 256 + 15},
  };
  for (const status_case& c : cases) {
    stream* s = open_named(c.cmd, false, c.mode);
    ASSERT_NE(s, &null_stream);
    if (c.mode[0] == 'w') {
      stream_write_text(s, "data\n");
    } else {
      // Let the command run to its end before the pipe is closed.
      char buf[16];
      while (read(s->fd, buf, sizeof buf) > 0) {
      }
    }
    EXPECT_EQ(close_stream(c.cmd), c.result) << c.cmd;
  }
}

// sort prints only after its input ends, so "a" before "b" proves that both writes reached one
// process. Closing has to wait for that process, or the file could be read too early.
TEST_F(Streams, OutputPipeFeedsOneProcess) {
  std::string path = tmp + "/sorted";
  std::string cmd = "sort > " + path;
  stream_write_text(open_named(cmd, false, "w"), "b\n");
  stream_write_text(open_named(cmd, false, "w"), "a\n");
  EXPECT_EQ(close_stream(cmd.c_str()), 0);
  EXPECT_EQ(file_text(path), "a\nb\n");
}

TEST_F(Streams, StandardStreamsAreNeverClosed) {
  for (const char* name : {"-", "/dev/stdin", "/dev/stdout", "/dev/stderr"})
    EXPECT_EQ(close_stream(name), -1) << name;
  EXPECT_EQ(open_named("/dev/stdout", true, "w"), stdout_stream);
  // Flushing without a name succeeds, while a named flush needs a known stream and otherwise gives
  // -1.
  EXPECT_EQ(flush_builtin(nullptr), 0);
  cell name = cell_from_text("/dev/stdout");
  EXPECT_EQ(flush_builtin(&name), 0);
  cell_release(&name);
  name = cell_from_text("never opened");
  EXPECT_EQ(flush_builtin(&name), -1);
  cell_release(&name);
}

TEST_F(Streams, FailedWriteOpenIsFatal) {
  EXPECT_EXIT(open_named(tmp + "/no/such/dir", true, "w"), ::testing::ExitedWithCode(2),
              "FATAL: (file .* line [0-9]+: )?cannot open '.*/no/such/dir'\n");
}

// Opening /dev/full works but writing to it fails for lack of space. The loop sends 1,000,000
// bytes with no close, so the failure has to surface from stream_write itself.
TEST_F(Streams, WriteErrorDuringOutputIsFatal) {
  EXPECT_EXIT(
      {
        stream* s = open_named("/dev/full", true, "w");
        std::string line(100, 'x');
        for (int i = 0; i < 10000; ++i) stream_write(s, line.data(), line.size());
      },
      ::testing::ExitedWithCode(2), "^FATAL: write error on /dev/full: No space left on device\n");
}

// Two bytes do not fail at the write, so close_stream or flush_builtin is the first to report -1.
// That result does not end the run; streams_finish must still exit with 2. Each exit(0) is a trap
// that fails the test if the error is missed or forgotten.
TEST_F(Streams, WriteErrorSeenOnlyByCloseStillEndsTheRunWithStatusTwo) {
  EXPECT_EXIT(
      {
        stream_write_text(open_named("/dev/full", true, "w"), "x\n");
        if (close_stream("/dev/full") != -1) std::exit(0);
        streams_finish();
        std::exit(0);
      },
      ::testing::ExitedWithCode(2), "^FATAL: write error on /dev/full: No space left on device\n");
  EXPECT_EXIT(
      {
        stream_write_text(open_named("/dev/full", true, "w"), "x\n");
        cell name = cell_from_text("/dev/full");
        if (flush_builtin(&name) != -1) std::exit(0);
        streams_finish();
        std::exit(0);
      },
      ::testing::ExitedWithCode(2), "^FATAL: write error on /dev/full: No space left on device\n");
}

// Unlike the small writes to /dev/full, this one needs no close, flush or streams_finish before
// the run ends with status 2.
TEST_F(Streams, WritingToAnInputStreamFails) {
  EXPECT_EXIT(
      {
        stream_write_text(open_named("-", true, "w"), "x\n");
        std::exit(0);
      },
      ::testing::ExitedWithCode(2), "^FATAL: write error on -: Bad file descriptor\n");
}

// _Exit skips exit handlers and destructors, so the text can reach the file only through
// streams_flush_on_fatal.
TEST_F(Streams, FlushOnFatalWritesWhatIsBuffered) {
  std::string path = tmp + "/partial";
  EXPECT_EXIT(
      {
        stream_write_text(open_named(path, true, "w"), "kept\n");
        streams_flush_on_fatal();
        std::_Exit(2);
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EQ(file_text(path), "kept\n");
}

// Descriptor 1 is redirected inside the child process that EXPECT_EXIT starts, so the test runner
// keeps its own output. The commands inherit that descriptor and share its file offset, which
// makes the file a record of the real write order.
TEST_F(Streams, CommandsSeeEarlierStandardOutputFirst) {
  std::string path = tmp + "/order";
  EXPECT_EXIT(
      {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 1) < 0) std::exit(1);
        stream_write_text(stdout_stream, "a\n");
        run_system("echo sys");
        stream_write_text(stdout_stream, "b\n");
        stream_write_text(open_named("cat", false, "w"), "p\n");
        stream_write_text(stdout_stream, "q\n");
        close_stream("cat");
        stream_write_text(stdout_stream, "c\n");
        stream_write_text(open_named("sort", false, "w"), "s2\ns1\n");
        stream_write_text(stdout_stream, "d\n");
        streams_finish();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // "a" must be flushed before system runs, and "q" comes before "p" because standard output goes
  // out before closing cat delivers its input. In the same way "d" precedes the sorted lines,
  // which appear only when streams_finish closes sort.
  EXPECT_EQ(file_text(path), "a\nsys\nb\nq\np\nc\nd\ns1\ns2\n");
}

TEST_F(Streams, SystemGivesTheCommandStatus) {
  const std::pair<const char*, int> statuses[] = {
      {"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255}, {"kill -9 $$", 256 + 9}, {"kill -INT $$", 256 + 2},
  };
  for (const auto& [command, status] : statuses) EXPECT_EQ(run_system(command), status) << command;
  // A wait status of -1 means that the call itself failed, so it is passed through and not decoded
  // as an exit or a signal.
  EXPECT_EQ(wait_status_result(-1), -1);
}

// Only ASCII letters, digits and underscores count, with no digit in front. The empty name, a
// UTF-8 letter and a trailing space are all refused.
TEST(Assign, VariableNames) {
  const std::pair<const char*, bool> names[] = {
      {"x", true},  {"_", true},    {"a1_B", true}, {"", false},   {"1x", false},
      {"a.b", false}, {"a-b", false}, {"\xc3\xa9", false}, {"x ", false}, {"X9", true},
  };
  for (const auto& [name, ok] : names) EXPECT_EQ(is_var_name(name), ok) << name;
}

class Assignments : public ::testing::Test {
 protected:
  void SetUp() override {
    symtab_init();
    *global_cell(SLOT_CONVFMT) = cell_from_text("%.6g");
    // Each add_global is followed by the push of that variable's cell, and the pairs must stay in
    // step for global_cell to find the right value by index.
    x = add_global("x");
    vm_push(&zero_cell);
    arr = add_global("arr");
    cell a = zero_cell;
    cell_make_array(&a);
    vm_push(&a);
    untyped = add_global("u");
    cell u = zero_cell;
    cell_make_array(&u);
    // Overwriting the flags of an array cell makes a global that is not yet settled as scalar or
    // array.
    u.flags = CELL_UNTYPED;
    vm_push(&u);
  }
  int32_t x, arr, untyped;
};

// A valid name with '=' counts as an assignment even when no such variable exists; a bad name
// gives 0 without an error. The row "x==" has to stay last, because the check after the loop reads
// the value it leaves in x.
TEST_F(Assignments, OperandForms) {
  const std::pair<const char*, int> operands[] = {
      {"x=1", 1}, {"nothere=1", 1}, {"1x=2", 0}, {"=x", 0}, {"a.b=c", 0}, {"file", 0}, {"x==", 1},
  };
  for (const auto& [text, result] : operands) EXPECT_EQ(operand_assignment(text), result) << text;
  EXPECT_STREQ(rcstr_text(global_cell(x)->str), "=") << "split at the first '='";
  EXPECT_EQ(find_global("nothere"), 0) << "an unknown name is not created";
}

TEST_F(Assignments, ValueIsUnescapedAndMayBeNumeric) {
  EXPECT_EQ(assign_var("x", "a\\tb\\\\c\\q"), 1);
  EXPECT_EQ(global_cell(x)->flags, CELL_STR);
  EXPECT_STREQ(rcstr_text(global_cell(x)->str), "a\tb\\cq");
  // Blanks around the digits are allowed, so the value is both a string and the number 12.
  apply_v_assignment("x= 12 ");
  EXPECT_EQ(global_cell(x)->flags, CELL_STRNUM_FLAGS);
  EXPECT_EQ(global_cell(x)->num, 12);
  EXPECT_EQ(assign_var("u", "7"), 1);
  EXPECT_EQ(global_cell(untyped)->flags, CELL_STRNUM_FLAGS) << "an untyped global becomes a scalar";
  EXPECT_EQ(assign_var("absent", "1"), 0);
  apply_v_assignment("RS=;");
  EXPECT_STREQ(rcstr_text(global_cell(SLOT_RS)->str), ";");
}

// A bad name is fatal with -v, whereas operand_assignment just returns 0 for one. Assigning to an
// array is fatal by either route.
TEST_F(Assignments, Failures) {
  EXPECT_EXIT(apply_v_assignment("novalue"), ::testing::ExitedWithCode(2),
              "^FATAL: bad -v assignment format\n");
  EXPECT_EXIT(apply_v_assignment("9x=1"), ::testing::ExitedWithCode(2),
              "FATAL: (file .* line [0-9]+: )?Invalid variable name '9x'\n");
  EXPECT_EXIT(apply_v_assignment("=1"), ::testing::ExitedWithCode(2), "Invalid variable name ''\n");
  EXPECT_EXIT(apply_v_assignment("arr=1"), ::testing::ExitedWithCode(2),
              "^FATAL: -v assignment to array\n");
  EXPECT_EXIT(operand_assignment("arr=1"), ::testing::ExitedWithCode(2),
              "^FATAL: -v assignment to array\n");
}

}  // namespace
