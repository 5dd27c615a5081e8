#include "core/Topics.h"

#include <array>

namespace kvo {

namespace {

constexpr std::array<int, 6> kOffsets = {0, 0, 3, 6, 11, 15};
constexpr std::array<int, 6> kCounts = {0, 3, 3, 5, 4, 3};
constexpr std::array<std::string_view, 19> kNames = {
    "",
    "Planéta Zem",
    "Glóbus a mapa",
    "Fyzickogeografické sféry",
    "Tichý oceán a Oceánia",
    "Indický oceán",
    "Atlantický a Severný ľadový oceán",
    "Ázia",
    "Afrika",
    "Amerika",
    "Európa",
    "Austrália a Antarktída",
    "Obyvateľstvo a sídla",
    "Svetové hospodárstvo",
    "Ekológia",
    "Politické rozdelenie sveta",
    "Prírodné podmienky a obyvateľstvo",
    "Hospodárstvo",
    "Kraje a mestá",
};

} // namespace

int TopicOffset(int group) {
    return group >= 1 && group <= 5 ? kOffsets[static_cast<std::size_t>(group)] : 0;
}

int TopicsInGroup(int group) {
    return group >= 1 && group <= 5 ? kCounts[static_cast<std::size_t>(group)] : 0;
}

int TopicNumberOf(int group, int topicInGroup) {
    return topicInGroup >= 1 && topicInGroup <= TopicsInGroup(group) ? TopicOffset(group) + topicInGroup : 0;
}

std::string_view TopicNameUtf8(int topicNumber) {
    return topicNumber >= 1 && topicNumber <= 18 ? kNames[static_cast<std::size_t>(topicNumber)] : std::string_view{};
}

} // namespace kvo
