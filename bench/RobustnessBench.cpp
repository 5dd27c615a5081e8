// Texts and files nobody limits: a very long answer shortened to a label, a long message wrapped into the message
// box, and a picture file that claims a huge size.
#include "toolkit/Decode.h"
#include "toolkit/TextWrap.h"
#include "ui/TextFit.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

std::string longAnswer(std::size_t length) {
    std::string s;
    while (s.size() < length) {
        s += "Bratislava lezi na Dunaji, ";
    }
    s.resize(length);
    return s;
}

// An answer of 20,000 characters fitted to a 300-pixel label, as a test page does for every answer.
void BM_ShortenAnswerOf20000Characters(benchmark::State& state) {
    const std::string text = longAnswer(static_cast<std::size_t>(state.range(0)));
    const tk::Font font{-8, tk::kBlack, false};
    for (auto _ : state) {
        benchmark::DoNotOptimize(kvo::FitToWidth(text, 300, font));
    }
}
BENCHMARK(BM_ShortenAnswerOf20000Characters)->Arg(200)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_WrapAMessageOf5000Characters(benchmark::State& state) {
    const std::string text = longAnswer(5000);
    const tk::Font font{-15, tk::kBlack, false};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tk::wrapText(font, text, 512));
    }
}
BENCHMARK(BM_WrapAMessageOf5000Characters)->Unit(benchmark::kMillisecond);

// The 4 KB bitmap claiming 60000x60000 pixels that made the game grow without end: refused at once.
void BM_RefuseABitmapClaiming60000Squared(benchmark::State& state) {
    std::string f = "BM";
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            f += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    put32(4096);
    put32(0);
    put32(54);
    put32(40);
    put32(60000);
    put32(60000);
    f += std::string("\x01\x00\x18\x00", 4);
    f.resize(4096, '\x11');
    for (auto _ : state) {
        benchmark::DoNotOptimize(tk::decodeBmp(f));
    }
}
BENCHMARK(BM_RefuseABitmapClaiming60000Squared)->Unit(benchmark::kMicrosecond);

} // namespace
