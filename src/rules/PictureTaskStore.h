// The task store of the picture game: the section lists of a topic (its map sections and its photo section), how
// many tasks each may still give, and the draw of a page's tasks without repeats within a game. Every draw ends:
// a section is drawn from only while it holds a task that can still be drawn, and a game that cannot be filled
// does not start.
#pragma once

#include "base/Geometry.h"
#include "rules/PictureTasks.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace kvo::obr {

/// One place of a map task.
struct TPozice {
    int X = 0;
    int Y = 0;
    std::uint16_t RectLeft = 0; ///< V: the revealed rectangle around the place
    std::uint16_t RectTop = 0;
    std::uint16_t RectWidth = 0;
    std::uint16_t RectHeight = 0;
    std::vector<tk::Point> Outline; ///< P: the place's polygon
    std::uint32_t AnchorColor = 0;  ///< B: the map's colour at the place's point, set when the task is shown
};

/// The pupil's answer before there is one, and a click that hit none of the listed places.
inline constexpr std::uint8_t kNotAnswered = 255;
inline constexpr std::uint8_t kClickedElsewhere = 99;

/// One picture task.
struct TOtazka {
    char Kind = 0;            ///< 'B', 'O', 'P', 'V' or 'W'
    std::uint8_t Section = 0; ///< the section list it was drawn from, 1-based
    std::string MapName;      ///< map tasks: the map picture's name
    std::string TaskText;     ///< the row's text and the question on the task screen
    std::uint8_t Chosen = kNotAnswered;
    std::uint8_t Correct = 0;    ///< index of the right place or caption
    std::uint8_t PointCount = 0; ///< V: places shown
    std::string PhotoName;       ///< O: the photo's file name below "bmp\foto\"
    std::vector<TPozice> Positions;
    std::array<std::string, 3> Choices; ///< O: the captions in screen order
    int ClickX = 0;
    int ClickY = 0;

    bool Answered() const { return Chosen < 100; }
};

/// Where a row's task came from.
struct DrawnLine {
    std::uint8_t Section = 0;
    std::uint8_t Line = 0;
};

/// Why a game cannot start.
enum class LoadProblem {
    None,
    MissingPhotoSection, ///< the topic's section is not in obr.dat
    TooFewTasks,         ///< the sections hold fewer tasks that can be drawn than the game's length
};

/// Topics whose game has no map file (photo tasks only), and those without a photo section (map tasks only).
bool TopicHasMaps(int topicNumber);
bool TopicHasPhotos(int categoryNumber, int topicInCategory);

class TaskStore {
public:
    static constexpr int kMaxRows = 10;

    /// Loads the sections of a topic for a new game: the map sections "[1]", "[2]", ... of `topicFile` (lines of
    /// N.dat; nothing for a topic without maps) up to the first number missing, then the topic's section of
    /// `obrLines`. A section that cannot be read (a kind letter other than B, O, P, V, W; a V task showing more
    /// places than its map has or than the screen can show; unreadable entries) gives no tasks. Fails when the photo
    /// section is missing or when all sections together cannot give `exampleCount` tasks.
    LoadProblem Load(int topicNumber, int categoryNumber, int topicInCategory,
                     const std::vector<std::string>& topicFile, const std::vector<std::string>& obrLines,
                     int exampleCount);

    /// Draws `pageSize` tasks into Tasks[0 .. pageSize-1] and DrawnLines, marking their lines used. False when the
    /// store cannot give them (only possible when fewer remain than the page needs); the store is then unchanged.
    bool DrawTasks(int pageSize, std::mt19937& rng);
    /// Gives the tasks of the current page back (new tasks before a check).
    void ReturnPageTasks();
    /// Tasks that can still be drawn in this game.
    int DrawableTotal() const;

    std::array<std::vector<std::string>, kMaxPictureSections> SectionLists;
    std::array<int, kMaxPictureSections> Remaining{};
    int SectionCount = 0;
    std::array<TOtazka, kMaxRows> Tasks;
    std::array<DrawnLine, kMaxRows> DrawnLines{};
    int PageSize = 0;

private:
    /// The lines of section s (0-based) that a draw may take as its task.
    std::vector<int> freeLines(int s) const;
    /// How many tasks section s (0-based) can still give: its count, but no more than its undrawn lines.
    int available(int s) const;
    void drawMapTask(int s, int line, TOtazka& task, std::mt19937& rng);
    void drawPhotoTask(int s, int line, TOtazka& task, std::mt19937& rng);

    std::array<bool, kMaxPictureSections> readable_{};
    std::array<MapSection, kMaxPictureSections> maps_; ///< the map sections as read when the game was loaded
    std::array<bool, kMaxPictureSections> photo_{};
};

} // namespace kvo::obr
