#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "engine/net/types.h"

namespace engine::net {

/// The most that one tick's input may hold.
inline constexpr int kMaxInputBytes = 256;

/// What one player sent for one tick: the game's bytes exactly as it wrote them, and what the player was looking at.
/// The owner's peer keeps its own; the host has every player's, checked on arrival: the view ticks are clamped to ticks
/// the host has simulated and can still look up.
struct InputRecord {
    Tick tick = 0;
    /// The two ticks that the player's render blended when the input was made, and the blend between them. On a
    /// client they describe that client's own view.
    Tick viewFrom = 0;
    Tick viewTo = 0;
    float viewAlpha = 0;
    std::uint16_t size = 0;
    std::array<std::uint8_t, kMaxInputBytes> bytes{};

    std::span<const std::uint8_t> Bytes() const { return {bytes.data(), size}; }

    /// The bytes as a record of the game's, which must be exactly that size.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    bool TryGet(T& out) const {
        if (size != sizeof(T)) return false;
        std::memcpy(&out, bytes.data(), sizeof(T));
        return true;
    }
};

/// What the runner's input poll hands to the game to fill for the coming tick. Left empty, the tick has no input.
class NetworkInput {
public:
    /// False, and nothing set, for more than `kMaxInputBytes`.
    bool Set(std::span<const std::uint8_t> bytes);
    template <class T>
        requires std::is_trivially_copyable_v<T>
    bool Set(const T& record) {
        return Set(std::span(reinterpret_cast<const std::uint8_t*>(&record), sizeof(T)));
    }
    void Clear() {
        m_isSet = false;
        m_size = 0;
    }

    bool IsSet() const { return m_isSet; }
    std::span<const std::uint8_t> Bytes() const { return {m_bytes.data(), m_size}; }

private:
    std::array<std::uint8_t, kMaxInputBytes> m_bytes{};
    std::uint16_t m_size = 0;
    bool m_isSet = false;
};

}  // namespace engine::net
