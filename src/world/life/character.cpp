/*
 * Shows the guide in its own area, moves it between spots, blinks its eyes and runs its speech
 * bubble. Area events drive it: entering its area shows and teleports it, and entering another
 * hides it, closes the bubble and leaves smoke. Blinking runs apart from this, on two timers that
 * OnFrame counts down in turn. The eyes and the bubble each keep a flag of their state, so
 * repeated requests change nothing.
 */
#include "world/life/character.h"

#include "audio/triggers/sound_cue_trigger.h"
#include "core/collections/non_repeating_random.h"
#include "core/events/world_events.h"
#include "engine/animation/animator/animator.h"
#include "engine/animation/tween/tweens.h"
#include "engine/particles/particle_system.h"
#include "engine/render/components/renderer.h"
#include "engine/text/text_graphic.h"
#include "world/areas/area_manager.h"

namespace orvex {

namespace {

constexpr float kBubbleSeconds = 0.5F;

}  // namespace

DESCRIBE_TYPE(Character) {
    FIELD(m_characterObject).Required();
    FIELD(m_characterRenderer).Required();
    FIELD(m_characterAnimator).Required();
    FIELD(m_speechAnimationParam);
    FIELD(m_doIdleBlinks);
    FIELD(m_blinkDuration);
    FIELD(m_blinkDelay);
    FIELD(m_blinkMaterialProperty);
    FIELD(m_blinkOpenOffset);
    FIELD(m_blinkClosedOffset);
    FIELD(m_speechBubble).Required();
    FIELD(m_bubbleInEase);
    FIELD(m_bubbleOutEase);
    FIELD(m_tipText).Required();
    FIELD(m_strings).Required();
    FIELD(m_speechSound).Required();
    FIELD(m_characterArea);
    FIELD(m_teleportationLocations);
    FIELD(m_disappearSmoke).Required();
    FIELD(m_onTeleport);
    OPERATION(TeleportCharacterToRandomLocation);
    OPERATION(SetSpeechBubbleActive);
    OPERATION(UpdateRandomTip);
    OPERATION(OnLocalize);
}

void Character::OnStart() {
    AreaManager::OnAreaEntered->Subscribe(this, &Self::AreaEntered);
    DrawBlinkTimes();
}

void Character::OnFrame() {
    if (!m_doIdleBlinks) return;
    if (m_blinkDelayTimer > 0) {
        m_blinkDelayTimer -= Time::Delta();
        return;
    }
    m_blinkDurationTimer -= Time::Delta();
    // Must precede the new draw: with a fresh duration above 0, the eyes would stay closed through
    // the whole next delay.
    SetEyes(m_blinkDurationTimer > 0);
    if (m_blinkDurationTimer <= 0) DrawBlinkTimes();
}

void Character::DrawBlinkTimes() {
    m_blinkDelayTimer = m_blinkDelay.GetRandomValue();
    m_blinkDurationTimer = m_blinkDuration.GetRandomValue();
}

void Character::SetEyes(bool closed) {
    // OnFrame calls this on each frame of a blink, but the shader property is written only when
    // the state changes.
    if (std::exchange(m_eyesClosed, closed) == closed) return;
    m_characterRenderer->Properties().SetVector(ShaderName(m_blinkMaterialProperty),
                                                Vec4(closed ? m_blinkClosedOffset : m_blinkOpenOffset, 0, 0));
}

void Character::AreaEntered(AreaType area) {
    m_characterObject->SetActive(area == m_characterArea);
    if (area == m_characterArea) return TeleportCharacterToRandomLocation(false);
    SetSpeechBubbleActive(false);
    PuffSmoke();
}

void Character::PuffSmoke() {
    m_disappearSmoke->Owner().SetPosition(m_characterObject->Position());
    m_disappearSmoke->Play();
}

void Character::TeleportCharacterToRandomLocation(bool playDisappearSmoke) {
    // Before the move, so that the smoke marks the spot being left.
    if (playDisappearSmoke) PuffSmoke();
    std::vector<Ref<Object>>& spots = m_teleportationLocations;
    if (!spots.empty()) {
        const auto picked = spots.begin() + RandomIndex(spots.size());
        const Ref<Object> spot = *picked;
        m_characterObject->SetPosition(spot->Position());
        m_characterObject->SetForward(spot->Forward());
        spots.erase(picked);
        // Given back only after the pick, so that it can't be drawn twice in a row: from A, B, C a
        // pick of B leaves A, C, and a later pick of A leaves C, B.
        if (m_previousRandomTeleportLocation) spots.push_back(m_previousRandomTeleportLocation);
        m_previousRandomTeleportLocation = spot;
    }
    // Raised even when there was no other spot to move to.
    m_onTeleport.Raise();
}

void Character::SetSpeechBubbleActive(bool isActive) {
    if (std::exchange(m_speechBubbleActive, isActive) == isActive) return;
    m_characterAnimator->SetBool(m_speechAnimationParam, isActive);
    // A closing tween left running would shrink the bubble and hide it after it has been opened
    // again.
    m_bubbleTween.Kill();
    isActive ? OpenBubble() : CloseBubble();
}

void Character::OpenBubble() {
    m_speechSound->Play();
    UpdateRandomTip();
    m_speechBubble->SetActive(true);
    m_bubbleTween = Tweens::Scale(*this, *m_speechBubble, kOne, kBubbleSeconds).SetEase(m_bubbleInEase);
    GameEventSpeechBubbleActivated().Trigger();
}

void Character::CloseBubble() {
    m_bubbleTween =
        Tweens::Scale(*this, *m_speechBubble, kZero, kBubbleSeconds).SetEase(m_bubbleOutEase).OnComplete([this] {
            // Hidden only at the end, or the shrinking would not be seen.
            m_speechBubble->SetActive(false);
        });
}

void Character::UpdateRandomTip() { m_tipText->SetText(m_strings->GetRandomValue().Text()); }

}  // namespace orvex
