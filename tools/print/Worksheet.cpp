#include "Worksheet.h"

#include "core/ContentText.h"
#include "core/Installation.h"
#include "core/Topics.h"
#include "base/Encoding.h"
#include "base/Files.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

namespace kvo::worksheet {

namespace {

// Windows-1250 text of a content file as UTF-8, without the blanks around it (they mean nothing on paper).
std::string paperText(std::string_view cp1250) {
    return tk::cp1250ToUtf8(trimmed(cp1250));
}

// The game's pages: 10 examples, or all that remain when fewer than 10 do.
std::vector<int> pageSizes(int count) {
    std::vector<int> pages;
    while (count > 0) {
        const int size = count < 10 ? count : 10;
        pages.push_back(size);
        count -= size;
    }
    return pages;
}

bool isBlank(unsigned char c) {
    return c <= ' ' || c == 0x7f;
}

} // namespace

std::string_view ContentFileName(Kind kind) {
    switch (kind) {
    case Kind::Test:
        return "test.dat";
    case Kind::Matching:
        return "spoj.dat";
    case Kind::TrueFalse:
        return "spr.dat";
    }
    return {};
}

std::string_view KindSlug(Kind kind) {
    switch (kind) {
    case Kind::Test:
        return "test";
    case Kind::Matching:
        return "spojacky";
    case Kind::TrueFalse:
        return "spravnost";
    }
    return {};
}

std::string_view KindTitle(Kind kind) {
    switch (kind) {
    case Kind::Test:
        return "Test";
    case Kind::Matching:
        return "Spájačky";
    case Kind::TrueFalse:
        return "Správnosť";
    }
    return {};
}

std::optional<Kind> KindFromName(std::string_view name) {
    const std::string lower = [&] {
        std::string s(name);
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    }();
    if (lower == "test") {
        return Kind::Test;
    }
    if (lower == "spoj" || lower == "spojacky") {
        return Kind::Matching;
    }
    if (lower == "spr" || lower == "spravnost") {
        return Kind::TrueFalse;
    }
    return std::nullopt;
}

int TopicNumber(int category, int topicInCategory) {
    return TopicNumberOf(category, topicInCategory);
}

std::string_view TopicName(int category, int topicInCategory) {
    return TopicNameUtf8(TopicNumberOf(category, topicInCategory));
}

int Sheet::exampleCount() const {
    std::size_t n = questions.size() + statements.size();
    for (const MatchingGroup& g : groups) {
        n += g.pairs.size();
    }
    return static_cast<int>(n);
}

DrawOutcome DrawSheet(const Request& request, const std::vector<std::string>& contentLines, std::mt19937& rng) {
    DrawOutcome out;
    const int kind = static_cast<int>(request.kind);
    if (kind < 1 || kind > 3 || request.count < 1 || request.count > kMaxExamples) {
        out.problem = Problem::BadRequest;
        return out;
    }
    const auto section = findSection(contentLines, sectionHeader(request.category, request.topicInCategory));
    if (!section) {
        out.problem = Problem::NoSection;
        return out;
    }
    Sheet sheet;
    sheet.request = request;
    switch (request.kind) {
    case Kind::Test: {
        std::vector<TZaznam> all = BuildQuestions(*section, rng);
        if (static_cast<int>(all.size()) < request.count) {
            out.problem = Problem::TooFewExamples;
            out.available = static_cast<int>(all.size());
            return out;
        }
        for (int k = 0; k < request.count; ++k) {
            const std::size_t i = *DrawUnusedQuestion(all, rng);
            TZaznam q = all[i];
            q.Question = paperText(q.Question);
            q.Answer1 = paperText(q.Answer1);
            q.Answer2 = paperText(q.Answer2);
            q.Answer3 = paperText(q.Answer3);
            sheet.questions.push_back(std::move(q));
        }
        break;
    }
    case Kind::Matching: {
        out.available = CountDrawableLines(*section, {});
        if (out.available < request.count) {
            out.problem = Problem::TooFewExamples;
            return out;
        }
        std::set<int> used;
        int number = 1;
        for (int size : pageSizes(request.count)) {
            std::vector<int> lines;
            auto pairs = DrawPairs(*section, size, used, rng, &lines);
            MatchingGroup g;
            g.firstNumber = number;
            for (TOtazka& p : *pairs) {
                g.pairs.push_back({paperText(p.Question), paperText(p.Answer)});
            }
            g.order = ShuffleOrder(size, rng);
            used.insert(lines.begin(), lines.end());
            number += size;
            sheet.groups.push_back(std::move(g));
        }
        break;
    }
    case Kind::TrueFalse: {
        out.available = CountDrawableLines(*section, {}, IsStatementLine);
        if (out.available < request.count) {
            out.problem = Problem::TooFewExamples;
            return out;
        }
        std::set<int> used;
        for (int size : pageSizes(request.count)) {
            std::vector<int> lines;
            auto statements = DrawStatements(*section, size, used, rng, &lines);
            for (TTvrdenie& s : *statements) {
                sheet.statements.push_back({paperText(s.StatementText), s.IsTrue});
            }
            used.insert(lines.begin(), lines.end());
        }
        break;
    }
    }
    out.available = sheet.exampleCount();
    out.sheet = std::move(sheet);
    return out;
}

std::string SettingsFolder(const std::optional<std::string>& configDir) {
    return ::kvo::SettingsFolder(configDir);
}

std::optional<Installation> FindInstallation(const std::optional<std::string>& configDir) {
    const auto s = ::kvo::ReadInstallationSettings(::kvo::SettingsFolder(configDir));
    if (!s) {
        return std::nullopt;
    }
    return Installation{s->MediaRoot, s->DataRoot};
}

std::optional<std::string> ResolvePath(const std::string& name) {
    return tk::resolvePath(name);
}

std::optional<std::vector<std::string>> LoadContentLines(const Installation& installation, Kind kind) {
    const auto path = ResolvePath(installation.dataRoot + std::string(ContentFileName(kind)));
    if (!path) {
        return std::nullopt;
    }
    auto bytes = readWholeFile(*path);
    if (!bytes) {
        return std::nullopt;
    }
    scrambleBytes(*bytes);
    return splitLines(*bytes);
}

std::string ProblemMessage(Problem problem, const Request& request, int available) {
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::BadRequest:
        return "Pracovný list môže mať od 1 do " + std::to_string(kMaxExamples) +
               " príkladov z testu, spájačiek alebo správnosti.";
    case Problem::NoInstallation:
        return "Nie je možné načítať niektorý z nainštalovaných súborov. Nainštalujte aplikáciu znovu.";
    case Problem::NoContentFile:
    case Problem::NoSection:
        return "Nie je možné načítať dáta z nainštalovaných súborov. Nainštalujte aplikáciu znovu.";
    case Problem::TooFewExamples: {
        std::string topic(TopicName(request.category, request.topicInCategory));
        if (topic.empty()) {
            topic = std::to_string(request.category) + "-" + std::to_string(request.topicInCategory);
        }
        const std::string game = " v hre " + std::string(KindTitle(request.kind));
        const std::string n = std::to_string(available);
        std::string have;
        if (available <= 0) {
            return "Pre tému „" + topic + "“ nie sú" + game + " žiadne príklady.";
        } else if (available == 1) {
            have = "je" + game + " len 1 príklad";
        } else if (available <= 4) {
            have = "sú" + game + " len " + n + " príklady";
        } else {
            have = "je" + game + " len " + n + " príkladov";
        }
        return "Pre tému „" + topic + "“ " + have + ", na pracovný list ich treba " + std::to_string(request.count) +
               ".";
    }
    }
    return {};
}

DrawOutcome MakeSheet(const Request& request, const std::optional<std::string>& configDir, std::mt19937& rng) {
    DrawOutcome out;
    const auto installation = FindInstallation(configDir);
    if (!installation) {
        out.problem = Problem::NoInstallation;
        return out;
    }
    const auto lines = LoadContentLines(*installation, request.kind);
    if (!lines) {
        out.problem = Problem::NoContentFile;
        return out;
    }
    return DrawSheet(request, *lines, rng);
}

std::string CleanName(std::string_view utf8) {
    std::string valid;
    for (std::size_t pos = 0; pos < utf8.size();) {
        tk::appendUtf8(valid, tk::decodeUtf8(utf8, pos));
    }
    std::size_t b = 0;
    std::size_t e = valid.size();
    while (b < e && isBlank(static_cast<unsigned char>(valid[b]))) {
        ++b;
    }
    while (e > b && isBlank(static_cast<unsigned char>(valid[e - 1]))) {
        --e;
    }
    return valid.substr(b, e - b);
}

std::string SheetDate(std::time_t when) {
    std::tm tm{};
    ::localtime_r(&when, &tm);
    return std::to_string(tm.tm_mday) + ". " + std::to_string(tm.tm_mon + 1) + ". " + std::to_string(tm.tm_year + 1900);
}

} // namespace kvo::worksheet
