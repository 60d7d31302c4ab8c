/*
 * Draws many numbers from seeded generators and checks the bounds, the degenerate ranges and that
 * equal seeds repeat.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

// The game's coin flips are rangeHalfOpen(0, 2): both faces come up and 2 never does.
TEST(Random, HalfOpenRangeNeverDrawsItsUpperEnd) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(r.rangeHalfOpen(0, 2));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    EXPECT_EQ(r.rangeHalfOpen(5, 5), 5);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(r.rangeHalfOpen(5, 3), 5);
    EXPECT_EQ(r.rangeHalfOpen(-3, -2), -3);
}

TEST(Random, ClosedRangeStaysWithinBothEndsAndTheSameSeedRepeats) {
    Random a(3), b(3);
    for (int i = 0; i < 1000; ++i) {
        float x = a.rangeClosed(2.0f, 4.0f);
        EXPECT_GE(x, 2.0f);
        EXPECT_LE(x, 4.0f);
        // Both generators draw once per pass; an extra draw from one would break the match.
        EXPECT_EQ(x, b.rangeClosed(2.0f, 4.0f));
    }
    EXPECT_EQ(a.rangeClosed(1.5f, 1.5f), 1.5f);
}
