#include "rules/SprRules.h"
#include "core/GameState.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A drawn-item set of the games' size holding `members`.
kvo::TLChSet setOf(const std::vector<int>& members) {
    kvo::TLChSet s(kvo::kDrawnSetLargeCapacity);
    for (int m : members) {
        s.Add(m);
    }
    return s;
}

using kvo::DrawStatements;
using kvo::ParseStatement;
using kvo::TTvrdenie;

struct StatementCase {
    const char* line;
    bool isTrue;
    const char* text;
};

class ParseStatementTest : public testing::TestWithParam<StatementCase> {};

TEST_P(ParseStatementTest, TruthDigitSeparatorAndText) {
    const StatementCase& c = GetParam();
    const TTvrdenie s = ParseStatement(c.line);
    EXPECT_EQ(s.IsTrue, c.isTrue) << c.line;
    EXPECT_EQ(s.StatementText, c.text) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseStatementTest,
    testing::Values(StatementCase{"1 Dunaj tečie cez Bratislavu.", true, "Dunaj tečie cez Bratislavu."},
                    StatementCase{"0 Zem je plochá.", false, "Zem je plochá."},
                    StatementCase{"2 Iná číslica je nepravda.", false, "Iná číslica je nepravda."},
                    StatementCase{"9|oddeľovač sa nečíta", false, "oddeľovač sa nečíta"},
                    StatementCase{"1;  medzery ostanú ", true, "  medzery ostanú "},
                    StatementCase{"11 druhý znak je oddeľovač", true, " druhý znak je oddeľovač"},
                    StatementCase{"1", true, ""}, StatementCase{"1 ", true, ""}, StatementCase{"0", false, ""}));

TEST(SprLines, OnlyLinesBeginningWithADigitAreStatements) {
    EXPECT_TRUE(kvo::IsStatementLine("1 a"));
    EXPECT_TRUE(kvo::IsStatementLine("0"));
    EXPECT_FALSE(kvo::IsStatementLine("#1 a"));
    EXPECT_FALSE(kvo::IsStatementLine(""));
    EXPECT_FALSE(kvo::IsStatementLine("x1 a"));
    EXPECT_FALSE(kvo::IsStatementLine(" 1 a"));
}

TEST(SprDraw, TakesOnlyStatementLinesOutsideTheExcludedOnesOnceEach) {
    std::vector<std::string> section;
    for (int i = 0; i < 24; ++i) {
        section.push_back(std::to_string(i % 2) + " Tvrdenie " + std::to_string(i));
    }
    section[2] = "#1 Vyradené tvrdenie";
    section[9] = "Riadok bez číslice";
    section[15] = "";
    const kvo::TLChSet excluded = setOf({0, 4, 23});
    std::mt19937 rng(8);
    std::map<int, int> seen;
    for (int round = 0; round < 400; ++round) {
        kvo::TLChSet drawn(kvo::kDrawnSetSmallCapacity);
        const auto statements = DrawStatements(section, 10, excluded, rng, &drawn);
        const std::vector<int> lines = drawn.Members();
        ASSERT_TRUE(statements.has_value());
        ASSERT_EQ(statements->size(), 10u);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(std::set<int>(lines.begin(), lines.end()).size(), 10u) << "a statement came twice on one page";
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const int r = lines[k];
            EXPECT_FALSE(r == 2 || r == 9 || r == 15 || excluded.Contains(r)) << "line " << r;
            const TTvrdenie& s = (*statements)[k];
            EXPECT_EQ(s.StatementText, "Tvrdenie " + std::to_string(r));
            EXPECT_EQ(s.IsTrue, r % 2 == 1);
            ++seen[r];
        }
    }
    EXPECT_EQ(seen.size(), 24u - 3u - excluded.Members().size());
}

TEST(SprDraw, TooFewStatementsEndWithNothing) {
    const std::vector<std::string> section = {"1 a", "0 b", "#1 c", "d", "1 e"};
    std::mt19937 rng(1);
    kvo::TLChSet drawn(kvo::kDrawnSetSmallCapacity);
    EXPECT_TRUE(DrawStatements(section, 3, setOf({}), rng, &drawn).has_value());
    EXPECT_FALSE(DrawStatements(section, 4, setOf({}), rng, &drawn).has_value());
    EXPECT_FALSE(DrawStatements(section, 3, setOf({0}), rng, &drawn).has_value());
    EXPECT_FALSE(DrawStatements({}, 5, setOf({}), rng, &drawn).has_value());
}

} // namespace
