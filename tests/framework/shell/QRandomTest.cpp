/*
 * Checks that a seed fixes the whole sequence and that draws fill the range from 0 up to, but not
 * including, the bound.
 */
#include "framework/shell/QRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QRandomTest, SameSeedSameSequence) {
    QRandom a(42), b(42), c(43);
    std::vector<int> fromA, fromB, fromC;
    for (int i = 0; i < 20; ++i) {
        fromA.push_back(a.next(1000));
        fromB.push_back(b.next(1000));
        fromC.push_back(c.next(1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

TEST(QRandomTest, NextStaysInRangeAndCoversIt) {
    QRandom random(7);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 6000; ++i) {
        int value = random.next(6);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        ++seen[value];
    }
    // An even spread gives about 1000 each; the fixed seed keeps the counts the same on every run.
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(random.next(0), 0);
    EXPECT_EQ(random.next(-5), 0);
    EXPECT_EQ(random.next(1), 0);
}

}  // namespace
