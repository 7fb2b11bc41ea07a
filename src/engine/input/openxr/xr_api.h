#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/input/headset_state.h"

// The handles that OpenXR's GLX binding names. X11's own headers would bring their macros along.
using Display = struct _XDisplay;
using GLXFBConfig = struct __GLXFBConfigRec*;
using GLXContext = struct __GLXcontextRec*;
using GLXDrawable = unsigned long;

#define XR_USE_PLATFORM_XLIB
#define XR_USE_GRAPHICS_API_OPENGL
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

namespace engine::xr {

/// A call that the runtime refused.
class Failure : public std::runtime_error {
public:
    Failure(XrResult result, const std::string& message) : std::runtime_error(message), result(result) {}

    /// The headset or its runtime has gone, through no fault of the call.
    bool IsLoss() const { return result == XR_ERROR_SESSION_LOST || result == XR_ERROR_INSTANCE_LOST; }

    XrResult result;
};

/// For what the game can do without: a runtime may offer an extension that the headset in use has no means for. Gives
/// false if a call was refused, and throws only if the headset is lost.
template <class Calls>
bool Attempt(Calls calls) {
    try {
        calls();
        return true;
    } catch (const Failure& failure) {
        if (failure.IsLoss()) throw;
        return false;
    }
}

/// Throws `Failure` for an error, and passes any other result on.
XrResult Verify(XrResult result, std::string_view call);

#define XR_CALL(function, ...) ::engine::xr::Verify(function(__VA_ARGS__), #function)

/// Owns one handle.
template <class T, XrResult (*Destroy)(T)>
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Reset(); }

    operator T() const { return m_handle; }
    /// For the call that makes it.
    T* Put() {
        Reset();
        return &m_handle;
    }
    void Reset() {
        if (m_handle != XR_NULL_HANDLE) Destroy(std::exchange(m_handle, XR_NULL_HANDLE));
    }

private:
    T m_handle = XR_NULL_HANDLE;
};

using Space = Handle<XrSpace, xrDestroySpace>;

/// Asks for the count and then for the items, as every enumeration of OpenXR wants.
template <class T, class Call>
std::vector<T> Enumerate(std::string_view what, T blank, Call call) {
    std::uint32_t count = 0;
    Verify(call(0, &count, nullptr), what);
    std::vector<T> items(count, blank);
    Verify(call(count, &count, items.data()), what);
    items.resize(count);
    return items;
}

inline constexpr XrPosef kIdentityPose{{0, 0, 0, 1}, {0, 0, 0}};

/// OpenXR is right-handed, with -Z forward.
inline TrackedPose ToGameAxes(const XrPosef& pose) {
    const auto& [rotation, position] = pose;
    return {{position.x, position.y, -position.z}, {rotation.w, -rotation.x, -rotation.y, rotation.z}};
}

/// Updates whichever of the position and the rotation the runtime knows, and tells whether it knows the rotation.
bool Locate(XrSpace space, XrSpace base, XrTime time, TrackedPose& pose);

}  // namespace engine::xr
