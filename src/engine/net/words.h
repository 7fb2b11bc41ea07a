#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/net/types.h"

namespace engine::net {

/// Replicated state, and the arguments of remote calls, are sequences of 32-bit words.
using Word = std::uint32_t;

/// Vectors and rotations travel at a precision of 0.001: each component times 999.99994 (the single-precision value
/// of 1/0.001), rounded half away from zero, saturated to 32 bits; a non-finite value becomes 0.
std::int32_t Quantise(float value);
inline float Dequantise(std::int32_t stored) { return static_cast<float>(stored) * 0.001f; }

/// A timer that runs out a number of ticks after it was set. One word: the tick at which it runs out, 0 when it is not
/// running.
struct TickTimer {
    Tick target = 0;

    static constexpr TickTimer None() { return {}; }
    /// Runs out `seconds` from `now` at `tickRate` ticks a second, rounded up to whole ticks.
    static TickTimer FromSeconds(Tick now, int tickRate, float seconds);
    static constexpr TickTimer FromTicks(Tick now, int ticks) { return {now + (ticks > 0 ? ticks : 0)}; }

    constexpr bool IsRunning() const { return target != 0; }
    constexpr bool Expired(Tick now) const { return target != 0 && now >= target; }
    constexpr bool ExpiredOrNotRunning(Tick now) const { return target == 0 || now >= target; }
    /// Seconds left, 0 once expired or when not running.
    float RemainingTime(Tick now, int tickRate) const;
    constexpr int RemainingTicks(Tick now) const { return target != 0 && target > now ? target - now : 0; }
    constexpr bool operator==(const TickTimer&) const = default;
};

/// A fixed-capacity string of UTF-32 characters: one word of length, then `Capacity` words, and one of hash when
/// `Hashed`. Longer texts are cut at `Capacity` characters.
template <int Capacity, bool Hashed = false>
struct NetworkString {
    static constexpr int kWords = 1 + Capacity + (Hashed ? 1 : 0);
    std::array<Word, kWords> words{};

    NetworkString() = default;
    NetworkString(std::string_view utf8) { Assign(utf8); }  // NOLINT: converts as a string does

    void Assign(std::string_view utf8);
    std::string ToString() const;
    /// The characters that it holds, at most `Capacity`; a stored length out of range reads as that.
    int Length() const;
    bool operator==(const NetworkString& other) const { return words == other.words; }
};

/// Raw words for a record that state or a call carries as stored. The record is plain data, a whole number of words.
template <class T>
concept NetworkRecord =
    std::is_trivially_copyable_v<T> && sizeof(T) % 4 == 0 && requires { typename T::IsNetworkRecord; };

/// How a value is laid out as words. Specialised for each kind that state and calls may hold.
template <class T, class = void>
struct WordCodec;

template <>
struct WordCodec<std::int32_t> {
    static constexpr int kWords = 1;
    static void Write(std::span<Word> out, std::int32_t value) { out[0] = static_cast<Word>(value); }
    static std::int32_t Read(std::span<const Word> in) { return static_cast<std::int32_t>(in[0]); }
};
template <>
struct WordCodec<std::uint32_t> {
    static constexpr int kWords = 1;
    static void Write(std::span<Word> out, std::uint32_t value) { out[0] = value; }
    static std::uint32_t Read(std::span<const Word> in) { return in[0]; }
};
/// Nonzero is true.
template <>
struct WordCodec<bool> {
    static constexpr int kWords = 1;
    static void Write(std::span<Word> out, bool value) { out[0] = value ? 1 : 0; }
    static bool Read(std::span<const Word> in) { return in[0] != 0; }
};
/// A float as its bits. A non-finite value that a peer sent reads as 0.
template <>
struct WordCodec<float> {
    static constexpr int kWords = 1;
    static void Write(std::span<Word> out, float value) { out[0] = std::bit_cast<Word>(value); }
    static float Read(std::span<const Word> in);
};
/// An enumeration as its number. A value outside the enumeration is the reader's to check.
template <class E>
struct WordCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr int kWords = 1;
    static void Write(std::span<Word> out, E value) { out[0] = static_cast<Word>(static_cast<std::int32_t>(value)); }
    static E Read(std::span<const Word> in) { return static_cast<E>(static_cast<std::int32_t>(in[0])); }
};
/// At 0.001, a word per component.
template <>
struct WordCodec<Vec3> {
    static constexpr int kWords = 3;
    static void Write(std::span<Word> out, Vec3 value);
    static Vec3 Read(std::span<const Word> in);
};
template <>
struct WordCodec<Vec2> {
    static constexpr int kWords = 2;
    static void Write(std::span<Word> out, Vec2 value);
    static Vec2 Read(std::span<const Word> in);
};
/// At 0.001, a word per component (x, y, z, w). Reads back normalised, or as the identity if it is degenerate.
template <>
struct WordCodec<Quat> {
    static constexpr int kWords = 4;
    static void Write(std::span<Word> out, Quat value);
    static Quat Read(std::span<const Word> in);
};
template <>
struct WordCodec<PlayerRef> {
    static constexpr int kWords = 1;
    static void Write(std::span<Word> out, PlayerRef value) { out[0] = static_cast<Word>(value.raw); }
    static PlayerRef Read(std::span<const Word> in) { return {static_cast<std::int32_t>(in[0])}; }
};
template <>
struct WordCodec<NetworkId> {
    static constexpr int kWords = 1;
    static void Write(std::span<Word> out, NetworkId value) { out[0] = value.raw; }
    static NetworkId Read(std::span<const Word> in) { return {in[0]}; }
};
template <>
struct WordCodec<NetworkBehaviourId> {
    static constexpr int kWords = 2;
    static void Write(std::span<Word> out, NetworkBehaviourId value) {
        out[0] = value.object.raw;
        out[1] = static_cast<Word>(value.behaviour);
    }
    static NetworkBehaviourId Read(std::span<const Word> in) { return {{in[0]}, static_cast<std::int32_t>(in[1])}; }
};
template <>
struct WordCodec<TickTimer> {
    static constexpr int kWords = 1;
    static void Write(std::span<Word> out, TickTimer value) { out[0] = static_cast<Word>(value.target); }
    static TickTimer Read(std::span<const Word> in) { return {static_cast<Tick>(in[0])}; }
};
template <int Capacity, bool Hashed>
struct WordCodec<NetworkString<Capacity, Hashed>> {
    static constexpr int kWords = NetworkString<Capacity, Hashed>::kWords;
    static void Write(std::span<Word> out, const NetworkString<Capacity, Hashed>& value) {
        std::memcpy(out.data(), value.words.data(), sizeof value.words);
    }
    static NetworkString<Capacity, Hashed> Read(std::span<const Word> in) {
        NetworkString<Capacity, Hashed> value;
        std::memcpy(value.words.data(), in.data(), sizeof value.words);
        return value;
    }
};
template <NetworkRecord R>
struct WordCodec<R> {
    static constexpr int kWords = sizeof(R) / 4;
    static void Write(std::span<Word> out, const R& value) { std::memcpy(out.data(), &value, sizeof value); }
    static R Read(std::span<const Word> in) {
        R value;
        std::memcpy(&value, in.data(), sizeof value);
        return value;
    }
};

template <class T>
concept WordEncodable = requires { WordCodec<T>::kWords; };

namespace detail {
void AssignUtf32(std::string_view utf8, std::span<Word> characters, Word& length);
std::string Utf8FromUtf32(std::span<const Word> characters, Word length);
Word HashOfUtf32(std::span<const Word> characters, int length);
}  // namespace detail

template <int Capacity, bool Hashed>
void NetworkString<Capacity, Hashed>::Assign(std::string_view utf8) {
    words.fill(0);
    detail::AssignUtf32(utf8, std::span(words).subspan(1, Capacity), words[0]);
    if constexpr (Hashed) words[Capacity + 1] = detail::HashOfUtf32(std::span(words).subspan(1, Capacity), Length());
}

template <int Capacity, bool Hashed>
std::string NetworkString<Capacity, Hashed>::ToString() const {
    return detail::Utf8FromUtf32(std::span(words).subspan(1, Capacity), static_cast<Word>(Length()));
}

template <int Capacity, bool Hashed>
int NetworkString<Capacity, Hashed>::Length() const {
    return words[0] > static_cast<Word>(Capacity) ? Capacity : static_cast<int>(words[0]);
}

}  // namespace engine::net
