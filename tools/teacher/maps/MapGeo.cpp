#include "MapGeo.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace kvo::maps {

namespace {

using nlohmann::json;

json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("súbor " + path + " sa nedá prečítať");
    }
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

// TopoJSON: shared arcs, quantised and delta-encoded when the topology has a transform.
class Topology {
public:
    explicit Topology(const json& topo) {
        double sx = 1, sy = 1, tx = 0, ty = 0;
        const bool quantised = topo.contains("transform");
        if (quantised) {
            sx = topo["transform"]["scale"][0].get<double>();
            sy = topo["transform"]["scale"][1].get<double>();
            tx = topo["transform"]["translate"][0].get<double>();
            ty = topo["transform"]["translate"][1].get<double>();
        }
        for (const json& arc : topo.at("arcs")) {
            Line line;
            line.reserve(arc.size());
            double x = 0, y = 0;
            for (const json& p : arc) {
                if (quantised) {
                    x += p[0].get<double>();
                    y += p[1].get<double>();
                    line.push_back({x * sx + tx, y * sy + ty});
                } else {
                    line.push_back({p[0].get<double>(), p[1].get<double>()});
                }
            }
            arcs_.push_back(std::move(line));
        }
    }

    // The points of a chain of arcs; a negative index ~i walks arc i backwards. Joined arcs share their end points.
    Line chain(const json& indices) const {
        Line out;
        for (const json& v : indices) {
            const int i = v.get<int>();
            const std::size_t a = static_cast<std::size_t>(i < 0 ? ~i : i);
            if (a >= arcs_.size()) {
                throw std::runtime_error("index oblúka mimo oblúkov topológie");
            }
            const Line& arc = arcs_[a];
            const std::size_t skip = out.empty() ? 0 : 1;
            if (i >= 0) {
                out.insert(out.end(), arc.begin() + static_cast<long>(std::min(skip, arc.size())), arc.end());
            } else {
                for (std::size_t k = skip; k < arc.size(); ++k) {
                    out.push_back(arc[arc.size() - 1 - k]);
                }
            }
        }
        return out;
    }

    std::size_t arcCount() const { return arcs_.size(); }
    const Line& arc(std::size_t i) const { return arcs_[i]; }

    Polygon polygon(const json& rings) const {
        Polygon p;
        for (const json& r : rings) {
            p.rings.push_back(chain(r));
        }
        return p;
    }

    std::vector<Polygon> polygons(const json& g) const {
        const std::string type = g.at("type").get<std::string>();
        if (type == "Polygon") {
            return {polygon(g.at("arcs"))};
        }
        std::vector<Polygon> out;
        if (type == "MultiPolygon") {
            for (const json& p : g.at("arcs")) {
                out.push_back(polygon(p));
            }
        }
        return out;
    }

    std::vector<Line> lines(const json& g) const {
        const std::string type = g.at("type").get<std::string>();
        if (type == "LineString") {
            return {chain(g.at("arcs"))};
        }
        std::vector<Line> out;
        if (type == "MultiLineString") {
            for (const json& l : g.at("arcs")) {
                out.push_back(chain(l));
            }
        }
        return out;
    }

private:
    std::vector<Line> arcs_;
};

Line geoLine(const json& coords) {
    Line l;
    l.reserve(coords.size());
    for (const json& p : coords) {
        l.push_back({p[0].get<double>(), p[1].get<double>()});
    }
    return l;
}

Polygon geoPolygon(const json& rings) {
    Polygon p;
    for (const json& r : rings) {
        p.rings.push_back(geoLine(r));
    }
    return p;
}

std::vector<Region> geoRegions(const json& collection) {
    std::vector<Region> out;
    for (const json& f : collection.at("features")) {
        Region r;
        r.code = f.value("id", std::string());
        const json& g = f.at("geometry");
        const std::string type = g.at("type").get<std::string>();
        if (type == "Polygon") {
            r.polygons.push_back(geoPolygon(g.at("coordinates")));
        } else if (type == "MultiPolygon") {
            for (const json& p : g.at("coordinates")) {
                r.polygons.push_back(geoPolygon(p));
            }
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<City> readCities(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("súbor " + path + " sa nedá prečítať");
    }
    std::vector<City> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, '\t')) {
            f.push_back(field);
        }
        if (f.size() < 7) {
            throw std::runtime_error(path + ": riadok bez svojich siedmich polí");
        }
        City c;
        c.country = f[1];
        c.feature = f[2];
        c.population = std::stol(f[3]);
        c.at = {std::stod(f[5]), std::stod(f[4])};
        c.name = f[6];
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace

std::string DefaultGeoDataDir() {
#ifdef KVORANA_MAPS_DATA
    return KVORANA_MAPS_DATA;
#else
    return "tools/teacher/maps/data";
#endif
}

GeoData LoadGeoData(const std::string& dir) {
    GeoData d;
    auto at = [&dir](const char* name) { return dir + "/" + name; };
    try {
        {
            const json topo = readJson(at("countries50m.topo.json"));
            const Topology t(topo);
            std::vector<int> uses(t.arcCount());
            for (const json& g : topo.at("objects").at("countries").at("geometries")) {
                Region r;
                r.code = g.value("id", std::string());
                r.polygons = t.polygons(g);
                d.states.push_back(std::move(r));
                // The arcs of the rings: one shared by two states is a border, one of a single state a coast.
                const auto count = [&uses](const json& ring) {
                    for (const json& v : ring) {
                        const int i = v.get<int>();
                        const std::size_t a = static_cast<std::size_t>(i < 0 ? ~i : i);
                        if (a < uses.size()) {
                            ++uses[a];
                        }
                    }
                };
                const std::string type = g.at("type").get<std::string>();
                if (type == "Polygon") {
                    for (const json& ring : g.at("arcs")) {
                        count(ring);
                    }
                } else if (type == "MultiPolygon") {
                    for (const json& poly : g.at("arcs")) {
                        for (const json& ring : poly) {
                            count(ring);
                        }
                    }
                }
            }
            for (std::size_t a = 0; a < uses.size(); ++a) {
                if (uses[a] >= 2) {
                    d.stateBorders.push_back(t.arc(a));
                } else if (uses[a] == 1) {
                    d.coasts.push_back(t.arc(a));
                }
            }
        }
        {
            const json topo = readJson(at("water50m.topo.json"));
            const Topology t(topo);
            for (const json& g : topo.at("objects").at("rivers").at("geometries")) {
                for (Line& l : t.lines(g)) {
                    d.rivers.push_back(std::move(l));
                }
            }
            for (const json& g : topo.at("objects").at("lakes").at("geometries")) {
                for (Polygon& p : t.polygons(g)) {
                    d.lakes.push_back(std::move(p));
                }
            }
        }
        d.kraje = geoRegions(readJson(at("kraje10m.geo.json")));
        d.statesDetailed = geoRegions(readJson(at("stredna_europa10m.geo.json")));
        const json rivers = readJson(at("rieky_sk.geo.json"));
        for (const json& f : rivers.at("features")) {
            for (const json& l : f.at("geometry").at("coordinates")) {
                d.slovakRivers.push_back(geoLine(l));
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(dir + ": súbor geografických údajov je poškodený: " + e.what());
    }
    d.cities = readCities(at("mesta.tsv"));
    d.relief = LoadReliefGrid(at("relief_svet.png"), -180, 90, 1.0 / 8);
    d.reliefDetailed = LoadReliefGrid(at("relief_sk.png"), 15, 50.9, 1.0 / 30);
    return d;
}

} // namespace kvo::maps
