/*
 * Collects headset, graphics and system details into one value and formats that value as text.
 * Gather copies from the platform provider and the engine, and ToString works on the copy alone,
 * so later changes to the sources do not show in it.
 */
#include "analytics/platform_information.h"

#include <fmt/format.h>

#include "engine/system/graphics_info.h"
#include "engine/system/system_info.h"
#include "platform/provider_base.h"

namespace orvex::Analytics {

PlatformInformation PlatformInformation::Gather() {
    const Platform::ProviderBase* provider = Platform::ProviderBase::Instance.Get();
    // The graphics information must exist before this call, whereas the provider may still be
    // missing.
    const GraphicsInfo& graphics = *GraphicsInfo::Current;
    const SystemInfo& system = SystemInfo::Get();
    // Designated initializers must follow the order in which the members are declared, so moving a
    // member in the struct means moving it here too.
    return {.vrHeadsetMake = provider ? provider->HeadsetMake : std::nullopt,
            .vrHeadsetModel = provider ? std::optional(provider->HeadsetModel) : std::nullopt,
            .graphicsDeviceName = graphics.name,
            .graphicsDeviceVendor = graphics.vendor,
            .graphicsDeviceVersion = graphics.version,
            .graphicsDeviceType = graphics.api,
            .graphicsMemorySize = graphics.memorySize,
            .processorType = system.processorType,
            .processorCount = system.processorCount,
            .processorFrequency = system.processorFrequency,
            .memorySize = system.memorySize,
            .osVersion = system.operatingSystem};
}

// An unknown headset leaves its places blank, so the first line then reads "Headset: , ".
std::string PlatformInformation::ToString() const {
    return fmt::format("Headset: {}, {}\nSystem: {}\n", vrHeadsetMake.value_or(""), vrHeadsetModel.value_or(""),
                       osVersion) +
           fmt::format("Graphics: {} {}, type: {}, version: {}, mem: {}\n", graphicsDeviceVendor, graphicsDeviceName,
                       graphicsDeviceType, graphicsDeviceVersion, graphicsMemorySize) +
           fmt::format("Processor: {}, cores: {}, freq: {}\nMemory: {}", processorType, processorCount,
                       processorFrequency, memorySize);
}

}  // namespace orvex::Analytics
