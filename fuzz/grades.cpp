// "Znamky.dat": the grade ranges as the results screen reads them, the grade of every percentage, and the
// content check of the file.
#include "ContentCheck.h"
#include "FuzzInput.h"
#include "core/ContentText.h"
#include "rules/ResultsRules.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in = fuzz::bytesOf(data, size);
    const auto lines = kvo::splitLines(in);
    bool gap = false;
    if (const auto ranges = kvo::ParseGradeRanges(lines)) {
        for (int p = 0; p <= 100; ++p) {
            const auto g = kvo::GradeFor(p, *ranges, 0);
            if (g > 5) {
                std::abort();
            }
            gap = gap || g == 0;
        }
    }
    const auto result = kvo::content::checkFileBytes({kvo::content::FileKind::Grades}, in);
    // A file whose ranges leave a percentage without a grade never passes the check.
    if (gap && !result.hasErrors()) {
        std::abort();
    }
    return 0;
}
