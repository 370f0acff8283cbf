// Reference-counted strings: block sizes, release, copy-on-write, in-place
// writes, the ascii bit and the pinned one-byte texts.
#include "base/rcstr.h"

#include <gtest/gtest.h>

#include <string>

#include "base/rcstr_chars.h"

namespace {

// Takes the length from the block and does not stop at a NUL, so texts with embedded NULs compare
// in full. A null s gives the empty string.
std::string text(const rcstr* s) { return std::string(rcstr_text(s), (size_t)rcstr_len(s)); }

rcstr* make(const std::string& t) { return rcstr_new(t.data(), (int32_t)t.size()); }

TEST(Rcstr, NewOfZeroBytesIsOneNul) {
  rcstr* s = rcstr_new("", 0);
  // refs counts the holders beyond the first, so 0 means one holder and an unshared block.
  EXPECT_EQ(s->refs, 0);
  EXPECT_EQ(s->len, 0);
  // cap includes the closing NUL, so it is at least len + 1 even for an empty text.
  EXPECT_GE(s->cap, 1u);
  EXPECT_EQ(s->bytes[0], 0);
  rcstr_release(&s);
}

TEST(Rcstr, NewCopiesEmbeddedNulsAndTerminates) {
  using namespace std::string_literals;
  // The s suffix keeps the length of the literal; a std::string made from the plain literal would
  // end at the embedded NUL and hold only "a".
  const std::string src = "a\0b"s;
  rcstr* s = make(src);
  EXPECT_EQ(s->len, 3);
  EXPECT_GE(s->cap, 4u);
  EXPECT_EQ(text(s), src);
  EXPECT_EQ(s->bytes[3], 0);
  rcstr_release(&s);
}

TEST(Rcstr, NullReadsAsTheEmptyText) {
  EXPECT_STREQ(rcstr_text(nullptr), "");
  EXPECT_EQ(rcstr_len(nullptr), 0);
}

TEST(Rcstr, ReleaseNullsTheHolderAndCountsReferences) {
  rcstr* a = make("text");
  rcstr* b = a;
  // Copying the pointer does not count as a reference. Each further holder has to retain the block
  // before either one releases it.
  rcstr_retain(b);
  EXPECT_EQ(a->refs, 1);
  rcstr_release(&b);
  EXPECT_EQ(b, nullptr);
  // The other holder still owns a live block, now unshared.
  EXPECT_EQ(a->refs, 0);
  EXPECT_EQ(text(a), "text");
  rcstr_release(&a);
  EXPECT_EQ(a, nullptr);

  rcstr* none = nullptr;
  // Releasing or retaining a null holder does nothing, so callers need no check of their own.
  rcstr_release(&none);
  EXPECT_EQ(none, nullptr);
  rcstr_retain(none);
}

TEST(Rcstr, PutOnNullMakesABlockWithRoom) {
  rcstr* s = rcstr_put(nullptr, 0, "abc", 3);
  EXPECT_EQ(s->refs, 0);
  EXPECT_GE(s->cap, 4u);
  EXPECT_EQ(text(s), "abc");
  // The block may move when it grows, so the returned pointer has to replace the old one. Four
  // bytes at position 3 make a length of 7 and need a cap of at least 8.
  s = rcstr_put(s, 3, "defg", 4);
  EXPECT_GE(s->cap, 8u);
  EXPECT_EQ(text(s), "abcdefg");
  EXPECT_EQ(s->bytes[7], 0);
  rcstr_release(&s);
}

TEST(Rcstr, RepeatedAppendsKeepEveryByte) {
  // Growth moves the text between the small recycled blocks and the heap.
  rcstr* s = nullptr;
  std::string expect;
  for (int i = 0; i < 300; ++i) {
    char c = (char)('a' + i % 26);
    s = rcstr_put(s, rcstr_len(s), &c, 1);
    expect += c;
    ASSERT_EQ(text(s), expect);
    ASSERT_GE(s->cap, (uint32_t)s->len + 1);
  }
  rcstr_release(&s);
}

TEST(Rcstr, AssigningAShorterTextKeepsTheBlockAndMovesTheNul) {
  rcstr* s = make("hello world");
  rcstr* src = make("hi");
  rcstr* before = s;
  // The target is unshared and has room, so its block is reused. The cap stays at 12 or more, from
  // the 11 bytes of "hello world" and the NUL, while len drops to 2.
  s = rcstr_assign(s, src);
  EXPECT_EQ(s, before);
  EXPECT_GE(s->cap, 12u);
  EXPECT_EQ(s->len, 2);
  EXPECT_EQ(s->bytes[2], 0);
  EXPECT_STREQ(s->bytes, "hi");
  rcstr_release(&s);
  rcstr_release(&src);
}

TEST(Rcstr, WriteInsideTheTextTruncatesToPosPlusN) {
  rcstr* s = make("abcdef");
  // The new length is 2 + 2 = 4, so "ef" is dropped, not kept after the written bytes. The cap
  // still covers the original six bytes and NUL.
  s = rcstr_write(s, 2, "XY", 2);
  EXPECT_EQ(text(s), "abXY");
  EXPECT_EQ(s->bytes[4], 0);
  EXPECT_GE(s->cap, 7u);
  s = rcstr_write(s, 0, "", 0);
  EXPECT_EQ(text(s), "");
  rcstr_release(&s);
}

TEST(Rcstr, WriteWithNoBytesReservesRoom) {
  // Without source bytes the length still becomes pos + n, here 5, with the NUL placed after it.
  // The test reads none of the five reserved bytes.
  rcstr* s = rcstr_write(nullptr, 5, nullptr, 0);
  EXPECT_EQ(s->len, 5);
  EXPECT_GE(s->cap, 6u);
  EXPECT_EQ(s->bytes[5], 0);
  rcstr_release(&s);

  rcstr* t = make("ab");
  t = rcstr_write(t, 4, nullptr, 0);
  EXPECT_EQ(t->len, 4);
  EXPECT_EQ(t->bytes[0], 'a');
  EXPECT_EQ(t->bytes[1], 'b');
  EXPECT_EQ(t->bytes[4], 0);
  rcstr_release(&t);
}

TEST(Rcstr, WritingASharedBlockLeavesTheOtherHoldersUnchanged) {
  // Three holders make refs 2. Each write through b or c moves that holder to a block of its own
  // and takes one reference off the old one, so refs goes to 1 and then 0.
  rcstr* a = make("shared");
  rcstr* b = a;
  rcstr_retain(b);
  rcstr* c = a;
  rcstr_retain(c);

  b = rcstr_write(b, 0, "X", 1);
  EXPECT_NE(b, a);
  EXPECT_EQ(b->refs, 0);
  EXPECT_EQ(text(b), "X");
  EXPECT_EQ(text(a), "shared");
  EXPECT_EQ(a->refs, 1);  // a and c remain

  rcstr* bang = make("!");
  c = rcstr_append(c, bang);
  EXPECT_NE(c, a);
  EXPECT_EQ(text(c), "shared!");
  EXPECT_EQ(text(a), "shared");
  EXPECT_EQ(a->refs, 0);

  // Reserving on a shared block copies it too.
  rcstr* d = a;
  rcstr_retain(d);
  d = rcstr_write(d, 8, nullptr, 0);
  EXPECT_NE(d, a);
  // d has length 8, but only the first six bytes come from the old text, so only those are
  // compared.
  EXPECT_EQ(std::string(d->bytes, 6), "shared");
  EXPECT_EQ(text(a), "shared");

  for (rcstr** p : {&a, &b, &c, &d, &bang}) rcstr_release(p);
}

TEST(Rcstr, AppendingASharedStringToItself) {
  rcstr* a = make("ab");
  rcstr* b = a;
  rcstr_retain(b);
  // Target and source are the same block here. The shared block must be left unchanged while a
  // gets a new one with "abab"; afterwards b is the only holder of the old block.
  a = rcstr_append(a, b);
  EXPECT_EQ(text(a), "abab");
  EXPECT_EQ(text(b), "ab");
  EXPECT_EQ(a->refs, 0);
  EXPECT_EQ(b->refs, 0);
  rcstr_release(&a);
  rcstr_release(&b);
}

TEST(Rcstr, AppendOntoNullAndOfNull) {
  rcstr* src = make("xyz");
  rcstr* s = rcstr_append(nullptr, src);
  EXPECT_EQ(text(s), "xyz");
  // Appending to null copies the bytes into a new block; it does not take a reference to src.
  EXPECT_NE(s, src);
  s = rcstr_append(s, nullptr);
  EXPECT_EQ(text(s), "xyz");
  rcstr_release(&s);
  rcstr_release(&src);
}

// The ascii bit is a cached answer: readers set it, and every way of
// writing text, including the in-place reuse of an unshared block, must
// clear it, or a text rewritten to é would still count as one byte a
// character.
TEST(Rcstr, EveryWriteForgetsThatTheTextWasAscii) {
  const std::string e_acute = "\xc3\xa9";
  rcstr* other = make(e_acute);
  struct write_case {
    const char* what;
    // The lambdas capture nothing, so they convert to this plain function pointer. Each returns
    // the block that replaces s, since a write may move it.
    rcstr* (*write)(rcstr* s, rcstr* other);
  };
  const write_case cases[] = {
      {"set in place", [](rcstr* s, rcstr*) { return rcstr_set(s, "\xc3\xa9", 2); }},
      {"put", [](rcstr* s, rcstr*) { return rcstr_put(s, 1, "\xc3\xa9", 2); }},
      {"write", [](rcstr* s, rcstr*) { return rcstr_write(s, 0, "\xc3\xa9", 2); }},
      {"reserve", [](rcstr* s, rcstr*) { return rcstr_write(s, 20, nullptr, 0); }},
      {"assign", [](rcstr* s, rcstr* o) { return rcstr_assign(s, o); }},
      {"append", [](rcstr* s, rcstr* o) { return rcstr_append(s, o); }},
      {"append growing", [](rcstr* s, rcstr* o) {
         for (int i = 0; i < 40; ++i) s = rcstr_append(s, o);
         return s;
       }},
  };
  for (const write_case& c : cases) {
    rcstr* s = make("plain text");
    // Counting the characters first is what sets the bit. A new block starts with it clear, so
    // without this call the check after the write would prove nothing.
    EXPECT_EQ(rcstr_chars(s), 10) << c.what;
    EXPECT_EQ(s->ascii, 1u) << c.what;
    rcstr* before = s;
    s = c.write(s, other);
    EXPECT_EQ(s->ascii, 0u) << c.what;
    // utf8_count reads the bytes afresh. With a stale bit, the two bytes of é would count as 2
    // characters and not 1.
    EXPECT_EQ(rcstr_chars(s), utf8_count(s->bytes, s->len)) << c.what;
    if (std::string(c.what) == "set in place") {
      EXPECT_EQ(s, before);
    }
    rcstr_release(&s);
  }
  rcstr_release(&other);
}

TEST(Rcstr, ReadersFindAndKeepTheAsciiBit) {
  rcstr* s = make("caf\xc3\xa9 au lait");
  EXPECT_FALSE(rcstr_one_byte(s));
  // The text has 13 bytes and 12 characters, as é takes two bytes. The first five bytes are
  // "café", hence 4 characters before offset 5.
  EXPECT_EQ(rcstr_chars(s), 12);
  EXPECT_EQ(rcstr_chars_before(s, 5), 4);
  EXPECT_EQ(s->ascii, 0u);
  rcstr_release(&s);

  rcstr* a = make("plain");
  EXPECT_EQ(a->ascii, 0u);
  // Only three bytes are asked about, yet the bit that is set speaks for the whole text.
  EXPECT_EQ(rcstr_chars_before(a, 3), 3);
  EXPECT_EQ(a->ascii, 1u);
  // The bit is in the block, shared by every holder; the text stays as it was.
  rcstr* b = a;
  rcstr_retain(b);
  EXPECT_TRUE(rcstr_one_byte(b));
  EXPECT_EQ(text(a), "plain");
  rcstr_release(&a);
  rcstr_release(&b);

  EXPECT_TRUE(rcstr_one_byte(nullptr));
  EXPECT_EQ(rcstr_chars(nullptr), 0);
}

// An append keeps a known bit when both parts are ASCII, finding the
// appended part's bit on the way; a part not known ASCII on the left, or
// not ASCII on the right, leaves the result not known.
TEST(Rcstr, AppendCarriesAKnownAsciiBit) {
  rcstr* s = make("abc");
  EXPECT_TRUE(rcstr_one_byte(s));
  rcstr* plain = make("de");
  s = rcstr_append(s, plain);
  EXPECT_EQ(s->ascii, 1u);
  EXPECT_EQ(plain->ascii, 1u);
  EXPECT_EQ(rcstr_chars(s), 5);

  rcstr* unknown = make("fg");
  rcstr* left = rcstr_append(nullptr, unknown);
  EXPECT_EQ(unknown->ascii, 1u);
  EXPECT_EQ(left->ascii, 1u);
  rcstr* fresh = make("hi");
  left = rcstr_append(fresh, left);
  EXPECT_EQ(left->ascii, 0u);
  EXPECT_EQ(rcstr_chars(left), 4);

  rcstr* e_acute = make("\xc3\xa9");
  s = rcstr_append(s, e_acute);
  EXPECT_EQ(s->ascii, 0u);
  EXPECT_EQ(rcstr_chars(s), 6);
  rcstr_release(&s);
  rcstr_release(&plain);
  rcstr_release(&unknown);
  rcstr_release(&left);
  rcstr_release(&e_acute);
}

TEST(Rcstr, ByteStringsArePinnedAndShared) {
  rcstr* x = rcstr_byte('x');
  rcstr* y = rcstr_byte('x');
  EXPECT_EQ(x, y);
  EXPECT_EQ(text(x), "x");
  EXPECT_EQ(x->ascii, 1u);
  // The count starts so high that ordinary releases cannot bring it down to a last holder. It also
  // makes the block look shared, which forces every write to copy it.
  EXPECT_GE(x->refs, RCSTR_PINNED);
  rcstr_release(&y);
  // Shared, so a write copies it and the pinned text stays.
  x = rcstr_append(x, x);
  EXPECT_EQ(text(x), "xx");
  rcstr* again = rcstr_byte('x');
  EXPECT_EQ(text(again), "x");
  rcstr_release(&again);
  rcstr_release(&x);

  // A lone 0xe9 is not valid UTF-8, but it still counts as one character and must not be marked as
  // ascii.
  rcstr* high = rcstr_byte(0xe9);
  EXPECT_EQ(high->ascii, 0u);
  EXPECT_EQ(rcstr_chars(high), 1);
  EXPECT_EQ(high->len, 1);
  rcstr_release(&high);
}

// The limit is exact and checked before anything is allocated or copied:
// the calls below would need 2 GiB if they went ahead.
TEST(Rcstr, LengthsPastTheLongestStringAreFatal) {
  EXPECT_EQ(rcstr_check_len(RCSTR_MAX_LEN), RCSTR_MAX_LEN);
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test and the
  // parent's strings are still there to release. The sum is made in 64 bits, as the length check
  // takes it.
  EXPECT_EXIT(rcstr_check_len((int64_t)RCSTR_MAX_LEN + 1), ::testing::ExitedWithCode(2),
              "FATAL: .*string too long");
  EXPECT_EXIT(rcstr_put(nullptr, RCSTR_MAX_LEN, "x", 1), ::testing::ExitedWithCode(2),
              "string too long");
  rcstr* shared = make("ab");
  rcstr* other = shared;
  rcstr_retain(other);
  // The limit applies to pos + n: RCSTR_MAX_LEN - 1 plus 2 is one too many, though neither value
  // alone exceeds it.
  EXPECT_EXIT(rcstr_write(shared, RCSTR_MAX_LEN - 1, "xy", 2), ::testing::ExitedWithCode(2),
              "string too long");
  EXPECT_EXIT(rcstr_write(shared, INT32_MAX, nullptr, 0), ::testing::ExitedWithCode(2),
              "string too long");
  rcstr_release(&shared);
  rcstr_release(&other);
}

}  // namespace
