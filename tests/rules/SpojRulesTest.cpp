#include "rules/SpojRules.h"
#include "core/GameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace {

using kvo::DrawPairs;
using kvo::DrawWorkingLines;
using kvo::ShuffleOrder;
using kvo::SplitPair;
using kvo::TOtazka;

// A drawn-item set of the games' size holding `members`.
kvo::TLChSet setOf(const std::vector<int>& members) {
    kvo::TLChSet s(kvo::kDrawnSetLargeCapacity);
    for (int m : members) {
        s.Add(m);
    }
    return s;
}

// A section of `n` pairs "Q<i>|A<i>".
std::vector<std::string> pairSection(int n) {
    std::vector<std::string> s;
    for (int i = 0; i < n; ++i) {
        s.push_back("Q" + std::to_string(i) + "|A" + std::to_string(i));
    }
    return s;
}

std::string state(const std::mt19937& rng) {
    std::ostringstream out;
    out << rng;
    return out.str();
}

// ---------------------------------------------------------------- lines and pairs

struct SplitCase {
    const char* line;
    const char* question;
    const char* answer;
};

class SplitPairTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPairTest, QuestionBeforeTheFirstBarAnswerAfterIt) {
    const SplitCase& c = GetParam();
    const TOtazka p = SplitPair(c.line);
    EXPECT_EQ(p.Question, c.question);
    EXPECT_EQ(p.Answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitPairTest,
                         testing::Values(SplitCase{"Praha|Česko", "Praha", "Česko"},
                                         SplitCase{"a|b|c", "a", "b|c"}, // further bars: the answer's
                                         SplitCase{"bez zvislej čiary", "", "bez zvislej čiary"}, // no bar
                                         SplitCase{"|len odpoveď", "", "len odpoveď"},
                                         SplitCase{"len otázka|", "len otázka", ""},
                                         SplitCase{" medzery | ostanú ", " medzery ", " ostanú "},
                                         SplitCase{"", "", ""}));

TEST(SpojLines, DrawableLinesAreThoseNotEmptyAndNotBeginningWithHash) {
    EXPECT_TRUE(kvo::IsDrawableLine("Q|A"));
    EXPECT_TRUE(kvo::IsDrawableLine(" #Q|A")); // only the first character counts
    EXPECT_FALSE(kvo::IsDrawableLine("#Q|A"));
    EXPECT_FALSE(kvo::IsDrawableLine("#"));
    EXPECT_FALSE(kvo::IsDrawableLine(""));
}

// ---------------------------------------------------------------- the draw of a page

TEST(SpojDraw, HashLinesAndExcludedLinesNeverComeAndNoLineTwiceOnAPage) {
    auto section = pairSection(30);
    for (int i : {0, 7, 13, 29}) {
        section[static_cast<std::size_t>(i)].insert(0, "#");
    }
    const kvo::TLChSet excluded = setOf({1, 2, 3, 20, 21});
    std::mt19937 rng(1234);
    std::map<int, int> seen;
    for (int round = 0; round < 500; ++round) {
        kvo::TLChSet drawn(kvo::kDrawnSetSmallCapacity);
        const auto pairs = DrawPairs(section, 10, excluded, rng, &drawn);
        const std::vector<int> lines = drawn.Members();
        ASSERT_TRUE(pairs.has_value());
        ASSERT_EQ(pairs->size(), 10u);
        ASSERT_EQ(lines.size(), 10u);
        std::set<int> unique(lines.begin(), lines.end());
        EXPECT_EQ(unique.size(), lines.size()) << "a line came twice on one page";
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const int r = lines[k];
            ASSERT_GE(r, 0);
            ASSERT_LT(r, 30);
            EXPECT_NE(section[static_cast<std::size_t>(r)].front(), '#') << "line " << r;
            EXPECT_FALSE(excluded.Contains(r)) << "line " << r;
            EXPECT_EQ((*pairs)[k], SplitPair(section[static_cast<std::size_t>(r)])) << "pair " << k;
            ++seen[r];
        }
    }
    // Every line that may come did come: 21 lines, 10 a page, 500 pages.
    EXPECT_EQ(seen.size(), 30u - 4u - excluded.Members().size());
}

TEST(SpojDraw, ASectionOfExactlyThePageSizeIsDrawnWhole) {
    const auto section = pairSection(10);
    std::mt19937 rng(5);
    const auto lines = DrawWorkingLines(section, 10, setOf({}), rng);
    ASSERT_TRUE(lines.has_value());
    std::vector<int> sorted = *lines;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(10);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);
}

TEST(SpojDraw, TheSecondPageOfAGameTakesNoLineOfTheFirst) {
    // A game of 20 on a section of exactly 20 pairs: the two pages together use every line once.
    const auto section = pairSection(20);
    std::mt19937 rng(77);
    // The page's set goes into the game's set when the page is checked, as the games do it.
    kvo::TLChSet game(kvo::kDrawnSetLargeCapacity);
    kvo::TLChSet page(kvo::kDrawnSetSmallCapacity);
    ASSERT_TRUE(DrawPairs(section, 10, game, rng, &page).has_value());
    ASSERT_TRUE(game.AddAll(page));
    ASSERT_TRUE(DrawPairs(section, 10, game, rng, &page).has_value());
    for (int r : page.Members()) {
        EXPECT_FALSE(game.Contains(r)) << "line " << r << " came again on the second page";
    }
    ASSERT_TRUE(game.AddAll(page));
    EXPECT_EQ(game.Members().size(), 20u);
}

struct TooFewCase {
    const char* what;
    std::vector<std::string> section;
    std::vector<int> excluded;
    int count;
};

class SpojTooFew : public testing::TestWithParam<TooFewCase> {};

TEST_P(SpojTooFew, EndsWithNothingAndLeavesTheGeneratorAlone) {
    const TooFewCase& c = GetParam();
    std::mt19937 rng(99);
    const std::string before = state(rng);
    kvo::TLChSet drawn = setOf({42});
    EXPECT_FALSE(DrawPairs(c.section, c.count, setOf(c.excluded), rng, &drawn).has_value()) << c.what;
    EXPECT_EQ(drawn.Members(), std::vector<int>{42}) << c.what;
    EXPECT_EQ(state(rng), before) << c.what;
    EXPECT_EQ(kvo::CountDrawableLines(c.section, setOf(c.excluded)), c.count - 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, SpojTooFew,
    testing::Values(TooFewCase{"empty section", {}, {}, 1}, TooFewCase{"four lines for five", pairSection(4), {}, 5},
                    TooFewCase{"hash lines do not count", {"#a|b", "c|d", "#e|f", "g|h", "i|j", "k|l"}, {}, 5},
                    TooFewCase{"empty lines do not count", {"a|b", "", "c|d", "", "e|f"}, {}, 4},
                    TooFewCase{
                        "excluded lines do not count", pairSection(20), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10}));

TEST(SpojDraw, EveryDrawableLineHasTheSameChance) {
    auto section = pairSection(8);
    section[3] = "#Q3|A3";
    std::mt19937 rng(2024);
    std::map<int, int> count;
    const int rounds = 7000;
    for (int i = 0; i < rounds; ++i) {
        const auto lines = DrawWorkingLines(section, 1, setOf({5}), rng);
        ASSERT_TRUE(lines.has_value());
        ++count[lines->front()];
    }
    ASSERT_EQ(count.size(), 6u);
    for (const auto& [line, n] : count) {
        EXPECT_NEAR(n, rounds / 6, rounds / 6 / 8) << "line " << line;
    }
}

// ---------------------------------------------------------------- the shuffle of the answers

TEST(ShuffleAnswers, GivesEveryPairExactlyOneItem) {
    std::mt19937 rng(3);
    for (int n = 0; n <= 10; ++n) {
        for (int round = 0; round < 20; ++round) {
            std::vector<int> order = ShuffleOrder(n, rng);
            ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
            std::sort(order.begin(), order.end());
            for (int k = 0; k < n; ++k) {
                EXPECT_EQ(order[static_cast<std::size_t>(k)], k) << "n = " << n;
            }
        }
    }
}

TEST(ShuffleAnswers, EveryOrderIsEquallyLikelyTheUnchangedOneIncluded) {
    std::mt19937 rng(11);
    std::map<std::vector<int>, int> seen;
    const int rounds = 6000;
    for (int i = 0; i < rounds; ++i) {
        ++seen[ShuffleOrder(3, rng)];
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_TRUE(seen.contains(std::vector<int>{0, 1, 2})) << "the shuffle is not repeated when nothing moved";
    for (const auto& [order, n] : seen) {
        EXPECT_NEAR(n, rounds / 6, rounds / 6 / 8);
    }
}

} // namespace
