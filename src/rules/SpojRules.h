// The rules of the matching game: how a line of a topic's section becomes a pair, how the pairs of a page are
// drawn and how the answers are shuffled onto the items. Plain functions: the screen and the print library both
// use them, so they know nothing of the toolkit.
#pragma once

#include "core/ULChSet.h"

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

/// One pair of the matching game: the question shown in the left column and the answer shown on an item.
struct TOtazka {
    std::string Question;
    std::string Answer;

    bool operator==(const TOtazka&) const = default;
};

/// The question is the text before the first "|", the answer everything after it (further "|" characters belong
/// to the answer). A line without "|" gives an empty question and the whole line as the answer.
TOtazka SplitPair(std::string_view line);

/// True for a line that a draw may take: not empty and not beginning with "#". Lines beginning with "#" are kept
/// out of the draw on purpose; an empty line must not occur in a section and is never drawn either.
bool IsDrawableLine(std::string_view line);

/// The draw of one page, shared by the matching and the true/false game. The working list is a copy of the
/// section; `count` times a line is drawn uniformly among the lines of the working list that are drawable
/// (`accept`, by default IsDrawableLine), whose number is not in `excluded` (the lines used on the checked pages
/// of the game) and that were not drawn on this page yet: a drawn line is replaced in the working list by "#"
/// followed by the line, so it cannot come twice. Returns the drawn line numbers (0 = the first line after the
/// header) in the order drawn, or nothing when the section holds fewer than `count` lines that can be drawn;
/// then nothing is drawn and the generator is left untouched.
std::optional<std::vector<int>> DrawWorkingLines(const std::vector<std::string>& section, int count,
                                                 const TLChSet& excluded, std::mt19937& rng,
                                                 bool (*accept)(std::string_view line) = IsDrawableLine);

/// How many lines of the section a page could still draw from (drawable and not excluded).
int CountDrawableLines(const std::vector<std::string>& section, const TLChSet& excluded,
                       bool (*accept)(std::string_view line) = IsDrawableLine);

/// Draws the `count` pairs of a page (DrawWorkingLines) and splits them; pair k comes from the k-th line drawn.
/// `drawnLines`, when given, receives the line numbers drawn, in the order of the pairs (the page's drawn-item
/// set). Nothing when the section holds too few drawable lines.
std::optional<std::vector<TOtazka>> DrawPairs(const std::vector<std::string>& section, int count,
                                              const TLChSet& excluded, std::mt19937& rng,
                                              TLChSet* drawnLines = nullptr);

/// Judges a page of the matching game: row i is correct when the answer standing on its item equals pair i's answer
/// exactly (two pairs with equal answers are interchangeable). `shownAnswers[i]` is the full answer on row i's item.
std::vector<bool> JudgeMatching(const std::vector<TOtazka>& pairs, const std::vector<std::string>& shownAnswers);

/// True when a game of `count` examples can be drawn from the section: it holds at least `count` lines that a draw
/// may take (the pages of one game never repeat a line).
bool SectionHoldsGame(const std::vector<std::string>& section, int count,
                      bool (*accept)(std::string_view line) = IsDrawableLine);

/// The shuffle of the answers onto the items: for pair k = 0..n-1 in turn an empty slot is chosen uniformly among
/// the slots still empty and k is put into it. Result[c] is the pair whose answer goes onto item c. Any number of
/// answers may stay beside their own questions; the shuffle is not repeated.
std::vector<int> ShuffleOrder(int n, std::mt19937& rng);

} // namespace kvo
