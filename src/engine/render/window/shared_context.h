#pragma once

#include <memory>

struct SDL_Window;

namespace engine {

/// An OpenGL context that shares textures and renderbuffers with the window's, for work on another thread. It has a
/// hidden window of its own, since one surface cannot be current on two threads at once. It is current nowhere
/// between a `MakeCurrent` and its `Release`, so any thread may take it in turn.
class SharedContext {
public:
    /// With the window's context current. Nothing, with the reason in the log, where no such context can be made.
    static std::unique_ptr<SharedContext> Open();

    /// On the opening thread, with the window's context current there, and with this one current nowhere.
    ~SharedContext();
    SharedContext(const SharedContext&) = delete;
    SharedContext& operator=(const SharedContext&) = delete;

    /// Makes it current on the calling thread. False, with the reason in the log, where it cannot be. Either way the
    /// thread calls `Release` afterwards.
    bool MakeCurrent() const;
    /// Leaves the calling thread with no context current.
    void Release() const;

private:
    SharedContext(SDL_Window* window, void* context) : m_window(window), m_context(context) {}

    SDL_Window* m_window;
    void* m_context;
};

}  // namespace engine
