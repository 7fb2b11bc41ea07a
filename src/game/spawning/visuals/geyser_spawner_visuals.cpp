/*
 * Animates a geyser through anticipation, rise, sway and collapse. Spawn resets the parts and
 * starts the anticipation; OnFrame counts the phases down, calls Rise and at last runs the
 * completion callback. The movement itself is done by tweens, whose own callbacks lead to OnRisen
 * and OnCollapsed. The phase timer and the tweens run side by side, so Despawn has to deal with
 * both.
 */
#include "game/spawning/visuals/geyser_spawner_visuals.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "engine/animation/tween/tweens.h"
#include "game/spawning/spawner.h"

namespace orvex {
namespace {

// Shares of the collapse's duration.
constexpr float kSinkShare = 0.7F;
constexpr float kVanishShare = 0.1F;

}  // namespace

// The fields marked as required are used below without a null test, while the anticipation effect
// and the sounds are tested before use.
DESCRIBE_TYPE(GeyserSpawnerVisuals) {
    FIELD(m_spawner).Required();
    FIELD(m_geyserVisuals).Required();
    FIELD(m_geyserTop).Required();
    FIELD(m_geyserTopFoam).Required();
    FIELD(m_geyserMiddle).Required();
    FIELD(m_geyserBottom).Required();
    FIELD(m_geyserTopMinMaxSize);
    FIELD(m_geyserBottomMinMaxSize);
    FIELD(m_topHeightScaleFactor);
    FIELD(m_middleHeightScaleFactor);
    FIELD(m_bottomHeightScaleFactor);
    FIELD(m_geyserTopInitialPos);
    FIELD(m_geyserMiddleInitialPos);
    FIELD(m_geyserTopInitialScale);
    FIELD(m_geyserMiddleInitialScale);
    FIELD(m_geyserBottomInitialScale);
    FIELD(m_geyserTopEndPos);
    FIELD(m_geyserMiddleEndPos);
    FIELD(m_geyserBottomEndPos);
    FIELD(m_anticipationDuration);
    FIELD(m_anticipationEffect);
    FIELD(m_spawnAnimEaseType);
    FIELD(m_despawnAnimEaseType);
    FIELD(m_spawnAnimDuration);
    FIELD(m_despawnAnimDuration);
    FIELD(m_geyserLifeDuration);
    FIELD(m_idleAnimEaseType);
    FIELD(m_idleMovementAmount);
    FIELD(m_effectsOnSpawn);
    FIELD(m_effectsOnDespawn);
    FIELD(m_spawnStartSound);
    FIELD(m_loopingSound);
    FIELD(m_despawnStartSound);
    FIELD(m_despawnEndSound);
}

// The callback is kept until the rise is over. Another Spawn before then replaces it, and the
// earlier one is not run.
void GeyserSpawnerVisuals::Spawn(Callback<> onSpawnVisualsComplete) {
    m_onSpawnComplete = std::move(onSpawnVisualsComplete);

    KillTweens();  // A collapse that is still under way would hide the new column.
    m_geyserTop->SetLocalPosition(m_geyserTopInitialPos);
    m_geyserTopFoam->SetLocalScale(Vec3(0));
    m_geyserMiddle->SetLocalPosition(m_geyserMiddleInitialPos);
    m_geyserMiddle->SetLocalScale(m_geyserMiddleInitialScale);
    m_geyserBottom->SetLocalScale(m_geyserBottomInitialScale);
    m_geyserVisuals->SetActive(true);

    Tweens::Scale(*this, *m_geyserTopFoam, m_geyserTopInitialScale, m_anticipationDuration)
        .SetEase(m_spawnAnimEaseType);
    if (m_anticipationEffect) m_anticipationEffect->SetActive(true);

    m_phase = Phase::Anticipating;
    m_phaseTimer = m_anticipationDuration;
    // Without an anticipation the rise starts within this call instead of on a later frame.
    if (m_anticipationDuration <= 0) Rise();
}

void GeyserSpawnerVisuals::OnFrame() {
    if (m_phase == Phase::Idle) return;
    // Time left over at the end of the anticipation is not carried on: Rise sets the timer afresh.
    m_phaseTimer -= Time::Delta();
    if (m_phaseTimer > 0) return;
    if (m_phase == Phase::Anticipating) return Rise();

    m_phase = Phase::Idle;
    // The phase and the callback are both cleared before the call, so a callback that calls Spawn
    // again does not have its new state overwritten.
    std::exchange(m_onSpawnComplete, nullptr)();
}

void GeyserSpawnerVisuals::Rise() {
    m_phase = Phase::Rising;
    m_phaseTimer = m_spawnAnimDuration;
    PlaySound(m_spawnStartSound);
    for (const Ref<Object>& effect : m_effectsOnSpawn) effect->SetActive(true);

    const float height = m_spawner->m_spawnMoveAmount.y;
    // The column widens with its height. At a factor of 5, a height of 1 gives a width of 1 and a
    // height of 6 gives 2.
    const float width = 1 + (height - 1) / m_middleHeightScaleFactor;
    const auto clamped = [](float size, RangedFloat range) { return Vec3(Clamp(size, range.m_min, range.m_max)); };
    const auto grow = [this](Object& part, Vec3 scale) {
        Tweens::Scale(*this, part, scale, m_spawnAnimDuration).SetEase(m_spawnAnimEaseType);
    };

    // The top's move stands for the whole rise, and its end starts the sway and the looping sound.
    Tweens::LocalMove(*this, *m_geyserTop, {0, height, 0}, m_spawnAnimDuration)
        .SetEase(m_spawnAnimEaseType)
        .OnComplete([this] { OnRisen(); });
    // A height of 6 at a factor of 2 asks for a scale of 3, which is then held within the minimum
    // and maximum.
    grow(*m_geyserTopFoam, clamped(height / m_topHeightScaleFactor, m_geyserTopMinMaxSize));
    grow(*m_geyserMiddle, {width, height, width});
    Tweens::LocalMove(*this, *m_geyserMiddle, Vec3(0), m_spawnAnimDuration).SetEase(m_spawnAnimEaseType);
    grow(*m_geyserBottom, clamped(height / m_bottomHeightScaleFactor, m_geyserBottomMinMaxSize));
}

void GeyserSpawnerVisuals::OnRisen() {
    if (m_anticipationEffect) m_anticipationEffect->SetActive(false);
    // An earlier loop must end first, since its handle is about to be overwritten and nothing
    // could stop it afterwards.
    StopLoop();
    // A disabled component starts no loop, because its OnDisable has already passed and would not
    // stop it.
    if (IsActiveAndEnabled()) m_loopSoundContext = PlaySound(m_loopingSound);

    const Vec3 rest = m_geyserTop->LocalPosition();
    const Vec3 sway(0, m_idleMovementAmount, 0);
    const auto swing = [this](Vec3 to) {
        return Tweens::LocalMove(*this, *m_geyserTop, to, m_geyserLifeDuration / 2).SetEase(m_idleAnimEaseType);
    };
    // From a rest height of 3 with an amount of 0.1, the top sinks to 2.9 and then climbs to 3.1,
    // each in half of m_geyserLifeDuration. The callback copies what it needs, as these locals are
    // gone by the time it runs.
    swing(rest - sway).OnComplete([=] { swing(rest + sway); });
}

void GeyserSpawnerVisuals::Despawn() {
    // An anticipation cut short does not run the stored callback. A collapse during the rise
    // leaves the timer going, so there the callback still comes.
    if (m_phase == Phase::Anticipating) m_phase = Phase::Idle;  // It must not rise out of its own collapse.
    PlaySound(m_despawnStartSound);
    // The rise or sway would otherwise go on moving the same parts as the collapse.
    KillTweens();

    // The top's move times the collapse: with a duration of 0.5 it ends after 0.35 and calls
    // OnCollapsed.
    Tweens::LocalMove(*this, *m_geyserTop, m_geyserTopEndPos, kSinkShare * m_despawnAnimDuration)
        .SetEase(m_despawnAnimEaseType)
        .OnUpdate([this] {
            // The effects appear as the top sinks below local zero. The flag limits this to one
            // time, as the update runs repeatedly.
            if (m_geyserTop->LocalPosition().y < 0 && !m_spawnedDespawnParticles) ShowDespawnEffects(true);
        })
        .OnComplete([this] { OnCollapsed(); });

    Shrink(*m_geyserTopFoam, m_geyserTopInitialScale);
    Shrink(*m_geyserMiddle, m_geyserMiddleInitialScale);
    Shrink(*m_geyserBottom, m_geyserBottomInitialScale);
    Tweens::LocalMove(*this, *m_geyserMiddle, m_geyserMiddleEndPos, m_despawnAnimDuration)
        .SetEase(m_despawnAnimEaseType);
    Tweens::LocalMove(*this, *m_geyserBottom, m_geyserBottomEndPos, m_despawnAnimDuration)
        .SetEase(m_despawnAnimEaseType);
}

// Works in two steps: back to the initial scale, then from the end of that tween down to zero.
void GeyserSpawnerVisuals::Shrink(Object& part, Vec3 initialScale) {
    Tweens::Scale(*this, part, initialScale, kSinkShare * m_despawnAnimDuration)
        .SetEase(m_despawnAnimEaseType)
        .OnComplete([this, &part] {
            Tweens::Scale(*this, part, Vec3(0), kVanishShare * m_despawnAnimDuration).SetEase(m_despawnAnimEaseType);
        });
}

void GeyserSpawnerVisuals::OnCollapsed() {
    PlaySound(m_despawnEndSound);
    StopLoop();
    m_geyserVisuals->SetActive(false);
    // Covers a top that never went below zero. A disabled component is left out, since OnDisable
    // has already switched the effects off.
    if (IsActiveAndEnabled()) ShowDespawnEffects(true);
}

// Switches the effects off so that they are not still showing when the object is next enabled.
// This also resets the flag that Despawn tests.
void GeyserSpawnerVisuals::OnDisable() {
    StopLoop();
    for (const Ref<Object>& effect : m_effectsOnSpawn) effect->SetActive(false);
    ShowDespawnEffects(false);
}

void GeyserSpawnerVisuals::KillTweens() {
    for (const Ref<Object>& part : {m_geyserTop, m_geyserTopFoam, m_geyserMiddle, m_geyserBottom}) Tweens::Kill(*part);
}

void GeyserSpawnerVisuals::ShowDespawnEffects(bool show) {
    m_spawnedDespawnParticles = show;
    for (const Ref<Object>& effect : m_effectsOnDespawn) effect->SetActive(show);
}

// A missing sound gives a null handle, which StopLoop accepts.
SoundHandle GeyserSpawnerVisuals::PlaySound(const Ref<ISound>& sound) const {
    return sound ? sound->Play(AudioManager::Instance(), Owner().Position()) : nullptr;
}

void GeyserSpawnerVisuals::StopLoop() {
    // The handle is cleared as it is taken, so repeated calls stop a loop once.
    if (const SoundHandle loop = std::exchange(m_loopSoundContext, nullptr)) loop->StopPlayback();
}

}  // namespace orvex
