/*
 * Runs a wave's spawner as a coroutine, from hidden back to hidden. StartSpawning resets, shows
 * the object and starts SpawnFruitRoutine, which waits, appears, shoots until SpawnNextFruit says
 * that no more are to come, lingers and calls EndSpawning. That reports the finish, then retracts
 * the moving part before hiding. m_despawning stays set from that end to the next reset, so that a
 * reset can tell a retreat may be under way. The delays around the shots run on WaveDelta, the
 * final stay on Time::Delta.
 */
#include "game/spawning/spawner.h"

#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "core/pools/object_pool.h"
#include "core/types/animator_string_ids.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/animation/tween/tween_path.h"
#include "engine/animation/tween/tweens.h"
#include "game/spawning/visuals/object_shaker.h"
#include "game/spawning/visuals/spawner_visuals.h"
#include "gameplay/fruit/fruit_attachment.h"
#include "gameplay/fruit/fruit_config.h"

namespace orvex {
namespace {

void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
    for (const Ref<Object>& object : objects) object->SetActive(active);
}

}  // namespace

DESCRIBE_TYPE(Spawner) {
    FIELD(m_fruitCount);
    FIELD(m_spawnableFruit);
    FIELD(m_spawnableFruitSequence);
    FIELD(m_spawnStaticFruit);
    FIELD(m_keepFruitParented);
    FIELD(m_fruitUnbounceableDuringSpawn);
    FIELD(m_fruitAttachmentTemplate);
    FIELD(m_startDelay);
    FIELD(m_spawnDelay);
    FIELD(m_shootAnimDelay);
    FIELD(m_delayBetweenFruit);
    FIELD(m_endDelay);
    FIELD(m_skipNextSpawnerDelaysWhenAllFruitSliced);
    FIELD(m_overrideDelayWhenSkippingSpawner);
    FIELD(m_animateOutWhenAllFruitSliced);
    FIELD(m_expiryAnimationTimer);
    FIELD(m_expiryAnimationStages);
    FIELD(m_expiryAnimationBreakTime);
    FIELD(m_objectShaker);
    FIELD(m_objectToAnimate);
    FIELD(m_spawnMoveAmount);
    FIELD(m_spawnAnimEaseType);
    FIELD(m_despawnAnimEaseType);
    FIELD(m_spawnAnimDuration);
    FIELD(m_despawnAnimDuration);
    FIELD(m_singleAudioSource);
    FIELD(m_movingSound);
    FIELD(m_objectsToEnableOnBegin);
    FIELD(m_objectsToEnableOnEnd);
    FIELD(m_onEndEffectTemplate);
    FIELD(m_effectTransform);
    FIELD(m_animator);
    FIELD(m_animation);
    FIELD(m_spawnerVisuals);
    FIELD(m_entryPath);
    FIELD(m_linkToFruitPathFirstPoint);
    FIELD(m_fruitPath);
    FIELD(m_exitPath);
}

void Spawner::Check(Faults& faults) const {
    if (m_movingSound && !m_singleAudioSource) faults.emplace_back("m_movingSound needs m_singleAudioSource");
    if (m_entryPath && !m_fruitPath) faults.emplace_back("m_entryPath needs m_fruitPath");
}

void Spawner::OnCreate() {
    ResetState();
    // Comes before MeasurePaths, which uses the size of the rolled list.
    RollFruitToSpawn();
    MeasurePaths();
    m_defaultPosition = Owner().Position();
    if (!m_animator) m_animator = GetComponent<Animator>();
    if (!m_animation) m_animation = GetComponent<ClipPlayer>();
    // With nothing to animate, PlayShootAnimation does not wait, so its delay must not be taken
    // off the gap between shots either.
    if (!m_animator && !m_animation) m_shootAnimDelay = 0;
    SetAllActive(m_objectsToEnableOnBegin, false);
    SetAllActive(m_objectsToEnableOnEnd, false);
    SpawnerBase::OnCreate();
}

// The total counts a path's loops, at least one, while the stored durations are for a single pass.
// Paths of 1, 2 (looped three times) and 1 seconds total 8. Five fruit 0.1 apart leave 7.5 of
// that, so an m_endDelay of 10 is cut to 7.5, and a 3-second warning starts at 4.5. A start below
// 0 makes Linger warn on its first pass.
void Spawner::MeasurePaths() {
    float total = 0;
    const auto measure = [&total](const Ref<TweenPath>& path) {
        const float duration = path ? path->Duration() : 0;
        if (path) total += duration * static_cast<float>(std::max(path->Loops(), 1));
        return duration;
    };
    m_entryPathDuration = measure(m_entryPath);
    m_fruitPathDuration = measure(m_fruitPath);
    m_exitPathDuration = measure(m_exitPath);

    float stay = m_endDelay;
    if (m_entryPath || m_fruitPath || m_exitPath) {
        stay = std::min(stay, total - m_delayBetweenFruit * static_cast<float>(m_fruitToSpawn.size()));
    }
    m_endDelayExpiryIndicationStartTime = stay - m_expiryAnimationTimer;
}

void Spawner::ResetState() {
    // Has to come before ClearRun, which clears m_despawning.
    if (m_despawning && Owner().IsActiveSelf()) CutRetreatShort();
    ClearRun();
    Owner().SetActive(false);
}

void Spawner::ClearRun() {
    m_hasSpawnedAllFruit = m_isRunning = m_despawning = false;
    m_fruitSliced = m_numFruitSpawned = m_numBombsSpawned = 0;
    m_fruitsSkewered.clear();
    m_fruitAttachments.clear();
    DestroyAllNonLaunchedFruit();
    SpawnedFruit.clear();
}

void Spawner::Spawn(int waveId) {
    // Comes before StartSpawning resets the counts, so a SpawnableSingleRandom asked during the
    // roll still sees the last run's FruitSpawnedCount and keeps its kind.
    RollFruitToSpawn();
    StartSpawning(waveId);
}

void Spawner::Spawn(const SpawnData& data) {
    m_spawnableFruit = data.m_fruit;
    m_fruitCount = {1, 1};
    RollFruitToSpawn();
    StartSpawning(data.m_waveId);
}

int Spawner::StartSpawning(int waveId) {
    if (!IsCreated()) Owner().SetActive(true);  // Its creation hides it, which would stop the run.
    // This also hides the object, which stops a run still under way, so the object is shown again
    // before the new routine starts.
    ResetState();
    Owner().SetActive(true);
    m_spawnFruitRoutine = StartRoutine(SpawnFruitRoutine(waveId));
    return CountRolledFruit();
}

Routine Spawner::SpawnFruitRoutine(int waveId) {
    while (!IsActiveAndEnabled()) co_await NextFrame();
    // A run cancelled during the start delay retracts to this position. Appear reads it again once
    // the spawner has moved.
    if (m_objectToAnimate) m_spawnerObjectDefaultPos = m_objectToAnimate->Position();
    co_await SkippableWait(m_startDelay);

    Appear();
    co_await SkippableWait(m_spawnDelay);
    if (m_spawnerVisuals) m_spawnerVisuals->Spawn({this, &Spawner::RestoreBounciness});
    co_await NextFrame();

    co_await PlayShootAnimation();
    while (SpawnNextFruit(waveId)) {
        // The animation's delay is part of the gap: 0.5 between fruit and 0.2 for the animation
        // leave 0.3 to wait here. A negative rest costs no frame.
        co_await WaitForSecondsScaled(m_delayBetweenFruit - m_shootAnimDelay);
        co_await PlayShootAnimation();
    }
    m_hasSpawnedAllFruit = true;

    co_await Linger();
    EndSpawning();
}

// The time left is kept in a member, not a local, so that SkipDelay can lower it from outside the
// coroutine.
Routine Spawner::SkippableWait(float delay) {
    for (m_currentSkippableDelay = delay; m_currentSkippableDelay > 0;) {
        m_currentSkippableDelay -= WaveDelta();
        co_await NextFrame();
    }
}

void Spawner::SkipDelay() {
    // Never lengthens a wait: with an override of 0.3, 2 seconds left become 0.3, and 0.1 stays
    // 0.1.
    m_currentSkippableDelay = std::min(m_currentSkippableDelay, m_overrideDelayWhenSkippingSpawner);
}

void Spawner::Appear() {
    // Starts from the position at creation, so the random offsets of successive runs do not add
    // up.
    Owner().SetPosition(m_defaultPosition + m_hierarchyPositionOffset.GetRandomValue());
    CopyPaths();
    if (m_objectToAnimate) {
        m_spawnerObjectDefaultPos = m_objectToAnimate->Position();
        const Vec3 soundPosition = m_singleAudioSource ? m_singleAudioSource->Owner().Position() : Vec3();
        MovePart(m_spawnerObjectDefaultPos + m_spawnMoveAmount, m_spawnAnimDuration, m_spawnAnimEaseType, soundPosition)
            .OnComplete([this] { StopMovingSound(); });
    }
    m_isRunning = true;
    SetAllActive(m_objectsToEnableOnBegin, true);
}

void Spawner::CopyPaths() {
    if (m_fruitPath) m_fruitPathPositions = m_fruitPath->Waypoints();
    if (m_exitPath) m_exitPathPositions = m_exitPath->Waypoints();
    if (!m_entryPath || !m_fruitPath) return;

    m_entryPathPositions = m_entryPath->Waypoints();
    if (m_entryPathPositions.empty()) return;
    const bool links = m_linkToFruitPathFirstPoint && !m_fruitPathPositions.empty();
    // Changes the copy only, so that the entry ends where the fruit path takes over. When linked,
    // entry points A, B, C and a fruit path from D give A, B, D.
    m_entryPathPositions.back() = links ? m_fruitPathPositions.front() : m_fruitPath->Owner().Position();
}

Tween Spawner::MovePart(Vec3 to, float seconds, Ease ease, Vec3 soundPosition) {
    // Left running, the old move would compete for the same object, and its completion could stop
    // the new sound.
    m_partMove.Kill();
    StopMovingSound();
    if (m_movingSound) m_soundPlaybackContext = m_movingSound->Play(m_singleAudioSource, soundPosition);
    m_partMove = Tweens::Move(*this, *m_objectToAnimate, to, seconds).SetEase(ease);
    // OnGamePaused reaches just the moves that exist when the event comes, so one begun during a
    // pause is halted here.
    if (m_isPaused) m_partMove.Pause();
    return m_partMove;
}

void Spawner::StopMovingSound() {
    // Emptying the handle first means that a second call finds nothing to stop.
    const SoundHandle sound = std::exchange(m_soundPlaybackContext, nullptr);
    if (sound && Owner().IsActive()) sound->StopPlayback();
}

Routine Spawner::PlayShootAnimation() {
    if (m_animator) {
        m_animator->SetTrigger(AnimatorStringIds::spawn);
        co_await WaitForSecondsScaled(m_shootAnimDelay);
    }
    if (m_animation) {
        m_animation->Play();
        co_await WaitForSecondsScaled(m_shootAnimDelay);
    }
}

Routine Spawner::Linger() {
    bool hasWarned = false;
    // Even an m_endDelay of 0 makes one pass, so a warning due by then is still shown.
    for (float time = 0; time <= m_endDelay;) {
        if (!hasWarned && time >= m_endDelayExpiryIndicationStartTime) {
            hasWarned = true;
            ShowAboutToExpireIndication();
        }
        if (!m_isPaused) time += Time::Delta();
        co_await NextFrame();
    }
    while (m_isPaused) co_await NextFrame();
}

void Spawner::ShowAboutToExpireIndication() {
    if (m_objectShaker) {
        return m_objectShaker->Shake(m_expiryAnimationTimer, m_expiryAnimationBreakTime, false,
                                     m_expiryAnimationStages);
    }
    for (const Ref<FruitAttachment>& attachment : m_fruitAttachments) {
        if (attachment) attachment->SelfDestructIndication(m_expiryAnimationTimer);
    }
}

void Spawner::CancelSpawning() {
    if (!m_spawnFruitRoutine) return;
    m_spawnFruitRoutine.Stop();
    EndSpawning();
}

void Spawner::EndSpawning() {
    // An end may be asked for twice, as by CancelSpawning after the time ran out. The first
    // counts, until ClearRun clears the flag.
    if (std::exchange(m_despawning, true)) return;

    ReleaseFruit();
    // Cleared before the listeners are told, so that IsFinished holds for them.
    m_isRunning = false;
    if (m_spawnerVisuals) m_spawnerVisuals->Despawn();
    OnSpawnerFinishedInvoke();

    // A listener may have reset this spawner by now, or begun its next run.
    if (!m_isRunning) SetAllActive(m_objectsToEnableOnBegin, false);
    SetAllActive(m_objectsToEnableOnEnd, true);
    if (m_onEndEffectTemplate) {
        const Object& place = m_effectTransform ? *m_effectTransform : Owner();
        ObjectPool::GetObject(m_onEndEffectTemplate, place.Position(), place.Rotation());
    }
    // ClearRun has cleared this if a listener began a new run, which a retreat would end up
    // hiding.
    if (m_despawning) Retract();
}

void Spawner::Retract() {
    if (!m_objectToAnimate) return Deactivate();
    MovePart(m_spawnerObjectDefaultPos, m_despawnAnimDuration, m_despawnAnimEaseType, Owner().Position())
        .OnComplete([this] {
            StopMovingSound();
            Deactivate();
        });
}

/// Left to finish, the retreat would hide the spawner in the middle of its next run.
void Spawner::CutRetreatShort() {
    m_partMove.Kill();
    StopMovingSound();
    // The next Appear takes the part's present position as its rest, so the part has to be back
    // there first.
    if (m_objectToAnimate) m_objectToAnimate->SetPosition(m_spawnerObjectDefaultPos);
    RemoveParentedFruit();
}

void Spawner::Deactivate() {
    RemoveParentedFruit();
    Owner().SetActive(false);
}

void Spawner::OnGamePaused(const GameEventGamePaused& event) {
    // The base sets m_isPaused, which the rest of this method reads.
    SpawnerBase::OnGamePaused(event);
    if (!m_objectToAnimate) return;

    m_isPaused ? Tweens::Pause(*m_objectToAnimate) : Tweens::Resume(*m_objectToAnimate);
    if (!m_soundPlaybackContext) return;
    AudioSource& source = *m_singleAudioSource->Source().m_source;
    m_isPaused ? source.Pause() : source.Resume();
}

}  // namespace orvex
