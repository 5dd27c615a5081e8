#include "MapGenerator.h"

#include "MapChecks.h"
#include "MapDat.h"
#include "MapFrames.h"
#include "PlaceNames.h"
#include "rules/PictureTasks.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

namespace kvo::maps {

namespace fs = std::filesystem;

namespace {

// The least a topic's maps should hold: with its photo section's 15 tasks, 40 drawable tasks a topic.
int wantedMapTasks(int topic) {
    return topic == 13 || topic == 15 ? 40 : 25;
}

struct Job {
    const Frame* frame;
    std::vector<std::pair<const TopicSource*, int>> sections; // topic, index of the section
};

// Places written by their names only get their positions, codes and outlines from the name index.
bool ResolveNames(GeneratedMaps& out, const GeoData& geo, const std::string& namesDir,
                  std::vector<std::string>& errors) {
    if (std::none_of(out.topics.begin(), out.topics.end(), [](const auto& t) { return HasPlacesByName(*t); })) {
        return true;
    }
    const PlaceNameIndex index(namesDir, geo, errors);
    std::vector<ContentError> found;
    for (const auto& t : out.topics) {
        index.resolve(*t, found);
    }
    for (const ContentError& e : found) {
        errors.push_back(e.text());
    }
    return errors.empty();
}

} // namespace

std::vector<std::string> GeneratedMaps::summary() const {
    std::vector<std::string> out;
    for (const auto& t : topics) {
        std::map<char, std::pair<int, int>> byKind;
        int tasks = 0;
        for (const SectionSource& s : t->sections) {
            auto& k = byKind[s.kind];
            ++k.first;
            k.second += int(s.places.size());
            tasks += int(s.places.size());
        }
        std::string line = "topic " + std::to_string(t->topic) + ": " + std::to_string(t->sections.size()) +
                           " sections, " + std::to_string(tasks) + " map tasks (";
        bool first = true;
        for (const auto& [kind, n] : byKind) {
            line += (first ? "" : ", ") + std::string(1, kind) + " " + std::to_string(n.first) + "/" +
                    std::to_string(n.second);
            first = false;
        }
        line += ")";
        if (tasks < wantedMapTasks(t->topic)) {
            line += "; fewer than the " + std::to_string(wantedMapTasks(t->topic)) + " a topic should have";
        }
        out.push_back(line);
    }
    return out;
}

bool GenerateMaps(const std::string& mapsDir, const std::string& geoDir, GeneratedMaps& out,
                  std::vector<std::string>& errors) {
    std::vector<ContentError> contentErrors;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(mapsDir, ec)) {
        if (e.is_regular_file() && TopicOfFileName(e.path().filename().string())) {
            files.push_back(e.path());
        }
    }
    if (ec) {
        errors.push_back(mapsDir + ": " + ec.message());
        return false;
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return *TopicOfFileName(a.filename().string()) < *TopicOfFileName(b.filename().string());
    });
    std::set<int> seenTopics;
    for (const fs::path& f : files) {
        const int topic = *TopicOfFileName(f.filename().string());
        std::ifstream in(f, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            errors.push_back("súbor " + f.string() + " sa nedá prečítať");
            continue;
        }
        if (!seenTopics.insert(topic).second) {
            errors.push_back(f.string() + ": druhý súbor témy " + std::to_string(topic));
            continue;
        }
        if (topic == 1 || topic == 2 || topic == 3 || topic == 14) {
            errors.push_back(f.string() + ": téma " + std::to_string(topic) + " v hre mapy nemá");
            continue;
        }
        out.topics.push_back(
            std::make_unique<TopicSource>(ParseTopicSource(text.str(), topic, f.string(), contentErrors)));
    }
    return GenerateFromSources(out, geoDir, mapsDir, errors, std::move(contentErrors));
}

bool GenerateFromSources(GeneratedMaps& out, const std::string& geoDir, const std::string& namesDir,
                         std::vector<std::string>& errors, std::vector<ContentError> contentErrors) {
    // Picture names are unique across all topics; the patched sections are left to the maps made for them.
    std::map<std::string, std::string> mapNames;
    for (const auto& t : out.topics) {
        for (std::size_t i = 0; i < t->sections.size(); ++i) {
            SectionSource& s = t->sections[i];
            const std::string where = t->file + ":" + std::to_string(s.line);
            if (!s.map.empty() && !mapNames.emplace(s.map, where).second) {
                contentErrors.push_back(
                    {t->file, s.line, "meno obrázka „" + s.map + "“ sa už používa (" + mapNames[s.map] + ")"});
            }
            // A map of Slovakia always shows its rivers, whether the section names the layer or not.
            if (const Frame* f = FindFrame(s.frame); f && f->detailed && s.kind != 'B' && !s.hasLayer("rieky")) {
                s.layers.push_back("rieky");
            }
            if (IsRiverSection(s) && !s.hasLayer("rieky")) {
                contentErrors.push_back({t->file, s.line, "mapa, ktorá sa pýta na rieky, potrebuje vrstvu „rieky“"});
            }
            if (const auto word = QuestionWord(s.question)) {
                contentErrors.push_back({t->file, s.line,
                                         "otázka sa začína slovom „" + *word +
                                             "“, ale hra za meno miesta nedáva otáznik: "
                                             "napíšte ju ako výzvu („Ukáž, kde leží“)"});
            }
            if ((s.kind == 'B' || s.kind == 'P') && GamePatchesSection(t->topic, int(i) + 1)) {
                contentErrors.push_back(
                    {t->file, s.line,
                     "hra opravuje mapu " + std::to_string(i + 1) + ". sekcie témy " + std::to_string(t->topic) +
                         ": sekcia B ani P nesmie mať toto poradie (dajte pred ňu sekciu iného druhu)"});
            }
        }
    }
    for (const ContentError& e : contentErrors) {
        errors.push_back(e.text());
    }
    if (!errors.empty()) {
        return false;
    }
    GeoData geo;
    try {
        geo = LoadGeoData(geoDir);
    } catch (const std::exception& e) {
        errors.push_back(e.what());
        return false;
    }
    if (!ResolveNames(out, geo, namesDir, errors)) {
        return false;
    }
    // One job per frame: its geodata is projected once for all its maps.
    std::vector<Job> jobs;
    for (const auto& t : out.topics) {
        for (std::size_t i = 0; i < t->sections.size(); ++i) {
            const Frame* f = FindFrame(t->sections[i].frame);
            auto it = std::find_if(jobs.begin(), jobs.end(), [f](const Job& j) { return j.frame == f; });
            if (it == jobs.end()) {
                jobs.push_back({f, {}});
                it = jobs.end() - 1;
            }
            it->sections.push_back({t.get(), int(i)});
        }
    }
    std::vector<GeneratedSection> done;
    std::mutex lock;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (;;) {
            const std::size_t j = next.fetch_add(1);
            if (j >= jobs.size()) {
                return;
            }
            const Job& job = jobs[j];
            std::vector<std::string> problems;
            std::vector<GeneratedSection> made;
            try {
                const Projector projector(*job.frame);
                const bool physical = std::any_of(job.sections.begin(), job.sections.end(), [](const auto& ts) {
                    return IsPhysical(ts.first->sections[std::size_t(ts.second)]);
                });
                const FrameGeometry geometry = projector.project(geo, physical);
                for (const auto& [topic, index] : job.sections) {
                    const SectionSource& s = topic->sections[std::size_t(index)];
                    std::vector<ContentError> drawErrors;
                    GeneratedSection g;
                    g.topic = topic->topic;
                    g.number = index + 1;
                    g.source = &s;
                    g.drawing = DrawSection(s, projector, geometry, geo, topic->file, drawErrors);
                    std::vector<std::string> found;
                    g.lines = SectionLines(s.kind, s.shown, s.map, s.question, g.drawing.places, found);
                    if (s.kind == 'B') {
                        const auto p = CheckRegionMap(g.drawing.picture, g.drawing.palette, g.drawing.places);
                        found.insert(found.end(), p.begin(), p.end());
                        const auto q = CheckNeighbourColours(g.drawing.picture, g.drawing.places);
                        found.insert(found.end(), q.begin(), q.end());
                    } else if (s.kind == 'P') {
                        const auto p = CheckOutlines(g.drawing.places);
                        found.insert(found.end(), p.begin(), p.end());
                        const auto r = CheckRelief(g.drawing.picture, geometry.relief, g.drawing.places);
                        found.insert(found.end(), r.begin(), r.end());
                    } else {
                        auto p = CheckPointMap(s.kind, s.shown, g.drawing.places);
                        if (IsPhysical(s)) {
                            const auto q = CheckGlaciersOnIce(g.drawing.places, geometry.relief);
                            p.insert(p.end(), q.begin(), q.end());
                        }
                        if (IsRiverSection(s)) {
                            const auto q = CheckOnRivers(g.drawing.places, geometry.rivers);
                            p.insert(p.end(), q.begin(), q.end());
                        }
                        if (s.kind == 'V') {
                            const auto q = CheckRevealPair(g.drawing.empty, g.drawing.picture, g.drawing.overlay);
                            p.insert(p.end(), q.begin(), q.end());
                        }
                        found.insert(found.end(), p.begin(), p.end());
                    }
                    // The lines as the game reads them.
                    const MapSection parsed = ParseMapSection(g.lines);
                    for (const TaskProblem& tp : parsed.problems) {
                        if (!tp.warning) {
                            found.push_back(std::to_string(tp.line) + ". riadok sekcie: " + tp.message);
                        }
                    }
                    for (const ContentError& e : drawErrors) {
                        problems.push_back(e.text());
                    }
                    for (const std::string& f : found) {
                        problems.push_back(topic->file + ":" + std::to_string(s.line) + ": mapa „" + s.map + "“: " + f);
                    }
                    made.push_back(std::move(g));
                }
            } catch (const std::exception& e) {
                problems.push_back(std::string("výrez „") + std::string(job.frame->name) + "“: " + e.what());
            }
            std::lock_guard<std::mutex> guard(lock);
            errors.insert(errors.end(), problems.begin(), problems.end());
            for (GeneratedSection& g : made) {
                done.push_back(std::move(g));
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads && t < jobs.size(); ++t) {
        pool.emplace_back(worker);
    }
    worker();
    for (std::thread& t : pool) {
        t.join();
    }
    if (!errors.empty()) {
        std::sort(errors.begin(), errors.end());
        return false;
    }
    std::sort(done.begin(), done.end(), [](const GeneratedSection& a, const GeneratedSection& b) {
        return std::pair{a.topic, a.number} < std::pair{b.topic, b.number};
    });
    out.sections = std::move(done);
    std::map<int, std::vector<std::vector<std::string>>> byTopic;
    for (const GeneratedSection& g : out.sections) {
        byTopic[g.topic].push_back(g.lines);
        if (g.source->kind == 'V') {
            out.mediaFiles.push_back({"BMP/mapy/" + g.source->map + "_e.bmp", EncodeBmp(g.drawing.empty)});
            out.mediaFiles.push_back({"BMP/mapy/" + g.source->map + "_f.bmp", EncodeBmp(g.drawing.picture)});
        } else {
            out.mediaFiles.push_back({"BMP/mapy/" + g.source->map + ".bmp", EncodeBmp(g.drawing.picture)});
        }
    }
    for (const auto& [topic, sections] : byTopic) {
        out.dataFiles.push_back({std::to_string(topic) + ".dat", TopicFile(sections)});
    }
    return true;
}

bool WriteMaps(const GeneratedMaps& maps, const std::string& mediaDir, const std::string& dataDir, std::string& error) {
    auto write = [&error](const fs::path& path, const std::string& bytes) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            error = "súbor " + path.string() + " sa nedá zapísať";
            return false;
        }
        return true;
    };
    for (const auto& [name, bytes] : maps.mediaFiles) {
        if (!write(fs::path(mediaDir) / name, bytes)) {
            return false;
        }
    }
    for (const auto& [name, bytes] : maps.dataFiles) {
        if (!write(fs::path(dataDir) / name, bytes)) {
            return false;
        }
    }
    return true;
}

} // namespace kvo::maps
