/*
 * Connects to the OpenXR runtime and finds the headset. The constructor first settles which
 * extensions to switch on, then creates the instance with them, and last asks that instance for
 * the system. What can go wrong for a player on the way is turned into a Failure that tells them
 * what to do.
 */
#include "engine/input/openxr/xr_system.h"

#include <algorithm>
#include <cstdlib>

namespace engine::xr {
namespace {

// Only the OpenGL one is indispensable; callers ask Has about the others before using them.
constexpr const char* kWantedExtensions[] = {
    XR_KHR_OPENGL_ENABLE_EXTENSION_NAME,
    XR_FB_DISPLAY_REFRESH_RATE_EXTENSION_NAME,
    XR_EXT_PERFORMANCE_SETTINGS_EXTENSION_NAME,
    XR_FB_SWAPCHAIN_UPDATE_STATE_EXTENSION_NAME,
    XR_FB_FOVEATION_EXTENSION_NAME,
    XR_FB_FOVEATION_CONFIGURATION_EXTENSION_NAME,
};

}  // namespace

// The final 0 of setenv leaves a value that the user has set alone.
System::System() {
    // The loader would write a dozen lines about a missing runtime, where the game says it in one.
    setenv("XR_LOADER_DEBUG", "none", 0);
    try {
        CreateInstance();
    } catch (const Failure& failure) {
        // CreateInstance gives this result a message of its own, about OpenGL. Other failures keep
        // their result but get the text below.
        if (failure.result == XR_ERROR_EXTENSION_NOT_PRESENT) throw;
        throw Failure(failure.result,
                      "no OpenXR runtime answers; install and start one, such as Monado or your headset's own");
    }
    FindHeadset();
}

void System::CreateInstance() {
    const auto offered =
        Enumerate("xrEnumerateInstanceExtensionProperties", XrExtensionProperties{XR_TYPE_EXTENSION_PROPERTIES},
                  [](auto... list) { return xrEnumerateInstanceExtensionProperties(nullptr, list...); });
    // Asking for an extension that is not offered would make xrCreateInstance fail, so just the
    // shared ones are kept. The pointers are to literals and stay valid.
    for (const char* wanted : kWantedExtensions) {
        const auto isWanted = [&](const XrExtensionProperties& one) {
            return std::string_view(one.extensionName) == wanted;
        };
        if (std::ranges::any_of(offered, isWanted)) m_extensions.push_back(wanted);
    }
    if (!Has(XR_KHR_OPENGL_ENABLE_EXTENSION_NAME)) {
        throw Failure(XR_ERROR_EXTENSION_NOT_PRESENT,
                      "the OpenXR runtime cannot show OpenGL pictures; install one that can");
    }
    const XrInstanceCreateInfo info{
        .type = XR_TYPE_INSTANCE_CREATE_INFO,
        .applicationInfo = {"Orvex", 1, "Orvex", 1, XR_MAKE_VERSION(1, 0, 0)},
        .enabledExtensionCount = static_cast<std::uint32_t>(m_extensions.size()),
        .enabledExtensionNames = m_extensions.data(),
    };
    XR_CALL(xrCreateInstance, &info, m_instance.Put());
}

void System::FindHeadset() {
    const XrSystemGetInfo info{.type = XR_TYPE_SYSTEM_GET_INFO, .formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY};
    // Checked by hand, so that a missing headset gets its own message.
    if (const XrResult result = xrGetSystem(m_instance, &info, &m_id); XR_FAILED(result)) {
        throw Failure(result, "the OpenXR runtime finds no headset; plug one in and switch it on");
    }
    XrSystemProperties properties{XR_TYPE_SYSTEM_PROPERTIES};
    XR_CALL(xrGetSystemProperties, m_instance, m_id, &properties);
    m_name = properties.systemName;
}

// Compares the text, not the pointers, so any spelling of the name from elsewhere matches.
bool System::Has(std::string_view extension) const { return std::ranges::count(m_extensions, extension) > 0; }

XrPath System::Path(const std::string& text) const {
    XrPath path = XR_NULL_PATH;
    XR_CALL(xrStringToPath, m_instance, text.c_str(), &path);
    return path;
}

}  // namespace engine::xr
