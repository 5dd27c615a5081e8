// Time to paint and encode one photo of the photo tasks, by kind: a globe, a close view of a region, the city
// lights, a national flag and a drawing. The whole installation (with every photo) is DemoBench's.
#include "Photos.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const kvo::photos::Photo* find(const std::string& name) {
    for (const kvo::photos::Photo& p : kvo::photos::photoTable()) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

void BM_PaintPhoto(benchmark::State& state, const std::string& name) {
    const kvo::photos::Photo* photo = find(name);
    if (!photo) {
        state.SkipWithError("no such photo");
        return;
    }
    const kvo::photos::Sources sources = kvo::photos::defaultSources();
    for (auto _ : state) {
        cairo_surface_t* surface = kvo::photos::render(*photo, sources);
        benchmark::DoNotOptimize(kvo::photos::encodeJpeg(surface, 84, photo->drawing));
        cairo_surface_destroy(surface);
    }
}
BENCHMARK_CAPTURE(BM_PaintPhoto, globe, std::string("zem_afrika.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPhoto, close_view, std::string("vyrez_apeninsky.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPhoto, city_lights, std::string("noc_europa.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPhoto, flag, std::string("vl_mx.jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintPhoto, drawing, std::string("kolobeh_vypar.jpg"))->Unit(benchmark::kMillisecond);

} // namespace
