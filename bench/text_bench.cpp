// Rasterising UI text that changes every frame (the level timer, cash) and measuring a layout's
// labels, as the UI pass does when a text is not in the cache yet.
#include <string>

#include <benchmark/benchmark.h>

#include "platform/ui/TextRasterizer.h"

namespace {

void BM_RenderChangingTimer(benchmark::State& state) {
    engine::TextRasterizer text;
    const int size = static_cast<int>(state.range(0));
    int tenths = 0;
    for (auto _ : state) {
        const std::string timer = std::to_string(tenths / 600) + ":" +
                                  std::to_string(tenths / 10 % 60) + "." +
                                  std::to_string(tenths % 10);
        benchmark::DoNotOptimize(text.render(timer, size).rgba.data());
        if (text.cachedCount() > 256) text.clear();
        ++tenths;
    }
}
BENCHMARK(BM_RenderChangingTimer)->Arg(24)->Arg(58)->Arg(120);

void BM_MeasureLabels(benchmark::State& state) {
    engine::TextRasterizer text;
    const char* const labels[] = {"PLAY", "CHOOSE A MODE", "Back to the last checkpoint?",
                                  "BEFORE: 0:31.2 \u00b7 FAILED \u00b7 0:29.0",
                                  "Playing stunt games is not everyone\u2019s cup of tea"};
    for (auto _ : state) {
        for (const char* label : labels)
            benchmark::DoNotOptimize(text.measure(label, 32));
    }
}
BENCHMARK(BM_MeasureLabels);

}  // namespace

BENCHMARK_MAIN();
