// Speed of the shell's building blocks: loading a content file, the flood fill, composing a frame,
// and the CPU cost of the busy wait on the real backend.
#include "app/UMisc.h"
#include "core/ContentText.h"
#include "toolkit/Canvas.h"
#include "toolkit/Control.h"
#include "toolkit/Form.h"
#include "toolkit/Scaling.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "toolkit/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// A 64 KB content file of test questions, scrambled, on disk.
std::string makeContentFile() {
    const auto dir = std::filesystem::temp_directory_path() / "kvorana-bench";
    std::filesystem::create_directories(dir);
    std::string text;
    int topic = 0;
    while (text.size() < 64 * 1024) {
        text += "[" + std::to_string(1 + topic / 6) + "-" + std::to_string(1 + topic % 6) + "]\r\n";
        for (int q = 0; q < 30 && text.size() < 64 * 1024; ++q) {
            text += "Ktor\xE9 mesto je hlavn\xFDm mestom krajiny \xE8\xEDslo " + std::to_string(q) + "?\r\n";
            text += "Spr\xE1vna odpove\xEF\r\nNespr\xE1vna odpove\xEF A\r\nNespr\xE1vna odpove\xEF B\r\n";
        }
        ++topic;
    }
    kvo::scrambleBytes(text);
    std::ofstream(dir / "test.dat", std::ios::binary) << text;
    return dir.string() + "/";
}

void BM_LoadContentFile64K(benchmark::State& state) {
    const std::string dataRoot = makeContentFile();
    for (auto _ : state) {
        auto lines = kvo::LoadContentFile(dataRoot, "test.dat");
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_LoadContentFile64K)->Unit(benchmark::kMicrosecond);

void BM_FloodFill640x480(benchmark::State& state) {
    tk::Bitmap b(640, 480, tk::kWhite);
    tk::Canvas c(b);
    bool flip = false;
    for (auto _ : state) {
        // Alternate the colours so every round fills the whole picture.
        c.brush = tk::Brush{flip ? tk::kWhite : tk::kBlack, false};
        c.floodFillSurface(320, 240, flip ? tk::kBlack : tk::kWhite);
        flip = !flip;
        benchmark::DoNotOptimize(b.pixels().data());
    }
}
BENCHMARK(BM_FloodFill640x480)->Unit(benchmark::kMicrosecond);

void BM_ComposeLayeredFrame(benchmark::State& state) {
    tk::Harness h;
    // Three screens over each other, as during a test with its review screen, plus labels with text.
    std::vector<std::unique_ptr<tk::Form>> forms;
    std::vector<std::unique_ptr<tk::Control>> controls;
    for (int f = 0; f < 3; ++f) {
        forms.push_back(std::make_unique<tk::Form>(h.app, "F"));
        auto bg = std::make_unique<tk::Image>(forms.back().get());
        bg->setBounds(0, 0, 640, 480);
        bg->setPicture(tk::Bitmap(640, 480, tk::rgb(33, 89, 140 + f)));
        controls.push_back(std::move(bg));
        for (int i = 0; i < 10; ++i) {
            auto l = std::make_unique<tk::Label>(forms.back().get());
            l->setBounds(85, 106 + 36 * i, 470, 20);
            l->setCaption("Ktor\xE9 mesto je hlavn\xFDm mestom Slovenska?");
            controls.push_back(std::move(l));
        }
        forms.back()->showForm();
    }
    forms[2]->paintBackground = false; // let the lower layers matter
    for (auto _ : state) {
        h.app.repaintNow();
    }
}
BENCHMARK(BM_ComposeLayeredFrame)->Unit(benchmark::kMicrosecond);

// Enlarging a composed frame for a full screen: each frame shown pays it (argument: the screen's height, the
// width following the usual 16:9 screens).
void BM_EnlargeFrame(benchmark::State& state) {
    const int h = static_cast<int>(state.range(0));
    const int w = h == 768 ? 1366 : h * 16 / 9;
    const tk::Placement p = tk::FitPicture(w, h, 0);
    tk::Bitmap frame(640, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            frame.setPixel(x, y, tk::rgb(x % 256, y % 256, (x ^ y) % 256));
        }
    }
    tk::Bitmap out(p.width, p.height);
    tk::PictureScaler scaler;
    for (auto _ : state) {
        scaler.scale(frame, out);
        benchmark::DoNotOptimize(out.pixels().data());
    }
}
BENCHMARK(BM_EnlargeFrame)->Arg(768)->Arg(1080)->Unit(benchmark::kMillisecond);

// CPU time of a one-second wait on the real backend (run under X or Xvfb; skipped without a display).
void BM_WaitWithMessagesCpu(benchmark::State& state) {
    tk::SdlBackend backend;
    std::string error;
    if (!backend.start(error) || !backend.openWindow(error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    tk::Application app(backend);
    for (auto _ : state) {
        app.waitWithMessages(1000);
    }
}
BENCHMARK(BM_WaitWithMessagesCpu)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
