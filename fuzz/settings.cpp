// The settings file KVORANA.INI, read from a folder as the game and the print library read it.
#include "FuzzInput.h"
#include "core/Installation.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        char tmpl[] = "/tmp/kvorana-fuzz-settings-XXXXXX";
        const char* dir = ::mkdtemp(tmpl);
        if (!dir) {
            std::abort();
        }
        return std::string(dir);
    }();
    const std::string path = folder + "/KVORANA.INI";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::abort();
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    if (const auto s = kvo::ReadInstallationSettings(folder)) {
        if (s->MediaRoot.empty() || s->DataRoot.empty()) {
            std::abort();
        }
    }
    return 0;
}
