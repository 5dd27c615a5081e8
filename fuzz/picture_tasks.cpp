// The picture task grammar: map sections of a topic file N.dat and photo sections of obr.dat, read line by line
// and loaded into the picture game's task store with a few draws.
#include "FuzzInput.h"
#include "core/ContentText.h"
#include "rules/PictureTaskStore.h"
#include "rules/PictureTasks.h"

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in = fuzz::bytesOf(data, size);
    const std::uint8_t pick = fuzz::takeByte(in);
    const auto lines = kvo::splitLines(in);
    (void)kvo::ParseMapSection(lines);
    (void)kvo::ParsePhotoSection(lines);
    // The same lines as a whole topic file and as obr.dat of a topic that has both kinds of tasks (3-4, Európa).
    kvo::obr::TaskStore store;
    const int count = 5 + pick % 16;
    if (store.Load(10, 3, 4, lines, lines, count) == kvo::obr::LoadProblem::None) {
        std::mt19937 rng(pick);
        for (int page = 0; page < 4; ++page) {
            if (!store.DrawTasks(1 + pick % 5, rng)) {
                break;
            }
        }
    }
    return 0;
}
