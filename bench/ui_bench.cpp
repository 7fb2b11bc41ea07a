/*
 * Builds a board with a scroll view and a given number of labelled buttons, then times one frame
 * of it: a runtime step followed by the board's canvas drawing into a draw list. The setup stays
 * outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/content/content.h"
#include "engine/content/content_folders.h"
#include "engine/render/draw_list.h"
#include "engine/scene/runtime.h"
#include "engine/text/text_panel_label.h"
#include "engine/ui/graphics/canvas_renderer.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

/// A frame of a board with a list of so many buttons, up to the vertices of one view.
void ShowList(benchmark::State& state) {
    // Declared before the runtime so that it outlives it: locals are destroyed in reverse order.
    const TemporaryFolder data;
    Runtime runtime({.contentFolders = DefaultContentFolders(), .dataFolder = data.Path()});
    Object& board = Instantiate(*Content::Load<Object>("templates/ui/board"));
    Object* entries = Instantiate(*Content::Load<Object>("templates/ui/scroll_view"), &board).FindDescendant("Content");
    for (int i = 0; i < state.range(); ++i) {
        const Object& button = Instantiate(*Content::Load<Object>("templates/ui/button"), entries);
        button.GetComponentInChildren<TextPanelLabel>()->SetText(fmt::format("Level {}", i));
    }

    DrawList list;
    const auto show = [&] {
        runtime.Step(1.0F / 72);
        list.Begin({});
        benchmark::DoNotOptimize(board.GetComponent<CanvasRenderer>()->WorldBounds());
        board.GetComponent<CanvasRenderer>()->Draw(list);
    };
    // One untimed frame first, so that work done only at the first showing is not measured.
    show();
    for ([[maybe_unused]] auto iteration : state) show();
    // Finish runs once, after the loop, so its cost is not part of the timing.
    state.counters["calls"] = static_cast<double>(list.Finish().size());
}

BENCHMARK(ShowList)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
