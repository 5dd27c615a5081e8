// The page rule of the paged games and worksheets, the kind table, and the judging of a test round.
#include "core/GameKinds.h"
#include "rules/Pages.h"
#include "rules/TestRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using kvo::GameKind;

TEST(Pages, AGameTakesTenWhileTenRemainThenFive) {
    struct Case {
        int count;
        std::vector<int> pages;
    };
    for (const Case& c : {Case{5, {5}}, Case{10, {10}}, Case{15, {10, 5}}, Case{20, {10, 10}}, Case{0, {}},
                          Case{7, {7}}, Case{-3, {}}}) {
        EXPECT_EQ(kvo::PageSizes(c.count), c.pages) << c.count;
    }
}

TEST(Pages, TakingAPageCountsTheExamplesDownToZeroOnTheLastPage) {
    std::uint8_t remaining = 15;
    EXPECT_EQ(kvo::TakePage(remaining), 10);
    EXPECT_EQ(remaining, 5) << "while the first page of a game of 15 is shown";
    EXPECT_EQ(kvo::TakePage(remaining), 5);
    EXPECT_EQ(remaining, 0) << "0 means the last page is on screen";
    EXPECT_EQ(kvo::TakePage(remaining), 0) << "nothing more to take, and no wrap-around";
    EXPECT_EQ(remaining, 0);
}

TEST(GameKinds, EveryKindHasItsOwnNumberLetterSlugAndHelpPage) {
    std::set<int> numbers, pages;
    std::set<char> letters;
    std::set<std::string> slugs, files;
    for (const auto& k : kvo::AllGameKinds()) {
        numbers.insert(kvo::KindNumber(k.kind));
        letters.insert(k.tableLetter);
        slugs.insert(std::string(k.slug));
        files.insert(std::string(k.contentFile));
        pages.insert(k.helpPage);
        EXPECT_EQ(kvo::GameKindFromNumber(kvo::KindNumber(k.kind)), k.kind);
        EXPECT_EQ(kvo::GameKindFromName(k.slug), k.kind);
        EXPECT_EQ(kvo::FindGameKind(k.kind), &k);
    }
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4})) << "the setup screen's buttons are numbered 1..4";
    EXPECT_EQ(letters, (std::set<char>{'t', 's', 'r', 'o'})) << "the letters of the stored tables";
    EXPECT_EQ(slugs.size(), 4u);
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(pages, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(kvo::FindGameKind(GameKind::None), nullptr);
    EXPECT_FALSE(kvo::GameKindFromNumber(0).has_value());
    EXPECT_FALSE(kvo::GameKindFromNumber(5).has_value());
}

TEST(GameKinds, ThePrintEntryPointsNameTheirKindsInAnyCase) {
    EXPECT_EQ(kvo::GameKindFromName("SPOJ"), GameKind::Matching);
    EXPECT_EQ(kvo::GameKindFromName("spr"), GameKind::TrueFalse);
    EXPECT_EQ(kvo::GameKindFromName("Test"), GameKind::Test);
    EXPECT_TRUE(kvo::FindGameKind(GameKind::Pictures)->printEntry.empty()) << "picture tasks are not printed";
    EXPECT_FALSE(kvo::GameKindFromName("").has_value());
    EXPECT_FALSE(kvo::GameKindFromName("obr").has_value());
}

// A round of five questions whose correct answer is always the first field.
kvo::TestRound roundOfFive(std::mt19937& rng) {
    std::vector<kvo::TZaznam> questions(8);
    for (auto& q : questions) {
        q.CorrectAnswer = 1;
    }
    kvo::TestRound r;
    r.Start(std::move(questions));
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(r.AskNext(rng).has_value());
    }
    return r;
}

TEST(TestJudging, CountsRightAndWrongAndAnUnansweredQuestionIsWrong) {
    std::mt19937 rng(3);
    kvo::TestRound r = roundOfFive(rng);
    const int answers[5] = {1, 2, 1, 0, 3}; // 0: never answered
    for (int k = 1; k <= 5; ++k) {
        r.Revisit(k);
        r.Answer(answers[k - 1]);
    }
    const kvo::TestJudgement j = kvo::JudgeTest(r, 5);
    EXPECT_EQ(j.Correct, (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(j.CorrectCount, 2);
    EXPECT_EQ(j.WrongCount, 3);
    EXPECT_EQ(kvo::JudgeTest(r, 20).Correct.size(), 5u) << "only the questions asked are judged";
}

TEST(TestJudging, ARevisionChangesTheAnswerOfTheQuestionRevisited) {
    std::mt19937 rng(4);
    kvo::TestRound r = roundOfFive(rng);
    for (int k = 1; k <= 5; ++k) {
        r.Revisit(k);
        r.Answer(2);
    }
    r.Revisit(3);
    r.Answer(1);
    r.Answer(7); // not an answer: ignored
    EXPECT_EQ(r.Asked(3).ChosenAnswer, 1);
    EXPECT_EQ(kvo::JudgeTest(r, 5).CorrectCount, 1);
}

TEST(TestJudging, NoQuestionIsAskedTwiceAndTheRoundEndsWhenAllAreAsked) {
    std::mt19937 rng(5);
    kvo::TestRound r;
    r.Start(std::vector<kvo::TZaznam>(3));
    std::set<std::size_t> asked;
    for (int k = 0; k < 3; ++k) {
        const auto i = r.AskNext(rng);
        ASSERT_TRUE(i.has_value());
        EXPECT_TRUE(asked.insert(*i).second);
    }
    EXPECT_FALSE(r.AskNext(rng).has_value());
    EXPECT_EQ(r.AskedCount(), 3);
}

} // namespace
