// The table of pictures: views of the Earth from NASA's maps, national flags, and the drawings.
#include "Drawings.h"
#include "Paint.h"

#include <cmath>

namespace kvo::photos {

using namespace paint;

namespace {

const Col kRed = Col::hex(0xFF2A1A);
const Col kGrid = Col::hex(0xDDE8F5);

Photo globe(const std::string& name, double lon, double lat, Texture t = Texture::Day) {
    return {name, false, [=](cairo_t* cr, const Sources& s) {
                space(cr);
                earth(cr, s, {lon, lat, kGlobeRadius}, t);
            }};
}

Photo close(const std::string& name, double lon, double lat, double degrees, Texture t = Texture::Day) {
    return {name, false, [=](cairo_t* cr, const Sources& s) {
                space(cr);
                earth(cr, s, {lon, lat, CloseViewRadius(degrees)}, t);
            }};
}

Photo flagPhoto(const std::string& code) {
    return {"vl_" + code + ".jpg", true, [=](cairo_t* cr, const Sources& s) { flag(cr, s, code); }};
}

// A globe with its grid, one line of it red.
enum class Line { Parallel, Meridian };
Photo gridLine(const std::string& name, double lon0, double lat0, Line kind, double value) {
    return {name, false, [=](cairo_t* cr, const Sources& s) {
                space(cr);
                const View v{lon0, lat0, kGlobeRadius};
                earth(cr, s, v, Texture::Day);
                graticule(cr, v, 30, kGrid, 0.8);
                if (kind == Line::Parallel) {
                    parallel(cr, v, value, kRed, 4);
                } else {
                    meridian(cr, v, value, kRed, 4);
                }
            }};
}

// A globe on which everything but a part is darkened.
Photo shaded(const std::string& name, double lon0, double lat0, std::function<bool(double, double)> inside,
             std::vector<double> borders) {
    return {name, false, [=](cairo_t* cr, const Sources& s) {
                space(cr);
                const View v{lon0, lat0, kGlobeRadius};
                earth(cr, s, v, Texture::Day, [&](double lat, double lon, Col c) {
                    if (inside(lat, lon)) {
                        return c.mix(Col::hex(0xFFE680), 0.18);
                    }
                    return Col{c.r * 0.3, c.g * 0.3, c.b * 0.35};
                });
                for (double b : borders) {
                    parallel(cr, v, b, Col::hex(0xFFD23F), 2.5);
                }
            }};
}

// A globe with the grid and a red dot at a point.
Photo pole(const std::string& name, double lat0) {
    return {name, false, [=](cairo_t* cr, const Sources& s) {
                space(cr);
                const View v{0, lat0, kGlobeRadius};
                earth(cr, s, v, Texture::Day);
                graticule(cr, v, 30, kGrid, 0.8);
                double x = 0;
                double y = 0;
                project(v, lat0, 0, x, y);
                disc(cr, x, y, 8, Col{1, 1, 1});
                disc(cr, x, y, 6, kRed);
            }};
}

} // namespace

const std::vector<Photo>& photoTable() {
    static const std::vector<Photo> table = [] {
        std::vector<Photo> t;
        // The Earth from space, centred on a continent or an ocean.
        t.push_back(globe("zem_afrika.jpg", 20, 3));
        t.push_back(globe("zem_europa.jpg", 15, 52));
        t.push_back(globe("zem_azia.jpg", 90, 40));
        t.push_back(globe("zem_samerika.jpg", -100, 45));
        t.push_back(globe("zem_jamerika.jpg", -60, -18));
        t.push_back(globe("zem_australia.jpg", 134, -25));
        t.push_back(globe("zem_antarktida.jpg", 0, -90));
        t.push_back(globe("zem_tichy.jpg", -155, 0));
        t.push_back(globe("zem_atlanticky.jpg", -30, 10));
        t.push_back(globe("zem_indicky.jpg", 75, -20));
        t.push_back(globe("zem_arktida.jpg", 0, 90));
        t.push_back(globe("zem_cela.jpg", -20, 15));
        t.push_back(globe("noc_zem.jpg", 15, 30, Texture::Night));
        t.push_back({"den_noc_1.jpg", false, [](cairo_t* cr, const Sources& s) {
                         space(cr);
                         earthDayNight(cr, s, {10, 10, kGlobeRadius}, 0, 70);
                     }});
        t.push_back({"den_noc_2.jpg", false, [](cairo_t* cr, const Sources& s) {
                         space(cr);
                         earthDayNight(cr, s, {100, 20, kGlobeRadius}, 0, 30);
                     }});
        t.push_back(pole("pol_juzny.jpg", -90));
        t.push_back(pole("pol_severny.jpg", 90));

        // The lines and parts of the geographic grid.
        t.push_back(gridLine("siet_rovnik.jpg", 20, 15, Line::Parallel, 0));
        t.push_back(gridLine("siet_obratnik_raka.jpg", 20, 15, Line::Parallel, kTropic));
        t.push_back(gridLine("siet_obratnik_kozoroz.jpg", 20, -15, Line::Parallel, -kTropic));
        t.push_back(gridLine("siet_polkruh_s.jpg", 20, 35, Line::Parallel, kPolarCircle));
        t.push_back(gridLine("siet_polkruh_j.jpg", 20, -35, Line::Parallel, -kPolarCircle));
        t.push_back(gridLine("siet_nulty_poludnik.jpg", 5, 25, Line::Meridian, 0));
        t.push_back(gridLine("aus_obratnik.jpg", 134, -25, Line::Parallel, -kTropic));
        t.push_back(gridLine("ant_polkruh.jpg", 0, -70, Line::Parallel, -kPolarCircle));
        t.push_back({"siet_rovnobezky.jpg", false, [](cairo_t* cr, const Sources& s) {
                         space(cr);
                         const View v{20, 20, kGlobeRadius};
                         earth(cr, s, v, Texture::Day);
                         for (double lat = -75; lat < 90; lat += 15) {
                             parallel(cr, v, lat, kRed, 2.5);
                         }
                     }});
        t.push_back({"siet_poludniky.jpg", false, [](cairo_t* cr, const Sources& s) {
                         space(cr);
                         const View v{20, 5, kGlobeRadius};
                         earth(cr, s, v, Texture::Day);
                         for (double lon = -180; lon < 180; lon += 15) {
                             meridian(cr, v, lon, kRed, 2.5);
                         }
                     }});
        t.push_back(shaded("pologula_s.jpg", 20, 0, [](double lat, double) { return lat >= 0; }, {0}));
        t.push_back(shaded("pologula_j.jpg", 20, 0, [](double lat, double) { return lat <= 0; }, {0}));
        t.push_back(shaded("pologula_v.jpg", 0, 10, [](double, double lon) { return lon >= 0; }, {}));
        t.push_back(shaded("pologula_z.jpg", 0, 10, [](double, double lon) { return lon <= 0; }, {}));
        t.push_back(shaded("pasmo_horuce.jpg", 20, 10, [](double lat, double) { return std::abs(lat) <= kTropic; },
                           {kTropic, -kTropic}));
        t.push_back(shaded("pasmo_mierne.jpg", 20, 25,
                           [](double lat, double) { return lat >= kTropic && lat <= kPolarCircle; },
                           {kTropic, kPolarCircle}));
        t.push_back(shaded("pasmo_studene.jpg", 20, 45, [](double lat, double) { return lat >= kPolarCircle; },
                           {kPolarCircle}));
        t.push_back({"mapa_sveta.jpg", false, [](cairo_t* cr, const Sources& s) { worldMap(cr, s); }});

        // Close views of regions. NASA's map has 2048 pixels round the equator, about 5.7 a degree: a view of
        // 20 degrees enlarges it 5.5 times, and inside the coasts one much narrower looks blurred; the coasts
        // themselves are cut sharp along the geodata at any width (Coasts.h).
        t.push_back(close("krajina_sahara.jpg", 12, 23, 30));
        t.push_back(close("krajina_arabia.jpg", 47, 22, 28));
        t.push_back(close("krajina_amazonia.jpg", -61, -4, 46));
        t.push_back(close("krajina_kongo.jpg", 22, 0, 22));
        t.push_back(close("krajina_antarktida.jpg", 60, -78, 36));
        t.push_back(close("krajina_gronsko.jpg", -41, 73, 26));
        t.push_back(close("vyrez_novy_zeland.jpg", 172, -41, 22));
        t.push_back(close("vyrez_nova_guinea.jpg", 143, -5, 26));
        t.push_back(close("vyrez_madagaskar.jpg", 47, -19, 24));
        t.push_back(close("vyrez_arabsky_polostrov.jpg", 47, 23, 32));
        t.push_back(close("vyrez_predna_india.jpg", 79, 18, 32));
        t.push_back(close("vyrez_gronsko.jpg", -42, 71, 40));
        t.push_back(close("vyrez_island.jpg", -19, 65, 12));
        t.push_back(close("vyrez_velka_britania.jpg", -3, 54.5, 13));
        t.push_back(close("vyrez_florida.jpg", -82, 27.5, 13));
        t.push_back(close("vyrez_kaspicke_more.jpg", 51, 42, 20));
        t.push_back(close("vyrez_japonsko.jpg", 137, 37, 22));
        t.push_back(close("vyrez_korea.jpg", 127.5, 37.5, 40));
        t.push_back(close("vyrez_sahara.jpg", 12, 22, 54));
        t.push_back(close("vyrez_viktoriino.jpg", 33, -1, 16));
        t.push_back(close("vyrez_amazonka.jpg", -60, -4, 36));
        t.push_back(close("vyrez_velke_jazera.jpg", -84, 45, 18));
        t.push_back(close("vyrez_kalifornia.jpg", -112, 28, 20));
        t.push_back(close("vyrez_skandinavia.jpg", 16, 63, 26));
        t.push_back(close("vyrez_apeninsky.jpg", 12.5, 41.5, 20));
        t.push_back(close("vyrez_pyrenejsky.jpg", -4, 40, 14));
        t.push_back(close("vyrez_balkansky.jpg", 22, 41.5, 16));
        t.push_back(close("vyrez_australia.jpg", 134, -26, 48));
        t.push_back(close("vyrez_tasmania.jpg", 146, -40.5, 16));
        t.push_back(close("vyrez_drake.jpg", -63, -58, 84));

        // The Earth at night: the lights of cities.
        t.push_back(close("noc_australia.jpg", 134, -27, 48, Texture::Night));
        t.push_back(close("noc_europa.jpg", 12, 50, 40, Texture::Night));
        t.push_back(close("noc_usa.jpg", -88, 38, 36, Texture::Night));
        t.push_back(close("noc_japonsko.jpg", 137, 36, 20, Texture::Night));
        t.push_back(close("noc_india.jpg", 79, 21, 32, Texture::Night));
        t.push_back(close("noc_nil.jpg", 31, 27, 16, Texture::Night));
        t.push_back(close("noc_korea.jpg", 127, 38, 20, Texture::Night));
        t.push_back(close("noc_cina.jpg", 114, 32, 30, Texture::Night));
        t.push_back(close("noc_brazilia.jpg", -46, -20, 24, Texture::Night));
        t.push_back(close("noc_britania.jpg", -3, 54.5, 14, Texture::Night));
        t.push_back(close("noc_taliansko.jpg", 12.5, 42, 14, Texture::Night));

        // National flags.
        for (const char* code :
             {"nz", "fj", "pg", "ws", "to", "sb", "vu", "ki", "tv", "nr", "pw", "mh", "mg", "mv", "sc",
              "mu", "lk", "in", "km", "so", "ke", "om", "ye", "mz", "is", "no", "ie", "pt", "ca", "br",
              "cu", "jm", "cv", "cn", "jp", "kr", "mn", "vn", "th", "sa", "pk", "np", "kz", "eg", "za",
              "ng", "et", "ma", "gh", "dz", "tz", "sn", "cm", "us", "mx", "ar", "cl", "pe", "co", "sk",
              "cz", "pl", "hu", "at", "de", "fr", "it", "ch", "gr", "au", "id", "ua"}) {
            t.push_back(flagPhoto(code));
        }
        addDrawings(t);
        return t;
    }();
    return table;
}

} // namespace kvo::photos
