#include "engine/render/window/shared_context.h"

#include <SDL.h>

#include "engine/system/log.h"

namespace engine {

std::unique_ptr<SharedContext> SharedContext::Open() {
    SDL_Window* const shown = SDL_GL_GetCurrentWindow();
    const SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!shown || !current) return nullptr;

    // The attributes are still those that the window's context was made with.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_Window* const window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    const SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!context) LogWarning("Cannot share the OpenGL context with another thread: {}", SDL_GetError());
    // Making a context makes it current.
    SDL_GL_MakeCurrent(shown, current);
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<SharedContext>(new SharedContext(window, context));
}

SharedContext::~SharedContext() {
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
}

bool SharedContext::MakeCurrent() const {
    if (SDL_GL_MakeCurrent(m_window, m_context) == 0) return true;
    LogWarning("Cannot use the shared OpenGL context: {}", SDL_GetError());
    return false;
}

void SharedContext::Release() const {
    SDL_GL_MakeCurrent(m_window, nullptr);
    // SDL frees what it keeps for a thread, such as its current context, only for the threads that it started.
    SDL_TLSCleanup();
}

}  // namespace engine
