// The 18 topics in their five groups: the numbering and the names every part of the system shares.
#pragma once

#include <string_view>

namespace kvo {

/// Topics before group 1..5: 0, 3, 6, 11, 15; 0 outside.
int TopicOffset(int group);
/// Topics in group 1..5: 3, 3, 5, 4, 3; 0 outside.
int TopicsInGroup(int group);
/// The topic number 1..18 of a group and a place in it; 0 when there is no such topic.
int TopicNumberOf(int group, int topicInGroup);
/// The topic's name in UTF-8 ("Planéta Zem" .. "Kraje a mestá"); empty outside 1..18.
std::string_view TopicNameUtf8(int topicNumber);

} // namespace kvo
