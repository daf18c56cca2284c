/*
 * Checks that Random(n) stays within 0 to n - 1, gives only 0 for n of 1 and reaches n - 1 over
 * many draws, and that Toggle flips a bool through its pointer.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/random.h"

TEST(Random, OneIsAlwaysZero) {
  std::srand(7);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(Random(1), 0);
}

TEST(Random, StaysBelowNAndReachesTheTop) {
  std::srand(11);
  for (int n : {2, 3, 7, 100, 1000}) {
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
      int r = Random(n);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, n);
      // Seeing n - 1 at least once shows the range is not cut short at the top.
      sawTop |= r == n - 1;
    }
    EXPECT_TRUE(sawTop) << n;
  }
}

TEST(Toggle, InvertsInPlace) {
  bool f = false;
  Toggle(&f);
  EXPECT_TRUE(f);
  Toggle(&f);
  EXPECT_FALSE(f);
}
