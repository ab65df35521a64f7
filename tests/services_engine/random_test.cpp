/*
 * Checks the random generator through its seeding, its integer and float ranges and its unit
 * value. The tests build their generators from fixed seeds, so a rerun draws the same numbers and
 * a missed statistical bound can be reproduced.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using eng::Random;

namespace {

TEST(Random, SameSeedReplaysTheSameSequence) {
  Random a(1234), b(99);
  b.seed(1234);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    ASSERT_EQ(a.value(), b.value());
  }
  Random c(1235);
  int differences = 0;
  // More than 90 differences leaves room for at most 9 matches in 100 pairs; unrelated draws from
  // 1000 values match about once in 1000.
  for (int i = 0; i < 100; ++i) differences += a.range(0, 1000) != c.range(0, 1000);
  EXPECT_GT(differences, 90);
}

struct IntRange {
  int lo, hi;
};

TEST(Random, IntegerRangeExcludesTheTopAndCoversEveryValue) {
  const IntRange cases[] = {{0, 7}, {-3, 3}, {5, 6}, {-1000, -990}};
  Random random(7);
  for (const auto& c : cases) {
    // One counter per allowed value: {-3, 3} gives 6 of them, with -3 at index 0 and 2 at index 5.
    std::vector<int> seen(size_t(c.hi - c.lo), 0);
    for (int i = 0; i < 2000; ++i) {
      int n = random.range(c.lo, c.hi);
      ASSERT_GE(n, c.lo);
      ASSERT_LT(n, c.hi);
      ++seen[size_t(n - c.lo)];
    }
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_GT(seen[k], 0) << c.lo + int(k);
  }
}

TEST(Random, EmptyIntegerRangeGivesTheBottom) {
  Random random(1);
  EXPECT_EQ(random.range(4, 4), 4);
  EXPECT_EQ(random.range(4, -2), 4);
}

TEST(Random, WholeIntegerRangeStaysInBounds) {
  Random random(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 200; ++i) {
    // The width here is 2^32 - 1, which does not fit in an int.
    int n = random.range(INT_MIN, INT_MAX);
    ASSERT_LT(n, INT_MAX);
    negative |= n < 0;
    positive |= n > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(Random, IntegerValuesAreEvenlySpread) {
  Random random(42);
  constexpr int kBuckets = 6, kDraws = 60000;
  int counts[kBuckets] = {};
  for (int i = 0; i < kDraws; ++i) ++counts[random.range(0, kBuckets)];
  // 60000 draws over 6 buckets expect 10000 each, and a count may be off by 500.
  for (int count : counts) EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 20);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random random(5);
  float lowest = 1, highest = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = random.value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    float x = random.range(0.1f, 0.3f);
    ASSERT_GE(x, 0.1f);
    ASSERT_LE(x, 0.3f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
}

}  // namespace
