#pragma once

#include <string>

namespace engine {

/// Facts about this machine. One that cannot be learned is empty or 0.
struct SystemInfo {
    std::string operatingSystem;         ///< "Debian GNU/Linux 12 (bookworm)".
    std::string operatingSystemVersion;  ///< The kernel's: "Linux 6.1.0".
    std::string platform;                ///< "Linux".
    std::string deviceModel;
    std::string processorType;
    int processorCount = 0;
    int processorFrequency = 0;  ///< MHz.
    int memorySize = 0;          ///< Megabytes.
    std::string language;        ///< The user's, by its English name; "Unknown" for a rare one.
    std::string loginName;
    std::string fullName;  ///< The account's, as its owner wrote it; often empty.

    /// Read once, at the first call. Any thread may call it.
    static const SystemInfo& Get();
};

/// Whether a sound card can record.
bool HasMicrophone();

/// The calling thread's processor time in seconds. Unlike the clock on the wall it goes on only while the thread runs,
/// so other programs on a busy machine do not lengthen it.
double ThreadProcessorSeconds();

/// The local time zone's offset from UTC in seconds, leaving daylight saving aside.
int TimezoneOffsetSeconds();

}  // namespace engine
