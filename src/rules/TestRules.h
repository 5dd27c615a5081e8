// The rules of the test: the questions of a topic, the order of their answers, the draw of the next question.
// Plain functions: the screen and the print library both use them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kvo {

/// One question of the test.
struct TZaznam {
    std::string Question;
    std::string Answer1;
    std::string Answer2;
    std::string Answer3;
    bool Used = false;
    std::uint8_t CorrectAnswer = 0; ///< 1..3: the field that holds the correct answer
    std::uint8_t ChosenAnswer = 0;  ///< 1..3: the answer clicked last; 0 none

    const std::string& answer(int i) const { return i == 1 ? Answer1 : (i == 2 ? Answer2 : Answer3); }
};

/// The questions of a section (blocks of four lines: question, correct answer, two wrong answers; lines after
/// the last complete block are ignored). The correct answer goes into a random field; the two wrong answers
/// fill the other two in a random order.
std::vector<TZaznam> BuildQuestions(const std::vector<std::string>& sectionLines, std::mt19937& rng);

/// Draws a question not yet used, uniformly among those left, and marks it used. Nothing when every question
/// has been used.
std::optional<std::size_t> DrawUnusedQuestion(std::vector<TZaznam>& questions, std::mt19937& rng);

/// One test game: its questions, the order in which they were asked and the pupil's answers. The test screen asks
/// and records answers; the review screens show, revise and judge the same round.
struct TestRound {
    static constexpr int kMaxQuestions = 20;

    std::vector<TZaznam> Questions;
    std::array<std::uint16_t, kMaxQuestions + 1> DrawOrder{}; ///< positions 1..20: the question asked k-th
    std::uint16_t NextDrawSlot = 1;                           ///< the position of the next question asked
    std::uint16_t CurrentQuestion = 0;                        ///< the question on screen

    /// A new game on these questions: nothing asked yet.
    void Start(std::vector<TZaznam> questions);
    /// Draws a question not asked yet, makes it the current one and records it as asked. Nothing when every
    /// question has been asked.
    std::optional<std::size_t> AskNext(std::mt19937& rng);
    /// How many questions have been asked.
    int AskedCount() const { return NextDrawSlot - 1; }
    /// The question asked k-th (1-based; k within AskedCount()).
    const TZaznam& Asked(int k) const { return Questions[DrawOrder[static_cast<std::size_t>(k)]]; }
    /// Makes the question asked k-th the current one again (a revision from the review).
    void Revisit(int k) { CurrentQuestion = DrawOrder[static_cast<std::size_t>(k)]; }
    /// Records `answer` (1..3) for the current question.
    void Answer(int answer);
};

/// The marks of a judged game: whether each question asked was answered correctly, and the counts.
struct TestJudgement {
    std::vector<bool> Correct; ///< [k - 1] for the question asked k-th
    int CorrectCount = 0;
    int WrongCount = 0;
};

/// Marks the first `count` questions asked: correct when the chosen answer is the correct one; a question left
/// unanswered is wrong.
TestJudgement JudgeTest(const TestRound& round, int count);

} // namespace kvo
