/*
 * Ties a window to the graphics that draw into it. On screen, a system at the picture stage calls
 * Show until the display becomes a mirror; after that ShowMirror does the presenting.
 */
#include "engine/render/window/display.h"

#include "engine/render/components/camera.h"
#include "engine/scene/runtime.h"

namespace engine {

std::unique_ptr<Display> Display::Open(const WindowOptions& options) {
    auto window = Window::Open(options);
    if (!window) return nullptr;
    std::unique_ptr<Display> display(new Display(std::move(window)));
    if (options.offScreen) return display;
    // The mirror flag is read at each run, so BecomeMirror takes effect without removing the
    // system.
    Runtime::AddSystem(Stage::Picture, [shown = Ref<Display>(*display)] {
        if (shown && !shown->m_isMirror) shown->Show();
    });
    return display;
}

Picture Display::Capture() { return m_graphics.Capture(PrepareView(), m_window->Size()); }

RenderView Display::PrepareView() {
    const Ref<Camera> camera = Camera::OnScreen();
    // An empty mask and no sky leave only the background.
    if (!camera) return {.cullingMask = {}, .showsSky = false};
    const RenderView view = camera->View();
    m_graphics.PrepareFrame(view.position);
    return view;
}

void Display::ShowMirror() {
    const Ref<Camera> spectator = Camera::OnScreen();
    // When the main camera is on screen, the copied picture is left as it is.
    if (spectator != Camera::Main()) m_graphics.Draw(spectator->View(), {.size = m_window->Size()});
    m_window->Present();
}

void Display::Show() {
    m_graphics.Draw(PrepareView(), {.size = m_window->Size()});
    m_window->Present();
}

}  // namespace engine
