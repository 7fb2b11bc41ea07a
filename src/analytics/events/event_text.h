#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/prelude.h"
#include "engine/reflection/describe.h"

namespace orvex::Analytics::Events {

/// A text field of an event. One that is never set is sent as null, and an enumerator is sent as its name.
struct EventText {
    std::optional<std::string> value;

    EventText() = default;
    EventText(std::nullopt_t) {}
    EventText(const char* text) : value(text) {}
    EventText(std::string text) : value(std::move(text)) {}
    EventText(std::string_view text) : value(text) {}
    EventText(std::optional<std::string> text) : value(std::move(text)) {}
    template <class Enum>
        requires std::is_enum_v<Enum>
    EventText(Enum enumerator) : value(EnumName(enumerator)) {}
};

/// What is sent for something that does not exist, such as the object in an empty hand.
inline constexpr const char* kNotAvailable = "N/A";

}  // namespace orvex::Analytics::Events
