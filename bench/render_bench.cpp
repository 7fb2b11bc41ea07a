/*
 * Times drawing the garden off screen and reading it back, once for each of three quality levels.
 * The display opens before the scene loads, and if either fails the benchmark ends with an error.
 */
#include <benchmark/benchmark.h>

#include "engine/content/content_folders.h"
#include "engine/content/scene_loading.h"
#include "engine/render/render_settings.h"
#include "engine/render/window/display.h"
#include "engine/scene/runtime.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

/// The garden at 1280 by 720 and one quality level, read back into memory. The processor time is that of all threads.
void DrawGarden(benchmark::State& state) {
    const TemporaryFolder data;
    Runtime runtime({.contentFolders = DefaultContentFolders(), .dataFolder = data.Path()});
    const auto display = Display::Open({.offScreen = true});
    if (!display || !LoadScene("garden")) return state.SkipWithError("cannot draw the garden");
    RenderSettings::Get().SetQualityIndex(static_cast<int>(state.range()));
    runtime.Step(1.0F / 72);
    // One frame and one capture go untimed, so that the work of a first draw stays out of the
    // result.
    display->Capture();

    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(display->Capture());
    state.SetLabel(RenderSettings::Get().Quality().name);
    state.counters["calls"] = display->GetGraphics().Stats().drawCalls;
    state.counters["triangles"] = display->GetGraphics().Stats().triangles;
}

// The range supplies the quality index, 0 to 2, that DrawGarden reads from state.range().
BENCHMARK(DrawGarden)->DenseRange(0, 2)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
