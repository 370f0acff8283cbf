// Growable vector: growth sizes, pushes from inside the vector, preserved contents.
#include "base/dynvec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/mem.h"

namespace {

// Both pointers count bytes, so their gap is divided by elem_size to give elements; elem_size must
// not be zero.
uint32_t capacity(const dynvec& v) { return (uint32_t)((v.limit - v.base) / v.elem_size); }

TEST(Dynvec, DefaultSizeHoldsWhatFitsIn128Bytes) {
  // Each count is 128 / elem_size rounded down: 24 gives 5 elements (120 bytes), and 200 gives 0,
  // a valid vector with no room yet.
  const struct {
    uint32_t elem_size, count;
  } cases[] = {{4, 32}, {24, 5}, {1, 128}, {128, 1}, {200, 0}};
  for (const auto& c : cases) {
    dynvec v;
    dynvec_init_default(&v, c.elem_size);
    EXPECT_EQ(capacity(v), c.count) << "elem_size " << c.elem_size;
    EXPECT_EQ(dynvec_count(&v), 0u);
    // Fresh storage is zero-filled.
    for (char* p = v.base; p < v.limit; ++p) ASSERT_EQ(*p, 0);
    xfree(v.base);
  }
}

TEST(Dynvec, PushesGrowByHalfForCodeWords) {
  dynvec v;
  dynvec_init_default(&v, sizeof(int32_t));
  std::vector<uint32_t> sizes = {capacity(v)};
  // 243 pushes fill the sixth size exactly, so fill meets limit at the end and no seventh growth
  // happens.
  for (int32_t i = 0; i < 243; ++i) {
    uint32_t before = capacity(v);
    EXPECT_EQ(dynvec_push(&v, &i), (uint32_t)i);
    if (capacity(v) != before) sizes.push_back(capacity(v));
  }
  // Each size is the one before plus its half: 32 + 16 = 48, 48 + 24 = 72, and so on to 162 + 81 =
  // 243.
  EXPECT_EQ(sizes, (std::vector<uint32_t>{32, 48, 72, 108, 162, 243}));
  EXPECT_EQ(dynvec_count(&v), 243u);
  EXPECT_EQ(v.fill, v.limit);
  xfree(v.base);
}

TEST(Dynvec, SmallVectorsGrowByAtLeastOneElement) {
  dynvec v;
  dynvec_init(&v, 24, 0);
  std::vector<uint32_t> sizes;
  for (int k = 0; k < 7; ++k) {
    dynvec_grow(&v);
    sizes.push_back(capacity(v));
  }
  // Half of 1 rounds down to 0, so from 0 and 1 the minimum step of one element applies; later 3 +
  // 1 = 4, 4 + 2 = 6 and 9 + 4 = 13.
  EXPECT_EQ(sizes, (std::vector<uint32_t>{1, 2, 3, 4, 6, 9, 13}));
  xfree(v.base);
}

TEST(Dynvec, PushIntoAnEmptyVector) {
  dynvec v;
  dynvec_init(&v, sizeof(double), 0);
  double d = 2.5;
  EXPECT_EQ(dynvec_push(&v, &d), 0u);
  EXPECT_EQ(*dynvec_at<double>(&v, 0), 2.5);
  xfree(v.base);
}

TEST(Dynvec, GrowKeepsFillIndexAndContents) {
  dynvec v;
  dynvec_init(&v, sizeof(int32_t), 4);
  for (int32_t i = 0; i < 3; ++i) dynvec_push(&v, &i);
  dynvec_grow(&v);
  EXPECT_EQ(capacity(v), 6u);
  EXPECT_EQ(dynvec_count(&v), 3u);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(*dynvec_at<int32_t>(&v, (uint32_t)i), i);
  xfree(v.base);
}

// An element copied out of a full vector while it grows: the source lives
// in the storage that the growth moves away.
struct record {
  int64_t a;
  double b;
  char tag[16];
};

TEST(Dynvec, PushOfAnElementOfTheSameFullVector) {
  dynvec v;
  dynvec_init(&v, sizeof(record), 3);
  for (int i = 0; i < 3; ++i) {
    record r = {i * 1000003LL, i + 0.25, {}};
    std::snprintf(r.tag, sizeof r.tag, "rec%d", i);
    dynvec_push(&v, &r);
  }
  ASSERT_EQ(v.fill, v.limit);
  // From 3 elements, growing by half, the vector is full at 3, 4, 6, 9, 13 and 19 elements, so six
  // of the 20 rounds push from storage that is about to move.
  for (int round = 0; round < 20; ++round) {
    // Push element 1 each time the vector is full, and otherwise the last one.
    uint32_t src = v.fill == v.limit ? 1u : dynvec_count(&v) - 1;
    // A copy is taken before the push, which may move the element that src names.
    record expected = *dynvec_at<record>(&v, src);
    uint32_t idx = dynvec_push(&v, dynvec_at<record>(&v, src));
    const record* got = dynvec_at<record>(&v, idx);
    EXPECT_EQ(got->a, expected.a);
    EXPECT_EQ(got->b, expected.b);
    EXPECT_STREQ(got->tag, expected.tag);
  }
  xfree(v.base);
}

TEST(Dynvec, ContentsSurviveManyGrowths) {
  dynvec v;
  dynvec_init_default(&v, sizeof(int64_t));
  const int64_t n = 100000;
  for (int64_t i = 0; i < n; ++i) {
    // Each index has its own value, so an element that growth misplaced would show.
    int64_t x = i * 7919 - 3;
    ASSERT_EQ(dynvec_push(&v, &x), (uint32_t)i);
  }
  ASSERT_EQ(dynvec_count(&v), (uint32_t)n);
  for (int64_t i = 0; i < n; ++i) ASSERT_EQ(*dynvec_at<int64_t>(&v, (uint32_t)i), i * 7919 - 3);
  xfree(v.base);
}

}  // namespace
