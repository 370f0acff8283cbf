// The record reader: one-character, literal, regex and paragraph separators
// over files and pipes, buffer boundaries, read errors and the ARGV walk.
#include "runtime/input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/utf8.h"
#include "base/mem.h"
#include "compiler/symtab.h"
#include "runtime/csv.h"
#include "runtime/csv_scan.h"
#include "runtime/fields.h"
#include "runtime/streams.h"
#include "values/assoc.h"
#include "values/convert.h"
#include "vm/stack.h"

namespace {

using strings = std::vector<std::string>;

// The old value is released before the cell is overwritten, so replacing RS many times in one test
// leaks nothing. The new value is stored by length, so the text may hold any bytes.
void set_global_text(int slot, const std::string& text) {
  cell* c = global_cell(slot);
  cell_release(c);
  *c = cell_from_bytes(text.data(), (int32_t)text.size());
}

// Converts a copy to text, so reading NR or FNR here leaves the global itself a number for the
// reader to go on counting with.
std::string global_text(int slot) {
  cell c = cell_copy(global_cell(slot));
  to_str(&c);
  std::string t(rcstr_text(c.str), (size_t)rcstr_len(c.str));
  cell_release(&c);
  return t;
}

void set_rs(const std::string& rs) { set_global_text(SLOT_RS, rs); }

class Input : public ::testing::Test {
 protected:
  // The separators and counters get their starting values before input_init runs. NR and FNR start
  // as the number 0, which is what global_text shows as "0" until a main-input record is counted.
  void SetUp() override {
    symtab_init();
    *global_cell(SLOT_CONVFMT) = cell_from_text("%.6g");
    *global_cell(SLOT_FS) = cell_from_text(" ");
    *global_cell(SLOT_RS) = cell_from_text("\n");
    cell_set_num(global_cell(SLOT_NR), 0);
    cell_set_num(global_cell(SLOT_FNR), 0);
    fields_init();
    streams_init();
    input_init();
    // This flag is a plain global that outlives a test, so it is put back for each one.
    bytes_mode = false;
  }
  // Streams are closed before the files under them are unlinked. The list holds what temp_file
  // made and any path a test adds itself.
  void TearDown() override {
    close_all_streams();
    fields_free();
    for (const std::string& p : paths) unlink(p.c_str());
  }

  // A new temporary file holding content; removed after the test.
  std::string temp_file(const std::string& content) {
    // mkstemp writes the chosen name over the six X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char path[] = "/tmp/awk_input_test_XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    // A short write fails here too, since a truncated input would otherwise look like a fault of
    // the reader.
    EXPECT_EQ(write(fd, content.data(), content.size()), (ssize_t)content.size());
    close(fd);
    paths.push_back(path);
    return path;
  }

  std::vector<std::string> paths;
};

// With is_file true the name is a path, otherwise a shell command whose output is read. A source
// that cannot be opened comes back as &null_stream, not as a null pointer.
stream* open_source(const std::string& name, bool is_file) {
  cell c = cell_from_text(name.c_str());
  stream* s = get_stream(&c, is_file, "r");
  cell_release(&c);
  return s;
}

// Every record left in s under the current RS.
strings read_all(stream* s) {
  strings out;
  for (;;) {
    // read_record returns the record's length, so 0 is a valid empty record and only a negative
    // value ends the loop. The text is in the shared last_record and is copied out by length
    // before the next read.
    int32_t n = read_record(s);
    if (n < 0) break;
    EXPECT_EQ(last_record[n], 0) << "record is NUL-terminated";
    out.emplace_back(last_record, (size_t)n);
    // Bounds the loop, so a reader that kept returning empty records would fail the comparison
    // instead of hanging the test.
    if (out.size() > 100000) break;
  }
  return out;
}

struct rs_case {
  const char* rs;
  std::string input;
  strings records;
};

// One character separates at itself, however special it is in a regex; two
// or more characters are a regex; the default newline covers the plain-file
// edge cases.
const rs_case rs_cases[] = {
    {"\n", "a\nb\n", {"a", "b"}},
    {"\n", "a\nb", {"a", "b"}},
    {"\n", "", {}},
    {"\n", "\n", {""}},
    {"\n", "\n\nx\n", {"", "", "x"}},
    {";", "a;b;c\n", {"a", "b", "c\n"}},
    {"|", "a|b||c", {"a", "b", "", "c"}},
    {".", "1.2.3", {"1", "2", "3"}},
    {"*", "x*y*", {"x", "y"}},
    {"(", "f(g(", {"f", "g"}},
    {"\\", "a\\b\\c", {"a", "b", "c"}},
    {"x", "axbxxc", {"a", "b", "", "c"}},
    {"\xc3\xa9", "caf\xc3\xa9" "bar\xc3\xa9" "z", {"caf", "bar", "z"}},
    {"\xe2\x82\xac", "1\xe2\x82\xac" "2\xe2\x82\xac", {"1", "2"}},
    {"\n+", "a\n\n\nb\nc\n\n", {"a", "b", "c"}},
    {"[;,]", "a;b,c", {"a", "b", "c"}},
    {"ab", "1ab2ab", {"1", "2"}},
    {"\\.", "1.2", {"1", "2"}},
    {"x*", "axb", {"axb"}},
};

// A separator at the very end closes the last record and does not start an empty one: "x*y*" split
// at "*" gives x and y. Adjacent separators do enclose an empty record, as in "a|b||c". With RS
// ";" a final newline is ordinary text, hence "c\n".
TEST_F(Input, RecordSeparatorTable) {
  for (const rs_case& c : rs_cases) {
    set_rs(c.rs);
    stream* s = open_source(temp_file(c.input), true);
    ASSERT_NE(s, &null_stream);
    EXPECT_EQ(read_all(s), c.records) << "RS=\"" << c.rs << "\"";
    EXPECT_EQ(read_record(s), -1) << "end of input stays";
  }
}

// The same table read through cat, where the data comes from a pipe and not from a plain file.
// Each temporary file has its own name, so each command string is a new stream.
TEST_F(Input, SameRecordsOverAPipe) {
  for (const rs_case& c : rs_cases) {
    set_rs(c.rs);
    stream* s = open_source("cat " + temp_file(c.input), false);
    EXPECT_EQ(read_all(s), c.records) << "RS=\"" << c.rs << "\"";
    EXPECT_EQ(close_stream(s->name), 0);
  }
}

TEST_F(Input, UnderBytesModeAMultiByteSeparatorIsARegexOfItsBytes) {
  // Two bytes of one character: a literal for UTF-8 text, a two-byte regex
  // under -b; the records are the same, and an invalid pair works too.
  bytes_mode = true;
  set_rs("\xc3\xa9");
  EXPECT_EQ(read_all(open_source(temp_file("a\xc3\xa9" "b"), true)), (strings{"a", "b"}));
  bytes_mode = false;
  // The bytes 0xff and 0xfe never occur in UTF-8, so this separator is not a character even with
  // bytes mode off.
  set_rs("\xff\xfe");
  EXPECT_EQ(read_all(open_source(temp_file("a\xff\xfe" "b"), true)), (strings{"a", "b"}));
}

TEST_F(Input, RecordLongerThanTheBlockBufferComesWhole) {
  // Three whole blocks and 17 bytes more, so the record cannot fit in one block and has to be put
  // together from several reads.
  std::string big(3 * INPUT_BLOCK_SIZE + 17, 'x');
  for (const char* rs : {"\n", "\n+", "\xc3\xa9"}) {
    set_rs(rs);
    // Both newline patterns are fed a single real newline, because "\n+" is a pattern and not text
    // to write. The two-byte character is its own separator text.
    std::string sep = rs[0] == '\n' ? "\n" : rs;
    stream* s = open_source(temp_file(big + sep + "tail" + sep), true);
    EXPECT_EQ(read_all(s), (strings{big, "tail"})) << "RS=\"" << rs << "\"";
  }
}

TEST_F(Input, SeparatorStraddlingTheEndOfABlock) {
  // The first read ends inside the separator: a multi-byte literal split in
  // two, and a run of newlines that a regex must take whole.
  const int32_t b = INPUT_BLOCK_SIZE;
  struct straddle {
    const char* rs;
    std::string input;
    strings records;
  };
  // The lengths place the separator against the block end at b. After a1 (b-1 bytes) the first
  // separator byte is the last in the block and the rest opens the next one. After a2 two of the
  // four newlines fit. After a3 there are 600 bytes left: 2000 newlines run 1400 past the end,
  // while 500 newlines and "b\nc" stop 97 bytes short of it.
  std::string a1(b - 1, 'a'), a2(b - 2, 'a'), a3(b - 600, 'a');
  const straddle cases[] = {
      {"\xc3\xa9", a1 + "\xc3\xa9" "b", {a1, "b"}},
      {"\n+", a2 + "\n\n\n\nb\n", {a2, "b"}},
      {"\n+", a3 + std::string(2000, '\n') + "b", {a3, "b"}},
      {"\n+", a3 + std::string(500, '\n') + "b\nc", {a3, "b", "c"}},
      {"", a1 + "\n\n\nb\n", {a1, "b"}},
      {"", a1 + "\nc\n\nd", {a1 + "\nc", "d"}},
  };
  for (const straddle& c : cases) {
    set_rs(c.rs);
    EXPECT_EQ(read_all(open_source(temp_file(c.input), true)), c.records)
        << "RS=\"" << c.rs << "\" input length " << c.input.size();
  }
}

TEST_F(Input, RegexSeparatorArrivingInPiecesOverAPipe) {
  // Short reads from a pipe must not cut a separator that continues in the
  // next piece, nor end the input early.
  set_rs("\n+");
  // The first piece ends with two newlines and the second starts with two more. All four are one
  // separator; cutting at the end of the first piece would give an empty record between a and b.
  // The last piece has no newline and still counts as a record.
  stream* s = open_source("printf 'a\\n\\n'; sleep 0.2; printf '\\n\\nb\\n'; sleep 0.2; printf c", false);
  EXPECT_EQ(read_all(s), (strings{"a", "b", "c"}));
  set_rs("");
  // After the first piece the reader has seen only one newline following q, which could be text
  // within the paragraph. The newline opening the second piece makes it a separator.
  s = open_source("printf 'p\\nq\\n'; sleep 0.2; printf '\\nr'", false);
  EXPECT_EQ(read_all(s), (strings{"p\nq", "r"}));
}

// Newlines before the first paragraph are skipped, a run of two or more separates, and a single
// one at the end is dropped. Input of newlines alone has no records. A line holding a space is not
// blank, so " " is a record.
TEST_F(Input, ParagraphMode) {
  set_rs("");
  const std::pair<std::string, strings> cases[] = {
      {"\n\n\na\nb\n\n\n\nc\nd\n\n", {"a\nb", "c\nd"}},
      {"a\n\nb", {"a", "b"}},
      {"a\nb\n", {"a\nb"}},
      {"a", {"a"}},
      {"\n\n\n", {}},
      {"", {}},
      {" \n\nx\n", {" ", "x"}},
  };
  for (const auto& [input, records] : cases)
    EXPECT_EQ(read_all(open_source(temp_file(input), true)), records) << input;
}

TEST_F(Input, SwitchingRecordSeparatorMidFileLosesNoByte) {
  // A paragraph takes the whole run of newlines after it (its RT).
  stream* s = open_source(temp_file("p1\np2\n\n\nl1\nl2\n\n\nq;r;s\n\nlast\n"), true);
  const std::pair<const char*, const char*> steps[] = {
      {"", "p1\np2"}, {"\n", "l1"}, {"", "l2"}, {";", "q"}, {"", "r;s"}, {"\n", "last"},
  };
  // Each step depends on where the one before stopped. The first paragraph consumes all three
  // newlines, so the newline step reads "l1" and not an empty line. The ";" step stops right after
  // q, and the paragraph step then takes "r;s" with its semicolon as text.
  for (const auto& [rs, record] : steps) {
    set_rs(rs);
    int32_t n = read_record(s);
    ASSERT_GE(n, 0) << "RS=\"" << rs << "\"";
    EXPECT_EQ(std::string(last_record, (size_t)n), record) << "RS=\"" << rs << "\"";
  }
  EXPECT_EQ(read_record(s), -1);
}

TEST_F(Input, GetlineIntoAVariable) {
  stream* s = open_source(temp_file("12\nabc\n"), true);
  cell v = cell_from_text("old");
  // do_getline reports 1 for a record, 0 at the end and -1 on failure, unlike read_record, which
  // reports a length or -1.
  EXPECT_EQ(do_getline(GETLINE_FILE, s, &v), 1);
  // The numeric-string test is made when it first matters.
  strnum_resolve(&v);
  EXPECT_EQ(v.flags, CELL_STRNUM_FLAGS) << "a number from input is a numeric string";
  EXPECT_EQ(v.num, 12);
  EXPECT_EQ(do_getline(GETLINE_FILE, s, &v), 1);
  EXPECT_EQ(v.flags, CELL_STR);
  EXPECT_STREQ(rcstr_text(v.str), "abc");
  EXPECT_EQ(do_getline(GETLINE_FILE, s, &v), 0);
  EXPECT_STREQ(rcstr_text(v.str), "abc") << "end of input sets nothing";
  EXPECT_EQ(global_text(SLOT_NR), "0") << "file reads do not count in NR";
  cell_release(&v);
}

TEST_F(Input, GetlineIntoTheRecord) {
  stream* s = open_source("echo 'x y z'", false);
  EXPECT_EQ(do_getline(GETLINE_COMMAND, s, nullptr), 1);
  // nf_count is read only after this call. Tests that need just the record's text read
  // field_cell(0) without it.
  fields_ready();
  EXPECT_EQ(nf_count, 3);
  EXPECT_STREQ(rcstr_text(field_cell(0)->str), "x y z");
  EXPECT_EQ(do_getline(GETLINE_COMMAND, s, nullptr), 0);
  // The result of a failed open can be handed straight to do_getline, which reports -1, not the 0
  // of an ordinary end.
  EXPECT_EQ(do_getline(GETLINE_COMMAND, &null_stream, nullptr), -1);
}

TEST_F(Input, GetlineFromANameOpenForWritingGivesMinusOne) {
  std::string path = temp_file("");
  cell name = cell_from_text(path.c_str());
  stream* out = get_stream(&name, true, "w");
  // The name already belongs to the output stream, so asking for it in read mode gives the null
  // stream. Reading through the output stream itself fails as well, and the variable keeps its
  // value.
  EXPECT_EQ(get_stream(&name, true, "r"), &null_stream);
  cell v = cell_from_text("kept");
  EXPECT_EQ(do_getline(GETLINE_FILE, out, &v), -1);
  EXPECT_STREQ(rcstr_text(v.str), "kept");
  cell_release(&v);
  cell_release(&name);
}

TEST_F(Input, MissingFileGivesTheNullStream) {
  EXPECT_EQ(open_source("/nonexistent/awk/input", true), &null_stream);
}

TEST_F(Input, ReadErrorFromGetlineIsMinusOneNotEnd) {
  char dir[] = "/tmp/awk_input_dir_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  stream* s = open_source(dir, true);
  // Whether a directory can be opened for reading depends on the platform. Where it can, the
  // failure comes at the first read as EISDIR; where it cannot, there is nothing more to check.
  if (s != &null_stream) {
    cell v = cell_from_text("kept");
    EXPECT_EQ(do_getline(GETLINE_FILE, s, &v), -1);
    EXPECT_EQ(do_getline(GETLINE_FILE, s, &v), -1) << "the failure stays";
    EXPECT_EQ(do_getline(GETLINE_FILE, s, nullptr), -1);
    EXPECT_EQ(s->read_errno, EISDIR);
    EXPECT_STREQ(rcstr_text(v.str), "kept");
    cell_release(&v);
  }
  // The directory is removed by hand because unlink in TearDown does not remove directories.
  close_stream(dir);
  rmdir(dir);
}

// ARGV from a list of operands (element 0 is the program name); a null
// entry leaves that index out, as a deleted element does.
void set_argv(const std::vector<const char*>& operands) {
  cell* argv = global_cell(SLOT_ARGV);
  // The first call in a test turns the cell into an array. Later calls keep the array and only
  // empty it.
  if (!(argv->flags & CELL_ARRAY)) {
    *argv = zero_cell;
    cell_make_array(argv);
  }
  assoc_clear(argv->map);
  for (size_t i = 0; i < operands.size(); ++i) {
    if (!operands[i]) continue;
    std::string key = std::to_string(i);
    assoc_entry* e = assoc_insert_bytes(argv->map, key.data(), (int32_t)key.size());
    e->value = cell_from_text(operands[i]);
  }
  // ARGC counts the left-out entries too, so a gap in the middle does not shorten the walk.
  cell_set_num(global_cell(SLOT_ARGC), (double)operands.size());
}

TEST_F(Input, ArgvWalkAppliesAssignmentsBetweenFiles) {
  int32_t x = add_global("x");
  int32_t y = add_global("y");
  // One empty cell is pushed for each of the two globals just added, before either slot is used.
  vm_push(&zero_cell);
  vm_push(&zero_cell);
  std::string f1 = temp_file("a\nb\n"), f2 = temp_file("c\n");
  // The walk applies x=1, passes over the empty operand and the missing index 3, then reads f1.
  // y=2 takes effect only when f1 is finished. "1x=3" starts with a digit, so it cannot name a
  // variable. x=9 follows the last file and shows only once the input has ended.
  set_argv({"awk", "x=1", "", nullptr, f1.c_str(), "y=2", "1x=3", f2.c_str(), "x=9"});
  std::string missing = "1x=3";
  // "1x=3" is no assignment, so it is opened as a file: make it exist.
  FILE* f = std::fopen(missing.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("d\n", f);
  std::fclose(f);
  paths.push_back(missing);

  struct step {
    const char* record;
    const char* filename;
    const char* fnr;
    const char* x;
    const char* y;
  };
  const step steps[] = {
      {"a", f1.c_str(), "1", "1", ""},     {"b", f1.c_str(), "2", "1", ""},
      {"d", "1x=3", "1", "1", "2"},        {"c", f2.c_str(), "1", "1", "2"},
  };
  int nr = 0;
  // FNR restarts at 1 with each file while NR runs on, so NR is compared with a counter kept here.
  // y stays empty through both records of f1.
  for (const step& st : steps) {
    ASSERT_GE(getline_main(), 0);
    ++nr;
    EXPECT_EQ(std::string(rcstr_text(field_cell(0)->str)), st.record);
    EXPECT_EQ(global_text(SLOT_FILENAME), st.filename);
    EXPECT_EQ(global_text(SLOT_FNR), st.fnr);
    EXPECT_EQ(global_text(SLOT_NR), std::to_string(nr));
    EXPECT_EQ(global_text(x), st.x);
    EXPECT_EQ(global_text(y), st.y);
  }
  EXPECT_EQ(getline_main(), -1);
  EXPECT_EQ(global_text(x), "9") << "an assignment after the last file is applied at its end";
  EXPECT_EQ(getline_main(), -1);
  EXPECT_TRUE(input_exhausted);
}

TEST_F(Input, NextfileMovesOnAtOnce) {
  std::string f1 = temp_file("a\nb\n"), f2 = temp_file("c\n");
  set_argv({"awk", f1.c_str(), f2.c_str()});
  ASSERT_GE(getline_main(), 0);
  // Called with "b" still unread, this drops the rest of f1. FNR is already 0 once the next file
  // is open, before any record is read, and NR later reaches only 2 because "b" was never counted.
  EXPECT_EQ(open_next_input(), 1);
  EXPECT_EQ(global_text(SLOT_FNR), "0");
  ASSERT_GE(getline_main(), 0);
  EXPECT_STREQ(rcstr_text(field_cell(0)->str), "c");
  EXPECT_EQ(global_text(SLOT_FNR), "1");
  EXPECT_EQ(global_text(SLOT_NR), "2");
  EXPECT_EQ(getline_main(), -1);
}

TEST_F(Input, GetlineVarFromMainInputCountsRecords) {
  set_argv({"awk", temp_file("r1\nr2\n").c_str()});
  cell v = zero_cell;
  // Main input needs no stream argument, since it comes from the ARGV walk. A null target, as in
  // the second read, puts the record in $0; both forms advance NR and FNR.
  EXPECT_EQ(do_getline(GETLINE_MAIN, nullptr, &v), 1);
  EXPECT_STREQ(rcstr_text(v.str), "r1");
  EXPECT_EQ(global_text(SLOT_NR), "1");
  EXPECT_EQ(global_text(SLOT_FNR), "1");
  EXPECT_EQ(do_getline(GETLINE_MAIN, nullptr, nullptr), 1);
  EXPECT_STREQ(rcstr_text(field_cell(0)->str), "r2");
  EXPECT_EQ(global_text(SLOT_NR), "2");
  EXPECT_EQ(do_getline(GETLINE_MAIN, nullptr, &v), 0);
  EXPECT_EQ(do_getline(GETLINE_MAIN, nullptr, nullptr), 0);
  cell_release(&v);
}

// CSV records as the reader hands them out: the record's text, then each
// field after a '|'.
std::string field_text(const std::string& record, const field_span& sp) {
  // A start of zero or more is a plain offset into the record, and the field is taken as it
  // stands.
  if (sp.start >= 0) return record.substr((size_t)sp.start, (size_t)sp.len);
  // A negative start marks a field that needs dequoting, at offset -start - 1: -1 means offset 0
  // and -6 means offset 5. Dequoting does not lengthen the text, so len bytes are enough and the
  // result is cut to the returned length.
  std::string out((size_t)sp.len, '\0');
  int32_t n = csv_dequote(record.data() - sp.start - 1, sp.len, out.data());
  out.resize((size_t)n);
  return out;
}

strings read_all_csv(stream* s) {
  strings out;
  for (;;) {
    int32_t n = read_record(s);
    if (n < 0) break;
    std::string record(last_record, (size_t)n);
    std::string shown = record;
    // Fields are numbered from 1, so "a,," is shown as "a,,|a||": the record, then a and two empty
    // fields.
    for (int32_t i = 1; i <= last_record_nf; ++i)
      shown += "|" + field_text(record, last_record_fields[i]);
    // The splitter of $0 finds the same fields in the record's text.
    cell array = zero_cell;
    cell_make_array(&array);
    int32_t m = split_into_array(record.data(), n, &array, nullptr);
    EXPECT_EQ(m, last_record_nf) << record;
    // Bounded by both counts, so a disagreement is reported above without reading past the shorter
    // list.
    for (int32_t i = 1; i <= m && i <= last_record_nf; ++i)
      EXPECT_EQ(std::string(rcstr_text(assoc_entry_at(array.map, i - 1)->value.str),
                            (size_t)rcstr_len(assoc_entry_at(array.map, i - 1)->value.str)),
                field_text(record, last_record_fields[i]))
          << record << " field " << i;
    assoc_free(array.map);
    xfree(array.map);
    out.push_back(shown);
  }
  return out;
}

struct csv_case {
  std::string input;
  strings records;
};

// Every state of the scanner meets the end of the buffered data in these:
// each input is read with block buffers of every size from 2 bytes up, so
// that a refill comes after every byte once.
const csv_case csv_cases[] = {
    {"a,b\nc\n", {"a,b|a|b", "c|c"}},
    {"a,b", {"a,b|a|b"}},
    {"", {}},
    {"\n\r\n\n", {"", "", ""}},
    {"a,,\n,\n", {"a,,|a||", ",||"}},
    {"\"a,b\",\"c\"\"d\"\n", {"\"a,b\",\"c\"\"d\"|a,b|c\"d"}},
    {"\"x\ny\",z\r\nw\r\n", {"\"x\ny\",z|x\ny|z", "w|w"}},
    {"\"q\"\r\n\"r\"", {"\"q\"|q", "\"r\"|r"}},
    {"\"a\"b,c\n", {"\"a\"b,c|ab|c"}},
    {"a\"b,\"c\n", {"a\"b,\"c\n|a\"b|c\n"}},
    {"\"p\r\nq\",\"r\r\rs\"\r\n", {"\"p\nq\",\"r\r\rs\"|p\nq|r\r\rs"}},
    {"\"a\"\"\"\"\"", {"\"a\"\"\"\"\"|a\"\""}},
    {"\"\"\"\"\n\"\"\n", {"\"\"\"\"|\"", "\"\"|"}},
    {"\xef\xbb\xbf" "id,x\n\xef\xbb\xbf\n", {"id,x|id|x", "\xef\xbb\xbf|\xef\xbb\xbf"}},
    {"\xef\xbb", {"\xef\xbb|\xef\xbb"}},
    {"a\rb,c\r", {"a\rb,c\r|a\rb|c\r"}},
    // Long enough for runs of unquoted fields taken a block at a time.
    {"aa,bb,cc,dd,ee,ff,gg,hh,\"ii,jj\",kk\nll,mm,nn,oo,pp,qq,rr,ss,tt,uu,vv,ww\r\n,,,,,,,,,,,,,,,,,,\n",
     {"aa,bb,cc,dd,ee,ff,gg,hh,\"ii,jj\",kk|aa|bb|cc|dd|ee|ff|gg|hh|ii,jj|kk",
      "ll,mm,nn,oo,pp,qq,rr,ss,tt,uu,vv,ww|ll|mm|nn|oo|pp|qq|rr|ss|tt|uu|vv|ww",
      ",,,,,,,,,,,,,,,,,,|||||||||||||||||||"}},
    {"x,y,z,1234567890123,\"q\",a\"b,c\"\"d,\"e\"f,g,h,i,j,k,\"\"\n",
     {"x,y,z,1234567890123,\"q\",a\"b,c\"\"d,\"e\"f,g,h,i,j,k,\"\"|x|y|z|1234567890123|q|a\"b|c\"\"d|ef|g|h|"
      "i|j|k|"}},
    {"0123456789abcdef,0123456789abcdef0123456789abcdef,\"0123456789abcdef\"\n",
     {"0123456789abcdef,0123456789abcdef0123456789abcdef,\"0123456789abcdef\"|0123456789abcdef|"
      "0123456789abcdef0123456789abcdef|0123456789abcdef"}},
};

TEST_F(Input, CsvRecordsAcrossEveryBufferBoundary) {
  csv_mode.input = true;
  // input_init is called again after every change to csv_mode, both here and when the mode is put
  // back.
  input_init();
  for (const csv_case& c : csv_cases) {
    std::string path = temp_file(c.input);
    EXPECT_EQ(read_all_csv(open_source(path, true)), c.records) << c.input;
    // Closing lets the next open of the same path start a new stream at the beginning of the file.
    close_stream(path.c_str());
    for (int32_t cap = 2; cap <= (int32_t)c.input.size() + 2; ++cap) {
      stream* s = open_source(path, true);
      // The small buffer is put in before the first read and has one byte more than the capacity
      // it declares. Sizes run up to two past the input length, so the last ones hold the whole
      // input at once.
      s->block_buf = static_cast<char*>(xmalloc((size_t)cap + 1));
      s->block_cap = cap;
      EXPECT_EQ(read_all_csv(s), c.records) << c.input << " buffer " << cap;
      close_stream(path.c_str());
    }
  }
  // SetUp does not reset csv_mode, so it must be switched off here or the next tests would read
  // their input as CSV.
  csv_mode.input = false;
  input_init();
}

TEST_F(Input, CsvCommentLinesAndSeparator) {
  csv_mode.input = true;
  csv_mode.input_separator = ';';
  csv_mode.comment = '#';
  input_init();
  // Only a "#" that begins a record starts a comment. The one inside the quoted field is text,
  // even right after the embedded newline. The final "#" has no newline and still yields no
  // record, so exactly one record is left.
  std::string path = temp_file("#x\n#\na;\"#b\n#c\";d\n# e\n#");
  EXPECT_EQ(read_all_csv(open_source(path, true)), (strings{"a;\"#b\n#c\";d|a|#b\n#c|d"}));
  csv_mode.input = false;
  csv_mode.input_separator = ',';
  csv_mode.comment = -1;
  input_init();
}

TEST_F(Input, UnopenableOperandIsFatal) {
  set_argv({"awk", "/nonexistent/awk/operand"});
  // EXPECT_EXIT runs the call in a child process, so the exit with status 2 does not end the test
  // program. The file and line part of the message is optional in the pattern.
  EXPECT_EXIT(getline_main(), ::testing::ExitedWithCode(2),
              "FATAL: (file .* line [0-9]+: )?can't open /nonexistent/awk/operand\n");
}

TEST_F(Input, DirectoryOperandIsAFatalReadError) {
  char dir[] = "/tmp/awk_input_dir_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  set_argv({"awk", dir});
  // The same condition that getline reports as -1 ends the program when it occurs in the main
  // input.
  EXPECT_EXIT(getline_main(), ::testing::ExitedWithCode(2),
              std::string("FATAL: (file .* line [0-9]+: )?read error on ") + dir + ": Is a directory\n");
  rmdir(dir);
}

}  // namespace
