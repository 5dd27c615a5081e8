// The maps command: a teacher's own map tasks. It reads a topic's readable map content, draws and checks its maps,
// and only when every check passes writes the pictures into the data folder's "mapy" (where the game looks for a
// teacher's maps before its own) and the sections into the topic file N.dat, keeping the sections the file does
// not name.
#include "Commands.h"

#include "MapChecks.h"
#include "MapContent.h"
#include "MapDat.h"
#include "MapGenerator.h"
#include "TeacherMaps.h"
#include "base/Files.h"
#include "core/ContentText.h"
#include "core/Installation.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo::content {

namespace fs = std::filesystem;

namespace {

int usage(const std::string& message) {
    std::cerr << message << "\nPoužitie:\n  kvorana-content mapy " << kMapsArguments << "\n";
    return kExitUsage;
}

bool isDirectory(const std::string& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string geoDataDir() {
#ifdef KVORANA_GEODATA_DIR
    if (isDirectory(KVORANA_GEODATA_DIR)) {
        return KVORANA_GEODATA_DIR;
    }
#endif
    return maps::DefaultGeoDataDir();
}

// The game's own map content, whose places a teacher's map may name: the installed copy, else the source tree's.
std::string namesDir() {
    return isDirectory(KVORANA_INSTALLED_MAPS_DIR) ? KVORANA_INSTALLED_MAPS_DIR : KVORANA_SOURCE_MAPS_DIR;
}

// The picture names of the map sections of a topic file; nothing when there is no such file.
std::vector<maps::TopicSection> readTopicFile(const std::string& path, std::string& error) {
    if (!tk::fileExists(path)) {
        return {};
    }
    try {
        return maps::SplitTopicFile(ReadContentFile(path));
    } catch (const std::exception&) {
        error = "Súbor " + path + " sa nedá prečítať.";
        return {};
    }
}

bool writeFile(const fs::path& path, const std::string& bytes) {
    // A new name beside the file, renamed over it: a link to the installed file is replaced, not written through.
    const fs::path temp = path.string() + ".novy-" + std::to_string(::getpid());
    std::error_code ec;
    fs::remove(temp, ec);
    if (!writeFileAtomically(temp.string(), bytes)) {
        return false;
    }
    ::chmod(temp.c_str(), 0664);
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// The line a message "file:line: ..." names; messages of other kinds come last.
long lineOf(const std::string& message, const std::string& file) {
    if (!message.starts_with(file + ":")) {
        return LONG_MAX;
    }
    return std::strtol(message.c_str() + file.size() + 1, nullptr, 10);
}

} // namespace

int runMaps(const std::vector<std::string>& arguments) {
    std::optional<std::string> file;
    std::optional<std::string> configDir;
    std::optional<std::string> galleryDir;
    std::optional<int> topicNumber;
    std::string geoDir = geoDataDir();
    bool tryOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--skusobne") {
            tryOnly = true;
            continue;
        }
        if (!(a.size() > 2 && a.starts_with("--"))) {
            if (file) {
                return usage("Súbor s mapami možno zadať len jeden.");
            }
            file = a;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            return usage("Za voľbou " + a + " chýba hodnota.");
        }
        const std::string& value = arguments[++i];
        if (a == "--config-dir") {
            configDir = value;
        } else if (a == "--galeria") {
            galleryDir = value;
        } else if (a == "--geodata") {
            geoDir = value;
        } else if (a == "--tema") {
            int n = 0;
            if (!(std::istringstream(value) >> n) || n < 1 || n > 18 || std::to_string(n) != value) {
                return usage("Téma je číslo od 1 do 18, nie „" + value + "“.");
            }
            topicNumber = n;
        } else {
            return usage("Neznáma voľba " + a + ".");
        }
    }
    if (!file) {
        return usage("Chýba súbor s mapami (napríklad 07.txt).");
    }
    if (!topicNumber) {
        topicNumber = maps::TopicOfFileName(fs::path(*file).filename().string());
        if (!topicNumber) {
            return usage("Z mena súboru " + *file + " nepoznám tému; zadajte ju voľbou --tema N.");
        }
    }
    const int topic = *topicNumber;
    if (topic == 1 || topic == 2 || topic == 3 || topic == 14) {
        std::cerr << "Téma " << topic << " v hre mapy nemá (mapy majú témy 4 až 13 a 15 až 18).\n";
        return kExitFailed;
    }
    const std::optional<std::string> text = readWholeFile(*file);
    if (!text) {
        std::cerr << "Súbor " << *file << " sa nedá prečítať.\n";
        return kExitFailed;
    }
    const std::string folder = SettingsFolder(configDir);
    const std::optional<InstallationSettings> settings = ReadInstallationSettings(folder);
    if (!settings && !tryOnly) {
        std::cerr << "V priečinku " << folder
                  << " nie je použiteľný súbor KVORANA.INI (zadajte ho voľbou --config-dir).\n";
        return kExitFailed;
    }

    // Read, look up the names, check the places, draw and check the maps.
    maps::GeneratedMaps generated;
    std::vector<maps::ContentError> contentErrors;
    generated.topics.push_back(
        std::make_unique<maps::TopicSource>(maps::ParseTopicSource(*text, topic, *file, contentErrors)));
    std::vector<std::string> problems;
    bool ok = maps::GenerateFromSources(generated, geoDir, namesDir(), problems, contentErrors);
    // The places' own checks name each place's line; the drawn maps' checks that follow name the section's.
    std::vector<maps::ContentError> placeErrors;
    maps::CheckTeacherPlaces(*generated.topics[0], placeErrors);
    std::vector<std::string> placeProblems;
    for (const maps::ContentError& e : placeErrors) {
        placeProblems.push_back(e.text());
    }
    problems.insert(problems.begin(), placeProblems.begin(), placeProblems.end());
    ok = ok && placeErrors.empty();

    // The topic file as it will be, and the picture names the other topics use.
    std::vector<maps::TopicSection> merged;
    std::string dataRoot = settings ? settings->DataRoot : std::string();
    if (ok && settings) {
        std::string error;
        const std::string topicPath = dataRoot + std::to_string(topic) + ".dat";
        std::vector<maps::TopicSection> existing = readTopicFile(topicPath, error);
        std::set<std::string> ours;
        for (const maps::TopicSection& s : existing) {
            ours.insert(maps::SectionMapName(s));
        }
        for (int other = 1; other <= 18 && error.empty(); ++other) {
            if (other == topic) {
                continue;
            }
            for (const maps::TopicSection& s : readTopicFile(dataRoot + std::to_string(other) + ".dat", error)) {
                for (const maps::GeneratedSection& g : generated.sections) {
                    if (maps::SectionMapName(s) == g.source->map) {
                        problems.push_back(*file + ":" + std::to_string(g.source->line) + ": mapu s menom „" +
                                           g.source->map + "“ má už téma " + std::to_string(other) +
                                           "; zvoľte iné meno (mapa = ...)");
                    }
                }
            }
        }
        for (const maps::GeneratedSection& g : generated.sections) {
            const bool shipped = tk::fileExists(settings->MediaRoot + "BMP/mapy/" + g.source->map + ".bmp") ||
                                 tk::fileExists(settings->MediaRoot + "BMP/mapy/" + g.source->map + "_e.bmp");
            if (shipped && !ours.count(g.source->map)) {
                problems.push_back(*file + ":" + std::to_string(g.source->line) + ": mapa s menom „" + g.source->map +
                                   "“ je už v hre; zvoľte iné meno (mapa = ...)");
            }
        }
        if (!error.empty()) {
            problems.push_back(error);
        }
        std::vector<maps::TopicSection> added;
        for (const maps::GeneratedSection& g : generated.sections) {
            added.push_back(g.lines);
        }
        merged = maps::MergeSections(std::move(existing), added);
        // The game redraws some sections' maps before judging a click: no B or P map may end up there.
        for (maps::GeneratedSection& g : generated.sections) {
            for (std::size_t i = 0; i < merged.size(); ++i) {
                if (maps::SectionMapName(merged[i]) == g.source->map) {
                    g.number = int(i) + 1;
                }
            }
            if ((g.source->kind == 'B' || g.source->kind == 'P') && maps::GamePatchesSection(topic, g.number)) {
                problems.push_back(*file + ":" + std::to_string(g.source->line) + ": mapa by bola sekciou " +
                                   std::to_string(g.number) + " témy " + std::to_string(topic) +
                                   ", ktorej mapu hra prekresľuje; mapa B alebo P tu byť nemôže (dajte pred ňu mapu "
                                   "W alebo V)");
            }
        }
        ok = problems.empty();
    }
    if (!ok) {
        // In the order of the file's lines.
        std::stable_sort(problems.begin(), problems.end(), [&file](const std::string& a, const std::string& b) {
            return lineOf(a, *file) < lineOf(b, *file);
        });
        for (const std::string& p : problems) {
            std::cerr << p << "\n";
        }
        const std::size_t n = problems.size();
        std::cerr << "Nič sa nezapísalo (" << n << (n == 1 ? " chyba" : n <= 4 ? " chyby" : " chýb") << ").\n";
        return kExitFailed;
    }

    if (galleryDir) {
        std::string error;
        const std::string fragment = maps::WriteReviewGallery(
            generated, (fs::path(*galleryDir) / "mapy-kontrola").string(), "mapy-kontrola", error);
        const std::string page = "<!DOCTYPE html>\n<html lang=\"sk\"><head><meta charset=\"utf-8\"><title>Mapy témy " +
                                 std::to_string(topic) + "</title></head><body>\n<h1>Mapy zo súboru " +
                                 fs::path(*file).filename().string() + "</h1>\n" + fragment + "</body></html>\n";
        if (!error.empty() || !writeFileAtomically((fs::path(*galleryDir) / "index.html").string(), page)) {
            std::cerr << "Galériu v priečinku " << *galleryDir << " sa nepodarilo zapísať.\n";
            return kExitFailed;
        }
        std::cout << "Galéria na kontrolu: " << (fs::path(*galleryDir) / "index.html").string() << "\n";
    }
    if (tryOnly) {
        std::cout << "Mapy sú v poriadku; nič sa nezapísalo (--skusobne).\n";
        return kExitOk;
    }

    // The pictures first, the topic file last: the game never reads a section whose map is missing.
    const fs::path own = fs::path(dataRoot) / "mapy";
    std::error_code ec;
    if (!fs::is_directory(own, ec)) {
        fs::create_directory(own, ec);
        // The folder belongs to the data folder's group (setgid) and every teacher of the group may write there.
        ::chmod(own.c_str(), 02775);
    }
    for (const auto& [name, bytes] : generated.mediaFiles) {
        const fs::path target = own / fs::path(name).filename();
        if (!writeFile(target, bytes)) {
            std::cerr << "Súbor " << target.string() << " sa nedá zapísať.\n";
            return kExitFailed;
        }
    }
    const fs::path topicFile = fs::path(dataRoot) / (std::to_string(topic) + ".dat");
    if (!writeFile(topicFile, maps::TopicFile(merged))) {
        std::cerr << "Súbor " << topicFile.string() << " sa nedá zapísať.\n";
        return kExitFailed;
    }
    for (const maps::GeneratedSection& g : generated.sections) {
        std::cout << "Mapa " << g.source->map << " (" << g.source->kind << ", " << g.source->places.size()
                  << " miest) je sekciou " << g.number << " témy " << topic << ".\n";
    }
    std::cout << "Obrázky sú v " << own.string() << ", sekcie v " << topicFile.string() << ".\n";
    return kExitOk;
}

} // namespace kvo::content
