// Speed of dragging an answer on the matching screen: a mouse move repositions the item and composes the frame.
#include "app/kvo_obk.h"
#include "games/matching/USpoj.h"
#include "games/matching/USpojLayout.h"
#include "screens/USelect.h"
#include "screens/USelectLayout.h"
#include "screens/USetupLayout.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "ui/UHelp.h"

#include <benchmark/benchmark.h>

namespace {

void clickAt(tk::HeadlessBackend& backend, kvo::Program& program, int x, int y) {
    backend.click({x, y});
    program.app.processMessages();
}

void clickBox(tk::HeadlessBackend& backend, kvo::Program& program, const kvo::layout::Box& b) {
    clickAt(backend, program, b.centreX(), b.centreY());
}

void BM_DragAnItemAndComposeTheFrame(benchmark::State& state) {
    tk::HeadlessBackend backend;
    kvo::ProgramOptions options;
    options.configDir = std::string(KVORANA_DEMO_DIR) + "/etc";
    kvo::Program program(backend, options);
    if (!program.Startup()) {
        state.SkipWithError("the demo installation could not be started");
        return;
    }
    program.ShowMainWindow();
    program.screens.wndHelp->CloseHelp();
    // Európa, ten examples, matching, a name, continue.
    clickBox(backend, program, kvo::layout::select::Typ[2]);
    const tk::Control* topic = program.screens.wndSelect->TopicButtons[3];
    clickAt(backend, program, topic->left() + 20, topic->top() + 10);
    clickBox(backend, program, kvo::layout::setup::imgPocet[1]);
    clickBox(backend, program, kvo::layout::setup::imgHra[1]);
    backend.typeText("Ema");
    program.app.processMessages();
    clickBox(backend, program, kvo::layout::setup::Pokr);
    const kvo::layout::Box item = kvo::layout::spoj::Item(1);
    backend.press({item.centreX(), item.centreY()});
    program.app.processMessages();
    if (!program.screens.wndSpoj->Dragging) {
        state.SkipWithError("the matching game did not start");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        // Down the answers' column and back, as a pupil moves an answer.
        const int y = item.centreY() + (step % 300);
        backend.moveTo({item.centreX() + (step % 7), y});
        program.app.processMessages();
        benchmark::DoNotOptimize(program.app.frame());
        ++step;
    }
}
BENCHMARK(BM_DragAnItemAndComposeTheFrame)->Unit(benchmark::kMicrosecond);

} // namespace
