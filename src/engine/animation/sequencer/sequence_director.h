#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/sequencer/sequence.h"
#include "engine/scene/staged_component.h"

namespace engine {

/// Plays a `Sequence` on objects of its scene. Disabling it stops it.
class SequenceDirector : public StagedComponent {
    DECLARE_TYPE(SequenceDirector, StagedComponent);

public:
    Ref<Sequence> GetSequence() const { return m_sequence; }

    /// Starts from the beginning when stopped, and resumes when paused.
    void Play();
    void Pause();
    /// Does nothing unless paused.
    void Resume();
    void Stop();

    bool IsPlaying() const { return m_state == State::Playing; }
    /// Seconds into the sequence.
    float Playhead() const { return m_time; }

    EventList<SequenceDirector&>& OnPlayed() { return m_onPlayed; }
    /// At the end of a sequence that does not loop, and when `Stop` ends one.
    EventList<SequenceDirector&>& OnStopped() { return m_onStopped; }

    void Check(Faults& faults) const override;

private:
    enum class State { Stopped, Playing, Paused };

    struct PlayingClip {
        const SequenceClip* clip;
        Ref<Object> bound;
        std::shared_ptr<ClipBehaviour> behaviour;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Step() override;
    bool IsIdle() const override { return !IsPlaying(); }

    Ref<Object> FindBound(const SequenceTrack& track) const;
    void Build();

    Ref<Sequence> m_sequence;
    std::map<std::string, Ref<Object>> m_bindings;
    bool m_playOnEnable = false;
    bool m_loop = false;
    EventList<SequenceDirector&> m_onPlayed;
    EventList<SequenceDirector&> m_onStopped;

    State m_state = State::Stopped;
    float m_time = 0;
    unsigned m_builds = 0;  ///< Lets a step notice that a behaviour has restarted the director.
    std::vector<PlayingClip> m_clips;
};

}  // namespace engine
