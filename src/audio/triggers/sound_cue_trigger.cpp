/*
 * Connects triggers to sounds: the base trigger decides when to play, and `PlayInternal` then
 * starts the sound and keeps its handle for `Stop`. The audio manager serves both as a source
 * provider and as the host of the play routine. A new play replaces the handle, after which `Stop`
 * no longer reaches the earlier sound.
 */
#include "audio/triggers/sound_cue_trigger.h"

#include <set>
#include <utility>

#include "audio/providers/audio_manager.h"
#include "audio/providers/single_audio_source.h"

namespace orvex {

DESCRIBE_TYPE(SoundPlayingTrigger) {}

void SoundPlayingTrigger::OnEnable() {
    // Both references are set before the base call, since that may already start a play.
    m_audioManager = AudioManager::Instance();
    m_routineRunner = m_audioManager.As<Component>();
    SoundTrigger::OnEnable();
}

void SoundPlayingTrigger::Stop() {
    // The handle is cleared as the sound is stopped, so a second `Stop` does not restart a
    // fade-out that is under way.
    if (m_playbackContext && m_playbackContext->IsPlaying()) std::exchange(m_playbackContext, nullptr)->StopPlayback();
}

DESCRIBE_TYPE(SoundCueTrigger) {
    FIELD(m_sound);
    FIELD(m_soundPositionSource);
}

Vec3 SoundCueTrigger::EmitterPosition() const {
    return m_soundPositionSource ? m_soundPositionSource->Position() : Owner().Position();
}

void SoundCueTrigger::OnCreate() {
    m_audioSourceProvider = GetComponent<SingleAudioSource>();
    SoundTrigger::OnCreate();
}

void SoundCueTrigger::OnFrame() {
    SoundTrigger::OnFrame();
    if (m_playbackContext && m_sound && m_sound->PlaysIn3DSpace()) m_playbackContext->UpdatePosition(EmitterPosition());
}

void SoundCueTrigger::PlayInternal() {
    if (!m_sound) return;
    // Without a `SingleAudioSource` on the object, the provider is null and the audio manager
    // takes its place.
    m_playbackContext =
        m_sound->Play(m_audioSourceProvider ? m_audioSourceProvider : m_audioManager, EmitterPosition());
}

DESCRIBE_TYPE(SoundCueTriggerBank) {
    FIELD(m_sounds);
    OPERATION_AS("Play", [](Self& self, const std::string& sound) { self.Play(sound); });
}

void SoundCueTriggerBank::Check(Faults& faults) const {
    std::set<std::string> names;
    for (const Ref<ISound>& sound : m_sounds) {
        if (sound && !names.insert(sound->Name()).second) {
            faults.push_back(fmt::format("two sounds are named \"{}\"", sound->Name()));
        }
    }
}

void SoundCueTriggerBank::OnCreate() {
    for (const Ref<ISound>& sound : m_sounds) {
        // `emplace` keeps the first sound of a name and ignores later ones, which is why `Check`
        // reports duplicates.
        if (sound) m_soundBank.emplace(sound->Name(), sound);
    }
    SoundTrigger::OnCreate();
}

void SoundCueTriggerBank::Play(const std::string& sound) {
    const auto found = m_soundBank.find(sound);
    // `PlayInternal` reads the selection only after the start delay, so a name given in the
    // meantime replaces this one, and an unknown name silences the pending play.
    m_selectedSound = found == m_soundBank.end() ? nullptr : found->second;
    if (m_selectedSound) Play();
}

void SoundCueTriggerBank::PlayInternal() {
    if (m_selectedSound) m_playbackContext = m_selectedSound->Play(m_audioManager, Owner().Position());
}

}  // namespace orvex
