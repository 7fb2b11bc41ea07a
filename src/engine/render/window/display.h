#pragma once

#include <memory>

#include "engine/render/graphics.h"
#include "engine/render/window/window.h"
#include "engine/scene/entity.h"

namespace engine {

/// A window that shows the on-screen camera's view at the end of every frame; off screen, one that draws only when
/// asked. It must end before the `Runtime` does.
class Display : public Entity {
public:
    /// Nothing, with the reason in the log, where no window can be opened.
    static std::unique_ptr<Display> Open(const WindowOptions& options);

    Window& GetWindow() const { return *m_window; }
    Graphics& GetGraphics() { return m_graphics; }

    /// What the window would show now. It is black without a camera.
    Picture Capture();

    /// From now on a headset draws the frames, and copies an eye's picture into the window before each `ShowMirror`.
    void BecomeMirror() { m_isMirror = true; }
    /// Shows that copy, or a spectator's camera if there is one.
    void ShowMirror();

private:
    explicit Display(std::unique_ptr<Window> window) : m_window(std::move(window)) {}

    RenderView PrepareView();
    void Show();

    std::unique_ptr<Window> m_window;
    Graphics m_graphics;
    bool m_isMirror = false;
};

}  // namespace engine
