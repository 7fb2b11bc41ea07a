/*
 * Collects the current GLX context's handles, version and framebuffer configuration.
 */
#include "engine/render/window/native_context.h"

#include <string_view>

#include <SDL.h>
#include <epoxy/glx.h>

namespace engine {

std::optional<NativeContext> NativeContext::Current() {
    const char* driver = SDL_GetCurrentVideoDriver();
    // The driver is checked first, so GLX is asked only under X11.
    if (!driver || std::string_view(driver) != "x11" || !glXGetCurrentContext()) return std::nullopt;
    ::Display* const display = glXGetCurrentDisplay();
    NativeContext native{.display = display, .context = glXGetCurrentContext(), .drawable = glXGetCurrentDrawable()};
    glGetIntegerv(GL_MAJOR_VERSION, &native.majorVersion);
    glGetIntegerv(GL_MINOR_VERSION, &native.minorVersion);

    int wanted[] = {GLX_FBCONFIG_ID, 0, 0};
    int count = 0;
    // Writes the context's configuration id between its name and the closing zero, which makes the
    // list a search for that one configuration.
    glXQueryContext(display, glXGetCurrentContext(), GLX_FBCONFIG_ID, &wanted[1]);
    if (GLXFBConfig* configs = glXChooseFBConfig(display, XDefaultScreen(display), wanted, &count)) {
        int visualId = 0;
        glXGetFBConfigAttrib(display, configs[0], GLX_VISUAL_ID, &visualId);
        native.config = configs[0];
        native.visualId = visualId;
        // Frees only the array; the configuration handle stays valid.
        XFree(configs);
    }
    return native;
}

}  // namespace engine
