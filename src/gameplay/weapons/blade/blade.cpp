/*
 * Turns the movement of the blade's tip into swipes, and those into trails, sounds and combos.
 * OnFrame runs the loop countdown and the trails first, and goes on to the swipe only if the tip
 * has moved and the game is not paused. Creating, enabling and grabbing the blade all restart the
 * sweep from where base and tip are now. During a combo blitz the blade wears its own copy of its
 * material, and OnDisable puts the original back.
 */
#include "gameplay/weapons/blade/blade.h"

#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/events/flow_events.h"
#include "core/events/gameplay_events.h"
#include "core/unlockables/unlockable.h"
#include "engine/physics/collider.h"
#include "engine/render/assets/material.h"
#include "engine/render/components/weapon_trail.h"
#include "game/manager/game_manager.h"
#include "gameplay/slicing/sliceable_object_base.h"
#include "player/grabbing/i_grabbable.h"
#include "player/hands/i_hand.h"

namespace orvex {
namespace {

constexpr int kSlowestBlitzSpeed = 12;

bool IsGamePlaying() { return GameManager::CurrentGame && GameManager::CurrentGame->IsRunning(); }

}  // namespace

DESCRIBE_TYPE(Blade) {
    FIELD(m_bladeConfig);
    FIELD(m_base).Required();
    FIELD(m_tip).Required();
    FIELD(m_handleRatio);
    FIELD(m_tipRatio);
    FIELD(m_edgeSpeedModifier);
    FIELD(m_tipSpeedModifier);
    FIELD(m_sideSpeedModifier);
    FIELD(m_backSpeedModifier);
    FIELD(m_thrustSpeedModifier);
    FIELD(m_minSweepDistance);
    FIELD(m_tipDistanceFromVelocity);
    FIELD(m_sliceTrailTime);
    FIELD(m_futurePredictionTime);
    FIELD(m_badSliceBladeSection);
    FIELD(m_sliceVelocityThresholdWhenFree);
    FIELD(m_stationarySliceMinBladeSpeed);
    FIELD(m_stationarySliceEdgeMinRelativeSpeed);
    FIELD(m_stationaryTipSliceMinRelativeSpeed);
    FIELD(m_stationarySliceBackMinRelativeSpeed);
    FIELD(m_deflectionFallbackMinSpeed);

    FIELD(m_canSkewer);
    FIELD(m_skeweringSpace);
    FIELD(m_tipSkeweringSpace);
    FIELD(m_gapBetweenSkeweredSliceable);
    FIELD(m_thrustPokeSpeedModifier);
    FIELD(m_sliceableSpeedInfluenceOnSkewering);
    FIELD(m_angularSpeedInfluenceOnSkewering);
    FIELD(m_minSkeweringTipMotionBladeUpAlignment);
    FIELD(m_minSkeweringSliceableTipAlignment);
    FIELD(m_slicingSkeweredFruitThreshold);

    FIELD(m_comboTimeBetweenFruit);
    // The swipe describes its own fields, and the offset tells it where it lies within the blade.
    BladeSwipe::Describe(type, offsetof(Self, m_swipe));

    FIELD(m_bladeRenderer).Required();
    FIELD(m_comboBlitzEffect);
    FIELD(m_onComboBlitzUpgraded);
    FIELD(m_onComboBlitzEnded);
}

// Defined here and not in the header, where Material is only declared: destroying the unique_ptr
// to it needs the full type.
Blade::Blade() = default;
Blade::~Blade() = default;

void Blade::Check(Faults& faults) const {
    // OnCreate subscribes to the grabbable without checking for it.
    if (!GetComponent<IGrabbable>()) faults.emplace_back("a blade needs a grabbable on its object");
}

void Blade::OnCreate() {
    m_slicerId = fmt::format("{}{}", BladeIdPrefix, (*s_bladeId)++);
    Owner().SetName(m_slicerId);

    m_lastPosition = m_tip->Position();
    m_sweep.Follow(m_base->Position(), m_lastPosition);
    m_defaultTipPos = m_tip->LocalPosition();
    // Made before anything stretches the blade and parented to the blade, not to the tip, so it
    // keeps marking the unstretched place when the tip moves.
    m_tipDefaultTransform = Object::Create("DefaultTipPosition", &Owner());
    m_tipDefaultTransform->SetPosition(m_lastPosition);

    m_swipe.FindTrails(*this);
    m_swipe.HideTrails();

    m_grabbable = GetComponent<IGrabbable>();
    m_grabbable->OnGrab.Subscribe(this, &Blade::OnGrabbed);
    m_grabbable->OnRelease.Subscribe(this, &Blade::OnReleased);
    GameEvent::AddEventTypeCallback<GameEventGamePaused>(this, &Blade::OnGamePaused);
}

void Blade::OnEnable() {
    // Wherever it has been moved meanwhile, that was no stroke.
    m_sweep.Follow(m_base->Position(), m_tip->Position());
    // Makes the next UpdateSwipe take any parent for a new one, which restarts the speed from 0.
    m_lastParent = nullptr;
    if (GameManager::CurrentGame) m_isPaused = GameManager::CurrentGame->IsPaused();
    // The exchange clears the request even if no game is running, so the effect does not come back
    // at some later enabling.
    if (std::exchange(m_shouldReenableBlitzEffects, false) && IsGamePlaying()) SetComboBlitzEffectActive(true, 0);
}

void Blade::OnDisable() {
    if (!m_wasInComboBlitz) return;
    // This call puts the copied material on the renderer and clears m_wasInComboBlitz. The
    // original therefore goes back on afterwards, and the copy is destroyed only when the renderer
    // no longer uses it.
    SetComboBlitzEffectActive(false, 0);
    m_bladeRenderer->SetMaterial(m_originalBladeMaterial);
    m_activeBladeMaterial.reset();
    m_shouldReenableBlitzEffects = true;
}

void Blade::OnDestroy() { GameEvent::RemoveEventTypeCallback<GameEventGamePaused>(this, &Blade::OnGamePaused); }

void Blade::OnGamePaused(const GameEventGamePaused& event) { m_isPaused = event.m_isPaused; }

void Blade::OnGrabbed(IGrabbable& /*grabbable*/, IHand& hand) {
    // When the blade passes straight from one hand to another, the old hand has to be unsubscribed
    // while m_hand still points to it.
    if (m_hand) OnReleased();
    m_hand = hand;
    hand.OnOtherCollisionEnter.Subscribe(this, &Blade::OnHandCollisionEnterTriggered);
    // It has jumped into the hand, and must not cut what lay on the way.
    m_sweep.Follow(m_base->Position(), m_tip->Position());
    m_swipe.StartLoop();
}

void Blade::OnReleased() {
    if (m_hand) m_hand->OnOtherCollisionEnter.Unsubscribe(this, &Blade::OnHandCollisionEnterTriggered);
    m_hand = nullptr;
    m_swipe.StopLoopLater();
}

// Gives the feedback of a deflection when the hand bumps into a sliceable, but does not call
// Deflect, so no deflection event follows.
void Blade::OnHandCollisionEnterTriggered(const Collision& collision) {
    const Ref<SliceableObjectBase> object = collision.collider->GetComponent<SliceableObjectBase>();
    if (!object) return;
    Vibrate(object->DeflectVibration());
    if (object->DeflectSound()) object->DeflectSound()->Play(AudioManager::Instance(), object->Owner().Position());
}

void Blade::Vibrate(const VibrationSettingsCurve& pattern) const {
    if (m_hand) m_hand->Controller()->Vibrate(pattern);
}

void Blade::OnFrame() {
    const float dt = Time::Delta();
    if (dt == 0) return;
    m_swipe.CountDownLoopStop(dt);
    // Runs before UpdateSwipe, so the trails follow the slice state left from before this frame's
    // update.
    UpdateTrails();

    const Vec3 tip = m_tip->Position();
    // The exchange stores the new tip position even when the frame ends here. A still or paused
    // blade also ends a pending loop stop at once instead of waiting out its delay.
    if (std::exchange(m_lastPosition, tip) == tip || m_isPaused) {
        if (m_swipe.IsLoopStopPending()) m_swipe.StopLoop();
        return;
    }
    if (m_grabbable->CurrentState() == GrabbableState::Ungrabbable) return;

    UpdateSwipe();
    UpdateSounds();
    SliceSkeweredFruitIfPossible();
    // The clock starts at minus infinity, where adding time changes nothing. It advances only in
    // frames that get this far, so a motionless blade holds its combo open.
    m_timeSinceLastFruitSliced += dt;
    if (m_timeSinceLastFruitSliced > m_comboTimeBetweenFruit) EvaluateCombo();
}

void Blade::UpdateTrails() const {
    for (const Ref<WeaponTrail>& trail : m_swipe.Trails()) {
        if (m_hand && m_sliceState == SliceState::Begin) trail->Activate();
        if (m_sliceState == SliceState::End) m_swipe.StopTrailSmoothly(*trail);
    }
}

void Blade::UpdateSwipe() {
    const Ref<Object> parent = Owner().Parent();
    // Measured from the parent's position, so that being carried along is no swipe. If the parent
    // moves from 1 to 1.1 and the tip from 2 to 2.15, the motion is 0.05. A turn of the parent
    // still counts.
    const Vec3 tip = m_tip->Position() - (parent ? parent->Position() : kZero);
    if (std::exchange(m_lastParent, parent) != parent) {
        // Positions relative to two different parents cannot be compared, so the motion of this
        // frame becomes zero.
        m_lastTipPos = tip;
        m_sliceSpeed = 0;
        m_swipe.RestartSpeed();
    }
    const Vec3 motion = tip - std::exchange(m_lastTipPos, tip);
    const BladeSwipe::Step step =
        m_swipe.Follow(m_sliceState, m_sliceSpeed, motion, m_tip->Forward(), Time::Delta(), SlicingEnabled());
    m_sliceState = step.state;
    m_sliceDirection = step.direction;
    m_sliceSpeed = step.speed;
}

void Blade::UpdateSounds() {
    m_swipe.FollowSpeed(m_sliceSpeed);
    if (m_hand && m_sliceState == SliceState::Begin) m_swipe.PlaySwish(m_tip->Position(), m_sliceSpeed);
    m_swipe.FollowSwishSpeed(m_sliceSpeed);
}

void Blade::EvaluateCombo() {
    if (m_fruitCombo.empty()) return;
    const GameEventCombo event(m_fruitCombo, IsGamePlaying() ? GameManager::CurrentGame->CurrentRules() : nullptr);
    // Cleared before the event goes out, so a cut that a listener adds belongs to the next combo.
    // A single cut is sent as well; only an empty list is not.
    m_fruitCombo.clear();
    event.Trigger();
}

void Blade::SetComboBlitzEffectActive(bool toActive, int tier) {
    if (m_comboBlitzEffect) m_comboBlitzEffect->SetActive(toActive);
    // The shared material may be on other renderers too, so the changes go to a copy. It is made
    // at the first call and kept until OnDisable drops it.
    if (!m_activeBladeMaterial) {
        m_originalBladeMaterial = m_bladeRenderer->SharedMaterial();
        m_activeBladeMaterial = m_originalBladeMaterial->Copy();
        m_activeBladeMaterial->SetKeyword("_BLITZ_ON", true);
        m_activeBladeMaterial->SetInt("_BLITZ", 1);
    }
    m_bladeRenderer->SetMaterial(m_activeBladeMaterial.get());
    m_wasInComboBlitz = toActive;
    // Ending the blitz leaves the copy on the renderer and only turns its brightness to 0.
    m_activeBladeMaterial->SetFloat("_BlitzBrightness", toActive ? 1 : 0);
    if (toActive) {
        // Tier 0 runs at 12 and tier 3 at 15.
        m_activeBladeMaterial->SetInt("_BlitzSpeed", tier + kSlowestBlitzSpeed);
        m_onComboBlitzUpgraded.Raise(tier);
    } else {
        m_onComboBlitzEnded.Raise();
    }
}

DESCRIBE_TYPE(BladeAttachment) {
    // Required because the attachment's OnFrame dereferences it each time.
    FIELD(m_attachmentTransform).Required();
    FIELD(m_attachmentLocalPosition);
}

}  // namespace orvex
