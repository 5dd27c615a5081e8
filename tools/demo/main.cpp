// kvorana-demo: writes a complete demo installation (pictures, pointers, sounds, data files and the settings
// file) drawn and synthesised by code, and optionally a PNG gallery of all pictures.
#include "Installation.h"

#include <iostream>
#include <string>

namespace {

void usage(std::ostream& out) {
    out << "usage: kvorana-demo OUTDIR [--content DIR] [--gallery DIR] [--geodata DIR] [--verbose]\n"
           "       kvorana-demo --gallery DIR\n"
           "Writes OUTDIR/etc/KVORANA.INI, OUTDIR/media/ and OUTDIR/data/. Existing tab.dat and Vysledky.dat\n"
           "are kept; everything else is written afresh. --content names the folder with test.txt, spoj.txt,\n"
           "spr.txt, obr.txt and N.txt (UTF-8) and the map content mapy/NN.txt; --gallery also writes every\n"
           "picture as PNG with an index.html, and every map with its places for a reviewer. --geodata names the\n"
           "map generator's geodata extracts (tools/maps/data); --verbose prints what the maps hold.\n";
}

} // namespace

int main(int argc, char** argv) {
    kvo::demo::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        }
        if ((arg == "--content" || arg == "--gallery") && i + 1 < argc) {
            (arg == "--content" ? options.contentDir : options.galleryDir) = argv[++i];
        } else if (arg == "--geodata" && i + 1 < argc) {
            options.geoDataDir = argv[++i];
        } else if (arg == "--verbose" || arg == "-v") {
            options.verbose = true;
        } else if (!arg.empty() && arg[0] != '-' && options.outDir.empty()) {
            options.outDir = arg;
        } else {
            usage(std::cerr);
            return 2;
        }
    }
    if (options.outDir.empty() && options.galleryDir.empty()) {
        usage(std::cerr);
        return 2;
    }
    return kvo::demo::generate(options) ? 0 : 1;
}
