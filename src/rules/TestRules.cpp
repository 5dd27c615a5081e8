#include "rules/TestRules.h"

#include "core/ContentText.h"
#include "core/Random.h"

#include <algorithm>

namespace kvo {

std::vector<TZaznam> BuildQuestions(const std::vector<std::string>& lines, std::mt19937& rng) {
    std::vector<TZaznam> out;
    const std::size_t n = lines.size() / 4;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        TZaznam q;
        q.Question = trimmed(lines[4 * i]);
        const int c = RandomInt(rng, 0, 2);
        std::string* fields[3] = {&q.Answer1, &q.Answer2, &q.Answer3};
        *fields[c] = lines[4 * i + 1];
        const double r = RandomReal(rng);
        // The two remaining fields, lower-numbered first.
        const int lo = c == 0 ? 1 : 0;
        const int hi = c == 2 ? 1 : 2;
        if (r > 0.5) {
            *fields[lo] = lines[4 * i + 2];
            *fields[hi] = lines[4 * i + 3];
        } else {
            *fields[lo] = lines[4 * i + 3];
            *fields[hi] = lines[4 * i + 2];
        }
        q.CorrectAnswer = static_cast<std::uint8_t>(c + 1);
        q.Used = false;
        out.push_back(std::move(q));
    }
    return out;
}

std::optional<std::size_t> DrawUnusedQuestion(std::vector<TZaznam>& questions, std::mt19937& rng) {
    // Drawing among the unused ones directly gives every unused question the same chance as drawing again
    // and again until an unused one comes, and it always ends.
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        if (!questions[i].Used) {
            free.push_back(i);
        }
    }
    if (free.empty()) {
        return std::nullopt;
    }
    const std::size_t i = free[static_cast<std::size_t>(RandomInt(rng, 0, static_cast<int>(free.size()) - 1))];
    questions[i].Used = true;
    return i;
}

void TestRound::Start(std::vector<TZaznam> questions) {
    Questions = std::move(questions);
    DrawOrder.fill(0);
    NextDrawSlot = 1;
    CurrentQuestion = 0;
}

std::optional<std::size_t> TestRound::AskNext(std::mt19937& rng) {
    if (NextDrawSlot >= DrawOrder.size()) {
        return std::nullopt;
    }
    const auto drawn = DrawUnusedQuestion(Questions, rng);
    if (!drawn) {
        return std::nullopt;
    }
    CurrentQuestion = static_cast<std::uint16_t>(*drawn);
    DrawOrder[NextDrawSlot] = CurrentQuestion;
    ++NextDrawSlot;
    return drawn;
}

void TestRound::Answer(int answer) {
    if (CurrentQuestion < Questions.size() && answer >= 1 && answer <= 3) {
        Questions[CurrentQuestion].ChosenAnswer = static_cast<std::uint8_t>(answer);
    }
}

TestJudgement JudgeTest(const TestRound& round, int count) {
    TestJudgement j;
    const int n = std::min(count, round.AskedCount());
    for (int k = 1; k <= n; ++k) {
        const TZaznam& q = round.Asked(k);
        const bool ok = q.ChosenAnswer != 0 && q.ChosenAnswer == q.CorrectAnswer;
        j.Correct.push_back(ok);
        ++(ok ? j.CorrectCount : j.WrongCount);
    }
    return j;
}

} // namespace kvo
