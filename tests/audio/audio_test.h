/*
 * Provides the fixture for the audio tests. Construction spawns the audio template, after which
 * helpers add clips and cues to the content, play them through the manager and report which pooled
 * sources are sounding. Warnings logged meanwhile are collected for tests to compare.
 */
#pragma once

#include <string>
#include <vector>

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound_clip.h"
#include "audio/sounds/sound_cue.h"
#include "engine/system/log.h"
#include "support/scene_test.h"
#include "support/test_tone.h"

namespace orvex {

/// The game's own audio manager, mixer and music player.
class AudioTest : public SceneTest {
public:
    AudioTest() { Spawn(R"({ "from": "@templates/audio/audio" })"); }

    template <class T = SoundClip>
    static T& AddClip(float seconds, bool loop = false) {
        // Content takes ownership, so the returned reference outlives this call.
        T& clip = Content::Add(std::make_unique<T>());
        clip.m_audioClip = AddTone(seconds);
        clip.m_loop = loop;
        return clip;
    }

    /// With no least repeat time.
    static SoundCue& AddCue(std::initializer_list<Ref<ISound>> sounds) {
        SoundCue& cue = Content::Add(std::make_unique<SoundCue>());
        cue.m_soundProperties.m_minRepeatTime = 0;
        for (const Ref<ISound>& sound : sounds) cue.m_elements.push_back({.m_sound = sound});
        return cue;
    }

    static SoundHandle Play(ISound& sound, Vec3 position = {}) {
        return sound.Play(AudioManager::Instance(), position);
    }

    /// The pool's playing sources, in its order.
    static std::vector<AudioSource*> Playing() {
        std::vector<AudioSource*> playing;
        for (const auto& owned : AudioManager::Instance()->GetAllAudioSources()) {
            if (owned->m_source->IsPlaying()) playing.push_back(owned->m_source.Get());
        }
        return playing;
    }

    // Declared before the listener that writes to it, so it is built first and destroyed last.
    std::vector<std::string> warnings;

private:
    // Member initialisers run before the constructor's body, so warnings from spawning the
    // template are recorded too.
    LogListener m_warningListener{[this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    }};
};

}  // namespace orvex
