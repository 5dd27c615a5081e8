#include "rules/ResultsRules.h"

#include "base/Encoding.h"
#include "core/ContentText.h"
#include "core/Topics.h"

#include <cfenv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <langinfo.h>

namespace kvo {

GradeRanges DefaultGradeRanges() {
    return {{{90, 100, 1}, {75, 89, 2}, {50, 74, 3}, {30, 49, 4}, {0, 29, 5}}};
}

namespace {

std::optional<int> parseNumber(const std::string& s) {
    const std::string t = trimmed(s);
    if (t.empty() || t.size() > 9) {
        return std::nullopt;
    }
    int v = 0;
    std::size_t i = 0;
    const bool negative = t[0] == '-';
    if (t[0] == '-' || t[0] == '+') {
        i = 1;
    }
    if (i == t.size()) {
        return std::nullopt;
    }
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') {
            return std::nullopt;
        }
        v = v * 10 + (t[i] - '0');
    }
    return negative ? -v : v;
}

} // namespace

std::optional<GradeRanges> ParseGradeRanges(const std::vector<std::string>& lines) {
    if (lines.size() < 5) {
        return std::nullopt;
    }
    GradeRanges r{};
    for (int i = 0; i < 5; ++i) {
        const std::string& l = lines[static_cast<std::size_t>(i)];
        const std::size_t a = l.find('|');
        const std::size_t b = a == std::string::npos ? std::string::npos : l.find('|', a + 1);
        if (b == std::string::npos) {
            return std::nullopt;
        }
        const auto low = parseNumber(l.substr(0, a));
        const auto high = parseNumber(l.substr(a + 1, b - a - 1));
        if (!low || !high) {
            return std::nullopt;
        }
        r[static_cast<std::size_t>(i)] = GradeRange{static_cast<std::uint8_t>(*low), static_cast<std::uint8_t>(*high),
                                                    static_cast<std::uint8_t>(i + 1)};
    }
    return r;
}

int Percentage(int correct, int wrong) {
    if (correct + wrong <= 0) {
        return 0;
    }
    const double p = static_cast<double>(correct) / (correct + wrong) * 100.0;
    // Round half to even, whatever rounding mode someone left behind.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(p);
    std::fesetround(saved);
    return static_cast<int>(r);
}

std::uint8_t GradeFor(int percent, const GradeRanges& ranges, std::uint8_t previous) {
    for (const auto& g : ranges) {
        if (g.Low <= percent && percent <= g.High) {
            return g.Grade;
        }
    }
    return previous;
}

std::string TableHeader(int category, int topicInCategory, GameKind gameKind) {
    const GameKindInfo* info = FindGameKind(gameKind);
    const char k = info ? info->tableLetter : '?';
    return "[" + std::to_string(category) + "-" + std::to_string(topicInCategory) + "-" + k + "]";
}

TResultRow ParseRowLine(const std::string& line) {
    TResultRow r;
    const std::size_t a = line.find('|');
    r.Name = line.substr(0, std::min<std::size_t>(a == std::string::npos ? line.size() : a, 30));
    if (a == std::string::npos) {
        return r;
    }
    const std::size_t b = line.find('|', a + 1);
    const std::size_t c = b == std::string::npos ? std::string::npos : line.find('|', b + 1);
    auto field = [&](std::size_t from, std::size_t to) {
        if (from == std::string::npos) {
            return std::uint8_t{0};
        }
        const auto v = parseNumber(line.substr(from + 1, to == std::string::npos ? std::string::npos : to - from - 1));
        return static_cast<std::uint8_t>(v.value_or(0));
    };
    r.Correct = field(a, b);
    r.Wrong = field(b, c);
    r.Grade = field(c, std::string::npos);
    return r;
}

std::string RowLine(const TResultRow& row) {
    return row.Name + "|" + std::to_string(row.Correct) + "|" + std::to_string(row.Wrong) + "|" +
           std::to_string(row.Grade);
}

TableRows EmptyRows() {
    return TableRows{};
}

void CutTopicTable(std::vector<std::string>& lines, const std::string& header, TableRows& rows) {
    for (int i = 0; i < 10; ++i) {
        rows[static_cast<std::size_t>(i)] = TResultRow{};
    }
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != header) {
        ++at;
    }
    if (at == lines.size()) {
        return;
    }
    std::size_t end = at + 1;
    while (end < lines.size() && lines[end].find('[') == std::string::npos) {
        ++end;
    }
    for (std::size_t i = at + 1, r = 0; i < end && r < 10; ++i, ++r) {
        rows[r] = ParseRowLine(lines[i]);
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.begin() + static_cast<std::ptrdiff_t>(end));
}

void AppendTopicTable(std::vector<std::string>& lines, const std::string& header, const TableRows& rows) {
    lines.push_back(header);
    for (int i = 0; i < 10; ++i) {
        lines.push_back(RowLine(rows[static_cast<std::size_t>(i)]));
    }
}

void PlaceNewEntry(TableRows& rows) {
    auto ranksBefore = [](const TResultRow& lower, const TResultRow& upper) {
        return lower.Grade < upper.Grade || upper.Grade == 0 ||
               (lower.Grade == upper.Grade && lower.Correct > upper.Correct) ||
               (lower.Grade == upper.Grade && lower.Correct == upper.Correct && lower.Wrong < upper.Wrong);
    };
    for (std::size_t n = 10; n >= 1; --n) {
        if (ranksBefore(rows[n], rows[n - 1])) {
            std::swap(rows[n], rows[n - 1]);
        }
    }
}

std::string TopicName(int topicNumber) {
    return tk::W(TopicNameUtf8(topicNumber));
}

std::string KindEnding(GameKind gameKind) {
    const GameKindInfo* info = FindGameKind(gameKind);
    return info ? " - " + tk::W(info->logTitle) : std::string();
}

namespace {

bool plainLocale() {
    const char* name = std::setlocale(LC_TIME, nullptr);
    return !name || std::string(name) == "C" || std::string(name) == "POSIX";
}

std::string format(const char* fmt, const std::tm& t) {
    char buf[64];
    const std::size_t n = std::strftime(buf, sizeof buf, fmt, &t);
    return std::string(buf, n);
}

} // namespace

std::string ShortDate(const std::tm& t) {
    if (plainLocale()) {
        return std::to_string(t.tm_mday) + "." + std::to_string(t.tm_mon + 1) + "." + std::to_string(t.tm_year + 1900);
    }
    return format(nl_langinfo(D_FMT), t);
}

std::string ShortTime(const std::tm& t) {
    if (plainLocale()) {
        return std::to_string(t.tm_hour) + ":" + (t.tm_min < 10 ? "0" : "") + std::to_string(t.tm_min);
    }
    // The locale's time without its seconds.
    std::string fmt = nl_langinfo(T_FMT);
    for (const char* s : {":%S", ".%S"}) {
        if (const std::size_t at = fmt.find(s); at != std::string::npos) {
            fmt.erase(at, 3);
        }
    }
    if (const std::size_t at = fmt.find("%T"); at != std::string::npos) {
        fmt.replace(at, 2, "%H:%M");
    }
    return format(fmt.c_str(), t);
}

std::array<std::string, 4> LogLines(const std::string& playerName, const std::string& date, const std::string& time,
                                    int topicNumber, GameKind gameKind, int correct, int wrong, int grade) {
    auto padRight = [](std::string s, std::size_t w) {
        if (s.size() < w) {
            s.append(w - s.size(), ' ');
        }
        return s;
    };
    auto padLeft = [](std::string s, std::size_t w) {
        if (s.size() < w) {
            s.insert(0, w - s.size(), ' ');
        }
        return s;
    };
    return {
        "Meno: " + padRight(playerName, 35) + tk::W("    Dátum: ") + padLeft(date, 10) + tk::W("   Čas: ") +
            padLeft(time, 5),
        "Hra: " + TopicName(topicNumber) + KindEnding(gameKind),
        tk::W("Počet príkladov:  ") + padRight(std::to_string(correct + wrong), 6) + tk::W("   Správne:  ") +
            padRight(std::to_string(correct), 6) + tk::W("  Nesprávne:  ") + padRight(std::to_string(wrong), 8) +
            tk::W("Známka:  ") + std::to_string(grade),
        std::string(75, '='),
    };
}

} // namespace kvo
