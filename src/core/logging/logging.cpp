/*
 * Puts a prefix made from the sender's class before each message and hands the line to `WriteLog`.
 * The functions for the levels all go through `FormatMessage`, which builds a class's prefix once
 * and then reads it from a map shared by all threads under a mutex. `SetHasDisplay` therefore
 * affects only classes that have not logged yet, and should be called early.
 */
#include "core/logging/logging.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include <cxxabi.h>

namespace orvex::Logging {
namespace {

/// Shared with the save writer's thread, and so kept for the whole process.
struct Prefixes {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::string> typeNames;
    std::atomic<bool> hasDisplay = false;
};

Prefixes& SharedPrefixes() {
    static Prefixes prefixes;
    return prefixes;
}

std::string MakePrefix(const std::type_info& type, std::optional<Color> colour) {
    if (!colour || !SharedPrefixes().hasDisplay) return fmt::format("[{}] ", SimpleName(type));
    std::string rgb = ToHex(*colour).substr(0, 7);
    std::ranges::transform(rgb, rgb.begin(), [](unsigned char digit) { return std::toupper(digit); });
    return fmt::format("<color={}>[{}]</color> ", rgb, SimpleName(type));
}

void LogInternal(LogLevel level, std::string_view message, Sender sender, std::optional<Color> colour) {
    WriteLog(level, FormatMessage(message, sender, colour));
}

}  // namespace

std::string QualifiedName(const std::type_info& type) {
    // The demangler allocates its result with malloc, hence `free`. It returns null on failure,
    // and the raw name then has to do.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

std::string SimpleName(const std::type_info& type) {
    std::string name = QualifiedName(type);
    // Template arguments go first, as they may hold colons of their own:
    // `orvex::Event<orvex::Purpose>` becomes `orvex::Event` and then `Event`. Without a colon,
    // `rfind` gives npos, and npos + 1 is 0, which keeps the whole name.
    name = name.substr(0, name.find('<'));
    return name.substr(name.rfind(':') + 1);
}

std::string FormatMessage(std::string_view message, Sender sender, std::optional<Color> colour) {
    if (!sender.Class()) return std::string(message);
    Prefixes& prefixes = SharedPrefixes();
    const std::scoped_lock lock(prefixes.mutex);
    std::string& prefix = prefixes.typeNames[*sender.Class()];
    if (prefix.empty()) prefix = MakePrefix(*sender.Class(), colour);
    return fmt::format("{}{}", prefix, message);
}

void SetHasDisplay(bool hasDisplay) { SharedPrefixes().hasDisplay = hasDisplay; }

void LogError(std::string_view message, Sender sender, std::optional<Color> colour) {
    LogInternal(LogLevel::Error, message, sender, colour);
}

void LogAlways(std::string_view message, Sender sender, std::optional<Color> colour) {
    LogInternal(LogLevel::Info, message, sender, colour);
}

void Log(std::string_view message, Sender sender, std::optional<Color> colour) {
    LogInternal(LogLevel::Info, message, sender, colour);
}

void LogWarning(std::string_view message, Sender sender, std::optional<Color> colour) {
    LogInternal(LogLevel::Warning, message, sender, colour);
}

}  // namespace orvex::Logging
