#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// The X11 and GLX handles behind the current OpenGL context, for those who share it with a headset's runtime.
struct NativeContext {
    /// Nothing unless the context is GLX's.
    static std::optional<NativeContext> Current();

    void* display = nullptr;
    void* config = nullptr;
    void* context = nullptr;
    unsigned long drawable = 0;
    std::uint32_t visualId = 0;
    int majorVersion = 0;
    int minorVersion = 0;
};

}  // namespace engine
