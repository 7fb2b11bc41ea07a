#pragma once

#include <string>
#include <vector>

#include "engine/input/openxr/xr_api.h"

namespace engine::xr {

/// The runtime, and the headset that is plugged into it.
class System {
public:
    /// Throws `Failure`, with a message for the player, when either is missing.
    System();

    XrInstance Instance() const { return m_instance; }
    XrSystemId Id() const { return m_id; }
    const std::string& Name() const { return m_name; }

    /// Whether the extension is switched on.
    bool Has(std::string_view extension) const;
    XrPath Path(const std::string& text) const;

    /// A function of an extension that is switched on.
    template <class Pointer>
    Pointer Function(const char* name) const {
        PFN_xrVoidFunction function = nullptr;
        Verify(xrGetInstanceProcAddr(m_instance, name, &function), name);
        return reinterpret_cast<Pointer>(function);
    }

private:
    void CreateInstance();
    void FindHeadset();

    std::vector<const char*> m_extensions;
    Handle<XrInstance, xrDestroyInstance> m_instance;
    XrSystemId m_id = XR_NULL_SYSTEM_ID;
    std::string m_name;
};

#define XR_CALL_EXTENSION(system, function, ...) \
    ::engine::xr::Verify((system).Function<PFN_##function>(#function)(__VA_ARGS__), #function)

}  // namespace engine::xr
