/*
 * Turns the playing sources into voices once a frame and submits them to the mixer, which feeds
 * either the speakers or a recording in memory. Sources arrive through Add() when a take begins,
 * and Update() drops them once they no longer play.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"

namespace engine {

AudioOutput::AudioOutput(Target target) : m_startClock(AudioSystem::Clock()) {
    if (target == Target::Speakers) m_speakers.emplace(m_mixer);
    // Sources may have been playing before there was an output. Settling moves their anchor to
    // now, so they join at their present position.
    for (const Ref<AudioSource>& source : FindComponents<AudioSource>()) {
        source->Settle();
        Add(*source);
    }
}

void AudioOutput::Add(AudioSource& source) {
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.emplace_back(source);
}

void AudioOutput::Update() {
    // The time that has passed is rendered with the voices of the previous update, before new ones
    // replace them.
    if (!m_speakers) RecordUpToNow();
    if (const Ref<AudioListener> listener = AudioListener::Current()) {
        m_listenerPosition = listener->Owner().Position();
        m_listenerRotation = listener->Owner().Rotation();
    }

    std::erase_if(m_sources, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
    const Quat toListener = glm::conjugate(m_listenerRotation);
    m_voices.clear();
    for (const Ref<AudioSource>& source : m_sources) {
        m_voices.push_back(source->DescribeVoice(toListener * (source->Owner().Position() - m_listenerPosition)));
    }
    m_mixer.Submit(m_voices);
}

double AudioOutput::ClockCorrection() {
    if (!m_speakers) return 0;
    const double deviceTime = static_cast<double>(m_mixer.FramesRendered()) / kOutputRate;
    return m_deviceClock.Correction(AudioSystem::Clock(), deviceTime, Time::UnscaledDelta());
}

void AudioOutput::RecordUpToNow() {
    const std::int64_t due = std::llround((AudioSystem::Clock() - m_startClock) * kOutputRate);
    // The amount due is counted from the start, so rounding does not build up over the frames.
    // Each frame holds two samples, left and right.
    const auto count = static_cast<std::size_t>(2 * (due - m_mixer.FramesRendered()));
    m_recording.resize(m_recording.size() + count);
    m_mixer.Render(std::span(m_recording).last(count));
}

}  // namespace engine
