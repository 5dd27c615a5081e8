#include "MapRender.h"
#include "MapSheet.h"

#include "MapRelief.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <set>

namespace kvo::maps {

namespace {

// The atlas colours.
constexpr std::uint32_t kSea = kSeaColour;
constexpr std::uint32_t kCoast = 0x8DB3CF;
constexpr std::uint32_t kLand = 0xECE5CF;
constexpr std::uint32_t kFocusLand = 0xF6EDC6;
constexpr std::uint32_t kNeighbourLand = 0xE4E1D8;
constexpr std::uint32_t kStateBorder = 0x9E9388;
constexpr std::uint32_t kFocusBorder = 0x8A7C70;
constexpr std::uint32_t kKrajBorder = 0xB8A290;
constexpr std::uint32_t kRiver = 0x5B9BD3;
constexpr std::uint32_t kCityDot = 0x7D746B;
constexpr std::uint32_t kMarker = 0xC8322B;
constexpr std::uint32_t kBand = 0xF7F5EF;
constexpr std::uint32_t kBandLine = 0xD2CBBC;
// B maps: land of states that are not asked for, the one-pixel borders and coasts, the regions' hues.
constexpr std::uint32_t kNeutral = 0xE3E0D9;
constexpr std::uint32_t kRegionBorder = 0x6E6963;
constexpr std::array<std::uint32_t, 8> kHues = {0xF2C8A2, 0xF3DF96, 0xC6DFA2, 0xA7D4C6,
                                                0xC8C2E7, 0xECB9CA, 0xDBC8A4, 0xB3CC9A};
// A region of fewer pixels than this gets a disc instead: the pupil could hardly hit it.
constexpr int kMinRegionPixels = 50;
constexpr int kDiscRadius = 4;
// V: the reveal rectangle around a place.
constexpr int kRevealSize = 44;

double channel(std::uint32_t c, int shift) {
    return double((c >> shift) & 0xFF) / 255.0;
}

void setColour(cairo_t* cr, std::uint32_t c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, channel(c, 16), channel(c, 8), channel(c, 0), alpha);
}

struct Surface {
    cairo_surface_t* surface;
    cairo_t* cr;
    explicit Surface(cairo_format_t format = CAIRO_FORMAT_RGB24)
        : surface(cairo_image_surface_create(format, kPictureWidth, kPictureHeight)), cr(cairo_create(surface)) {}
    ~Surface() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Image image() const {
        cairo_surface_flush(surface);
        Image img;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < kPictureHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < kPictureWidth; ++x) {
                img.at(x, y) = row[x] & 0xFFFFFF;
            }
        }
        return img;
    }
    std::vector<bool> alphaMask() const {
        cairo_surface_flush(surface);
        std::vector<bool> mask(std::size_t(kPictureWidth) * kPictureHeight);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < kPictureHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < kPictureWidth; ++x) {
                mask[std::size_t(y) * kPictureWidth + std::size_t(x)] = (row[x] >> 24) != 0;
            }
        }
        return mask;
    }
};

void addRing(cairo_t* cr, const PixelLine& ring, bool close) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (i == 0) {
            cairo_move_to(cr, ring[i].x, ring[i].y);
        } else {
            cairo_line_to(cr, ring[i].x, ring[i].y);
        }
    }
    if (close) {
        cairo_close_path(cr);
    }
}

void addPolygons(cairo_t* cr, const std::vector<PixelPolygon>& polygons) {
    for (const PixelPolygon& p : polygons) {
        for (const PixelLine& r : p.rings) {
            addRing(cr, r, true);
        }
    }
}

void fillRegion(cairo_t* cr, const PixelRegion& r, std::uint32_t colour) {
    cairo_new_path(cr);
    addPolygons(cr, r.polygons);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, colour);
    cairo_fill(cr);
}

void drawBand(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setColour(cr, kBand);
    cairo_rectangle(cr, 0, 0, kPictureWidth, kBandHeight - 1);
    cairo_fill(cr);
    setColour(cr, kBandLine);
    cairo_rectangle(cr, 0, kBandHeight - 1, kPictureWidth, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

bool inBandOrButton(int x, int y, int margin) {
    return y < kBandHeight + margin || (x > kButtonLeft - margin && y > kButtonTop - margin);
}

// ---------- B maps: regions of exact colours ----------

struct Slot {
    std::string code;
    int place = -1; ///< the place it stands for, or -1 for land that is not asked for
};

std::uint32_t tweak(std::uint32_t c, int step) {
    // The same hue a shade darker per step: the colours stay exact and distinct, the map calm.
    auto down = [step](std::uint32_t v) { return std::uint32_t(std::max(0, int(v) - 3 * step)); };
    return (down((c >> 16) & 0xFF) << 16) | (down((c >> 8) & 0xFF) << 8) | down(c & 0xFF);
}

// The 4-connected components of the pixels of one colour; returns the component of every pixel (-1 elsewhere)
// and each component's size.
struct Components {
    std::vector<int> label;
    std::vector<int> size;
};

Components componentsOf(const Image& img, std::uint32_t colour) {
    Components c;
    c.label.assign(img.pixels.size(), -1);
    std::vector<int> stack;
    for (int start = 0; start < int(img.pixels.size()); ++start) {
        if (img.pixels[std::size_t(start)] != colour || c.label[std::size_t(start)] >= 0) {
            continue;
        }
        const int id = int(c.size.size());
        int count = 0;
        stack.push_back(start);
        c.label[std::size_t(start)] = id;
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++count;
            const int x = p % img.width;
            const int y = p / img.width;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (!img.contains(n[0], n[1])) {
                    continue;
                }
                const int q = n[1] * img.width + n[0];
                if (img.pixels[std::size_t(q)] == colour && c.label[std::size_t(q)] < 0) {
                    c.label[std::size_t(q)] = id;
                    stack.push_back(q);
                }
            }
        }
        c.size.push_back(count);
    }
    return c;
}

// The pixel of a component farthest from its edge (ties: nearest to its centre of mass): where a dot of the
// region sits best. Pixels under the question band or the continue button are not chosen when others exist.
std::optional<IntPoint> innermost(const Image& img, const Components& c, int component) {
    const int w = img.width;
    std::vector<int> dist(img.pixels.size(), -1);
    std::deque<int> queue;
    double sx = 0, sy = 0;
    int n = 0;
    for (int p = 0; p < int(img.pixels.size()); ++p) {
        if (c.label[std::size_t(p)] != component) {
            continue;
        }
        const int x = p % w, y = p / w;
        sx += x;
        sy += y;
        ++n;
        bool edge = x == 0 || y == 0 || x == w - 1 || y == img.height - 1;
        if (!edge) {
            edge = c.label[std::size_t(p - 1)] != component || c.label[std::size_t(p + 1)] != component ||
                   c.label[std::size_t(p - w)] != component || c.label[std::size_t(p + w)] != component;
        }
        if (edge) {
            dist[std::size_t(p)] = 0;
            queue.push_back(p);
        }
    }
    if (n == 0) {
        return std::nullopt;
    }
    while (!queue.empty()) {
        const int p = queue.front();
        queue.pop_front();
        for (int q : {p - 1, p + 1, p - w, p + w}) {
            if (q >= 0 && q < int(dist.size()) && c.label[std::size_t(q)] == component && dist[std::size_t(q)] < 0) {
                dist[std::size_t(q)] = dist[std::size_t(p)] + 1;
                queue.push_back(q);
            }
        }
    }
    const double cx = sx / n, cy = sy / n;
    int best = -1;
    double bestScore = -1;
    for (int pass = 0; pass < 2 && best < 0; ++pass) {
        for (int p = 0; p < int(dist.size()); ++p) {
            if (dist[std::size_t(p)] < 0) {
                continue;
            }
            const int x = p % w, y = p / w;
            if (pass == 0 && inBandOrButton(x, y, 8)) {
                continue;
            }
            // Depth counts most; a little towards the centre of mass breaks ties and keeps dots central.
            const double score = std::min(dist[std::size_t(p)], 12) * 1000.0 - std::hypot(x - cx, y - cy);
            if (score > bestScore) {
                bestScore = score;
                best = p;
            }
        }
    }
    return IntPoint{best % w, best / w};
}

void drawDisc(Image& img, IntPoint c, std::uint32_t colour) {
    const int outer = (kDiscRadius + 1) * (kDiscRadius + 1) + 5;
    for (int dy = -kDiscRadius - 2; dy <= kDiscRadius + 2; ++dy) {
        for (int dx = -kDiscRadius - 2; dx <= kDiscRadius + 2; ++dx) {
            const int d = dx * dx + dy * dy;
            if (!img.contains(c.x + dx, c.y + dy) || d > outer) {
                continue;
            }
            img.at(c.x + dx, c.y + dy) = d <= kDiscRadius * kDiscRadius ? colour : kRegionBorder;
        }
    }
}

PixelPoint centreOf(const PixelRegion& r) {
    // The centre of the region's largest polygon's outer ring (by the shoelace area).
    double bestArea = -1;
    PixelPoint best{};
    for (const PixelPolygon& p : r.polygons) {
        const PixelLine& ring = p.rings.front();
        double a = 0, cx = 0, cy = 0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const PixelPoint& u = ring[i];
            const PixelPoint& v = ring[(i + 1) % ring.size()];
            const double cross = u.x * v.y - v.x * u.y;
            a += cross;
            cx += (u.x + v.x) * cross;
            cy += (u.y + v.y) * cross;
        }
        if (std::abs(a) < 1e-9) {
            cx = ring.front().x * 6 * a;
            cy = ring.front().y * 6 * a;
            if (std::abs(a) < 1e-12) {
                if (bestArea < 0) {
                    best = ring.front();
                    bestArea = 0;
                }
                continue;
            }
        }
        if (std::abs(a) > bestArea) {
            bestArea = std::abs(a);
            best = {cx / (3 * a), cy / (3 * a)};
        }
    }
    return best;
}

void drawRegions(const SectionSource& s, const Projector& projector, const FrameGeometry& g, const std::string& file,
                 std::vector<ContentError>& errors, MapDrawing& out) {
    const Frame& frame = projector.frame();
    // Every region of the map gets a slot; the places' regions their own, every other state one of its own too, so
    // that the borders between them are drawn.
    std::vector<Slot> slots{{"", -1}}; // slot 0: the sea
    std::map<std::string, int> slotOfCode;
    std::map<std::string, int> placeOfCode;
    bool wantKraje = s.hasLayer("kraje");
    for (std::size_t i = 0; i < s.places.size(); ++i) {
        const std::string& code = s.places[i].code;
        if (placeOfCode.count(code)) {
            errors.push_back({file, s.places[i].line, "oblasť " + code + " je na tejto mape dvakrát"});
            continue;
        }
        placeOfCode[code] = int(i);
        wantKraje = wantKraje || code.rfind("SK-", 0) == 0;
    }
    auto slotFor = [&](const std::string& code) {
        std::string key = code;
        if (!placeOfCode.count(key) && !ParentRegion(key).empty()) {
            key = std::string(ParentRegion(key));
        }
        auto it = slotOfCode.find(key);
        if (it != slotOfCode.end()) {
            return it->second;
        }
        const int id = int(slots.size());
        const auto p = placeOfCode.find(key);
        slots.push_back({key, p == placeOfCode.end() ? -1 : p->second});
        slotOfCode[key] = id;
        return id;
    };
    Surface ids;
    cairo_set_antialias(ids.cr, CAIRO_ANTIALIAS_NONE);
    // Slovakia's frame shows no sea: what no state covers is land of no state.
    const std::uint32_t background = frame.detailed ? std::uint32_t(slotFor("--")) : 0u;
    setColour(ids.cr, background);
    cairo_paint(ids.cr);
    for (const PixelRegion& r : g.states) {
        fillRegion(ids.cr, r, std::uint32_t(slotFor(r.code.empty() ? "--" : r.code)));
    }
    if (wantKraje) {
        for (const PixelRegion& r : g.kraje) {
            fillRegion(ids.cr, r, std::uint32_t(slotFor(r.code)));
        }
    }
    if (s.hasLayer("jazera")) {
        cairo_new_path(ids.cr);
        addPolygons(ids.cr, g.lakes);
        setColour(ids.cr, 0);
        cairo_fill(ids.cr);
    }
    const Image idImage = ids.image();
    for (std::size_t i = 0; i < s.places.size(); ++i) {
        // A region too small for the extract's scale is a disc at its given point.
        if (!slotOfCode.count(s.places[i].code) && placeOfCode[s.places[i].code] == int(i) && !s.places[i].point) {
            errors.push_back(
                {file, s.places[i].line, "oblasť " + s.places[i].code + " nie je na mape výrezu „" + s.frame + "“"});
        }
    }
    // Which places' regions touch: they get different hues.
    const std::size_t n = s.places.size();
    std::vector<std::set<int>> touching(n);
    std::vector<long> area(n);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const std::uint32_t a = idImage.at(x, y);
            if (a >= slots.size()) {
                continue;
            }
            const int pa = slots[a].place;
            if (pa >= 0) {
                ++area[std::size_t(pa)];
            }
            for (const auto& [nx, ny] :
                 {std::pair{x + 1, y}, std::pair{x, y + 1}, std::pair{x + 2, y}, std::pair{x, y + 2}}) {
                if (!idImage.contains(nx, ny)) {
                    continue;
                }
                const std::uint32_t b = idImage.at(nx, ny);
                if (b < slots.size() && b != a && pa >= 0 && slots[b].place >= 0) {
                    touching[std::size_t(pa)].insert(slots[b].place);
                    touching[std::size_t(slots[b].place)].insert(pa);
                }
            }
        }
    }
    // Greedy colouring, the most connected first: each place the first exact, unused colour (the least used hue,
    // then its darker shades) that differs clearly from every neighbour coloured before it.
    std::vector<int> order(n);
    for (std::size_t i = 0; i < n; ++i) {
        order[i] = int(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return touching[std::size_t(a)].size() > touching[std::size_t(b)].size(); });
    std::set<std::uint32_t> reserved{kSea, kNeutral, kRegionBorder, kBand, kBandLine, kClickFillColour, kFocusLand};
    out.places.resize(n);
    std::vector<bool> coloured(n, false);
    std::array<int, kHues.size()> uses{};
    for (int i : order) {
        std::array<int, kHues.size()> byUse{};
        for (int h = 0; h < int(kHues.size()); ++h) {
            byUse[std::size_t(h)] = h;
        }
        std::stable_sort(byUse.begin(), byUse.end(),
                         [&](int a, int b) { return uses[std::size_t(a)] < uses[std::size_t(b)]; });
        std::optional<std::pair<int, std::uint32_t>> chosen;
        for (int pass = 0; pass < 2 && !chosen; ++pass) {
            for (int h : byUse) {
                for (int step = 0; step < 12 && !chosen; ++step) {
                    const std::uint32_t c = tweak(kHues[std::size_t(h)], step);
                    if (reserved.count(c)) {
                        continue;
                    }
                    bool clear = true;
                    for (int o : touching[std::size_t(i)]) {
                        clear = clear && (!coloured[std::size_t(o)] ||
                                          DeltaE76(c, out.places[std::size_t(o)].colour) >= kMinNeighbourDeltaE);
                    }
                    // The second pass takes any free colour: the check after drawing names the pair.
                    if (clear || pass == 1) {
                        chosen = {h, c};
                    }
                }
                if (chosen) {
                    break;
                }
            }
        }
        reserved.insert(chosen->second);
        ++uses[std::size_t(chosen->first)];
        out.places[std::size_t(i)].source = &s.places[std::size_t(i)];
        out.places[std::size_t(i)].colour = chosen->second;
        coloured[std::size_t(i)] = true;
    }
    // The picture: every slot's colour, a one-pixel border wherever two slots meet.
    Image& img = out.picture;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const std::uint32_t a = idImage.at(x, y);
            bool border = false;
            if (x + 1 < kPictureWidth && idImage.at(x + 1, y) != a) {
                border = true;
            }
            if (y + 1 < kPictureHeight && idImage.at(x, y + 1) != a) {
                border = true;
            }
            std::uint32_t c = kSea;
            if (a < slots.size() && a != 0) {
                const Slot& slot = slots[a];
                c = slot.place >= 0 ? out.places[std::size_t(slot.place)].colour
                                    : (!frame.focus.empty() && slot.code == frame.focus ? kFocusLand : kNeutral);
            }
            img.at(x, y) = border ? kRegionBorder : c;
        }
    }
    for (int y = 0; y < kBandHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            img.at(x, y) = y == kBandHeight - 1 ? kBandLine : kBand;
        }
    }
    // Small regions become discs, centred on the given point or on the region.
    for (std::size_t i = 0; i < n; ++i) {
        MapPlace& p = out.places[i];
        const PlaceSource& src = s.places[i];
        const Components c = componentsOf(img, p.colour);
        const int largest = c.size.empty() ? 0 : *std::max_element(c.size.begin(), c.size.end());
        if (largest >= kMinRegionPixels) {
            continue;
        }
        std::optional<PixelPoint> at;
        if (src.point) {
            at = projector.toPixel(*src.point);
        } else {
            for (const PixelRegion& r : wantKraje&& src.code.rfind("SK-", 0) == 0 ? g.kraje : g.states) {
                if (r.code == src.code) {
                    at = centreOf(r);
                }
            }
        }
        if (!at) {
            continue; // reported above: the region is not on the map
        }
        p.disc = true;
        const IntPoint ip = Rounded(*at);
        p.x = ip.x;
        p.y = ip.y;
        drawDisc(img, ip, p.colour);
    }
    for (std::size_t i = 0; i < n; ++i) {
        MapPlace& p = out.places[i];
        const PlaceSource& src = s.places[i];
        if (p.disc) {
            continue;
        }
        if (src.point) {
            if (const auto at = projector.toPixel(*src.point)) {
                const IntPoint ip = Rounded(*at);
                p.x = ip.x;
                p.y = ip.y;
            }
            continue;
        }
        const Components c = componentsOf(img, p.colour);
        if (c.size.empty()) {
            continue;
        }
        const int largest = int(std::max_element(c.size.begin(), c.size.end()) - c.size.begin());
        if (const auto at = innermost(img, c, largest)) {
            p.x = at->x;
            p.y = at->y;
        }
    }
    out.palette.assign(reserved.begin(), reserved.end());
    out.palette.erase(std::remove(out.palette.begin(), out.palette.end(), kClickFillColour), out.palette.end());
}

// ---------- W, P and V maps: drawn smoothly ----------

// Strokes lines one by one: cairo strokes many short paths far faster than one long one.
void strokeLines(cairo_t* cr, const std::vector<PixelLine>& lines, std::uint32_t colour, double width) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    for (const PixelLine& l : lines) {
        cairo_new_path(cr);
        addRing(cr, l, false);
        cairo_stroke(cr);
    }
}

void strokeRings(cairo_t* cr, const std::vector<PixelPolygon>& polygons, std::uint32_t colour, double width) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    for (const PixelPolygon& p : polygons) {
        for (const PixelLine& r : p.rings) {
            cairo_new_path(cr);
            addRing(cr, r, true);
            cairo_stroke(cr);
        }
    }
}

// A picture of the relief's colours for filling land with; `fade` mixes in the colour of the neighbours' land.
cairo_surface_t* reliefSurface(const ReliefRaster& relief, double fade) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPictureWidth, kPictureHeight);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kPictureHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kPictureWidth; ++x) {
            std::uint32_t c = relief.colours[std::size_t(y) * kPictureWidth + std::size_t(x)];
            if (fade > 0) {
                std::uint32_t out = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const double a = double((c >> shift) & 0xFF), b = double((kNeighbourLand >> shift) & 0xFF);
                    out |= std::uint32_t(std::lround(a + (b - a) * fade)) << shift;
                }
                c = out;
            }
            row[x] = c;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// Sea, coasts and land: the empty map. A physical map fills the land with the relief.
void drawBase(cairo_t* cr, const Frame& frame, const FrameGeometry& g, bool physical) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    physical = physical && !g.relief.empty();
    cairo_surface_t* relief = physical ? reliefSurface(g.relief, 0) : nullptr;
    cairo_surface_t* faded = physical && frame.detailed ? reliefSurface(g.relief, 0.6) : nullptr;
    if (frame.detailed && faded) {
        cairo_set_source_surface(cr, faded, 0, 0);
    } else {
        setColour(cr, frame.detailed ? kNeighbourLand : kSea);
    }
    cairo_paint(cr);
    if (!frame.detailed) {
        // A coast line outside the land: the land covers the inner half of the stroke.
        strokeLines(cr, g.coasts, kCoast, 1.6);
    }
    if (physical && !frame.detailed) {
        // Ice that no state's land covers: the ice shelves of Antarctica (Ross, Filchner-Ronne), drawn as ice.
        cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kPictureWidth, kPictureHeight);
        cairo_surface_flush(mask);
        unsigned char* data = cairo_image_surface_get_data(mask);
        const int stride = cairo_image_surface_get_stride(mask);
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                const std::size_t i = std::size_t(y) * kPictureWidth + std::size_t(x);
                data[y * stride + x] = IsIceShelf(g.relief, i) ? 255 : 0;
            }
        }
        cairo_surface_mark_dirty(mask);
        cairo_set_source_surface(cr, relief, 0, 0);
        cairo_mask_surface(cr, mask, 0, 0);
        cairo_surface_destroy(mask);
    }
    for (const PixelRegion& r : g.states) {
        const bool focus = !frame.focus.empty() && r.code == frame.focus;
        if (physical) {
            cairo_new_path(cr);
            addPolygons(cr, r.polygons);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_set_source_surface(cr, frame.detailed && !focus ? faded : relief, 0, 0);
            cairo_fill(cr);
            continue;
        }
        fillRegion(cr, r, focus ? kFocusLand : (frame.detailed ? kNeighbourLand : kLand));
    }
    if (!frame.detailed) {
        cairo_new_path(cr);
        addPolygons(cr, g.lakes);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColour(cr, kSea);
        cairo_fill(cr);
        strokeRings(cr, g.lakes, kCoast, 0.6);
    }
    if (!frame.focus.empty()) {
        for (const PixelRegion& r : g.states) {
            if (r.code == frame.focus) {
                strokeRings(cr, r.polygons, kFocusBorder, 1.3);
            }
        }
    }
    if (relief) {
        cairo_surface_destroy(relief);
    }
    if (faded) {
        cairo_surface_destroy(faded);
    }
}

int cityThreshold(const Frame& f) {
    if (f.detailed) {
        return 20000;
    }
    if (f.name == "stredna_europa") {
        return 400000;
    }
    if (f.name == "svet" || f.name == "tichy_ocean") {
        return 8000000;
    }
    return 2000000;
}

// What a full map shows over the empty one: the extra layers and the places' dots.
void drawOverlays(cairo_t* cr, const SectionSource& s, const Projector& projector, const FrameGeometry& g,
                  const GeoData& data, const std::vector<MapPlace>& places, bool markers) {
    const Frame& frame = projector.frame();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    if (s.hasLayer("hranice")) {
        strokeLines(cr, g.borders, kStateBorder, 0.8);
    }
    if (s.hasLayer("kraje")) {
        for (const PixelRegion& r : g.kraje) {
            strokeRings(cr, r.polygons, kKrajBorder, 0.9);
        }
    }
    if (s.hasLayer("rieky")) {
        strokeLines(cr, g.rivers, kRiver, frame.detailed ? 1.0 : 0.9);
    }
    if (s.hasLayer("jazera")) {
        // Lakes are part of every map; the layer is accepted for B maps, where they are otherwise left out.
    }
    if (s.hasLayer("mesta")) {
        const int threshold = cityThreshold(frame);
        for (const City& c : data.cities) {
            const bool inFrame = frame.detailed ? c.country == "SK" : true;
            if (!inFrame || !projector.withinCut(c.at) ||
                (c.population < threshold &&
                 !(c.feature == "PPLC" && !frame.detailed && frame.name != "svet" && frame.name != "tichy_ocean"))) {
                continue;
            }
            const auto at = projector.toPixel(c.at);
            if (!at || at->x < 4 || at->y < 4 || at->x > kPictureWidth - 4 || at->y > kPictureHeight - 4) {
                continue;
            }
            const IntPoint ip = Rounded(*at);
            if (inBandOrButton(ip.x, ip.y, 4)) {
                continue;
            }
            bool nearPlace = false;
            for (const MapPlace& p : places) {
                nearPlace = nearPlace || (std::abs(p.x - ip.x) < 14 && std::abs(p.y - ip.y) < 14);
            }
            if (nearPlace) {
                continue;
            }
            cairo_new_path(cr);
            cairo_arc(cr, ip.x + 0.5, ip.y + 0.5, 1.7, 0, 2 * M_PI);
            setColour(cr, kCityDot);
            cairo_fill(cr);
        }
    }
    if (markers) {
        for (const MapPlace& p : places) {
            cairo_new_path(cr);
            cairo_arc(cr, p.x + 0.5, p.y + 0.5, 3.6, 0, 2 * M_PI);
            setColour(cr, 0x5A1C18);
            cairo_set_line_width(cr, 2.6);
            cairo_stroke_preserve(cr);
            setColour(cr, 0xFFFFFF);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke_preserve(cr);
            setColour(cr, kMarker);
            cairo_fill(cr);
        }
    }
}

void placePoints(const SectionSource& s, const Projector& projector, const std::string& file,
                 std::vector<ContentError>& errors, MapDrawing& out) {
    out.places.resize(s.places.size());
    for (std::size_t i = 0; i < s.places.size(); ++i) {
        MapPlace& p = out.places[i];
        p.source = &s.places[i];
        const auto at = projector.toPixel(*s.places[i].point);
        if (!at) {
            errors.push_back({file, s.places[i].line, "miesto sa nedá premietnuť na výrez „" + s.frame + "“"});
            p.x = p.y = -1;
            continue;
        }
        const IntPoint ip = Rounded(*at);
        p.x = ip.x;
        p.y = ip.y;
        if (s.kind == 'V') {
            p.reveal.width = kRevealSize;
            p.reveal.height = kRevealSize;
            p.reveal.left = std::clamp(ip.x - kRevealSize / 2, 0, kPictureWidth - kRevealSize);
            p.reveal.top = std::clamp(ip.y - kRevealSize / 2, 0, kPictureHeight - kRevealSize);
        }
        if (s.kind == 'P') {
            std::vector<PixelPoint> pts;
            for (const LonLat& ll : s.places[i].outline) {
                pts.push_back({ll.lon, ll.lat});
            }
            projector.toPixels(pts);
            for (const PixelPoint& pp : pts) {
                if (!std::isfinite(pp.x) || !std::isfinite(pp.y)) {
                    continue;
                }
                const IntPoint q{std::clamp(int(std::lround(pp.x)), 0, kPictureWidth - 1),
                                 std::clamp(int(std::lround(pp.y)), 0, kPictureHeight - 1)};
                if (p.outline.empty() || p.outline.back().x != q.x || p.outline.back().y != q.y) {
                    p.outline.push_back(q);
                }
            }
        }
    }
}

} // namespace

bool IsPhysical(const SectionSource& s) {
    return s.kind == 'P' || (s.kind != 'B' && s.hasLayer("reliéf"));
}

IntPoint Rounded(PixelPoint p) {
    return {int(std::floor(p.x)), int(std::floor(p.y))};
}

std::string_view ParentRegion(std::string_view code) {
    static const std::map<std::string_view, std::string_view> parents = {
        {"XK", "RS"}, {"HK", "CN"}, {"MO", "CN"}, {"AX", "FI"}, {"JE", "GB"}, {"GG", "GB"}, {"IM", "GB"}};
    const auto it = parents.find(code);
    return it == parents.end() ? std::string_view{} : it->second;
}

MapDrawing DrawSection(const SectionSource& s, const Projector& projector, const FrameGeometry& g, const GeoData& data,
                       const std::string& file, std::vector<ContentError>& errors) {
    MapDrawing out;
    if (s.kind == 'B') {
        drawRegions(s, projector, g, file, errors, out);
        return out;
    }
    placePoints(s, projector, file, errors, out);
    Surface surface;
    drawBase(surface.cr, projector.frame(), g, IsPhysical(s));
    if (s.kind == 'V') {
        Surface empty;
        cairo_set_source_surface(empty.cr, surface.surface, 0, 0);
        cairo_paint(empty.cr);
        drawBand(empty.cr);
        out.empty = empty.image();
        Surface overlay(CAIRO_FORMAT_ARGB32);
        drawOverlays(overlay.cr, s, projector, g, data, out.places, true);
        out.overlay = overlay.alphaMask();
    }
    drawOverlays(surface.cr, s, projector, g, data, out.places, s.kind != 'P');
    drawBand(surface.cr);
    out.picture = surface.image();
    return out;
}

// The worksheets' vector map (MapSheet.h): the picture's drawing steps without the places.
void DrawSectionBlank(cairo_t* cr, const SectionSource& s, const Projector& projector, const FrameGeometry& g,
                      const GeoData& data) {
    cairo_save(cr);
    drawBase(cr, projector.frame(), g, false);
    SectionSource layers = s;
    if (s.kind == 'B') {
        // Every region a place may stand for gets its border; rivers would cut the regions, as on the picture.
        layers.layers = {"hranice"};
        bool kraje = s.hasLayer("kraje");
        for (const PlaceSource& p : s.places) {
            kraje = kraje || p.code.rfind("SK-", 0) == 0;
        }
        if (kraje) {
            layers.layers.push_back("kraje");
        }
    }
    drawOverlays(cr, layers, projector, g, data, {}, false);
    cairo_restore(cr);
}

} // namespace kvo::maps
