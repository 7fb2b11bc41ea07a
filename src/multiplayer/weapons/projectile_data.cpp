/*
 * Reads and writes the packed fields of a shot record. The flag functions share one mask helper,
 * and the state accessors narrow the word to its low byte, so setting a flag also zeroes the upper
 * three bytes. The up direction is kept as whole hundredths and scaled back when read.
 */
#include "multiplayer/weapons/projectile_data.h"

namespace orvex {
namespace {

constexpr int kActiveBit = 0;
constexpr int kFinishedBit = 1;

template <class T>
T Mask(int bit) {
    constexpr int width = static_cast<int>(sizeof(T) * 8);
    // Bit numbers wrap modulo 32 for both widths, and what then lies past the width gives an empty
    // mask. For a byte, 33 becomes bit 1, while 9 and -1 (which becomes 31) select nothing.
    const int wrapped = ((bit % 32) + 32) % 32;
    return wrapped < width ? static_cast<T>(T{1} << wrapped) : T{0};
}

template <class T>
T WithBit(T flags, int bit, bool value) {
    const T mask = Mask<T>(bit);
    // An empty mask leaves the flags as they were in both branches.
    return value ? static_cast<T>(flags | mask) : static_cast<T>(flags & ~mask);
}

std::int32_t Hundredths(float value) {
    const float scaled = value * 100;
    // The cast cuts towards zero, so the half takes the sign of the value: 0.707 gives 71 and
    // -0.707 gives -71.
    return static_cast<std::int32_t>(scaled >= 0 ? scaled + 0.5F : scaled - 0.5F);
}

}  // namespace

bool NumberExtensions::IsBitSet(std::uint8_t flags, int bit) { return (flags & Mask<std::uint8_t>(bit)) != 0; }
bool NumberExtensions::IsBitSet(std::uint32_t flags, int bit) { return (flags & Mask<std::uint32_t>(bit)) != 0; }
std::uint8_t NumberExtensions::SetBit(std::uint8_t& flags, int bit, bool value) {
    return flags = WithBit(flags, bit, value);
}
std::uint32_t NumberExtensions::SetBit(std::uint32_t& flags, int bit, bool value) {
    return flags = WithBit(flags, bit, value);
}
std::uint8_t NumberExtensions::SetBitNoRef(std::uint8_t flags, int bit, bool value) {
    return WithBit(flags, bit, value);
}
std::uint32_t NumberExtensions::SetBitNoRef(std::uint32_t flags, int bit, bool value) {
    return WithBit(flags, bit, value);
}

bool ProjectileData::IsActive() const {
    return NumberExtensions::IsBitSet(static_cast<std::uint8_t>(m_state), kActiveBit);
}
void ProjectileData::SetIsActive(bool value) {
    m_state = NumberExtensions::SetBitNoRef(static_cast<std::uint8_t>(m_state), kActiveBit, value);
}
bool ProjectileData::IsFinished() const {
    return NumberExtensions::IsBitSet(static_cast<std::uint8_t>(m_state), kFinishedBit);
}
void ProjectileData::SetIsFinished(bool value) {
    m_state = NumberExtensions::SetBitNoRef(static_cast<std::uint8_t>(m_state), kFinishedBit, value);
}

void ProjectileData::SetFirePosition(Vec3 position) {
    m_firePosition[0] = position.x;
    m_firePosition[1] = position.y;
    m_firePosition[2] = position.z;
}

void ProjectileData::SetFireVelocity(Vec3 velocity) {
    m_fireVelocity[0] = velocity.x;
    m_fireVelocity[1] = velocity.y;
    m_fireVelocity[2] = velocity.z;
}

Vec3 ProjectileData::ProjectileUpDirectionOnFire() const {
    // Rounding means that a unit vector comes back only close to unit length: (0.707, 0.707, 0)
    // reads as (0.71, 0.71, 0), about 1.004 long.
    return Vec3(static_cast<float>(m_upDirection[0]), static_cast<float>(m_upDirection[1]),
                static_cast<float>(m_upDirection[2])) *
           0.01F;
}

void ProjectileData::SetProjectileUpDirectionOnFire(Vec3 up) {
    m_upDirection[0] = Hundredths(up.x);
    m_upDirection[1] = Hundredths(up.y);
    m_upDirection[2] = Hundredths(up.z);
}

}  // namespace orvex
