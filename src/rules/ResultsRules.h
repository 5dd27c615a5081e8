// The rules of the results: grade ranges, percentages and grades, the per-topic top-ten tables in the store,
// the placement of a new result and the lines of the results log. Plain functions, no toolkit.
#pragma once

#include "core/GameKinds.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

struct TResultRow {
    std::string Name = " ";
    std::uint8_t Correct = 0;
    std::uint8_t Wrong = 0;
    std::uint8_t Grade = 0; ///< 1..5; 0 marks an empty row
    friend bool operator==(const TResultRow&, const TResultRow&) = default;
};

struct GradeRange {
    std::uint8_t Low = 0;
    std::uint8_t High = 0;
    std::uint8_t Grade = 0;
};
using GradeRanges = std::array<GradeRange, 5>;

/// The usual Slovak school scale, used when "Znamky.dat" cannot be read.
GradeRanges DefaultGradeRanges();
/// The first five lines of "Znamky.dat": "Low|High|..." for grades 1..5. Nothing when a line is missing or
/// malformed.
std::optional<GradeRanges> ParseGradeRanges(const std::vector<std::string>& lines);

/// Correct / (Correct + Wrong) x 100 rounded to the nearest integer, a half to the even neighbour.
/// A game without answers gives 0.
int Percentage(int correct, int wrong);
/// The grade of the first range that holds `percent`; `previous` when none does.
std::uint8_t GradeFor(int percent, const GradeRanges& ranges, std::uint8_t previous);

/// "[" + category + "-" + topic + "-" + the kind's table letter + "]" ("?" for no kind).
std::string TableHeader(int category, int topicInCategory, GameKind gameKind);

/// A row line "Name|Correct|Wrong|Grade" read back: the name cut to 30 characters, each number kept in 8 bits;
/// a field that is not a number counts as 0.
TResultRow ParseRowLine(const std::string& line);
std::string RowLine(const TResultRow& row);

/// Ten empty rows, then the working slot (11 in all).
using TableRows = std::array<TResultRow, 11>;
TableRows EmptyRows();

/// Reads the table under `header` into rows 0..9 and cuts its section (header and rows) out of `lines`.
/// When the header is not a line of its own the rows stay empty and `lines` is unchanged.
void CutTopicTable(std::vector<std::string>& lines, const std::string& header, TableRows& rows);
/// Adds the section (header, then rows 0..9) to the end of `lines`.
void AppendTopicTable(std::vector<std::string>& lines, const std::string& header, const TableRows& rows);

/// Places row 10 into the table: one pass from the bottom, exchanging neighbours while the lower one ranks
/// before the upper one. Afterwards row 10 holds the row that fell out.
void PlaceNewEntry(TableRows& rows);

/// The name of topic 1..18 (Windows-1250); empty outside.
std::string TopicName(int topicNumber);
/// " - " + the kind's title in the log: " - Test", " - Spájačky", " - Správnosť", " - Obrázky" (Windows-1250);
/// empty for no kind.
std::string KindEnding(GameKind gameKind);

/// The user's short date and time formats (d.M.yyyy and H:mm where the locale gives none).
std::string ShortDate(const std::tm& t);
std::string ShortTime(const std::tm& t);

/// The four lines that the results log gets for one result (Windows-1250, without line ends).
std::array<std::string, 4> LogLines(const std::string& playerName, const std::string& date, const std::string& time,
                                    int topicNumber, GameKind gameKind, int correct, int wrong, int grade);

} // namespace kvo
