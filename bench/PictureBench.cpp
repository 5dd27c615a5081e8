// Speed of the picture game: loading a topic's task sources, and a region click and a hover test on a B map.
#include "rules/PictureTaskStore.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

std::string num3(int v) {
    std::string s = std::to_string(v);
    return std::string(3 - s.size(), '0') + s;
}

// A topic file of 12 sections of 20 places each (W, B and V maps) and a photo section of 40 tasks.
std::vector<std::string> topicFile() {
    std::vector<std::string> lines;
    const char* kinds[] = {"W", "B", "V 4"};
    for (int n = 1; n <= 12; ++n) {
        lines.push_back("[" + std::to_string(n) + "]");
        lines.push_back(kinds[n % 3]);
        lines.push_back("mapa" + std::to_string(n));
        lines.push_back("Nájdi");
        for (int k = 0; k < 20; ++k) {
            const int x = 30 + 28 * k;
            const int y = 40 + 19 * k;
            lines.push_back(n % 3 == 2 ? num3(x - 10) + " " + num3(y - 10) + " 20 20 " + num3(x) + " " + num3(y) +
                                             " Miesto " + std::to_string(k)
                                       : num3(x) + " " + num3(y) + " Miesto " + std::to_string(k));
        }
    }
    return lines;
}

std::vector<std::string> photoFile() {
    std::vector<std::string> lines = {"[3-1]", "O"};
    for (int i = 0; i < 40; ++i) {
        lines.insert(lines.end(), {"Otázka", "správne", "zlé", "zlé", "f.jpg"});
    }
    return lines;
}

void BM_LoadTopicTaskSources(benchmark::State& state) {
    const auto topic = topicFile();
    const auto photos = photoFile();
    kvo::obr::TaskStore store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Load(7, 3, 1, topic, photos, 20));
    }
}
BENCHMARK(BM_LoadTopicTaskSources)->Unit(benchmark::kMicrosecond);

// A map of twelve regions in stripes, with a place in each.
tk::Bitmap regionMap() {
    tk::Bitmap map(640, 480, tk::rgb(40, 90, 200));
    tk::Canvas c(map);
    for (int r = 0; r < 12; ++r) {
        c.fillRect(tk::Rect{20 + 50 * r, 20, 45, 440}, tk::rgb(100 + r * 10, 150, 60 + r * 5));
    }
    return map;
}

void BM_RegionClickOnA640x480Map(benchmark::State& state) {
    const tk::Bitmap map = regionMap();
    std::vector<tk::Point> places;
    for (int r = 0; r < 12; ++r) {
        places.push_back({40 + 50 * r, 240});
    }
    int at = 0;
    for (auto _ : state) {
        // As a click on the drawing surface: a fresh copy, the fill of the clicked area, a pixel read per place.
        tk::Bitmap work = map;
        // Every other click on the sea: the largest area, most of the map.
        const tk::Point click = at % 2 ? tk::Point{5, 5} : tk::Point{40 + 50 * (at % 12), 100 + at % 300};
        tk::Canvas c(work);
        c.brush = tk::Brush{tk::rgb(7, 7, 7), false};
        c.floodFillSurface(click.x, click.y, map.pixel(click.x, click.y));
        const tk::Color area = work.pixel(click.x, click.y);
        int found = -1;
        for (std::size_t i = 0; i < places.size() && found < 0; ++i) {
            found = work.pixel(places[i].x, places[i].y) == area ? static_cast<int>(i) : -1;
        }
        benchmark::DoNotOptimize(found);
        ++at;
    }
}
BENCHMARK(BM_RegionClickOnA640x480Map)->Unit(benchmark::kMicrosecond);

void BM_HoverTestOnAMouseMove(benchmark::State& state) {
    const tk::Bitmap map = regionMap();
    std::vector<tk::Color> anchors;
    for (int r = 0; r < 20; ++r) {
        anchors.push_back(map.pixel(40 + 50 * (r % 12), 240));
    }
    int at = 0;
    for (auto _ : state) {
        const tk::Color c = map.pixel(at % 640, (at / 640) % 480);
        bool hand = false;
        for (tk::Color a : anchors) {
            hand = hand || a == c;
        }
        benchmark::DoNotOptimize(hand);
        at += 7;
    }
}
BENCHMARK(BM_HoverTestOnAMouseMove)->Unit(benchmark::kNanosecond);

} // namespace
