#include "engine/animation/sequencer/sequence_director.h"

#include <utility>

#include "engine/animation/clips/animated_property.h"
#include "engine/scene/runtime.h"

namespace engine {

DESCRIBE_TYPE(SequenceDirector) {
    FIELD(m_sequence);
    FIELD(m_bindings);
    FIELD(m_playOnEnable);
    FIELD(m_loop);
    FIELD(m_onPlayed);
    FIELD(m_onStopped);
    OPERATION(Play);
    OPERATION(Pause);
    OPERATION(Resume);
    OPERATION(Stop);
}

void SequenceDirector::Check(Faults& faults) const {
    if (!m_sequence) return;
    for (const auto& track : m_sequence->Tracks()) {
        if (!FindBound(*track))
            faults.push_back(fmt::format("no object is bound to the track \"{}\"", track->Target()));
    }
}

void SequenceDirector::OnEnable() {
    if (m_playOnEnable) Play();
}

void SequenceDirector::Play() {
    if (!m_sequence || IsPlaying()) return;
    const bool starts = std::exchange(m_state, State::Playing) == State::Stopped;
    KeepStepping(Stage::Sequencers);
    if (!starts) return;
    Build();
    m_onPlayed.Raise(*this);
}

void SequenceDirector::Pause() {
    if (IsPlaying()) m_state = State::Paused;
}

void SequenceDirector::Resume() {
    if (m_state == State::Paused) Play();
}

void SequenceDirector::Stop() {
    if (std::exchange(m_state, State::Stopped) == State::Stopped) return;
    m_time = 0;
    m_clips.clear();
    m_onStopped.Raise(*this);
}

Ref<Object> SequenceDirector::FindBound(const SequenceTrack& track) const {
    const auto binding = m_bindings.find(track.Target());
    return binding != m_bindings.end() ? binding->second : FindAnimatedObject(Owner(), track.Target());
}

void SequenceDirector::Build() {
    ++m_builds;
    m_time = 0;
    m_clips.clear();
    for (const auto& track : m_sequence->Tracks()) {
        const Ref<Object> bound = FindBound(*track);
        for (const auto& clip : track->Clips()) m_clips.push_back({clip.get(), bound, clip->CreateBehaviour()});
    }
}

void SequenceDirector::Step() {
    if (!IsPlaying() || !IsActiveAndEnabled()) return;
    const unsigned build = m_builds;
    const float from = std::exchange(m_time, m_time + Time::Delta());
    for (std::size_t index = 0; index < m_clips.size() && build == m_builds; ++index) {
        const SequenceClip& clip = *m_clips[index].clip;
        if (m_time < clip.Start() || (from >= clip.End() && from > clip.Start())) continue;
        // A copy, since the behaviour may stop the director.
        const PlayingClip playing = m_clips[index];
        const ClipFrame frame{playing.bound.Get(), std::min(m_time, clip.End()) - clip.Start()};
        Guarded(this, "a sequence clip", [&] { playing.behaviour->OnFrame(frame); });
    }
    if (build != m_builds || !IsPlaying() || m_time < m_sequence->Length()) return;
    if (m_loop) {
        Build();
    } else {
        Stop();
    }
}

}  // namespace engine
