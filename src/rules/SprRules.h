// The rules of the true/false game: the statement lines of a topic's section and the draw of a page. The draw is
// the matching game's (working list, "#" lines, lines of checked pages excluded, no line twice on a page).
// Plain functions: the screen and the print library both use them.
#pragma once

#include "core/ULChSet.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

/// One statement of the true/false game.
struct TTvrdenie {
    std::string StatementText; ///< the line from its third character on
    bool IsTrue = false;       ///< the truth digit is "1"

    bool operator==(const TTvrdenie&) const = default;
};

/// A statement line: the first character is the truth digit ("1" true, any other decimal digit false), the second
/// a separator that is not read, the rest the statement's text. A line of one character has an empty text.
TTvrdenie ParseStatement(std::string_view line);

/// True for a line the draw may take: it begins with a decimal digit (so neither a "#" line nor an empty line,
/// nor a line that is not a statement at all, is ever drawn).
bool IsStatementLine(std::string_view line);

/// What the pupil has said of a statement (the row's answer state): not answered yet, true or false.
enum class AnswerState : std::uint8_t { False = 0, True = 1, Unanswered = 2 };

/// The state after a press on the answer button: the first press says true, every further press toggles; an answer
/// is never taken back to unanswered.
AnswerState NextAnswer(AnswerState current);

/// Judges a page: a row is correct when it was answered and the answer equals the statement's truth; an unanswered
/// row is wrong whatever its statement.
std::vector<bool> JudgeStatements(const std::vector<TTvrdenie>& statements, const std::vector<AnswerState>& answers);

/// Draws the `count` statements of a page; statement k comes from the k-th line drawn. `drawnLines`, when given,
/// receives the line numbers drawn (the page's drawn-item set). Nothing when the section holds fewer than `count`
/// statement lines outside `excluded`.
std::optional<std::vector<TTvrdenie>> DrawStatements(const std::vector<std::string>& section, int count,
                                                     const TLChSet& excluded, std::mt19937& rng,
                                                     TLChSet* drawnLines = nullptr);

} // namespace kvo
