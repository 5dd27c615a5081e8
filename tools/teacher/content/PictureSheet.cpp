#include "PictureSheet.h"

#include "MapFrames.h"
#include "MapGeo.h"
#include "MapSheet.h"
#include "base/Encoding.h"
#include "base/Files.h"
#include "core/ContentText.h"
#include "core/Topics.h"
#include "toolkit/Decode.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace kvo::content {

namespace {

using worksheet::Request;

std::string paper(std::string_view cp1250) {
    return tk::cp1250ToUtf8(trimmed(cp1250));
}

bool endsWithNoCase(std::string_view s, std::string_view end) {
    if (s.size() < end.size()) {
        return false;
    }
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char a = s[s.size() - end.size() + i];
        if (std::tolower(static_cast<unsigned char>(a)) != end[i]) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::string>> contentLines(const std::string& dataRoot, const std::string& file) {
    const auto path = tk::resolvePath(dataRoot + file);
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

std::optional<tk::Bitmap> decodePicture(const std::string& path, std::string_view name) {
    const auto bytes = readWholeFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    const bool jpeg = endsWithNoCase(name, "jpg") || endsWithNoCase(name, "jpeg");
    auto picture = jpeg ? tk::decodeJpeg(*bytes) : tk::decodeBmp(*bytes);
    if (!picture || picture->empty()) {
        return std::nullopt;
    }
    return picture;
}

} // namespace

PictureDraw DrawPictureSheet(const Request& request, bool mapsOnly, const std::vector<std::string>& topicFile,
                             const std::vector<std::string>& obrLines, std::mt19937& rng) {
    PictureDraw out;
    const int topic = TopicNumberOf(request.category, request.topicInCategory);
    if (topic == 0 || request.count < 1 || request.count > worksheet::kMaxExamples) {
        out.problem = PictureProblem::BadRequest;
        return out;
    }
    if (mapsOnly && !obr::TopicHasMaps(topic)) {
        out.problem = PictureProblem::NoMaps;
        return out;
    }
    auto store = std::make_unique<obr::TaskStore>();
    const obr::LoadProblem loaded =
        store->Load(topic, request.category, request.topicInCategory, topicFile, obrLines, 0);
    if (loaded == obr::LoadProblem::MissingPhotoSection) {
        out.problem = PictureProblem::NoContentFile;
        return out;
    }
    if (mapsOnly) {
        for (int s = 0; s < store->SectionCount; ++s) {
            const auto& lines = store->SectionLists[static_cast<std::size_t>(s)];
            if (!lines.empty() && PictureKindOf(lines[0]) == 'O') {
                store->Remaining[static_cast<std::size_t>(s)] = 0;
            }
        }
    }
    out.available = store->DrawableTotal();
    if (out.available < request.count) {
        out.problem = mapsOnly && out.available == 0 ? PictureProblem::NoMaps : PictureProblem::TooFewTasks;
        return out;
    }

    // The game's draw, page by page: the marks of a page stay for the next one.
    struct Drawn {
        obr::TOtazka task;
        obr::DrawnLine line;
    };
    std::vector<Drawn> drawn;
    for (int left = request.count; left > 0;) {
        const int page = std::min(left, obr::TaskStore::kMaxRows);
        if (!store->DrawTasks(page, rng)) {
            out.problem = PictureProblem::TooFewTasks;
            return out;
        }
        for (int i = 0; i < page; ++i) {
            drawn.push_back(
                {store->Tasks[static_cast<std::size_t>(i)], store->DrawnLines[static_cast<std::size_t>(i)]});
        }
        left -= page;
    }

    PictureSheet sheet;
    sheet.request = request;
    sheet.request.kind = GameKind::Pictures;
    // The maps in the order their first task was drawn; each map's tasks together, the photo tasks last.
    std::map<int, int> mapOfSection;
    for (const Drawn& d : drawn) {
        if (d.task.Kind == 'O' || mapOfSection.count(d.line.Section)) {
            continue;
        }
        SheetMap m;
        m.section = d.line.Section;
        m.kind = d.task.Kind;
        m.mapName = d.task.MapName;
        const MapSection parsed = ParseMapSection(store->SectionLists[static_cast<std::size_t>(d.line.Section - 1)]);
        for (const MapEntry& e : parsed.entries) {
            SheetPlace p;
            if (!e.empty && e.readable) {
                p.x = e.x;
                p.y = e.y;
                p.name = paper(e.name);
                p.outline = e.outline;
            } else {
                p.x = p.y = -1; // no place: nothing is drawn for it
            }
            m.places.push_back(std::move(p));
        }
        mapOfSection[d.line.Section] = static_cast<int>(sheet.maps.size());
        sheet.maps.push_back(std::move(m));
    }
    for (std::size_t m = 0; m < sheet.maps.size(); ++m) {
        for (const Drawn& d : drawn) {
            if (d.task.Kind == 'O' || mapOfSection[d.line.Section] != static_cast<int>(m)) {
                continue;
            }
            SheetTask t;
            t.kind = d.task.Kind;
            t.map = static_cast<int>(m);
            t.place = d.line.Line - 3;
            const auto& places = sheet.maps[m].places;
            if (t.place >= 0 && t.place < static_cast<int>(places.size())) {
                t.name = places[static_cast<std::size_t>(t.place)].name;
            }
            sheet.maps[m].tasks.push_back(static_cast<int>(sheet.tasks.size()));
            sheet.tasks.push_back(std::move(t));
        }
    }
    for (const Drawn& d : drawn) {
        if (d.task.Kind != 'O') {
            continue;
        }
        SheetTask t;
        t.kind = 'O';
        t.name = paper(d.task.TaskText);
        t.photo = d.task.PhotoName;
        for (std::size_t c = 0; c < 3; ++c) {
            t.choices[c] = paper(d.task.Choices[c]);
        }
        t.correct = d.task.Correct;
        sheet.tasks.push_back(std::move(t));
    }
    for (std::size_t i = 0; i < sheet.tasks.size(); ++i) {
        sheet.tasks[i].number = static_cast<int>(i) + 1;
    }
    out.sheet = std::move(sheet);
    return out;
}

PictureDraw MakePictureSheet(const Request& request, bool mapsOnly, const worksheet::Installation& installation,
                             std::mt19937& rng) {
    PictureDraw out;
    const int topic = TopicNumberOf(request.category, request.topicInCategory);
    std::vector<std::string> topicFile;
    if (topic != 0 && obr::TopicHasMaps(topic)) {
        auto lines = contentLines(installation.dataRoot, std::to_string(topic) + ".dat");
        if (!lines) {
            out.problem = PictureProblem::NoContentFile;
            return out;
        }
        topicFile = std::move(*lines);
    }
    std::vector<std::string> obrLines;
    if (obr::TopicHasPhotos(request.category, request.topicInCategory)) {
        auto lines = contentLines(installation.dataRoot, "obr.dat");
        if (!lines) {
            out.problem = PictureProblem::NoContentFile;
            return out;
        }
        obrLines = std::move(*lines);
    }
    return DrawPictureSheet(request, mapsOnly, topicFile, obrLines, rng);
}

std::string PictureProblemMessage(PictureProblem problem, const Request& request, int available) {
    Request r = request;
    r.kind = GameKind::Pictures;
    std::string topic(worksheet::TopicName(r.category, r.topicInCategory));
    if (topic.empty()) {
        topic = std::to_string(r.category) + "-" + std::to_string(r.topicInCategory);
    }
    switch (problem) {
    case PictureProblem::None:
        return {};
    case PictureProblem::BadRequest:
        return "Pracovný list môže mať od 1 do " + std::to_string(worksheet::kMaxExamples) + " obrázkových úloh.";
    case PictureProblem::NoInstallation:
        return worksheet::ProblemMessage(worksheet::Problem::NoInstallation, r, 0);
    case PictureProblem::NoContentFile:
        return worksheet::ProblemMessage(worksheet::Problem::NoContentFile, r, 0);
    case PictureProblem::NoMaps:
        return "Téma „" + topic + "“ nemá mapové úlohy: bez voľby --len-mapy dostanete úlohy s fotografiami.";
    case PictureProblem::TooFewTasks:
        return worksheet::ProblemMessage(worksheet::Problem::TooFewExamples, r, available);
    }
    return {};
}

// ---------------------------------------------------------------- the sources of the maps

std::vector<std::string> MapContentFolders(const std::optional<std::string>& option) {
    if (option) {
        return {*option};
    }
    std::vector<std::string> out;
#ifdef KVORANA_INSTALLED_MAPS_DIR
    out.emplace_back(KVORANA_INSTALLED_MAPS_DIR);
#endif
#ifdef KVORANA_SOURCE_MAPS_DIR
    out.emplace_back(KVORANA_SOURCE_MAPS_DIR);
#endif
    return out;
}

struct MapSources::Frame {
    std::unique_ptr<maps::Projector> projector;
    maps::FrameGeometry geometry;
};

MapSources::MapSources(std::vector<std::string> contentFolders, std::string mediaRoot)
    : folders_(std::move(contentFolders)), mediaRoot_(std::move(mediaRoot)) {}

MapSources::~MapSources() = default;

const maps::SectionSource* MapSources::find(int topic, const std::string& mapName, char kind) {
    auto it = topics_.find(topic);
    if (it == topics_.end()) {
        std::unique_ptr<maps::TopicSource> source;
        for (const std::string& folder : folders_) {
            for (const std::string& name : {std::string(topic < 10 ? "0" : "") + std::to_string(topic) + ".txt",
                                            std::to_string(topic) + ".txt"}) {
                const std::string path = folder + "/" + name;
                const auto text = tk::fileExists(path) ? readWholeFile(path) : std::nullopt;
                if (!text) {
                    continue;
                }
                std::vector<maps::ContentError> errors;
                source = std::make_unique<maps::TopicSource>(maps::ParseTopicSource(*text, topic, path, errors));
                if (!errors.empty()) {
                    warnings.push_back(path + ": obsah máp má chyby, mapy sa nakreslia len z jeho správnych sekcií");
                }
                break;
            }
            if (source) {
                break;
            }
        }
        it = topics_.emplace(topic, std::move(source)).first;
    }
    if (!it->second) {
        return nullptr;
    }
    for (const maps::SectionSource& s : it->second->sections) {
        if (s.map == mapName && s.kind == kind) {
            return &s;
        }
    }
    return nullptr;
}

MapSources::Frame* MapSources::frameFor(const maps::SectionSource& section) {
    if (!geo_ && !geoFailed_) {
        // A "geodata" folder beside the content, else the installed extracts, else the source tree's.
        std::string dir = maps::DefaultGeoDataDir();
#ifdef KVORANA_GEODATA_DIR
        if (tk::directoryExists(KVORANA_GEODATA_DIR)) {
            dir = KVORANA_GEODATA_DIR;
        }
#endif
        for (const std::string& folder : folders_) {
            if (tk::directoryExists(folder + "/geodata")) {
                dir = folder + "/geodata";
                break;
            }
        }
        try {
            geo_ = std::make_unique<maps::GeoData>(maps::LoadGeoData(dir));
        } catch (const std::exception& e) {
            geoFailed_ = true;
            warnings.push_back(std::string("geografické údaje sa nedajú prečítať: ") + e.what());
        }
    }
    if (!geo_) {
        return nullptr;
    }
    auto it = frames_.find(section.frame);
    if (it == frames_.end()) {
        std::unique_ptr<Frame> frame;
        if (const maps::Frame* f = maps::FindFrame(section.frame)) {
            try {
                frame = std::make_unique<Frame>();
                frame->projector = std::make_unique<maps::Projector>(*f);
                frame->geometry = frame->projector->project(*geo_);
            } catch (const std::exception& e) {
                frame.reset();
                warnings.push_back("výrez " + section.frame + ": " + e.what());
            }
        } else {
            warnings.push_back("výrez " + section.frame + " generátor máp nepozná");
        }
        it = frames_.emplace(section.frame, std::move(frame)).first;
    }
    return it->second.get();
}

bool MapSources::canDraw(const maps::SectionSource& section) {
    return frameFor(section) != nullptr;
}

bool MapSources::draw(cairo_t* cr, const maps::SectionSource& section) {
    Frame* frame = frameFor(section);
    if (!frame) {
        return false;
    }
    maps::DrawSectionBlank(cr, section, *frame->projector, frame->geometry, *geo_);
    return true;
}

std::optional<tk::Bitmap> MapSources::picture(const std::string& mapName, char kind) const {
    const std::string file = mapName + (kind == 'V' ? "_e.bmp" : ".bmp");
    const auto dir = tk::resolveUnder(mediaRoot_, "BMP/mapy");
    const auto path = dir ? tk::resolveUnder(*dir, file) : std::nullopt;
    if (!path || !tk::fileExists(*path)) {
        return std::nullopt;
    }
    return decodePicture(*path, file);
}

std::optional<tk::Bitmap> MapSources::photo(const std::string& name) const {
    const auto dir = tk::resolveUnder(mediaRoot_, "BMP/foto");
    const auto path = dir ? tk::resolveUnder(*dir, name) : std::nullopt;
    if (!path || !tk::fileExists(*path)) {
        return std::nullopt;
    }
    return decodePicture(*path, name);
}

} // namespace kvo::content
