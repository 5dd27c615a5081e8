#include "rules/SprRules.h"

#include "rules/SpojRules.h"

namespace kvo {

TTvrdenie ParseStatement(std::string_view line) {
    TTvrdenie s;
    s.IsTrue = !line.empty() && line.front() == '1';
    s.StatementText = line.size() > 2 ? std::string(line.substr(2)) : std::string();
    return s;
}

bool IsStatementLine(std::string_view line) {
    return !line.empty() && line.front() >= '0' && line.front() <= '9';
}

AnswerState NextAnswer(AnswerState current) {
    return current == AnswerState::True ? AnswerState::False : AnswerState::True;
}

std::vector<bool> JudgeStatements(const std::vector<TTvrdenie>& statements, const std::vector<AnswerState>& answers) {
    std::vector<bool> correct;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const AnswerState a = i < answers.size() ? answers[i] : AnswerState::Unanswered;
        correct.push_back(a != AnswerState::Unanswered && (a == AnswerState::True) == statements[i].IsTrue);
    }
    return correct;
}

std::optional<std::vector<TTvrdenie>> DrawStatements(const std::vector<std::string>& section, int count,
                                                     const TLChSet& excluded, std::mt19937& rng, TLChSet* drawnLines) {
    const auto lines = DrawWorkingLines(section, count, excluded, rng, IsStatementLine);
    if (!lines) {
        return std::nullopt;
    }
    std::vector<TTvrdenie> statements;
    statements.reserve(lines->size());
    for (int r : *lines) {
        statements.push_back(ParseStatement(section[static_cast<std::size_t>(r)]));
    }
    if (drawnLines) {
        // The page's drawn-item set, in the order drawn.
        drawnLines->Clear();
        for (int r : *lines) {
            drawnLines->Add(r);
        }
    }
    return statements;
}

} // namespace kvo
