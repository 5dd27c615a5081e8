// Small valid content of every kind, built line by line, for the checker and the command-line tests.
// The texts are UTF-8 (as a teacher writes them); `toCp1250` gives the lines as the game reads them.
#pragma once

#include "base/Encoding.h"

#include <string>
#include <vector>

namespace samples {

using Lines = std::vector<std::string>;

inline Lines append(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// A number right-aligned in three columns, as the map entries hold them.
inline std::string number3(int n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, ' ') + s;
}

/// A test section with `questions` blocks of four lines.
inline Lines testSection(const std::string& header, int questions) {
    Lines l = {header};
    for (int i = 0; i < questions; ++i) {
        l.push_back("Ktoré mesto leží na rieke Váh, otázka č. " + std::to_string(i + 1) + "?");
        l.push_back("Žilina");
        l.push_back("Košice");
        l.push_back("Prešov");
    }
    return l;
}

/// A matching section with `pairs` lines "question|answer".
inline Lines spojSection(const std::string& header, int pairs) {
    Lines l = {header};
    for (int i = 0; i < pairs; ++i) {
        l.push_back("Štát č. " + std::to_string(i + 1) + "|Hlavné mesto " + std::to_string(i + 1));
    }
    return l;
}

/// A true/false section with `statements` lines, alternately true and false.
inline Lines sprSection(const std::string& header, int statements) {
    Lines l = {header};
    for (int i = 0; i < statements; ++i) {
        l.push_back(std::to_string(i % 2) + " Dunaj tečie cez Bratislavu, tvrdenie č. " + std::to_string(i + 1));
    }
    return l;
}

/// A photo section with `tasks` blocks of five lines.
inline Lines photoSection(const std::string& header, int tasks) {
    Lines l = {header, "O"};
    for (int i = 0; i < tasks; ++i) {
        l.push_back("Čo je na fotografii?");
        l.push_back("Gerlachovský štít");
        l.push_back("Kriváň");
        l.push_back("Lomnický štít");
        l.push_back("hory" + std::to_string(i + 1) + ".jpg");
    }
    return l;
}

/// A W map section with `places` places along a diagonal.
inline Lines wSection(const std::string& header, int places) {
    Lines l = {header, "W", "azia", "Klikni na mesto"};
    for (int i = 0; i < places; ++i) {
        l.push_back(number3(20 * i + 5) + " " + number3(15 * i + 5) + " Mesto č. " + std::to_string(i + 1));
    }
    return l;
}

/// A V section showing `shown` of its `places` places.
inline Lines vSection(const std::string& header, int shown, int places) {
    Lines l = {header, "V " + std::to_string(shown), "rieky", "Kde leží"};
    for (int i = 0; i < places; ++i) {
        const int left = 25 * i;
        const int top = 15 * i;
        l.push_back(number3(left) + " " + number3(top) + " 40 30 " + number3(left + 20) + " " + number3(top + 15) +
                    " Miesto č. " + std::to_string(i + 1));
    }
    return l;
}

/// A P section: squares side by side, each place's point in its middle.
inline Lines pSection(const std::string& header, int places) {
    Lines l = {header, "P", "kraje", "Nájdi kraj"};
    for (int i = 0; i < places; ++i) {
        const int x0 = 30 * i;
        const int x1 = x0 + 25;
        l.push_back(number3(x0 + 12) + " " + number3(112) + " Kraj č. " + std::to_string(i + 1) + "@" + number3(x0) +
                    " 100 " + number3(x1) + " 100 " + number3(x1) + " 125 " + number3(x0) + " 125");
    }
    return l;
}

/// A B section.
inline Lines bSection(const std::string& header, int places) {
    Lines l = {header, "B", "pohoria", "Klikni na pohorie"};
    for (int i = 0; i < places; ++i) {
        l.push_back(number3(10 + i) + " " + number3(400 - i) + " Pohorie č. " + std::to_string(i + 1));
    }
    return l;
}

/// A results table with one result and nine empty rows.
inline Lines tabSection(const std::string& header) {
    Lines l = {header, "Ján Šťastný|18|2|1"};
    for (int i = 0; i < 9; ++i) {
        l.push_back(" |0|0|0");
    }
    return l;
}

inline std::string joinLf(const Lines& lines) {
    std::string s;
    for (const auto& l : lines) {
        s += l;
        s += '\n';
    }
    return s;
}

inline Lines toCp1250(const Lines& lines) {
    Lines out;
    for (const auto& l : lines) {
        out.push_back(*tk::utf8ToCp1250(l));
    }
    return out;
}

} // namespace samples
