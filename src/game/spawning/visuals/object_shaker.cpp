/*
 * Shakes groups of objects, with a sound, through timed stages. Shake works out the timing and
 * OnFrame drives it: StartNextStage draws new strengths and starts the tweens, and AdvanceStage
 * counts down the stage and then its break. Each GroupShaker applies one shared offset to its
 * objects, measured from positions stored as the stage begins. A pause has to reach the timers,
 * the tweens and the audio source separately.
 */
#include "game/spawning/visuals/object_shaker.h"

#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "engine/animation/tween/tweens.h"
#include "game/manager/game_manager.h"

namespace orvex {

DESCRIBE_TYPE(ObjectShaker) {
    FIELD(m_shakeChildren);
    FIELD(m_groupShakerAmount);
    FIELD(m_objectsToShake);
    FIELD(m_strength);
    FIELD(m_rotationStrength);
    FIELD(m_positionVibration);
    FIELD(m_positionRandomness);
    FIELD(m_rotationVibration);
    FIELD(m_rotationRandomness);
    FIELD(m_shakeStagesPercentageRange);
    FIELD(m_shakeSound).Required();
    FIELD(m_shakeSource).Required();
    FIELD(m_shakeVolumeRange);
    FIELD(m_stageRampEase);
}

void ObjectShaker::Initialize() {
    // OnCreate and outside callers may both come here. A second pass would subscribe twice and
    // rebuild the groups.
    if (std::exchange(m_isInitialized, true)) return;
    GameManager::OnGamePaused->Subscribe(this, &ObjectShaker::OnPaused);
    if (m_shakeChildren) BuildGroups();
}

void ObjectShaker::BuildGroups() {
    // By their own switches: the spawner above them is hidden until its run.
    std::erase_if(m_objectsToShake, [](const Ref<Object>& object) { return !object || !object->IsActiveSelf(); });
    const int count = static_cast<int>(m_objectsToShake.size());
    // There are never more groups than objects, and a negative amount gives none.
    m_groupShakers.resize(Clamp(m_groupShakerAmount, 0, count));
    if (m_groupShakers.empty()) return;

    // Fifty objects and 20 groups are dealt out at random, which can leave a group empty. Eight
    // objects and 20 groups make eight groups of one object each.
    const bool sharesGroups = count >= m_groupShakerAmount;
    for (int i = 0; i < count; ++i) {
        m_groupShakers[sharesGroups ? RandomIndex(m_groupShakers.size()) : i].Add(*m_objectsToShake[i]);
    }
}

void ObjectShaker::Shake(float duration, float breakTime, bool doPauseOnLastStage, int stages) {
    // At least one stage, which also keeps the division below from being by zero.
    m_stages = std::max(stages, 1);
    m_breakDuration = breakTime;
    m_doPauseOnLastStage = doPauseOnLastStage;
    const int breaks = doPauseOnLastStage ? m_stages : m_stages - 1;
    // A duration of 4 with three stages and breaks of 0.5 has two breaks, so each stage lasts (4 -
    // 1) / 3 = 1. Breaks that add up to more than the duration would make this negative.
    m_stageDuration = (duration - static_cast<float>(breaks) * breakTime) / static_cast<float>(m_stages);
    m_currentStage = 0;
    m_shakeSoundPlaybackContext = m_shakeSound->Play(m_shakeSource, m_shakeSource->Owner().Position());
    // The first stage starts on the next OnFrame, not here.
    m_shouldIncrementStage = m_performingShake = true;
}

void ObjectShaker::OnFrame() {
    if (!m_performingShake) return;
    if (m_shouldIncrementStage) StartNextStage();
    // A delta of zero holds both timers during a pause.
    if (!AdvanceStage(m_isPaused ? 0 : Time::Delta())) return;

    m_shouldIncrementStage = true;
    // The last stage's break, if it has one, is over by now too, so IsShaking stays true through
    // it.
    if (m_currentStage < m_stages) return;
    m_performingShake = false;
    StopSound();
}

void ObjectShaker::StartNextStage() {
    m_shouldIncrementStage = false;
    ++m_currentStage;
    m_currentStageTimer = m_stageDuration;
    m_currentBreakTimer = m_currentStage < m_stages || m_doPauseOnLastStage ? m_breakDuration : 0;

    // The stage number is already raised, so the last stage reaches 1. With two stages, a linear
    // ease and a range of 0.4 to 1, the shares are 0.7 and then 1.
    const float climbed = static_cast<float>(m_currentStage) / static_cast<float>(m_stages);
    const float stagePercent = EasedValue(0.0F, 1.0F, climbed, m_stageRampEase);
    if (m_shakeSoundPlaybackContext) m_shakeSoundPlaybackContext->SetVolume(m_shakeVolumeRange.GetLerp(stagePercent));

    const float share = m_shakeStagesPercentageRange.GetLerp(stagePercent);
    // The share is common to the whole stage, while the random values are drawn anew for each
    // group, and for position and rotation apart. Vibrations are cut to a whole number: 0.7 of 15
    // gives 10.
    const auto draw = [share](const RangedVector3& strength, RangedInt vibration, RangedFloat randomness) {
        return engine::Shake{.strength = strength.GetRandomValue() * share,
                             .vibrations = static_cast<int>(share * static_cast<float>(vibration.GetRandomValue())),
                             .randomness = randomness.GetRandomValue(),
                             .fadeOut = false};
    };
    for (GroupShaker& group : m_groupShakers) {
        const engine::Shake position = draw(m_strength, m_positionVibration, m_positionRandomness);
        const engine::Shake rotation = draw(m_rotationStrength, m_rotationVibration, m_rotationRandomness);
        group.Shake(*this, m_stageDuration, position, rotation);
        // A stage can begin during a pause, so the new tweens must take on the current state.
        group.SetPause(m_isPaused);
    }
}

bool ObjectShaker::AdvanceStage(float delta) {
    // This timer goes on falling below zero during the break, which is how later calls get past
    // the next test.
    m_currentStageTimer -= delta;
    if (m_currentStageTimer > 0) return false;

    if (m_shakeSoundPlaybackContext) m_shakeSoundPlaybackContext->SetVolume(0);
    m_currentBreakTimer -= delta;
    // A break of zero ends in the same frame as its stage.
    return m_currentBreakTimer <= 0;
}

void ObjectShaker::OnPaused(bool paused) {
    m_isPaused = paused;
    for (const GroupShaker& group : m_groupShakers) group.SetPause(paused);
    // Muted instead of stopped, so the playback handle stays in use after the pause.
    if (const Ref<AudioSource> source = m_shakeSource->GetComponent<AudioSource>()) source->SetMute(paused);
}

void ObjectShaker::OnDisable() {
    StopSound();
    // If only the component is disabled, the stages are kept and go on later without sound. That
    // is why the playback handle is tested before each use.
    if (Owner().IsActive()) return;

    // Its spawner's next run must not begin with the rest of this warning.
    m_performingShake = false;
    for (GroupShaker& group : m_groupShakers) group.Stop();
}

void ObjectShaker::StopSound() {
    if (const SoundHandle sound = std::exchange(m_shakeSoundPlaybackContext, nullptr)) sound->StopPlayback();
}

void ObjectShaker::GroupShaker::Shake(const ObjectShaker& owner, float duration, const engine::Shake& position,
                                      const engine::Shake& rotation) {
    if (m_targets.empty()) return;
    // The order matters: Stop puts the objects back before their positions are read. Otherwise an
    // offset left from a shake cut short would become the new rest position, and the objects would
    // drift.
    Stop();
    SetInitialValues();
    m_positionShake = Tweens::ShakeOffset(owner, position, duration, [this](Vec3 offset) { UpdatePositions(offset); });
    m_rotationShake = Tweens::ShakeOffset(owner, rotation, duration, [this](Vec3 offset) { UpdateRotations(offset); });
}

void ObjectShaker::GroupShaker::Stop() {
    // An offset of zero writes back the stored values. Where no tween was killed nothing is
    // written, so objects that were never shaken are not moved to the default zero.
    if (m_positionShake.Kill()) UpdatePositions(Vec3(0));
    if (m_rotationShake.Kill()) UpdateRotations(Vec3(0));
}

void ObjectShaker::GroupShaker::SetPause(bool isPaused) const {
    for (const Tween* shake : {&m_positionShake, &m_rotationShake}) isPaused ? shake->Pause() : shake->Resume();
}

// Read again for each shake, so objects that have moved since are shaken about their new place.
void ObjectShaker::GroupShaker::SetInitialValues() {
    for (Target& target : m_targets) {
        if (!target.object) continue;
        target.position = target.object->LocalPosition();
        target.euler = target.object->LocalEuler();
    }
}

void ObjectShaker::GroupShaker::UpdatePositions(Vec3 offset) const {
    for (const Target& target : m_targets) {
        // The offset is added to the stored position, not the current one, so it does not build up
        // from frame to frame.
        if (target.object) target.object->SetLocalPosition(target.position + offset);
    }
}

void ObjectShaker::GroupShaker::UpdateRotations(Vec3 offset) const {
    for (const Target& target : m_targets) {
        if (target.object) target.object->SetLocalEuler(target.euler + offset);
    }
}

}  // namespace orvex
