#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/window/window_event.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Orvex";
    glm::ivec2 size{1280, 720};
    bool offScreen = false;  ///< A context that needs no display: pictures are only read back.
};

/// A desktop window and its OpenGL context, which is current on the opening thread. There is one at a time.
class Window {
public:
    /// Nothing, with the reason in the log, where there is no display or no OpenGL 3.3.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    /// The open window, if there is one.
    static Window* Current();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Collects what happened since the last call. The main loop calls it before each frame.
    void PollEvents();
    /// What the last `PollEvents` collected, in order.
    std::span<const WindowEvent> Events() const { return m_events; }
    bool CloseRequested() const { return m_closeRequested; }

    /// In pixels.
    glm::ivec2 Size() const;
    bool IsFullScreen() const;
    void SetFullScreen(bool fullScreen);
    /// A locked cursor is hidden and stays put; the mouse then reports only motion.
    void SetCursorLocked(bool locked);
    void SetCursorVisible(bool visible);

    /// Shows what was drawn.
    void Present();

private:
    Window(SDL_Window* window, void* context);

    SDL_Window* m_window;
    void* m_context;
    std::vector<WindowEvent> m_events;
    bool m_closeRequested = false;
};

}  // namespace engine
