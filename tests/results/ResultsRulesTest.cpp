// Grading, the top-ten placement, the table store and the results log lines.
#include "rules/ResultsRules.h"
#include "base/Encoding.h"

#include <clocale>
#include <gtest/gtest.h>

using namespace kvo;

namespace {

TResultRow row(const char* name, int correct, int wrong, int grade) {
    return TResultRow{name, static_cast<std::uint8_t>(correct), static_cast<std::uint8_t>(wrong),
                      static_cast<std::uint8_t>(grade)};
}

std::vector<std::string> names(const TableRows& rows, int n = 11) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(rows[static_cast<std::size_t>(i)].Name);
    }
    return out;
}

} // namespace

TEST(Grading, PercentagesRoundHalfToEven) {
    struct Case {
        int correct;
        int wrong;
        int percent;
    };
    for (const Case c : {Case{14, 1, 93}, Case{1, 7, 12}, Case{3, 5, 38}, Case{1, 1, 50}, Case{10, 0, 100},
                         Case{0, 20, 0}, Case{0, 0, 0}, Case{2, 1, 67}}) {
        EXPECT_EQ(Percentage(c.correct, c.wrong), c.percent) << c.correct << " of " << c.correct + c.wrong;
    }
}

TEST(Grading, RangeBoundsAreInclusiveAndTheFirstLineWins) {
    const GradeRanges scale = DefaultGradeRanges();
    struct Case {
        int percent;
        int grade;
    };
    for (const Case c : {Case{100, 1}, Case{90, 1}, Case{89, 2}, Case{75, 2}, Case{74, 3}, Case{50, 3}, Case{49, 4},
                         Case{30, 4}, Case{29, 5}, Case{0, 5}}) {
        EXPECT_EQ(GradeFor(c.percent, scale, 0), c.grade) << c.percent;
    }
    GradeRanges overlapping = scale;
    overlapping[1].High = 95; // grade 2 reaches into grade 1's range
    EXPECT_EQ(GradeFor(92, overlapping, 0), 1);
    GradeRanges gap = scale;
    gap[4].Low = 10;
    EXPECT_EQ(GradeFor(5, gap, 3), 3) << "a percentage in no range keeps the previous grade";
}

TEST(Grading, GradeFileFormat) {
    const auto ok = ParseGradeRanges({"90|100|", "75|89|x", "50|74|", "30|49|", "0|29|", "ignored"});
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ((*ok)[1].Low, 75);
    EXPECT_EQ((*ok)[1].High, 89);
    EXPECT_EQ((*ok)[1].Grade, 2);
    EXPECT_FALSE(ParseGradeRanges({"90|100", "75|89|", "50|74|", "30|49|", "0|29|"}).has_value())
        << "the second bar must be there";
    EXPECT_FALSE(ParseGradeRanges({"90|100|", "75|89|"}).has_value());
    EXPECT_FALSE(ParseGradeRanges({"a|100|", "75|89|", "50|74|", "30|49|", "0|29|"}).has_value());
}

TEST(Placement, NewResultClimbsOverWhatItBeats) {
    struct Case {
        const char* what;
        std::vector<TResultRow> table;
        TResultRow entry;
        std::vector<std::string> order; // names of rows 0..10 afterwards
    };
    const Case cases[] = {
        {"first result lands in row 0",
         {},
         row("New", 5, 0, 1),
         {"New", " ", " ", " ", " ", " ", " ", " ", " ", " ", " "}},
        {"a better grade beats more correct answers",
         {row("A", 20, 5, 2)},
         row("New", 5, 0, 1),
         {"New", "A", " ", " ", " ", " ", " ", " ", " ", " ", " "}},
        {"equal grades: more correct first",
         {row("A", 8, 2, 2), row("B", 6, 1, 2)},
         row("New", 7, 3, 2),
         {"A", "New", "B", " ", " ", " ", " ", " ", " ", " ", " "}},
        {"equal grade and correct: fewer wrong first",
         {row("A", 8, 1, 2), row("B", 8, 4, 2)},
         row("New", 8, 2, 2),
         {"A", "New", "B", " ", " ", " ", " ", " ", " ", " ", " "}},
        {"an equal row stays above the new one",
         {row("A", 8, 2, 2)},
         row("New", 8, 2, 2),
         {"A", "New", " ", " ", " ", " ", " ", " ", " ", " ", " "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableRows rows = EmptyRows();
        for (std::size_t i = 0; i < c.table.size(); ++i) {
            rows[i] = c.table[i];
        }
        rows[10] = c.entry;
        PlaceNewEntry(rows);
        EXPECT_EQ(names(rows), c.order);
    }
}

TEST(Placement, AFullTableTakesOnlyWhatBeatsTheTenth) {
    TableRows rows = EmptyRows();
    for (int i = 0; i < 10; ++i) {
        rows[static_cast<std::size_t>(i)] = row(("R" + std::to_string(i)).c_str(), 10 - i, i, 2);
    }
    rows[10] = row("Weak", 1, 9, 5);
    PlaceNewEntry(rows);
    EXPECT_EQ(rows[10].Name, "Weak") << "did not make the table";
    EXPECT_EQ(rows[9].Name, "R9");
    rows[10] = row("Strong", 9, 0, 1);
    PlaceNewEntry(rows);
    EXPECT_EQ(rows[0].Name, "Strong");
    EXPECT_EQ(rows[10].Name, "R9") << "the old tenth row fell out";
}

TEST(Placement, GradeZeroRowsCountAsEmpty) {
    TableRows rows = EmptyRows();
    rows[0] = row("A", 5, 5, 3);
    rows[10] = row("Ungraded", 1, 1, 0);
    PlaceNewEntry(rows);
    EXPECT_EQ(rows[0].Name, "Ungraded") << "a row of grade 0 climbs over filled rows as over empty ones";
}

TEST(TableStore, LookingMovesTheSectionToTheEndUnchanged) {
    std::vector<std::string> lines = {"[1-1-t]", "Ana|9|1|1", " |0|0|0", "[2-1-s]", "Bo|5|5|3"};
    TableRows rows;
    CutTopicTable(lines, "[1-1-t]", rows);
    EXPECT_EQ(rows[0], row("Ana", 9, 1, 1));
    EXPECT_EQ(rows[1], row(" ", 0, 0, 0));
    EXPECT_EQ(rows[2], TResultRow{});
    EXPECT_EQ(lines, (std::vector<std::string>{"[2-1-s]", "Bo|5|5|3"}));
    AppendTopicTable(lines, "[1-1-t]", rows);
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], "[1-1-t]");
    EXPECT_EQ(lines[3], "Ana|9|1|1");
    EXPECT_EQ(lines[12], " |0|0|0");
}

TEST(TableStore, AHeaderInsideAnotherLineIsNoSection) {
    std::vector<std::string> lines = {"x[1-1-t]", "Ana|9|1|1"};
    TableRows rows;
    rows[0] = row("stale", 1, 1, 1);
    CutTopicTable(lines, "[1-1-t]", rows);
    EXPECT_EQ(rows[0], TResultRow{});
    EXPECT_EQ(lines.size(), 2u);
}

TEST(TableStore, RowLinesAreReadLeniently) {
    EXPECT_EQ(ParseRowLine("Ana|9|1|1"), row("Ana", 9, 1, 1));
    EXPECT_EQ(ParseRowLine(std::string(40, 'x') + "|1|2|3").Name, std::string(30, 'x'));
    EXPECT_EQ(ParseRowLine("Ana|x|1|1"), row("Ana", 0, 1, 1)) << "a broken number counts as 0, the table survives";
    EXPECT_EQ(ParseRowLine("Ana|300|1|1").Correct, 300 % 256);
    EXPECT_EQ(ParseRowLine("Ana|9|1|1|more").Grade, 0);
    EXPECT_EQ(RowLine(row(" ", 0, 0, 0)), " |0|0|0");
    EXPECT_EQ(TableHeader(3, 2, GameKind::Matching), "[3-2-s]");
    EXPECT_EQ(TableHeader(1, 1, GameKind::Pictures), "[1-1-o]");
}

TEST(ResultsLog, LinesByteForByte) {
    const auto lines = LogLines("Ziak", "12.3.2001", "9:05", 10, GameKind::Test, 8, 2, 2);
    EXPECT_EQ(lines[0], tk::W("Meno: Ziak                                   Dátum:  12.3.2001   Čas:  9:05"));
    EXPECT_EQ(lines[1], tk::W("Hra: Európa - Test"));
    EXPECT_EQ(lines[2], tk::W("Počet príkladov:  10       Správne:  8       Nesprávne:  2       Známka:  2"));
    EXPECT_EQ(lines[3], std::string(75, '='));
    EXPECT_EQ(lines[0].size(), 75u);
    EXPECT_EQ(lines[2].size(), 75u);
    const std::string longName(40, 'n');
    EXPECT_NE(LogLines(longName, "1.1.2001", "1:00", 1, GameKind::Matching, 1, 1, 1)[0].find(longName + "    D"),
              std::string::npos)
        << "a long name is written whole";
    EXPECT_EQ(LogLines("x", "d", "t", 3, GameKind::TrueFalse, 1, 1, 1)[1],
              tk::W("Hra: Fyzickogeografické sféry - Správnosť"));
}

TEST(ResultsLog, ShortDateAndTimeWithoutALocale) {
    std::setlocale(LC_TIME, "C");
    std::tm t{};
    t.tm_year = 101;
    t.tm_mon = 2;
    t.tm_mday = 12;
    t.tm_hour = 9;
    t.tm_min = 5;
    EXPECT_EQ(ShortDate(t), "12.3.2001");
    EXPECT_EQ(ShortTime(t), "9:05");
}
