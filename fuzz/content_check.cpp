// `kvorana-content check` on any file: the first byte picks the kind of content file and its form.
#include "ContentCheck.h"
#include "FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in = fuzz::bytesOf(data, size);
    const std::uint8_t pick = fuzz::takeByte(in);
    static const char* const kNames[] = {"test", "spoj", "spr", "obr", "tab", "Znamky", "3", "16"};
    const std::string name = std::string(kNames[pick % 8]) + ((pick & 8) ? ".txt" : ".dat");
    const auto type = kvo::content::fileTypeFromPath(name);
    if (!type) {
        return 0;
    }
    auto result = kvo::content::checkFileBytes(*type, in);
    for (const auto& p : result.problems) {
        (void)kvo::content::formatProblem(name, p);
    }
    std::vector<kvo::content::CheckedFile> files{{name, *type, std::move(result)}};
    kvo::content::checkPictureTaskTotals(files);
    return 0;
}
