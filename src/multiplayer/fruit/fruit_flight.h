#pragma once

#include "core/prelude.h"
#include "engine/math/quaternion.h"
#include "engine/net/types.h"

namespace orvex {

/// A shared fruit's free flight from one pose, as the host's physics steps it: every tick the speed gains the
/// acceleration's share and the turn loses the spin drag's, then the pose moves by both. Every peer places the fruit
/// from it alone, so the pose changes no state while the fruit flies as its launch said it would.
struct FruitFlight {
    /// The tick at whose end the fruit stood at `position`; it flies from there until `end`.
    engine::net::Tick start = 0;
    engine::net::Tick end = kUnended;
    /// The newest tick at which this peer knew it for the host's flight. A peer that hears of the host's state only now
    /// and then may miss a flight in between: from here to the end it blends into the next one.
    engine::net::Tick confirmed = 0;
    Vec3 position{};
    Quat rotation{};
    Vec3 velocity{};      ///< Metres a second.
    Vec3 acceleration{};  ///< Metres a second squared.
    Vec3 spin{};          ///< Radians a second about a world axis.
    float spinDrag = 0;   ///< Of the turn, each second.

    static constexpr engine::net::Tick kUnended = 0x7fffffff;

    bool Covers(double tick) const { return tick >= start && tick < end; }
    /// Where it stands at `tick`, which may lie between two ticks; never before its start.
    void PoseAt(double tick, float tickSeconds, Vec3& at, Quat& turned) const;
};

}  // namespace orvex
