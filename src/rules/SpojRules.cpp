#include "rules/SpojRules.h"

#include "core/Random.h"

namespace kvo {

namespace {

// A line the draw may take now: a "#" in front is what marks both the lines kept out by the content and the
// lines already drawn on this page, whatever else `accept` asks of a line.
bool candidate(const std::string& line, int number, const TLChSet& excluded, bool (*accept)(std::string_view)) {
    return !line.empty() && line.front() != '#' && accept(line) && !excluded.Contains(number);
}

} // namespace

TOtazka SplitPair(std::string_view line) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
        return {std::string(), std::string(line)};
    }
    return {std::string(line.substr(0, bar)), std::string(line.substr(bar + 1))};
}

bool IsDrawableLine(std::string_view line) {
    return !line.empty() && line.front() != '#';
}

int CountDrawableLines(const std::vector<std::string>& section, const TLChSet& excluded,
                       bool (*accept)(std::string_view)) {
    int n = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        n += candidate(section[i], static_cast<int>(i), excluded, accept) ? 1 : 0;
    }
    return n;
}

std::optional<std::vector<int>> DrawWorkingLines(const std::vector<std::string>& section, int count,
                                                 const TLChSet& excluded, std::mt19937& rng,
                                                 bool (*accept)(std::string_view)) {
    if (count < 0 || CountDrawableLines(section, excluded, accept) < count) {
        return std::nullopt;
    }
    std::vector<std::string> working = section;
    std::vector<int> drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    std::vector<int> free;
    for (int k = 0; k < count; ++k) {
        // Drawing uniformly among the lines that may come gives each of them the same chance as drawing from the
        // whole list again and again until such a line comes, and it cannot run on for ever.
        free.clear();
        for (std::size_t i = 0; i < working.size(); ++i) {
            if (candidate(working[i], static_cast<int>(i), excluded, accept)) {
                free.push_back(static_cast<int>(i));
            }
        }
        const int r = free[static_cast<std::size_t>(RandomInt(rng, 0, static_cast<int>(free.size()) - 1))];
        drawn.push_back(r);
        working[static_cast<std::size_t>(r)].insert(0, 1, '#');
    }
    return drawn;
}

std::optional<std::vector<TOtazka>> DrawPairs(const std::vector<std::string>& section, int count,
                                              const TLChSet& excluded, std::mt19937& rng, TLChSet* drawnLines) {
    const auto lines = DrawWorkingLines(section, count, excluded, rng);
    if (!lines) {
        return std::nullopt;
    }
    std::vector<TOtazka> pairs;
    pairs.reserve(lines->size());
    for (int r : *lines) {
        pairs.push_back(SplitPair(section[static_cast<std::size_t>(r)]));
    }
    if (drawnLines) {
        // The page's drawn-item set, in the order drawn.
        drawnLines->Clear();
        for (int r : *lines) {
            drawnLines->Add(r);
        }
    }
    return pairs;
}

std::vector<bool> JudgeMatching(const std::vector<TOtazka>& pairs, const std::vector<std::string>& shownAnswers) {
    std::vector<bool> correct;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        correct.push_back(i < shownAnswers.size() && shownAnswers[i] == pairs[i].Answer);
    }
    return correct;
}

bool SectionHoldsGame(const std::vector<std::string>& section, int count, bool (*accept)(std::string_view line)) {
    return CountDrawableLines(section, TLChSet(0), accept) >= count;
}

std::vector<int> ShuffleOrder(int n, std::mt19937& rng) {
    if (n <= 0) {
        return {};
    }
    std::vector<int> slots(static_cast<std::size_t>(n), -1);
    std::vector<int> empty;
    for (int k = 0; k < n; ++k) {
        // Uniform among the empty slots: the same as drawing any slot until an empty one comes.
        empty.clear();
        for (int s = 0; s < n; ++s) {
            if (slots[static_cast<std::size_t>(s)] < 0) {
                empty.push_back(s);
            }
        }
        const int s = empty[static_cast<std::size_t>(RandomInt(rng, 0, static_cast<int>(empty.size()) - 1))];
        slots[static_cast<std::size_t>(s)] = k;
    }
    return slots;
}

} // namespace kvo
