#pragma once

#include <type_traits>

/// Gives a scoped enumeration the bitwise operators. Write it in the enumeration's namespace, after the class that
/// holds it if it is nested. Content writes flags as a list of names.
#define FLAG_OPERATORS(Enum)                                                                         \
    constexpr Enum operator|(Enum a, Enum b) { return Enum(::engine::Bits(a) | ::engine::Bits(b)); } \
    constexpr Enum operator&(Enum a, Enum b) { return Enum(::engine::Bits(a) & ::engine::Bits(b)); } \
    constexpr Enum operator~(Enum a) { return Enum(~::engine::Bits(a)); }                            \
    constexpr Enum& operator|=(Enum& a, Enum b) { return a = a | b; }                                \
    constexpr Enum& operator&=(Enum& a, Enum b) { return a = a & b; }                                \
    static_assert(std::is_enum_v<Enum>)

namespace engine {

template <class Enum>
constexpr std::underlying_type_t<Enum> Bits(Enum value) {
    return static_cast<std::underlying_type_t<Enum>>(value);
}

/// Whether `set` holds every one of `flags`.
template <class Enum>
constexpr bool HasAll(Enum set, Enum flags) {
    return (Bits(set) & Bits(flags)) == Bits(flags);
}

template <class Enum>
constexpr bool HasAny(Enum set, Enum flags) {
    return (Bits(set) & Bits(flags)) != 0;
}

}  // namespace engine
