#include "multiplayer/players/body_keeper.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "multiplayer/players/input_data.h"

namespace orvex {
namespace {

bool KeepWithinScene(RecordVec3& position) {
    const Vec3 kept(Clamp(position.x, -kSceneExtent, kSceneExtent), Clamp(position.y, -kSceneExtent, kSceneExtent),
                    Clamp(position.z, -kSceneExtent, kSceneExtent));
    if (kept == Vec3(position)) return false;
    position = kept;
    return true;
}

bool KeepNear(RecordVec3& position, Vec3 centre, float reach) {
    const Vec3 offset = Vec3(position) - centre;
    if (LengthSquared(offset) <= reach * reach) return false;
    position = centre + ClampLength(offset, reach);
    return true;
}

/// The feet within a play area of the head across the floor, and below it by no more than a body's height.
bool KeepUnderHead(RecordVec3& feet, Vec3 head) {
    const Vec3 claimed = feet;
    const Vec3 across(claimed.x - head.x, 0, claimed.z - head.z);
    const bool isAside = LengthSquared(across) > kPlayAreaReach * kPlayAreaReach;
    const bool isBelow = claimed.y < head.y - kHeadAboveFeet;
    const bool isAbove = claimed.y > head.y + kHeadBelowFeet;
    if (!isAside && !isBelow && !isAbove) return false;
    Vec3 kept = claimed;
    if (isAside) kept = head + ClampLength(across, kPlayAreaReach);
    kept.y = Clamp(claimed.y, head.y - kHeadAboveFeet, head.y + kHeadBelowFeet);
    feet = kept;
    return true;
}

}  // namespace

BodyKeeper::Kept BodyKeeper::Keep(InputData& record, engine::net::Tick tick, float tickSeconds) {
    Kept kept;
    kept.pose = KeepWithinScene(record.m_headPosition);
    kept.pose = KeepWithinScene(record.m_feetPosition) || kept.pose;

    const Vec3 claimed = record.m_headPosition;
    Vec3 head = claimed;
    if (!m_head || HasArrived(head, tick, tickSeconds)) {
        // The first record, or one where the host sent the player: the body starts from there.
        // Orders given after the one it reached still stand: the player is on its way to them.
        const bool teleports = record.HasState(InputState::Teleport);
        std::vector<Arrival> pending = std::move(m_arrivals);
        *this = BodyKeeper();
        m_arrivals = std::move(pending);
        m_teleporting = teleports;
        if (teleports) m_teleportLeft = std::exchange(m_teleport, 0.0F);
    } else {
        kept.step = KeepStep(head, record.HasState(InputState::Teleport), tick, tickSeconds);
    }
    m_head = head;
    m_tick = tick;

    // The body keeps its shape: hands that the head leaves behind go with it.
    const Vec3 moved = head - claimed;
    record.m_headPosition = head;
    kept.feet = KeepUnderHead(record.m_feetPosition, head);
    for (HandInputData* hand : {&record.m_leftHandInput, &record.m_rightHandInput}) {
        hand->m_position = Vec3(hand->m_position) + moved;
        kept.pose = KeepNear(hand->m_position, head, kArmReach) || kept.pose;
    }
    return kept;
}

bool BodyKeeper::KeepStep(Vec3& head, bool teleports, engine::net::Tick tick, float tickSeconds) {
    const engine::net::Tick elapsed = std::max<engine::net::Tick>(0, tick - m_tick);
    const float seconds = static_cast<float>(elapsed) * tickSeconds;
    // However long since the last record, the head may have walked all of it.
    m_stride = std::min(std::max(kStrideBurst, seconds * kTopSpeed), m_stride + seconds * kTopSpeed);
    m_teleport = std::min(kTeleportReach, m_teleport + seconds * kTeleportReach / kTeleportRefillSeconds);
    // A teleport may have begun in the records that never came, as it may in one that says so.
    const bool mayTeleport = teleports || elapsed > 1;
    if (mayTeleport && !m_teleporting) m_teleportLeft = std::exchange(m_teleport, 0.0F);
    // What a teleport left unused is there for the next: a record lost on the way costs only what it carried.
    if (!mayTeleport) m_teleport = std::min(kTeleportReach, m_teleport + std::exchange(m_teleportLeft, 0.0F));
    m_teleporting = mayTeleport;

    const float allowed = m_stride + m_teleportLeft;
    const Vec3 step = head - *m_head;
    const bool isTooFar = LengthSquared(step) > allowed * allowed;
    if (isTooFar) head = *m_head + ClampLength(step, allowed);
    const float gone = std::min(Length(head - *m_head), allowed);
    const float walked = std::min(gone, m_stride);
    m_stride -= walked;
    m_teleportLeft = std::max(0.0F, m_teleportLeft - (gone - walked));
    return isTooFar;
}

void BodyKeeper::ExpectArrival(Vec3 arrival, engine::net::Tick tick) {
    // A player is sent on no more than a few ways at once: the newest count.
    constexpr std::size_t kMostArrivals = 4;
    if (m_arrivals.size() == kMostArrivals) m_arrivals.erase(m_arrivals.begin());
    m_arrivals.push_back({arrival, tick});
}

bool BodyKeeper::HasArrived(Vec3 head, engine::net::Tick tick, float tickSeconds) {
    std::erase_if(m_arrivals, [&](const Arrival& each) {
        return static_cast<float>(tick - each.tick) * tickSeconds > kArrivalWaitSeconds;
    });
    // The newest order that the head reached: it has done with that one and with every order before it, but not with
    // one given since, such as the next game's slot while the way back from the last is still expected.
    const auto reached = std::ranges::find_if(m_arrivals.rbegin(), m_arrivals.rend(), [&](const Arrival& each) {
        const Vec3 offset = head - each.place;
        return LengthSquared(Vec3(offset.x, 0, offset.z)) <= kArrivalReach * kArrivalReach &&
               offset.y >= -kArrivalReach && offset.y <= kArrivalReach;
    });
    if (reached == m_arrivals.rend()) return false;
    m_arrivals.erase(m_arrivals.begin(), reached.base());
    return true;
}

}  // namespace orvex
