#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace engine {

/// What a clip's behaviour is told in each frame.
struct ClipFrame {
    Object* bound = nullptr;  ///< The track's object, if it has one.
    float time = 0;           ///< Seconds into the clip.

    template <class T>
    Ref<T> Bound() const {
        return bound ? bound->GetComponent<T>() : nullptr;
    }
};

/// One playing of a clip. A director makes new ones each time it starts.
class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;

    /// In each frame in which the playhead touches the clip, so even a long frame never skips one.
    virtual void OnFrame(const ClipFrame& frame) = 0;
};

/// A stretch of a track. Derive from it to give it data and a behaviour.
class SequenceClip : public Entity {
    DECLARE_TYPE(SequenceClip, Entity);

public:
    virtual std::unique_ptr<ClipBehaviour> CreateBehaviour() = 0;

    float Start() const { return m_start; }
    float End() const { return m_start + m_duration; }

private:
    float m_start = 0;
    float m_duration = 1;
};

/// Clips that act on one object. Derive from it to tell kinds of track apart.
class SequenceTrack : public Described {
    DECLARE_TYPE(SequenceTrack, Described);

public:
    /// A key of the director's bindings, or else the path of one of its descendants; empty for its own object.
    const std::string& Target() const { return m_target; }
    const std::vector<std::shared_ptr<SequenceClip>>& Clips() const { return m_clips; }

private:
    friend class Sequence;

    std::string m_target;
    std::vector<std::shared_ptr<SequenceClip>> m_clips;
};

/// Tracks of timed clips, for a `SequenceDirector` to play.
///
///     { "type": "Sequence", "tracks": [{ "type": "BellTrack", "target": "Tower",
///                                        "clips": [{ "type": "BellClip", "start": 2, "duration": 0.5 }] }] }
class Sequence : public Asset {
    DECLARE_TYPE(Sequence, Asset);

public:
    const std::vector<std::shared_ptr<SequenceTrack>>& Tracks() const { return m_tracks; }

    /// Seconds: the authored length, or up to the end of the last clip if that is later.
    float Length() const { return m_length; }

    void OnLoad() override;

private:
    std::vector<std::shared_ptr<SequenceTrack>> m_tracks;
    float m_length = 0;
};

}  // namespace engine
