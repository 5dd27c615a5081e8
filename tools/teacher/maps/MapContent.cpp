#include "MapContent.h"

#include "FreeFrames.h"
#include "MapFrames.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kvo::maps {

namespace {

std::string trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        out.push_back(trim(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) {
            return out;
        }
        start = at + 1;
    }
}

// A value without its comment: "; ..." after the value (places keep their ';', the outline's separator).
std::string withoutComment(std::string_view v) {
    const std::size_t at = v.find(';');
    return trim(at == std::string_view::npos ? v : v.substr(0, at));
}

std::optional<double> number(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

// "48.2082 16.3738" (or with a comma between): latitude first.
std::optional<LonLat> latLon(std::string_view s) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!cur.empty()) {
                parts.push_back(cur);
                cur.clear();
            }
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) {
        parts.push_back(cur);
    }
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto lat = number(parts[0]);
    const auto lon = number(parts[1]);
    if (!lat || !lon || std::abs(*lat) > 90 || std::abs(*lon) > 360) {
        return std::nullopt;
    }
    return LonLat{*lon, *lat};
}

bool validMapName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool validCode(std::string_view s) {
    // "AT", or "SK-BL": two capitals, optionally a hyphen and one to three capitals or digits.
    if (s.size() < 2 || !std::isupper(static_cast<unsigned char>(s[0])) ||
        !std::isupper(static_cast<unsigned char>(s[1]))) {
        return false;
    }
    if (s.size() == 2) {
        return true;
    }
    if (s[2] != '-' || s.size() < 4 || s.size() > 6) {
        return false;
    }
    return std::all_of(s.begin() + 3, s.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
    });
}

} // namespace

bool IsRiverSection(const SectionSource& s) {
    return s.kind != 'B' && s.kind != 'P' && s.question.find("rieku") != std::string::npos;
}

std::optional<std::string> QuestionWord(std::string_view question) {
    static constexpr std::string_view words[] = {"Kde", "Ktor", "Čo", "Ako", "Kam", "Odkiaľ", "Kedy", "Prečo", "Koľko"};
    const std::string q = trim(question);
    for (std::string_view w : words) {
        if (q.rfind(w, 0) == 0) {
            const std::string_view rest = std::string_view(q).substr(w.size());
            // The word itself or its forms (Ktorý, Ktorá, Ktoré), not a longer word such as "Kdekoľvek".
            if (w == "Ktor" || rest.empty() || rest.front() == ' ' || rest.front() == ',') {
                std::size_t end = q.find(' ');
                return q.substr(0, end == std::string::npos ? q.size() : end);
            }
        }
    }
    return std::nullopt;
}

bool SectionSource::hasLayer(std::string_view layer) const {
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

std::string ContentError::text() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

std::optional<int> TopicOfFileName(const std::string& fileName) {
    if (fileName.size() < 5 || fileName.size() > 6 || fileName.substr(fileName.size() - 4) != ".txt") {
        return std::nullopt;
    }
    const std::string stem = fileName.substr(0, fileName.size() - 4);
    int v = 0;
    const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), v);
    if (ec != std::errc() || end != stem.data() + stem.size() || v < 1 || v > 18) {
        return std::nullopt;
    }
    return v;
}

TopicSource ParseTopicSource(const std::string& text, int topic, const std::string& file,
                             std::vector<ContentError>& errors) {
    TopicSource t;
    t.topic = topic;
    t.file = file;
    auto error = [&](int line, std::string message) { errors.push_back({file, line, std::move(message)}); };
    std::string_view rest = text;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        rest.remove_prefix(3);
    }
    int lineNo = 0;
    SectionSource* cur = nullptr;
    std::vector<std::string_view> lines;
    while (!rest.empty()) {
        const std::size_t nl = rest.find('\n');
        lines.push_back(rest.substr(0, nl));
        rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    }
    auto finish = [&](SectionSource* s) {
        if (!s) {
            return;
        }
        if (s->kind == 0) {
            error(s->line, "sekcii chýba „druh“ (B, P, W alebo V)");
        }
        if (s->map.empty()) {
            error(s->line, "sekcii chýba „mapa“ (meno obrázka)");
        }
        if (s->frame.empty()) {
            error(s->line, "sekcii chýba „vyrez“ (výrez mapy)");
        }
        if (s->question.empty()) {
            error(s->line, "sekcii chýba „otazka“ (začiatok otázky)");
        }
        if (s->kind == 'V' && (s->shown < 2 || s->shown > 6)) {
            error(s->line, "sekcia V potrebuje „pocet“ (koľko miest sa ukáže v úlohe) od 2 do 6");
        }
        if (s->places.empty()) {
            error(s->line, "sekcia nemá miesta („miesto“)");
        }
    };
    for (std::string_view raw : lines) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line == "[sekcia]") {
            finish(cur);
            t.sections.push_back({});
            cur = &t.sections.back();
            cur->line = lineNo;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error(lineNo, "riadok má byť „[sekcia]“, poznámka alebo „kľúč = hodnota“");
            continue;
        }
        if (!cur) {
            error(lineNo, "kľúč pred prvým riadkom „[sekcia]“");
            continue;
        }
        const std::string key = trim(std::string_view(line).substr(0, eq));
        const std::string_view value = std::string_view(line).substr(eq + 1);
        if (key == "druh") {
            const std::string v = withoutComment(value);
            if (v.size() != 1 || std::string_view("BPWV").find(v[0]) == std::string_view::npos) {
                error(lineNo, "„druh“ je B, P, W alebo V");
            } else {
                cur->kind = v[0];
            }
        } else if (key == "mapa") {
            cur->map = withoutComment(value);
            if (!validMapName(cur->map)) {
                error(lineNo, "„mapa“ sa píše malými písmenami bez diakritiky, číslicami a znakom „_“");
            }
        } else if (key == "vyrez") {
            cur->frame = withoutComment(value);
            std::string boxProblem;
            if (LooksLikeBox(cur->frame) && !FreeFrame(cur->frame, boxProblem)) {
                error(lineNo, boxProblem);
            } else if (!FindFrame(cur->frame)) {
                std::string names;
                for (const Frame& f : Frames()) {
                    names += (names.empty() ? "" : ", ") + std::string(f.name);
                }
                error(lineNo, "výrez „" + cur->frame + "“ neexistuje (výrezy: " + names + ")");
            }
        } else if (key == "otazka") {
            cur->question = withoutComment(value);
        } else if (key == "pocet") {
            const auto v = number(withoutComment(value));
            if (!v || *v != std::floor(*v)) {
                error(lineNo, "„pocet“ je celé číslo");
            } else {
                cur->shown = static_cast<int>(*v);
            }
        } else if (key == "vrstvy") {
            for (const std::string& layer : split(withoutComment(value), ' ')) {
                if (layer.empty()) {
                    continue;
                }
                if (std::find(std::begin(kLayers), std::end(kLayers), layer) == std::end(kLayers)) {
                    error(lineNo, "vrstva „" + layer + "“ neexistuje (hranice, rieky, jazera, kraje, mesta, reliéf)");
                } else {
                    cur->layers.push_back(layer);
                }
            }
        } else if (key == "miesto") {
            const std::vector<std::string> f = split(value, '|');
            PlaceSource p;
            p.line = lineNo;
            p.name = f[0];
            if (p.name.empty()) {
                error(lineNo, "miesto bez mena");
                continue;
            }
            if (cur->kind == 0) {
                error(lineNo, "„druh“ musí byť pred miestami");
                continue;
            }
            if (f.size() == 1) {
                // A place by its name only: its position or region comes from the name index.
                p.name = withoutComment(f[0]);
                p.byName = true;
                cur->places.push_back(std::move(p));
                continue;
            }
            bool ok = true;
            if (cur->kind == 'B') {
                if (f.size() < 2 || f.size() > 3 || !validCode(withoutComment(f[1]))) {
                    ok = false;
                    error(lineNo, "miesto B sa píše „meno | kód oblasti“ (AT, SK-BL), prípadne ešte „| šírka dĺžka“");
                } else {
                    p.code = withoutComment(f[1]);
                    if (f.size() == 3) {
                        p.point = latLon(withoutComment(f[2]));
                        if (!p.point) {
                            ok = false;
                            error(lineNo, "bod sa píše „šírka dĺžka“ v stupňoch s desatinnou bodkou");
                        }
                    }
                }
            } else if (cur->kind == 'P') {
                if (f.size() != 3 || !(p.point = latLon(f[1]))) {
                    ok = false;
                    error(lineNo, "miesto P sa píše „meno | šírka dĺžka | obrys“ (šírka dĺžka; šírka dĺžka; ...)");
                } else {
                    for (const std::string& v : split(f[2], ';')) {
                        if (v.empty()) {
                            continue;
                        }
                        const auto ll = latLon(v);
                        if (!ll) {
                            ok = false;
                            error(lineNo, "bod obrysu „" + v + "“ nie je „šírka dĺžka“");
                            break;
                        }
                        p.outline.push_back(*ll);
                    }
                    if (ok && p.outline.size() < 3) {
                        ok = false;
                        error(lineNo, "obrys potrebuje aspoň 3 body");
                    }
                }
            } else if (f.size() != 2 || !(p.point = latLon(withoutComment(f[1])))) {
                ok = false;
                error(lineNo, std::string("miesto ") + cur->kind +
                                  " sa píše „meno | šírka dĺžka“ v stupňoch s desatinnou bodkou");
            }
            if (ok) {
                cur->places.push_back(std::move(p));
            }
        } else {
            error(lineNo, "kľúč „" + key + "“ neexistuje (druh, mapa, vyrez, otazka, pocet, vrstvy, miesto)");
        }
    }
    finish(cur);
    return t;
}

} // namespace kvo::maps
