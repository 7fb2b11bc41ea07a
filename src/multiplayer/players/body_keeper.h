#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/prelude.h"
#include "engine/math/vector.h"
#include "engine/net/types.h"

namespace orvex {

struct InputData;

// What a body can do, as the host believes it of another player's input.

/// How fast a head goes without a teleport, in metres a second: the stick walks at up to 2.5 m/s as the settings set it
/// (the navigation agent and a diagonal of the desktop's keys bring it to about 4.3), and a player also steps across a
/// play area.
inline constexpr float kTopSpeed = 8;
/// How far a head may go at once without a teleport, in metres: a step back (0.5 m), or what a client's frame that
/// stalled for two thirds of a second carries into one tick at the stick's top speed.
inline constexpr float kStrideBurst = 3;
/// How far one teleport takes the head, in metres: the arc's 12 m from a hand ahead of the head, and a drop of 5 m
/// where the arc ends in the air. A dash slides as far, at 10 m/s.
inline constexpr float kTeleportReach = 20;
/// How soon a full teleport's reach comes back, in seconds: a blink takes 0.3 s, and the next one must be aimed.
inline constexpr float kTeleportRefillSeconds = 0.5F;
/// How far the feet may stand from the head across the floor, in metres: the head walks a play area with the rig's root
/// at its middle, up to 14 m square.
inline constexpr float kPlayAreaReach = 10;
/// How far the head may be above the feet (a tall player on tiptoe, with room for a floor set too low) and below them
/// (a play area whose floor is unknown has the eyes at the root's height), in metres.
inline constexpr float kHeadAboveFeet = 3;
inline constexpr float kHeadBelowFeet = 2;
/// How near a head comes to where the host sent it, in metres: the rig's standing point is put there, and the eyes
/// stand above it.
inline constexpr float kArrivalReach = 3;
/// How long the host waits for the player to arrive where it sent it, in seconds.
inline constexpr float kArrivalWaitSeconds = 60;

/// On the host: what it believes of one other player's body, record after record. The head moves by no more than the
/// locomotion allows since the last record (a run of `Teleport` records by up to a teleport's reach from where the run
/// began), or arrives where the host sent it; the feet stand within a play area of the head; each hand is within arm's
/// reach of it. A record beyond these is kept to them.
class BodyKeeper {
public:
    /// What a record claimed beyond the limits: each kind is a refusal of its own.
    struct Kept {
        bool pose = false;  ///< A head or the feet outside the scene, or a hand out of reach.
        bool step = false;  ///< A head that went further than the locomotion takes it.
        bool feet = false;  ///< Feet away from the head.
        bool Any() const { return pose || step || feet; }
    };

    /// Keeps the record of `tick` to what a body can do since the record before it, `tickSeconds` apart.
    Kept Keep(InputData& record, engine::net::Tick tick, float tickSeconds);
    /// The host sent the player to `arrival` (the place its standing point goes to) in `tick`: a head that arrives
    /// there starts anew.
    void ExpectArrival(Vec3 arrival, engine::net::Tick tick);
    /// Forgets the body, as for a player who has just joined.
    void Reset() { *this = BodyKeeper(); }

private:
    struct Arrival {
        Vec3 place;
        engine::net::Tick tick = 0;
    };

    bool KeepStep(Vec3& head, bool teleports, engine::net::Tick tick, float tickSeconds);
    bool HasArrived(Vec3 head, engine::net::Tick tick, float tickSeconds);

    std::optional<Vec3> m_head;  ///< As last kept.
    engine::net::Tick m_tick = 0;
    float m_stride = kStrideBurst;      ///< Metres the head may still go at once without a teleport.
    float m_teleport = kTeleportReach;  ///< Metres that the next teleport may take it.
    float m_teleportLeft = 0;           ///< Metres that the teleport under way may still take it.
    bool m_teleporting = false;
    std::vector<Arrival> m_arrivals;
};

}  // namespace orvex
