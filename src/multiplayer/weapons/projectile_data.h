#pragma once

#include <cstdint>

#include "core/prelude.h"
#include "engine/math/vector.h"
#include "engine/net/types.h"

namespace engine::net {
class Runner;
}

namespace orvex {

/// Bit operations on flag words. A bit number counts modulo the width of the value, so bit 9 of a byte is no bit.
struct NumberExtensions {
    static bool IsBitSet(std::uint8_t flags, int bit);
    static bool IsBitSet(std::uint32_t flags, int bit);
    /// Sets or clears the bit, stores the flags and returns them.
    static std::uint8_t SetBit(std::uint8_t& flags, int bit, bool value);
    static std::uint32_t SetBit(std::uint32_t& flags, int bit, bool value);
    static std::uint8_t SetBitNoRef(std::uint8_t flags, int bit, bool value);
    static std::uint32_t SetBitNoRef(std::uint32_t flags, int bit, bool value);
};

/// One shot of a player's projectile ring, as it travels: 48 bytes. Every peer computes the flight from it alone. A
/// record of all zeros is a free slot.
struct ProjectileData {
    using IsNetworkRecord = void;

    std::uint32_t m_state = 0;       ///< Byte 0: bit 0 active, bit 1 finished.
    std::uint32_t m_templateId = 0;  ///< Byte 0: the index in the manager's templates.
    std::int32_t m_fireTick = 0;
    float m_firePosition[3] = {0, 0, 0};        ///< World space.
    float m_fireVelocity[3] = {0, 0, 0};        ///< Metres a second.
    std::int32_t m_upDirection[3] = {0, 0, 0};  ///< Hundredths. Read it through `ProjectileUpDirectionOnFire`.

    bool IsActive() const;
    void SetIsActive(bool value);
    bool IsFinished() const;
    void SetIsFinished(bool value);
    std::uint8_t TemplateId() const { return static_cast<std::uint8_t>(m_templateId & 0xff); }
    void SetTemplateId(std::uint8_t id) { m_templateId = id; }

    Vec3 FirePosition() const { return {m_firePosition[0], m_firePosition[1], m_firePosition[2]}; }
    void SetFirePosition(Vec3 position);
    Vec3 FireVelocity() const { return {m_fireVelocity[0], m_fireVelocity[1], m_fireVelocity[2]}; }
    void SetFireVelocity(Vec3 velocity);

    /// Hundredths, rounded half away from zero.
    Vec3 ProjectileUpDirectionOnFire() const;
    void SetProjectileUpDirectionOnFire(Vec3 up);

    bool operator==(const ProjectileData&) const = default;
};
static_assert(sizeof(ProjectileData) == 48);

/// The two snapshot states of one ring slot and the blend between them.
struct ProjectileInterpolationData {
    ProjectileData m_from;
    ProjectileData m_to;
    float m_alpha = 0;
};

/// What every projectile call of one manager is given.
struct ProjectileContext {
    engine::net::Runner* m_runner = nullptr;
    engine::net::PlayerRef m_inputAuthority;  ///< The shooter.
    float m_floatTick = 0;                    ///< The tick time of the current pass.
    bool m_interpolate = false;
    ProjectileInterpolationData m_interpolationData;

    engine::net::Runner& Runner() const { return *m_runner; }
};

}  // namespace orvex
