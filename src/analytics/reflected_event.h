#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/prelude.h"
#include "engine/reflection/describe.h"

namespace orvex::Analytics {

/// An event's name and a copy of its described fields: its own class's first, then those of each base in turn.
struct ReflectedEvent {
    struct Parameter {
        std::string_view name;
        std::variant<std::optional<std::string>, int, bool, float, double> value;
    };

    std::string_view name;
    std::vector<Parameter> parameters;
    int skippedFields = 0;  ///< Those of a type that cannot be sent.

    static ReflectedEvent Of(const Type& type, const void* event);

    template <class T>
    static ReflectedEvent Of(const T& event) {
        if constexpr (std::is_base_of_v<Described, T>) {
            return Of(event.GetType(), event.GetType().Address(event));
        } else {
            return Of(TypeOf<T>(), &event);
        }
    }
};

}  // namespace orvex::Analytics
