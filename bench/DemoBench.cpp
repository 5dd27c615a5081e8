// Time to write the whole demo installation: every picture, pointer, sound and data file.
#include "Installation.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

void BM_GenerateDemoInstallation(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "kvorana-bench-demo";
    kvo::demo::Options options;
    options.outDir = dir.string();
    options.contentDir = KVORANA_CONTENT_DIR;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        if (!kvo::demo::generate(options)) {
            state.SkipWithError("the installation could not be written");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GenerateDemoInstallation)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
