// The rules of the test: the questions of a topic, the order of their answers, the draw of the next question.
// Plain functions: the screen and the print library both use them.
#pragma once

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

} // namespace kvo
