#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The hash of a parameter's or a state's name. Case matters.
class AnimatorId {
public:
    constexpr AnimatorId() = default;
    // NOLINTBEGIN(google-explicit-constructor): a name can stand wherever its id can.
    constexpr AnimatorId(std::string_view name) {
        for (const char letter : name) m_hash = (m_hash ^ static_cast<std::uint8_t>(letter)) * kPrime;
    }
    constexpr AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}
    // NOLINTEND(google-explicit-constructor)

    bool operator==(const AnimatorId&) const = default;

private:
    static constexpr std::uint32_t kPrime = 16777619;

    std::uint32_t m_hash = 2166136261;
};

}  // namespace engine
