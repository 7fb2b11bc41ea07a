#pragma once

#include <optional>
#include <string>

namespace orvex::Analytics {

/// A summary of the device that runs the game.
struct PlatformInformation {
    std::optional<std::string> vrHeadsetMake;
    std::optional<std::string> vrHeadsetModel;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    std::string graphicsDeviceType;
    int graphicsMemorySize = 0;  ///< Megabytes.
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0;  ///< MHz.
    int memorySize = 0;          ///< Megabytes.
    std::string osVersion;

    /// As much as is known by now.
    static PlatformInformation Gather();

    std::string ToString() const;
};

}  // namespace orvex::Analytics
