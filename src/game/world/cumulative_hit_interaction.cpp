/*
 * Counts hits on a set of objects until all that are required have been made, either in list order
 * or in any order. AddInteractedObject is the entry point: it opens an attempt on the first hit,
 * passes the hit to one of the two rules and then tests for success. Success and failure both go
 * through EndAttempt, which reports the result and resets the count, so that the next hit opens a
 * new attempt. Timed attempts in any order can also fail through CountDown.
 */
#include "game/world/cumulative_hit_interaction.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/pools/object_pool.h"
#include "core/pools/pooled_object.h"
#include "game/levels/game_rules.h"
#include "gameplay/surfaces/environment_hit.h"

namespace orvex {

using WorldInteraction::State;

DESCRIBE_TYPE(WorldInteractionEffects) {
    FIELD(m_completeSound);
    FIELD(m_failSound);
    FIELD(m_progressSound);
}

DESCRIBE_TYPE(CumulativeHitInteraction) {
    FIELD(m_ID);
    FIELD(m_gameRules);
    FIELD(m_saveCompletion);
    FIELD(m_interactionObjects);
    FIELD(m_isTimed);
    FIELD(m_isSequencePuzzle);
    FIELD(m_doesShuffle);
    FIELD(m_delay);
    FIELD(m_interactionSoundEffects);
    FIELD(m_objectsToActivate);
    FIELD(m_incorrectSequenceHitEffect);
    FIELD(m_correctSequenceHitEffect);
    OPERATION(AddInteractedObject);
    OPERATION(FoundInteraction);
    OPERATION(ShuffleIfNeeded);
}

void CumulativeHitInteraction::OnCreate() {
    InteractionId();  // An empty id is the name that its object has when created.
    // RestoreProgress loops up to this number, so it must be set first.
    m_numberRequired = static_cast<int>(m_interactionObjects.size());
    ShuffleIfNeeded();
    if (m_saveCompletion) RestoreProgress();
}

void CumulativeHitInteraction::OnDisable() {
    for (const Ref<Object>& object : m_objectsToActivate) {
        // The rewards don't outlast this component's enabled state.
        if (object) object->SetActive(false);
    }
}

const std::string& CumulativeHitInteraction::InteractionId() {
    if (m_ID.empty()) m_ID = Owner().Name();
    return m_ID;
}

void CumulativeHitInteraction::RestoreProgress() {
    const auto* record = WorldInteraction::Record(InteractionId());
    if (!record) return;
    for (int index = 0; index < m_numberRequired; ++index) {
        // Looping over the objects rather than the record counts a repeated entry once: with five
        // objects, a record of 1, 3 and 3 restores two hits and leaves three.
        if (std::ranges::count(record->m_interactedElements, index) == 0) continue;
        ++m_numberActivated;
        m_interactionObjects[index]->Owner().SetActive(false);
    }
}

void CumulativeHitInteraction::ShuffleIfNeeded() {
    if (m_isSequencePuzzle && m_doesShuffle) GlobalRandom().Shuffle(m_interactionObjects);
}

void CumulativeHitInteraction::AddInteractedObject(EnvironmentHit& environmentHit) {
    // The exchange lets only the first hit of an attempt set the start time and report the start,
    // even if that hit turns out to be wrong.
    if (!std::exchange(m_interactionStarted, true)) {
        m_interactionStartTime = Time::UnscaledNow();
        WorldInteraction::ReportStarted(InteractionId());
    }
    m_isSequencePuzzle ? HitInSequence(environmentHit) : HitInAnyOrder(environmentHit);
    if (m_numberActivated == m_numberRequired) Succeed();
}

void CumulativeHitInteraction::HitInSequence(EnvironmentHit& target) {
    const Object& place = target.Owner();
    // The count doubles as the index of the next object due, and the bound must be tested before
    // it is used as one.
    if (m_numberActivated < m_numberRequired && m_interactionObjects[m_numberActivated] == &target) {
        ++m_numberActivated;
        ObjectPool::GetObject(m_correctSequenceHitEffect, place.Position(), place.Rotation());
        PlaySound(&WorldInteractionEffects::m_progressSound, place);
    } else {
        ObjectPool::GetObject(m_incorrectSequenceHitEffect, place.Position(), Quat());
        // A wrong hit before any progress costs nothing. Later it fails the attempt and isn't
        // counted towards the next: in the order A, B, C, hitting A twice means that A has to be
        // hit once more.
        if (m_numberActivated > 0) Fail();
    }
}

void CumulativeHitInteraction::HitInAnyOrder(EnvironmentHit& target) {
    const Ref<EnvironmentHit> hit = target;
    // Hitting the same object again adds nothing within an attempt.
    if (std::ranges::count(m_interactedObjects, hit) > 0) return;
    // The countdown covers the whole attempt. Later hits don't extend it.
    if (m_isTimed && m_numberActivated == 0) m_countdown = StartRoutine(CountDown());
    ++m_numberActivated;
    m_interactedObjects.push_back(hit);
    PlaySound(&WorldInteractionEffects::m_progressSound, target.Owner());

    const auto listed = std::ranges::find(m_interactionObjects, hit);
    if (!m_saveCompletion || listed == m_interactionObjects.end()) return;
    GameEventWorldInteractionProgressed event;
    event.m_interactionID = InteractionId();
    // The element is a position in m_interactionObjects, the same kind of index that
    // RestoreProgress looks up.
    event.m_interactionElement = static_cast<int>(listed - m_interactionObjects.begin());
    event.Trigger();
}

Routine CumulativeHitInteraction::CountDown() {
    co_await Seconds(m_delay);
    Fail();
}

void CumulativeHitInteraction::Succeed() {
    for (const Ref<Object>& object : m_objectsToActivate) {
        // Switching off first makes an object that is still active from an earlier success go
        // through its activation again.
        object->SetActive(false);
        object->SetActive(true);
    }
    EndAttempt(State::Completed);
    PlaySound(&WorldInteractionEffects::m_completeSound, Owner());
    // Draws a new order for the next round, once the count is back at zero.
    ShuffleIfNeeded();
}

void CumulativeHitInteraction::Fail() {
    EndAttempt(State::Failed);
    PlaySound(&WorldInteractionEffects::m_failSound, Owner());
}

void CumulativeHitInteraction::EndAttempt(State state) {
    // Otherwise the countdown of a completed attempt would run on and fail a later one.
    m_countdown.Stop();
    // The report needs the count and the start time, so it comes before the reset.
    WorldInteraction::ReportEnded(
        WorldInteraction::Complete(InteractionId(), m_gameRules, state, m_numberActivated, m_interactionStartTime));
    m_interactedObjects.clear();
    m_numberActivated = 0;
    m_interactionStarted = false;
}

// The pointer to member lets callers name a sound without having the set, which may be absent; a
// missing set or sound is silent.
void CumulativeHitInteraction::PlaySound(Ref<ISound> WorldInteractionEffects::* sound, const Object& place) const {
    if (!m_interactionSoundEffects) return;
    if (const Ref<ISound>& chosen = (*m_interactionSoundEffects).*sound)
        chosen->Play(AudioManager::Instance(), place.Position());
}

}  // namespace orvex
