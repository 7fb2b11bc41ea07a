#pragma once

namespace engine {

/// Reads the devices at the start of each frame, in the order in which they depend on each other.
class DevicePolling {
public:
    DevicePolling();

    /// Harmless once it has started.
    static void Start();
};

}  // namespace engine
