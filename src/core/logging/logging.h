#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "core/prelude.h"
#include "engine/math/color.h"
#include "engine/system/log.h"

/// The game's log lines: `Logging::LogError("No such level", this)` writes "[LevelSelect] No such level".
/// Any thread may log. Messages are written as they stand, never read as formats.
namespace orvex::Logging {

/// The class of whoever logs. Made from a pointer to any object, usually `this`, or from a `typeid`.
class Sender {
public:
    Sender() = default;
    Sender(const std::type_info& type) : m_type(&type) {}
    template <class T>
    Sender(const T* object) : m_type(object ? &typeid(*object) : nullptr) {}

    const std::type_info* Class() const { return m_type; }

private:
    const std::type_info* m_type = nullptr;
};

/// The name of a class with its namespaces, and without them.
std::string QualifiedName(const std::type_info& type);
std::string SimpleName(const std::type_info& type);

/// The message behind its sender's prefix. A class keeps the colour, or lack of one, of its first line, and there is no
/// colour without a display.
std::string FormatMessage(std::string_view message, Sender sender, std::optional<Color> colour = {});

/// Says whether the program has a display; until told, it has none.
void SetHasDisplay(bool hasDisplay);

void LogError(std::string_view message, Sender sender = {}, std::optional<Color> colour = {});
void LogAlways(std::string_view message, Sender sender = {}, std::optional<Color> colour = {});

/// Call these through `LOG_INFO` and `LOG_WARNING`, which a build can switch off.
void Log(std::string_view message, Sender sender = {}, std::optional<Color> colour = {});
void LogWarning(std::string_view message, Sender sender = {}, std::optional<Color> colour = {});

}  // namespace orvex::Logging

// A switch is a definition without a value or with the value 1, such as -DLOGGING_LEVEL_FRUIT. Off, it expands to its
// own name, which is longer. The arguments of a line that is switched off are compiled but never evaluated.
#define LOG_SWITCH_IS_ON(expansion) (sizeof(#expansion) <= sizeof("1"))
#define LOG_IF_SWITCHED_ON(name, call)                \
    do {                                              \
        if constexpr (LOG_SWITCH_IS_ON(name)) (call); \
    } while (false)

#define LOG_INFO(...) LOG_IF_SWITCHED_ON(LOGGING_LEVEL_INFO, ::orvex::Logging::Log(__VA_ARGS__))
#define LOG_WARNING(...) LOG_IF_SWITCHED_ON(LOGGING_LEVEL_WARNING, ::orvex::Logging::LogWarning(__VA_ARGS__))

/// A diagnostic line of one feature: `LOG_FEATURE(LOGGING_LEVEL_FRUIT, "Launched", this)`.
#define LOG_FEATURE(name, ...) LOG_IF_SWITCHED_ON(name, ::orvex::Logging::Log(__VA_ARGS__))
