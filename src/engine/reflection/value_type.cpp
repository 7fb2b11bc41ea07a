/*
 * Recovers enumerator names from the compiler's text for a template instantiation, and moves
 * integers of any width through one std::int64_t. The constructor walks the text's arguments and
 * the list of values in step, so both must have the same order and length.
 */
#include "engine/reflection/value_type.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/reflection/type.h"

namespace engine {

static_assert(std::endian::native == std::endian::little, "integers of any width are read through their low bytes");

// The signature ends in "<Scope::First, (Scope)1, ...>]": a cast stands where a value has no name.
EnumInfo::EnumInfo(std::string_view signature, std::span<const std::int64_t> values) {
    std::string_view rest = signature.substr(signature.find("= <") + 3);
    rest.remove_suffix(2);
    for (const std::int64_t value : values) {
        const std::string_view argument = rest.substr(0, rest.find(", "));
        rest.remove_prefix(std::min(rest.size(), argument.size() + 2));
        // "Mode::Fast" is cut after the last colon and "(Mode)7" after the parenthesis, which
        // leaves a digit and so marks a value without a name.
        const std::string_view name = argument.substr(argument.find_last_of(":)") + 1);
        const bool isNumber = name.empty() || name[0] == '-' || (name[0] >= '0' && name[0] <= '9');
        // A narrow enumeration wraps large candidates onto values already seen, so a name is added
        // only once.
        if (!isNumber && !ValueOf(name)) m_enumerators.push_back({name, value});
    }
}

std::string_view EnumInfo::NameOf(std::int64_t value) const {
    const auto found = std::ranges::find(m_enumerators, value, &Enumerator::value);
    return found == m_enumerators.end() ? std::string_view() : found->name;
}

std::optional<std::int64_t> EnumInfo::ValueOf(std::string_view name) const {
    const auto found = std::ranges::find(m_enumerators, name, &Enumerator::name);
    return found == m_enumerators.end() ? std::nullopt : std::optional(found->value);
}

std::int64_t ValueType::ReadInteger(const void* value) const {
    std::uint64_t bits = 0;
    std::memcpy(&bits, value, size);
    const std::size_t unused = 64 - 8 * size;
    // The shifts spread the sign bit: one byte 0xFF goes up by 56 and back to give -1, while
    // unsigned it stays 255.
    return isSigned ? static_cast<std::int64_t>(bits << unused) >> unused : static_cast<std::int64_t>(bits);
}

void ValueType::WriteInteger(void* value, std::int64_t integer) const { std::memcpy(value, &integer, size); }

const Type* ValueType::Target() const { return Type::Find(targetName); }

}  // namespace engine
