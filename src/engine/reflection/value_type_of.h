/*
 * Builds, at compile time, one constant ValueType for each C++ type that is asked about: a table
 * of its kind and of captureless lambdas, through which code that does not know the type can
 * handle its values. ValueTypeOf hands out the table and MakeValueType fills it, by overload for
 * optionals, references and event lists and by testing the type's features otherwise. A
 * container's table points at the table of its elements. The names of enumerators are worked out
 * separately at run time, on first use.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/quaternion.h"
#include "engine/reflection/value.h"
#include "engine/reflection/value_type.h"

namespace engine {

template <class... Args>
class EventList;

/// The qualified name of a class, which may be incomplete.
template <class T>
constexpr std::string_view QualifiedNameOf() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    // The text has to end in the form "T = engine::Entity]"; the name runs from behind "T = " to
    // just before the closing bracket.
    constexpr std::size_t start = signature.find("T = ") + 4;
    return signature.substr(start, signature.size() - 1 - start);
}

namespace detail {

inline constexpr auto kNamedEnumValues = [] {
    // 135 values from -4 to 130, two for each of the 23 bits from 8 to 30 (255 and 256 for bit 8)
    // and one last: 182. The size must agree with the loops below.
    std::array<std::int64_t, 135 + 2 * 23 + 1> values{};
    std::size_t count = 0;
    for (int value = -4; value <= 130; ++value) values[count++] = value;
    for (int bit = 8; bit <= 30; ++bit) {
        values[count++] = (1 << bit) - 1;
        values[count++] = 1 << bit;
    }
    // Set apart from the loop, because (1 << 31) - 1 would overflow an int.
    values[count] = 0x7fffffff;
    return values;
}();

template <auto... Values>
const char* Signature() {
    return __PRETTY_FUNCTION__;
}

template <class E, std::size_t... I>
EnumInfo MakeEnumInfo(std::index_sequence<I...>) {
    // Each candidate passes through E first, so the number stored beside a name is one that E can
    // hold: over std::uint8_t, 256 becomes 0.
    static constexpr std::int64_t kValues[] = {static_cast<std::int64_t>(static_cast<E>(kNamedEnumValues[I]))...};
    return EnumInfo(Signature<static_cast<E>(kNamedEnumValues[I])...>(), kValues);
}

}  // namespace detail

/// The enumerators of a scoped enumeration. It needs no description of its own.
template <class E>
const EnumInfo& EnumInfoOf() {
    // Built once, at the first call. The names are views into the function's own text, which lasts
    // as long as the program.
    static const EnumInfo info = detail::MakeEnumInfo<E>(std::make_index_sequence<detail::kNamedEnumValues.size()>());
    return info;
}

/// Empty for a value without a name.
template <class E>
std::string_view EnumName(E value) {
    return EnumInfoOf<E>().NameOf(static_cast<std::int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto value = EnumInfoOf<E>().ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// The table is declared here and defined at the end, so that the functions between can take its
// address before its contents exist.
template <class T>
struct ValueTypeHolder {
    static const ValueType kType;
};

template <class T>
constexpr const ValueType& ValueTypeOf() {
    return ValueTypeHolder<T>::kType;
}

namespace detail {

/// An incomplete class counts as one: only those are passed around by reference without their header.
template <class T>
constexpr bool IsReferable() {
    // sizeof is ill-formed for an incomplete class, and the requires expression turns that into
    // false instead of an error.
    if constexpr (requires { sizeof(T); }) {
        return Referable<T>;
    } else {
        return true;
    }
}

/// The type of field that holds a constant for a parameter of type `P`.
template <class P>
constexpr const ValueType* ParameterType() {
    using T = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;
    // A string_view owns no characters, so a stored constant needs a std::string.
    if constexpr (std::is_same_v<T, std::string_view>) {
        return &ValueTypeOf<std::string>();
    } else if constexpr (!std::is_same_v<P, T> && IsReferable<T>()) {
        return &ValueTypeOf<Ref<T>>();
    } else {
        return &ValueTypeOf<T>();
    }
}

// Has static storage, as ValueType::arguments is only a span over it.
template <class... P>
inline constexpr std::array<const ValueType*, sizeof...(P)> kParameterTypes{ParameterType<P>()...};

template <class T>
constexpr ValueKind PlainKind() {
    // Stands before the integer test, since std::is_integral_v<bool> is true.
    if constexpr (std::is_same_v<T, bool>) return ValueKind::Bool;
    if constexpr (std::is_integral_v<T>) return ValueKind::Integer;
    if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
    if constexpr (std::is_same_v<T, double>) return ValueKind::Double;
    if constexpr (std::is_same_v<T, std::string>) return ValueKind::Text;
    if constexpr (std::is_enum_v<T>) return ValueKind::Enum;
    if constexpr (std::is_same_v<T, Vec2>) return ValueKind::Vec2;
    if constexpr (std::is_same_v<T, Vec3>) return ValueKind::Vec3;
    if constexpr (std::is_same_v<T, Vec4>) return ValueKind::Vec4;
    if constexpr (std::is_same_v<T, Quat>) return ValueKind::Quat;
    if constexpr (std::is_same_v<T, Color>) return ValueKind::Color;
    if constexpr (std::is_same_v<T, Curve>) return ValueKind::Curve;
    if constexpr (std::is_same_v<T, Gradient>) return ValueKind::Gradient;
    if constexpr (requires { &T::FromJson; }) return ValueKind::Custom;
    return ValueKind::Opaque;
}

template <class T>
constexpr ValueType MakePlainType() {
    ValueType type{.kind = PlainKind<T>(), .size = sizeof(T), .isSigned = std::is_signed_v<T>};
    // A lambda without captures converts to a plain function pointer, which keeps the whole table
    // a constant.
    type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    if constexpr (std::is_enum_v<T>) {
        // std::is_signed_v is false for an enumeration itself. Without the underlying type's sign,
        // ReadInteger would give 255 for a one-byte -1.
        type.isSigned = std::is_signed_v<std::underlying_type_t<T>>;
        type.enumInfo = &EnumInfoOf<T>;
    } else if constexpr (PlainKind<T>() == ValueKind::Custom) {
        type.fromJson = [](void* value, const Json& json) { static_cast<T*>(value)->FromJson(json); };
        type.toJson = [](const void* value, Json& json) { static_cast<const T*>(value)->ToJson(json); };
    }
    return type;
}

template <class Map>
constexpr ValueType MakeMapType() {
    using Key = typename Map::key_type;
    return {
        .kind = ValueKind::Map,
        .element = &ValueTypeOf<typename Map::mapped_type>(),
        .count = [](const void* map) { return static_cast<const Map*>(map)->size(); },
        .resize = [](void* map, std::size_t) { static_cast<Map*>(map)->clear(); },
        .key = &ValueTypeOf<Key>(),
        .insert = [](void* map, const void* key) -> void* {
            // operator[] creates a default value for a new key and finds the present one
            // otherwise, so the caller can write through the result in both cases.
            return &(*static_cast<Map*>(map))[*static_cast<const Key*>(key)];
        },
        .forEach =
            [](const void* map, void* context, ValueType::EntryVisitor visit) {
                for (const auto& [key, value] : *static_cast<const Map*>(map)) visit(context, &key, &value);
            },
    };
}

template <class Pointer>
constexpr ValueType MakePolymorphicType() {
    using Base = typename Pointer::element_type;
    // `hold` deletes what the pointer held before. Its static_cast checks nothing at run time, so
    // `owned` must really be a Base, or null, and must have no other owner.
    return {
        .kind = ValueKind::Polymorphic,
        .type = &Base::StaticType,
        .held = [](const void* pointer) -> Described* { return static_cast<const Pointer*>(pointer)->get(); },
        .hold = [](void* pointer,
                   Described* owned) { static_cast<Pointer*>(pointer)->reset(static_cast<Base*>(owned)); },
    };
}

template <class List>
constexpr ValueType MakeListType() {
    static_assert(!std::is_same_v<List, std::vector<bool>>, "std::vector<bool> has no addressable elements");
    return {
        .kind = ValueKind::List,
        .element = &ValueTypeOf<typename List::value_type>(),
        .count = [](const void* list) { return static_cast<const List*>(list)->size(); },
        .resize =
            []([[maybe_unused]] void* list, [[maybe_unused]] std::size_t count) {
                // clear() tells a vector from a std::array, for which the call to resize would not
                // compile.
                if constexpr (requires(List& value) { value.clear(); }) static_cast<List*>(list)->resize(count);
            },
        .at = [](void* list, std::size_t index) -> void* { return &(*static_cast<List*>(list))[index]; },
    };
}

// The argument is a null pointer that only carries the type to overload resolution. The first test
// that fits wins, so a class with FromJson is Custom even if it also has StaticType.
template <class T>
constexpr ValueType MakeValueType(T*) {
    if constexpr (PlainKind<T>() != ValueKind::Opaque) {
        return MakePlainType<T>();
    } else if constexpr (requires { T::StaticType(); }) {
        return {.kind = ValueKind::Record, .type = &T::StaticType};
    } else if constexpr (requires { typename T::mapped_type; }) {
        return MakeMapType<T>();
    } else if constexpr (requires { requires std::is_base_of_v<Described, typename T::element_type>; }) {
        return MakePolymorphicType<T>();
    } else if constexpr (requires(T& list) { list.data(), list.max_size(), list[0] = std::move(list[0]); }) {
        return MakeListType<T>();
    } else {
        return {};
    }
}

template <class T>
constexpr ValueType MakeValueType(std::optional<T>*) {
    using Optional = std::optional<T>;
    return {
        .kind = ValueKind::Optional,
        .element = &ValueTypeOf<T>(),
        .count = [](const void* value) -> std::size_t { return static_cast<const Optional*>(value)->has_value(); },
        .resize =
            [](void* value, std::size_t count) {
                auto& optional = *static_cast<Optional*>(value);
                if (count == 0) optional.reset();
                // A value already held is kept, and any count above 1 acts as 1.
                if (count > 0 && !optional) optional = T();
            },
        .at = [](void* value, std::size_t) -> void* { return &**static_cast<Optional*>(value); },
    };
}

template <class T>
constexpr ValueType MakeValueType(Ref<T>*) {
    return {.kind = ValueKind::Reference, .targetName = QualifiedNameOf<T>()};
}

template <class... Args>
constexpr ValueType MakeValueType(EventList<Args...>*) {
    return {.kind = ValueKind::EventList, .arguments = kParameterTypes<Args...>};
}

}  // namespace detail

// constinit rejects a table that cannot be built at compile time, so no start-up code can meet one
// that is not yet initialised.
template <class T>
constinit const ValueType ValueTypeHolder<T>::kType = detail::MakeValueType(static_cast<T*>(nullptr));

}  // namespace engine
