// Speed of the results table and of a test game's logic.
#include "core/ContentText.h"
#include "rules/ResultsRules.h"
#include "rules/TestRules.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

// A store with a table for every topic and game kind: 18 x 4 sections of ten rows.
std::vector<std::string> fullStore() {
    std::vector<std::string> lines;
    const int counts[6] = {0, 3, 3, 5, 4, 3};
    for (int g = 1; g <= 5; ++g) {
        for (int t = 1; t <= counts[g]; ++t) {
            for (int k = 1; k <= 4; ++k) {
                kvo::TableRows rows = kvo::EmptyRows();
                for (int r = 0; r < 10; ++r) {
                    rows[static_cast<std::size_t>(r)] =
                        kvo::TResultRow{"Ziak " + std::to_string(r), static_cast<std::uint8_t>(20 - r),
                                        static_cast<std::uint8_t>(r), 2};
                }
                kvo::AppendTopicTable(lines, kvo::TableHeader(g, t, static_cast<kvo::GameKind>(k)), rows);
            }
        }
    }
    return lines;
}

void BM_LoadEnterAndSaveATopicTable(benchmark::State& state) {
    std::vector<std::string> store = fullStore();
    const kvo::GradeRanges ranges = kvo::DefaultGradeRanges();
    int topic = 0;
    for (auto _ : state) {
        const std::string header =
            kvo::TableHeader(1 + topic % 5, 1 + topic % 3, static_cast<kvo::GameKind>(1 + topic % 4));
        kvo::TableRows rows;
        kvo::CutTopicTable(store, header, rows);
        rows[10] = kvo::TResultRow{"Nový", 15, 5, kvo::GradeFor(kvo::Percentage(15, 5), ranges, 0)};
        kvo::PlaceNewEntry(rows);
        auto log = kvo::LogLines("Nový", "15.12.2026", "9:05", 10, kvo::GameKind::Test, 15, 5, rows[0].Grade);
        benchmark::DoNotOptimize(log);
        kvo::AppendTopicTable(store, header, rows);
        ++topic;
    }
}
BENCHMARK(BM_LoadEnterAndSaveATopicTable)->Unit(benchmark::kMicrosecond);

// A test.dat of 18 topics x 36 questions, about 57 KB, as the demo has.
std::vector<std::string> fullTestContent() {
    std::vector<std::string> lines;
    const int counts[6] = {0, 3, 3, 5, 4, 3};
    for (int g = 1; g <= 5; ++g) {
        for (int t = 1; t <= counts[g]; ++t) {
            lines.push_back(kvo::sectionHeader(g, t));
            for (int q = 0; q < 36; ++q) {
                lines.push_back("Ktor\xE9 mesto je hlavn\xFDm mestom \xB9tatu " + std::to_string(q) + "?");
                lines.push_back("Spr\xE1vna odpove\xEF");
                lines.push_back("Nespr\xE1vna A");
                lines.push_back("Nespr\xE1vna B");
            }
        }
    }
    return lines;
}

void BM_TestGameLogicOf20(benchmark::State& state) {
    const std::vector<std::string> testLines = fullTestContent();
    std::mt19937 rng(42);
    for (auto _ : state) {
        // Start: the section of the last topic, the questions and their answer order.
        const auto section = kvo::findSection(testLines, kvo::sectionHeader(5, 3));
        auto questions = kvo::BuildQuestions(*section, rng);
        // Twenty draws and answers, then the check and the grade.
        int correct = 0;
        for (int i = 0; i < 20; ++i) {
            const auto q = kvo::DrawUnusedQuestion(questions, rng);
            questions[*q].ChosenAnswer = static_cast<std::uint8_t>(1 + i % 3);
            correct += questions[*q].ChosenAnswer == questions[*q].CorrectAnswer ? 1 : 0;
        }
        benchmark::DoNotOptimize(kvo::GradeFor(kvo::Percentage(correct, 20 - correct), kvo::DefaultGradeRanges(), 0));
    }
}
BENCHMARK(BM_TestGameLogicOf20)->Unit(benchmark::kMicrosecond);

} // namespace
