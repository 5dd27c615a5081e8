// The test's questions: blocks, the answer shuffle and the draw.
#include "rules/TestRules.h"
#include "toolkit/Font.h"
#include "ui/TextFit.h"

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

TEST(TextFitting, ShrinksToTheSmallestReadableSizeThenCuts) {
    const tk::Font font{-16, tk::kBlack, false};
    const std::string shortText = "Bratislava";
    const FittedText a = FitToWidth(shortText, 500, font);
    EXPECT_EQ(a.fontHeight, -16);
    EXPECT_EQ(a.text, shortText);
    const std::string medium(60, 'm');
    const FittedText b = FitToWidth(medium, 500, font);
    EXPECT_GT(b.fontHeight, -16) << "smaller letters";
    EXPECT_EQ(b.text, medium) << "the whole text still fits";
    tk::Font bf = font;
    bf.height = b.fontHeight;
    EXPECT_LE(tk::textWidth(bf, b.text), 500);
    bf.height = b.fontHeight - 1;
    EXPECT_GT(tk::textWidth(bf, b.text), 500) << "the largest size that fits";
    const std::string huge(400, 'W');
    const FittedText c = FitToWidth(huge, 500, font);
    EXPECT_EQ(c.fontHeight, -kSmallestFontPixels) << "the shrinking stops";
    bf.height = c.fontHeight;
    EXPECT_LE(tk::textWidth(bf, c.text), 500);
    EXPECT_EQ(c.text.substr(c.text.size() - 3), "...");
}

TEST(TextFitting, AVeryLongAnswerIsCutToTheLongestBeginningThatFits) {
    const tk::Font font{-8, tk::kBlack, false};
    std::string answer;
    while (answer.size() < 20000) {
        answer += "Bratislava,Ko\xB9ice,";
    }
    for (const int width : {300, 37, 500}) {
        SCOPED_TRACE(width);
        const std::string s = ShortenToWidth(answer, width, font);
        ASSERT_GE(s.size(), 3u);
        ASSERT_EQ(s.substr(s.size() - 3), "...");
        const std::string kept = s.substr(0, s.size() - 3);
        EXPECT_EQ(answer.substr(0, kept.size()), kept);
        EXPECT_LE(tk::textWidth(font, s), width);
        EXPECT_GT(tk::textWidth(font, answer.substr(0, kept.size() + 1) + "..."), width) << "one more would not fit";
    }
    EXPECT_EQ(ShortenToWidth(answer, 2, font), "...") << "nothing fits: the dots alone";
    EXPECT_EQ(ShortenToWidth("  Viede\xF2   na Dunaji", 1000, font), "  Viede\xF2   na Dunaji") << "fits: unchanged";
    EXPECT_EQ(ShortenToWidth("Viede\xF2   na Dunaji", tk::textWidth(font, "Viede\xF2..."), font), "Viede\xF2...")
        << "blanks before the dots go";
}
