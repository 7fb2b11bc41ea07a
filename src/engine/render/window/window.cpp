/*
 * Opens the process's SDL window with the newest OpenGL context it can get, and turns SDL's events
 * into WindowEvents. Opening runs in a fixed order: video, window, context; the destructor undoes
 * it in reverse. PollEvents drains SDL's queue through the Translate functions, which drop what
 * has no counterpart and flip y so that it grows upwards.
 */
#include "engine/render/window/window.h"

#include <optional>

#include <SDL.h>

#include "engine/system/log.h"

namespace engine {
namespace {

using Kind = WindowEvent::Kind;

Window* g_current = nullptr;  // Belongs to the process, as the display connection does, not to a run.

bool StartVideo(bool offScreen) {
    // Otherwise SDL catches interrupt and terminate signals and turns them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that gives the window focus also arrives as a button event.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Override priority beats a driver named in the environment. The hint is reset after the
    // start, so that a later window on screen is free to get another driver.
    if (offScreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (offScreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started || offScreen) return started;

    // Without a display SDL falls back on a driver whose windows nobody can see.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy") return true;
    // SDL counts its starts, so this one is undone before failing. The error is set last, for Open
    // to log.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("there is no display");
    return false;
}

SDL_Window* CreateGlWindow(const WindowOptions& options) {
    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Uint32 flags = SDL_WINDOW_OPENGL | (options.offScreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                            options.size.y, flags);
}

/// Drawing needs only 3.3, but a headset's runtime may demand more, and some drivers give no more than is asked for.
SDL_GLContext CreateNewestContext(SDL_Window* window) {
    // Tries the newest first and keeps the first that works; 46 splits into major 4 and minor 6.
    for (const int version : {46, 45, 43, 33}) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version / 10);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version % 10);
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
    }
    return nullptr;
}

std::optional<WindowEvent> TranslateWindowChange(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return WindowEvent{.kind = Kind::Resized, .position = {event.data1, event.data2}};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent{.kind = Kind::FocusGained};
        case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent{.kind = Kind::FocusLost};
        case SDL_WINDOWEVENT_LEAVE: return WindowEvent{.kind = Kind::PointerLeft};
        // SDL says it quits only when the last window closes, and others' hidden windows may outlive this one.
        case SDL_WINDOWEVENT_CLOSE: return WindowEvent{.kind = Kind::Close};
        default: return std::nullopt;
    }
}

std::optional<WindowEvent> TranslateButton(const SDL_MouseButtonEvent& event, int height) {
    // SDL numbers left 1, middle 2 and right 3, so this drops the extra side buttons. The next
    // line maps those three to 0, 2 and 1.
    if (event.button > SDL_BUTTON_RIGHT) return std::nullopt;
    const uint16_t code = event.button == SDL_BUTTON_LEFT ? 0 : event.button == SDL_BUTTON_RIGHT ? 1 : 2;
    return WindowEvent{.kind = event.state == SDL_PRESSED ? Kind::ButtonDown : Kind::ButtonUp,
                       .code = code,
                       .position = {event.x, height - event.y}};
}

// The height turns SDL's y, counted down from the top, into one counted up from the bottom: in a
// window 720 high, 20 becomes 700.
std::optional<WindowEvent> Translate(const SDL_Event& event, int height) {
    switch (event.type) {
        case SDL_QUIT: return WindowEvent{.kind = Kind::Close};
        case SDL_WINDOWEVENT: return TranslateWindowChange(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key gives one KeyDown, not a stream of them.
            if (event.key.repeat) return std::nullopt;
            return WindowEvent{.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                               .code = static_cast<uint16_t>(event.key.keysym.scancode)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return TranslateButton(event.button, height);
        case SDL_MOUSEMOTION:
            // The motion's y changes sign too, to agree with the flipped position.
            return WindowEvent{.kind = Kind::MouseMoved,
                               .position = {event.motion.x, height - event.motion.y},
                               .delta = {event.motion.xrel, -event.motion.yrel}};
        case SDL_MOUSEWHEEL:
            return WindowEvent{.kind = Kind::Wheel,
                               .position = {event.wheel.mouseX, height - event.wheel.mouseY},
                               .delta = {event.wheel.preciseX, event.wheel.preciseY}};
        default: return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (!StartVideo(options.offScreen)) {
        LogError("Cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = CreateGlWindow(options);
    SDL_GLContext context = window ? CreateNewestContext(window) : nullptr;
    if (!context) {
        // Logged before the clean-up, whose own SDL calls could replace the error text.
        LogError("Cannot start OpenGL 3.3: {}", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // The main loop paces frames at the headset's rate, not the monitor's.
    // SDL starts with text input on where there is no on-screen keyboard; only key events are used
    // here.
    SDL_StopTextInput();
    return std::unique_ptr<Window>(new Window(window, context));
}

Window* Window::Current() { return g_current; }

Window::Window(SDL_Window* window, void* context) : m_window(window), m_context(context) { g_current = this; }

Window::~Window() {
    g_current = nullptr;
    // The context goes before the window it was made for, and the video subsystem last.
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PollEvents() {
    // Spans from Events point into this vector, so they do not outlast the next call.
    m_events.clear();
    for (SDL_Event raw; SDL_PollEvent(&raw);) {
        // SDL has one queue for all windows, so changes to other windows are skipped here.
        if (raw.type == SDL_WINDOWEVENT && raw.window.windowID != SDL_GetWindowID(m_window)) continue;
        const auto event = Translate(raw, Size().y);
        // Closing the last window brings both a close and a quit event. The flag is not reset, so
        // a window reports Close once in its life.
        if (!event || (event->kind == Kind::Close && m_closeRequested)) continue;
        m_events.push_back(*event);
        if (event->kind == Kind::Close) m_closeRequested = true;
    }
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    // Asks for the drawable size, which on a high-density screen can exceed the window's size in
    // screen units.
    SDL_GL_GetDrawableSize(m_window, &size.x, &size.y);
    return size;
}

bool Window::IsFullScreen() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullScreen(bool fullScreen) {
    // The desktop kind keeps the monitor's resolution instead of switching its mode.
    SDL_SetWindowFullscreen(m_window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetCursorLocked(bool locked) { SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE); }

void Window::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

void Window::Present() { SDL_GL_SwapWindow(m_window); }

}  // namespace engine
