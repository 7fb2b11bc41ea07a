/*
 * Takes one fruit of the quick-play dialog from highlight to teleport. Enabling it applies the
 * lock and subscribes to the grabbable. A pull hides the whole fruit, throws two halves in its
 * place and asks the player to teleport, and the teleport calls back to hide the dialog. The
 * halves are kept in members between the pull and that callback. OnDialogShown then seats the
 * fruit and makes it visible again.
 */
#include "world/portals/ring_fruit_teleporter.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/logging/logging.h"
#include "core/unlockables/unlockable.h"
#include "engine/animation/tween/authored_tween.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/renderer.h"
#include "engine/text/curved_text.h"
#include "gameplay/fruit/fruit_config.h"
#include "gameplay/fruit/fruit_half.h"
#include "gameplay/fruit/fruit_manager.h"
#include "player/grabbing/grabbable.h"
#include "player/rig/player.h"
#include "ui/dialogs/modal_dialog_quick_play.h"

namespace orvex {
namespace {

constexpr float kSliceSpeed = 55;
constexpr int kJuiceAmount = 3;
constexpr float kFadeSeconds = 0.75F;

}  // namespace

DESCRIBE_TYPE(RingFruitTeleporter) {
    FIELD(m_areaType);
    FIELD(m_trackUnlockable);
    FIELD(m_unlockable);
    FIELD(m_lockedFruitColor);
    FIELD(m_lockedRingColor);
    FIELD(m_lockedDisplayObjects);
    FIELD(m_highlightAnimations);
    FIELD(m_highlightSound);
    FIELD(m_ringHolder).Required();
    FIELD(m_grabbable).Required();
    FIELD(m_grabbableVisuals).Required();
    FIELD(m_ringVisuals).Required();
    FIELD(m_ringTransform).Required();
    FIELD(m_fruitConfig).Required();
    FIELD(m_modalDialog).Required();
    FIELD(m_onHighlightActivated);
    FIELD(m_onHighlightDeactivated);
    FIELD(m_onPulled);
    OPERATION(ForceUpdateText);
}

// Until this has run the list is empty, and ForceUpdateText does nothing.
void RingFruitTeleporter::OnStart() { m_circleTexts = GetComponentsInChildren<CurvedText>(); }

void RingFruitTeleporter::OnEnable() {
    // The unlockable is read only when it is tracked, so it may be left empty otherwise. An
    // untracked fruit counts as unlocked and keeps its authored colours.
    const bool isLocked = m_trackUnlockable && !m_unlockable->IsUnlocked();
    m_grabbable->SetUngrabbable(isLocked);
    m_grabbable->OnPull.Subscribe(this, &Self::OnPull);
    m_grabbable->OnHighlightToggled.Subscribe(this, &Self::OnHighlight);
    if (m_trackUnlockable) SetFruitLockActive(isLocked);
}

void RingFruitTeleporter::OnDisable() {
    if (!m_grabbable) return;
    m_grabbable->OnPull.Unsubscribe(this, &Self::OnPull);
    m_grabbable->OnHighlightToggled.Unsubscribe(this, &Self::OnHighlight);
}

void RingFruitTeleporter::SetFruitLockActive(bool isLocked) {
    m_grabbableVisuals->OwnMaterial().SetColor("_Tint", isLocked ? m_lockedFruitColor : kWhite);
    m_ringVisuals->OwnMaterial().SetColor("_Tint", isLocked ? m_lockedRingColor : kWhite);
    for (const Ref<Object>& object : m_lockedDisplayObjects) object->SetActive(isLocked);
}

void RingFruitTeleporter::ForceUpdateText() {
    for (const Ref<CurvedText>& text : m_circleTexts) text->ForceUpdate();
}

void RingFruitTeleporter::OnDialogShown() {
    m_ringTransform->SetLocalScale(kOne);
    // The body is used on the next line, so the grabbable is made to look up its components if it
    // hasn't yet.
    if (!m_grabbable->Rigidbody()) m_grabbable->TryAssignComponentReferences();
    m_grabbable->Rigidbody()->SetKinematic(true);
    Object& fruit = m_grabbable->Owner();
    // The parent is set before the scale and position, which are relative to the holder.
    fruit.SetParent(m_ringHolder);
    fruit.SetLocalScale(kOne);
    fruit.SetLocalPosition(kZero);
    m_grabbableVisuals->SetEnabled(true);
    Owner().SetLocalScale(kZero);
}

void RingFruitTeleporter::OnHighlight(IGrabbable& /*grabbable*/, IHand* /*hand*/, bool highlighted) {
    (highlighted ? m_onHighlightActivated : m_onHighlightDeactivated).Raise();
    if (highlighted && m_highlightSound) m_highlightSound->Play(AudioManager::Instance(), Owner().Position());
    for (const Ref<AuthoredTween>& animation : m_highlightAnimations) {
        highlighted ? animation->Restart() : animation->PlayBackwards();
    }
}

void RingFruitTeleporter::OnPull() {
    // This blocks a second pull while the teleport is under way. OnEnable sets it again from the
    // lock.
    m_grabbable->SetUngrabbable(true);
    OnAnyFruitPulled->Raise(*this);
    m_grabbable->ForceStopPullingTowards(true);
    m_grabbable->Rigidbody()->SetKinematic(true);
    m_grabbableVisuals->SetEnabled(false);

    const Vec3 position = Owner().Position();
    FruitManager::Instance->SpawnSliceEffects(m_fruitConfig, position, Owner().Rotation(), 1, kJuiceAmount);
    // Cleared first, so that if fewer than two halves are spawned, one from an earlier pull isn't
    // thrown again.
    m_leftHalf = m_rightHalf = nullptr;
    FruitManager::Instance->SpawnHalves(m_fruitConfig, m_leftHalf, m_rightHalf);
    const Plane cut = Plane::FromNormalAndPoint(Normalized(kOne), position);
    if (m_leftHalf) SetupFruitHalfPhysics(true, *m_leftHalf, cut, kSliceSpeed, kForward);
    if (m_rightHalf) SetupFruitHalfPhysics(false, *m_rightHalf, cut, kSliceSpeed, kForward);

    m_onPulled.Raise();
    Player::Instance->Teleport(
        m_areaType, {.onTeleport = {this, &Self::OnTeleport}, .fadeInTime = kFadeSeconds, .fadeOutTime = kFadeSeconds});
}

void RingFruitTeleporter::SetupFruitHalfPhysics(bool isLeft, FruitHalf& fruitHalf, const Plane& slicePlane,
                                                float sliceSpeed, Vec3 sliceNormal) {
    Object& half = fruitHalf.Owner();
    // Both halves start in the same pose, at the seat but turned as the fruit was when it was
    // pulled.
    half.SetPose(m_ringHolder->Position(), m_grabbable->Owner().Rotation());
    half.SetLocalScale(m_ringHolder->LocalScale());

    const FruitConfig& config = *m_fruitConfig;
    // The slice speed becomes a share of the influence range, and that share picks the strength.
    // If the influence ran from 10 to 100, a speed of 55 would give 0.5, and a scale from 1 to 3
    // would then give 2.
    const float strength =
        config.m_sliceSpeedScale.GetLerp(config.m_sliceSpeedInfluence.GetNormalizedValueInRange(sliceSpeed));
    // Both halves face the same way, so the side test comes out opposite for them and they part.
    // If they face along the normal, a strength of 2 pushes the left one by 2 and the right one by
    // -2.
    const float push = isLeft == (Dot(slicePlane.normal, half.Forward()) > 0) ? strength : -strength;
    Rigidbody& body = *fruitHalf.Rigidbody();
    body.SetVelocity(slicePlane.normal * push * config.m_sliceHitVelocityPercentage);
    body.SetAngularVelocity(-sliceNormal * push * config.m_chunkSpinSpeed.GetRandomValue());
    // The halves overlap at the start, and contacts would disturb the velocities just set.
    body.SetDetectCollisions(false);
}

void RingFruitTeleporter::OnTeleport() {
    LOG_INFO("Hiding Modal Dialog");
    m_modalDialog->Hide();
    for (const Ref<FruitHalf>& half : {m_leftHalf, m_rightHalf}) {
        // Undoes the holder's scale that they were given at the pull. Either may be null if it
        // wasn't spawned.
        if (half) half->Owner().SetLocalScale(kOne);
    }
}

}  // namespace orvex
