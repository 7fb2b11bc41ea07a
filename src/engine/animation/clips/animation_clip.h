#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/animation/clips/clip_track.h"
#include "engine/content/asset.h"
#include "engine/reflection/value.h"

namespace engine {

/// The constants of a clip's event: flags, numbers and texts.
struct ClipEventArguments {
    std::vector<Value> values;

    void FromJson(const Json& json);
    void ToJson(Json& json) const;
};

/// Calls an operation, on every component that has it, of the animated object or of a descendant.
struct ClipEvent {
    DECLARE_RECORD(ClipEvent);

    float time = 0;
    std::string call;
    ClipEventArguments with;
    std::string target;

    /// Logs an error when nobody takes the call.
    void Send(Object& root) const;
    bool HasReceiver(Object& root) const;
};

/// Keyed properties, by `PropertyPath`, and events.
///
///     { "type": "AnimationClip",
///       "tracks": { "Lid:rotation.x": [[0, 0], [0.4, -90, "OutBack"]], "Glow:active": [[0, false], [0.2, true]] },
///       "events": [{ "time": 0.4, "call": "OnOpened" }] }
class AnimationClip : public Asset {
    DECLARE_TYPE(AnimationClip, Asset);

public:
    /// Seconds: as authored, or up to the last key or event.
    float Length() const;
    bool Loops() const { return m_loop; }
    Ease DefaultEase() const { return m_ease; }
    const std::map<std::string, ClipTrack>& Tracks() const { return m_tracks; }

    /// The place in the clip after playing for `time` seconds.
    float Wrap(double time) const;

    /// Adds the events that lie on the way between two unwrapped times, in the order met. Those at `to` count, and
    /// those at `from` only for a first step.
    void CollectEvents(double from, double to, bool isFirstStep, std::vector<const ClipEvent*>& events) const;

    /// Adds a fault for each track and event that finds nothing suitable under `root`.
    void CheckAgainst(Object& root, Faults& faults) const;

    void OnLoad() override;

private:
    float MeasureLength() const;

    std::map<std::string, ClipTrack> m_tracks;
    std::vector<ClipEvent> m_events;
    float m_length = 0;
    bool m_loop = false;
    Ease m_ease = Ease::Linear;
};

}  // namespace engine
