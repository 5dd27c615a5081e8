// The test's questions: blocks, the answer shuffle and the draw.
#include "games/test/TestRules.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace kvo;

TEST(TestRules, BlocksOfFourAndTrimming) {
    std::mt19937 rng(1);
    const std::vector<std::string> lines = {"  Q1? \t", " right ", "w1", "w2", "Q2?", "r", "x", "y", "left", "over"};
    const auto qs = BuildQuestions(lines, rng);
    ASSERT_EQ(qs.size(), 2u) << "lines after the last complete block are ignored";
    EXPECT_EQ(qs[0].Question, "Q1?");
    EXPECT_EQ(qs[0].answer(qs[0].CorrectAnswer), " right ") << "answers keep their blanks";
    EXPECT_FALSE(qs[0].Used);
    EXPECT_EQ(qs[0].ChosenAnswer, 0);
}

TEST(TestRules, TheCorrectAnswerTakesEveryPlaceAndTheWrongOnesBothOrders) {
    std::mt19937 rng(12345);
    const std::vector<std::string> lines = {"Q", "R", "A", "B"};
    std::map<std::string, int> layouts;
    const int n = 6000;
    for (int i = 0; i < n; ++i) {
        const auto q = BuildQuestions(lines, rng)[0];
        layouts[q.Answer1 + q.Answer2 + q.Answer3]++;
        ASSERT_EQ(q.answer(q.CorrectAnswer), "R");
    }
    ASSERT_EQ(layouts.size(), 6u) << "all six orders occur";
    for (const auto& [order, count] : layouts) {
        EXPECT_NEAR(count, n / 6, n / 6 / 5) << order;
    }
}

TEST(TestRules, EveryQuestionIsDrawnOnceThenTheDrawEnds) {
    std::mt19937 rng(7);
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) {
        for (const char* l : {"Q", "R", "A", "B"}) {
            lines.push_back(std::string(l) + std::to_string(i));
        }
    }
    auto qs = BuildQuestions(lines, rng);
    std::set<std::size_t> seen;
    for (int i = 0; i < 5; ++i) {
        const auto d = DrawUnusedQuestion(qs, rng);
        ASSERT_TRUE(d.has_value());
        EXPECT_TRUE(seen.insert(*d).second) << "drawn twice";
    }
    EXPECT_FALSE(DrawUnusedQuestion(qs, rng).has_value()) << "nothing left: the draw ends instead of looping";
    std::vector<TZaznam> none;
    EXPECT_FALSE(DrawUnusedQuestion(none, rng).has_value());
}
