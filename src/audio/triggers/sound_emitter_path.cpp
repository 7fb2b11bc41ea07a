/*
 * Moves a sound trigger along a path each frame: it picks the two waypoints nearest to the
 * listener and puts the trigger's object at the closest point between them.
 */
#include "audio/triggers/sound_emitter_path.h"

#include <algorithm>

#include "audio/triggers/sound_cue_trigger.h"
#include "engine/audio/audio_listener.h"

namespace orvex {
namespace {

// Projects the point onto the line and clamps it to the segment. From (0,0,0) to (10,0,0), the
// point (4,3,0) gives (4,0,0), and (-2,3,0) gives the start.
Vec3 ClosestPointOnLine(Vec3 from, Vec3 to, Vec3 point) {
    const Vec3 direction = Normalized(to - from);
    return from + direction * Clamp(Dot(point - from, direction), 0.0f, Distance(from, to));
}

}  // namespace

DESCRIBE_TYPE(SoundEmitterPath) { FIELD(Waypoints); }

void SoundEmitterPath::Check(Faults& faults) const {
    if (Waypoints.size() < 2) faults.push_back("it needs at least two waypoints");
    if (!GetComponentInChildren<SoundCueTrigger>(Inactive::Include))
        faults.push_back("it needs a SoundCueTrigger below it");
}

void SoundEmitterPath::OnCreate() {
    m_trigger = GetComponentInChildren<SoundCueTrigger>();
    // Sorting works on a copy, so `Waypoints` keeps its order. Later changes to `Waypoints` are
    // not picked up.
    m_sortedWaypoints = Waypoints;
}

void SoundEmitterPath::OnFrame() {
    // Asked for every frame, because the listener goes with the rig, which gets replaced.
    const Ref<AudioListener> listener = AudioListener::Current();
    if (!listener || !m_trigger || m_sortedWaypoints.size() < 2) return;
    const Vec3 ears = listener->Owner().Position();
    std::ranges::sort(m_sortedWaypoints, {}, [ears](Vec3 waypoint) { return DistanceSquared(waypoint, ears); });
    m_trigger->Owner().SetPosition(ClosestPointOnLine(m_sortedWaypoints[0], m_sortedWaypoints[1], ears));
}

}  // namespace orvex
