/*
 * Packs arguments of operations that are called by name into one variant type and unpacks them
 * again. ToValue turns a C++ value into a Value, and FromValue reads it back as a given
 * parameter's type; both choose their branch at compile time from the static type. The order of
 * the tests matters, as bool would otherwise be taken for an integer. Integers and enumerators
 * share the std::int64_t alternative, floating-point types share double, and references travel as
 * Ref<Entity>.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/ref.h"

namespace engine {

/// An argument of an operation that is called by name. Enumerators travel as integers.
using Value = std::variant<std::monostate, bool, std::int64_t, double, std::string, Vec2, Vec3, Color, Ref<Entity>>;

namespace detail {

// A class with neither base gets an empty Value from ToValue and stops at the static_assert in
// FromValue.
template <class T>
concept Referable = std::is_base_of_v<Entity, T> || std::is_base_of_v<Interface, T>;

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

template <class T>
concept MathsValue = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

}  // namespace detail

/// Empty for a type that an operation cannot take.
template <class T>
Value ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || detail::MathsValue<T>) {
        return Value(std::in_place_type<T>, value);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (detail::kIsRef<T>) {
        return Ref<Entity>(value.AsEntity());
    } else if constexpr (std::is_pointer_v<T>) {
        // A null pointer becomes an empty Ref, not an empty Value, so it still reads back as a
        // reference.
        return value ? ToValue(*value) : Value(Ref<Entity>());
    } else if constexpr (detail::Referable<T>) {
        return ToValue(Ref<T>(const_cast<T&>(value)));
    } else {
        return {};
    }
}

/// `value` as a parameter of type `P`. Throws when it is of another kind, or is empty and `P` is a reference.
template <class P>
decltype(auto) FromValue(const Value& value) {
    using T = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<T, bool> || detail::MathsValue<T>) {
        return T(std::get<T>(value));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<T>(std::get<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        const auto* integer = std::get_if<std::int64_t>(&value);
        // An integer may stand for a floating-point number, 3 for 3.0. The reverse throws
        // std::bad_variant_access.
        return integer ? static_cast<T>(*integer) : static_cast<T>(std::get<double>(value));
    } else if constexpr (std::is_convertible_v<const std::string&, T>) {
        // decltype(auto) makes this a reference into `value`, so it is valid only while that Value
        // lives.
        return std::get<std::string>(value);
    } else if constexpr (detail::kIsRef<T>) {
        return std::get<Ref<Entity>>(value).template As<typename T::Target>();
    } else if constexpr (std::is_pointer_v<T>) {
        return std::get<Ref<Entity>>(value).template As<std::remove_cv_t<std::remove_pointer_t<T>>>().Get();
    } else {
        static_assert(detail::Referable<T>, "an operation takes numbers, texts, enumerators, vectors and references");
        return *std::get<Ref<Entity>>(value).template As<T>();
    }
}

}  // namespace engine
