/*
 * Checks the shared random generator and the helpers that draw from copies of it. Seeding sets the
 * shared generator, and a helper takes its copy on first use and then goes on by itself. The tests
 * therefore compare whole sequences, either with a reference generator or with a second run from
 * the same seed or saved state.
 */
#include "core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// Runs in a freshly started copy of the test binary, so no earlier test has drawn.
TEST(RandomDeathTest, SharedGeneratorStartsFromTheStandardSeed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool same = &Utils::randState() == &Utils::randState();
            std::uint32_t first = Utils::randState()();
            std::exit(same && first == 3499211612u ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RandomTest, HelpersCopyTheSharedStateAndLeaveItAlone) {
    Utils::seedRandState(42);
    std::mt19937 expected = Utils::randState();
    std::vector<int> bools, signs;
    for (int i = 0; i < 32; ++i) {
        bools.push_back(Utils::randBool());
        signs.push_back(Utils::randSign());
        Utils::randFloat01();
    }
    EXPECT_EQ(Utils::randState(), expected) << "helpers must not draw from the shared generator";

    std::mt19937 copy = expected;
    std::uniform_int_distribution<int> coin(0, 1);
    // Replaying a fair coin on one copy matches all 32 values, although randSign and randFloat01
    // were called in between. So randBool has a copy to itself, which the other helpers do not
    // move on.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(bools[static_cast<std::size_t>(i)], coin(copy)) << i;
    EXPECT_TRUE(std::count(signs.begin(), signs.end(), 1) + std::count(signs.begin(), signs.end(), -1) == 32);
}

TEST(RandomTest, ReseedingReplaysSharedAndHelperSequences) {
    auto run = [] {
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(Utils::randInt(0, 100));
            out.push_back(Utils::randReal(-1.0f, 1.0f));
            out.push_back(Utils::randBool());
            out.push_back(Utils::randFloat01());
            out.push_back(Utils::randSign());
        }
        return out;
    };
    Utils::seedRandState(1234);
    auto first = run();
    // These draws move on both the shared generator and randBool's copy. The second run can match
    // only if seeding also makes the helpers copy afresh.
    Utils::randInt(0, 9);  // whatever happened in between
    Utils::randBool();
    Utils::seedRandState(1234);
    EXPECT_EQ(run(), first);
    Utils::seedRandState(1235);
    EXPECT_NE(run(), first);
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Utils::seedRandState(7);
    struct IntCase {
        int a, b;
    } ints[] = {{0, 0}, {0, 1}, {-3, 3}, {0, 80}, {5, 6}};
    for (const auto& c : ints) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Utils::randInt(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
            seen.insert(v);
        }
        // Both ends belong to the range, so {-3, 3} must yield 7 different values. The fixed seed
        // makes the result the same on every run.
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a + 1) << "[" << c.a << ", " << c.b << "]";
    }
    struct RealCase {
        // The upper end is excluded. In the last case b is the next float after 1, so 1 is the
        // only value allowed and a result rounded up to b would fail.
        float a, b;
    } reals[] = {{0.0f, 1.0f}, {2.0f, 3.0f}, {-0.5f, 0.5f}, {1.0f, 1.0000001f}};
    for (const auto& c : reals)
        for (int i = 0; i < 2000; ++i) {
            float v = Utils::randReal(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
        }
    std::set<int> signs;
    for (int i = 0; i < 200; ++i) {
        float f = Utils::randFloat01();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        signs.insert(Utils::randSign());
    }
    EXPECT_EQ(signs, (std::set<int>{-1, 1}));
}

TEST(RandomTest, ShuffleIsFisherYatesOnTheSharedGenerator) {
    Utils::seedRandState(99);
    std::mt19937 reference = Utils::randState();
    std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8};
    Utils::shuffle(items);

    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Step i picks a partner from 0 to i, itself included. Nine items take eight picks, and their
    // order matters as much as the final arrangement.
    for (std::size_t i = 1; i < expected.size(); ++i)
        std::swap(expected[i], expected[static_cast<std::size_t>(
                                   std::uniform_int_distribution<int>(0, static_cast<int>(i))(reference))]);
    EXPECT_EQ(items, expected);
    // Equal states prove that shuffle drew exactly as often as the reference did.
    EXPECT_EQ(Utils::randState(), reference);

    std::vector<int> none;
    std::vector<int> one{5};
    Utils::shuffle(none);
    Utils::shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(Utils::randState(), reference) << "nothing to swap draws nothing";
}

}  // namespace

namespace {

std::vector<double> drawEverything() {
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(Utils::randInt(0, 100));
        out.push_back(Utils::randBool());
        out.push_back(Utils::randFloat01());
        out.push_back(Utils::randSign());
    }
    return out;
}

// A state saved after some helpers have copied the shared generator and some
// not yet: restored, every generator goes on as it would have.
TEST(RandomStateTest, RestoredStateDrawsTheSameNumbers) {
    Utils::seedRandState(77);
    Utils::randInt(0, 5);
    Utils::randBool();  // copies the shared state; randFloat01 and randSign have not yet
    const std::string saved = Utils::randomStateText();
    const std::vector<double> expected = drawEverything();

    Utils::seedRandState(999);
    // Now every helper has a copy, so restoring must also bring back the condition of not having
    // copied yet.
    drawEverything();
    ASSERT_TRUE(Utils::restoreRandomState(saved));
    EXPECT_EQ(drawEverything(), expected);
    // The draws above have moved the generators on, so the state is restored once more before its
    // text is compared.
    ASSERT_TRUE(Utils::restoreRandomState(saved));
    EXPECT_EQ(Utils::randomStateText(), saved);
}

TEST(RandomStateTest, AnotherTextChangesNothing) {
    Utils::seedRandState(5);
    const std::string good = Utils::randomStateText();
    const std::string firstLine = good.substr(0, good.find('\n'));
    // Tries an empty text, one without a generator state, one cut in half, one with a line too
    // many, one with an extra number and one with a stray first letter.
    for (const std::string& bad : {std::string(), std::string("-\n-\n-\n-"), good.substr(0, good.size() / 2),
                                   good + "\n-", firstLine + " 7\n-\n-\n-", "x" + good}) {
        EXPECT_FALSE(Utils::restoreRandomState(bad)) << bad.substr(0, 40);
        // A refused text must not be applied in part, so the state is compared after each attempt.
        EXPECT_EQ(Utils::randomStateText(), good);
    }
}

}  // namespace
