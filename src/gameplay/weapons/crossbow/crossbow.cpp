/*
 * Drives the crossbow frame by frame through two timed phases, changing the clip and loading a
 * bolt into the notch, and reads the trigger between them. OnFrame advances the phases first, held
 * or not, then lets a held crossbow reload or shoot. A shot takes one from the ammo count and
 * starts the bolt phase, or drops the clip when none is left. A reload fills the count and, from
 * empty, starts the bolt phase as well. Each phase does its opening work in the frame where
 * ranLastFrame is still false.
 */
#include "gameplay/weapons/crossbow/crossbow.h"

#include "analytics/analytics_service.h"
#include "analytics/events/progression_events.h"
#include "audio/providers/audio_manager.h"
#include "audio/sounds/sound.h"
#include "core/pools/object_pool.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "gameplay/weapons/bow/arrow.h"
#include "gameplay/weapons/crossbow/crossbow_clip.h"
#include "gameplay/weapons/crossbow/visual_arrow.h"
#include "player/grabbing/grabbable.h"
#include "player/hands/hand_skeleton.h"
#include "player/hands/i_hand.h"

namespace orvex {
namespace {

// Seconds after a shot.
constexpr float kTopBoltHidesAfter = 0.08333F;
constexpr float kClipAdvancesAfter = 0.25F;

}  // namespace

DESCRIBE_TYPE(CrossBow) {
    FIELD(m_clipSize);
    FIELD(m_reloadClipTime);
    FIELD(m_boltSpeed);
    FIELD(m_timeBetweenShots);
    FIELD(m_reloadSensitivity);
    FIELD(m_spawnBoltTransform).Required();
    FIELD(m_boltTemplate).Required();
    FIELD(m_boltNotchVisual).Required();
    FIELD(m_clipTemplate).Required();
    FIELD(m_clipSpawnTransform).Required();
    FIELD(m_clipDetachParticle).Required();
    FIELD(m_fireArrowVibration);
    FIELD(m_reloadVibration);
    FIELD(m_animation).Required();
    FIELD(m_pulledBackAnimation).Required();
    FIELD(m_shootNoAmmoAnimation).Required();
    FIELD(m_shootWithAmmoAnimation).Required();
    FIELD(m_relaxed).Required();
    FIELD(m_clenched).Required();
    FIELD(m_trigger).Required();
    FIELD(m_triggerPressedXRotation);
    // The sounds may be left empty, since PlaySound passes over a null one.
    FIELD(m_outOfAmmoSound);
    FIELD(m_reloadingArrowSound);
    FIELD(m_reloadingClipSound);
    FIELD(m_lowAmmoRemainingSound);
    OPERATION(ReloadIfPossible);
    OPERATION(SetIdleWithAmmoAnimation);
}

// Tests before it subtracts, so the frame that uses up the time still waits. From 0.05 s at 0.02 s
// a frame, three calls give true and the fourth false.
bool CrossBow::Phase::Wait() {
    if (timeLeft <= 0) return false;
    timeLeft -= Time::Delta();
    return true;
}

void CrossBow::OnCreate() {
    m_grabbable = GetComponent<Grabbable>();
    m_colliders = GetComponentsInChildren<Collider>();
    m_grabbable->OnGrab.Subscribe(this, &CrossBow::OnGrabbed);
    m_grabbable->OnSwappedHand.Subscribe(this, &CrossBow::OnGrabbed);
    m_grabbable->OnRelease.Subscribe(this, &CrossBow::OnReleased);
    // Fills the crossbow without the wait. As the count starts at 0, this also starts the bolt
    // phase, which shows the bolt in the notch in the first frame.
    ReloadingClip(true);

    const Vec3 rest = m_trigger->LocalEuler();
    m_triggerRestRotation = m_trigger->LocalRotation();
    m_triggerPressedRotation = FromEuler(m_triggerPressedXRotation, rest.y, rest.z);
}

// Runs for a swap of hands too, so the new hand gets the poses and becomes the one whose trigger
// is read.
void CrossBow::OnGrabbed(IGrabbable& /*grabbable*/, IHand& hand) {
    m_hand = hand;
    hand.Skeleton()->SetPoses(m_relaxed, m_clenched);
    m_holdingTriggerFromPreviousShot = false;
}

void CrossBow::OnReleased() {
    m_hand = nullptr;
    SampleAnimation(m_currentAmmo <= 1 ? *m_shootNoAmmoAnimation : *m_shootWithAmmoAnimation, 1);
}

bool CrossBow::IsHeld() const {
    const GrabbableState state = m_grabbable->CurrentState();
    return m_hand && state != GrabbableState::Resting && state != GrabbableState::Ungrabbable;
}

void CrossBow::OnFrame() {
    if (m_reload.isRunning) ReloadingClip(false);
    // Noted after the step, so a phase started later in this frame still finds it false in the
    // next one and does its opening work.
    m_reload.ranLastFrame = m_reload.isRunning;
    // Comes after the clip, so a reload from empty puts the bolt in the notch in the same frame.
    if (m_boltLoading.isRunning) ReloadingArrow();
    m_boltLoading.ranLastFrame = m_boltLoading.isRunning;

    // Worked out before the return below, so that the line goes away when the crossbow is let go.
    m_displayLineTrajectory =
        IsHeld() && *Arrow::EnableTrajectory && !IsBusy() && m_currentAmmo > 0 && !m_animation->IsPlaying();
    if (!IsHeld()) return;
    // At the default 0.8 this is within about 37 degrees of straight down.
    if (Dot(m_spawnBoltTransform->Forward(), kDown) > m_reloadSensitivity) ReloadIfPossible();
    WorkTrigger();
}

void CrossBow::OnLateFrame() { m_boltNotchVisual->UpdateLinePrediction(m_displayLineTrajectory, Owner().Forward()); }

float CrossBow::FollowFinger() {
    const ControllerInputBase& controller = *m_hand->Controller();
    FingerCurls curls;
    if (!controller.GetFingerCurls(curls)) return 1;
    m_trigger->SetLocalRotation(Lerp(m_triggerRestRotation, m_triggerPressedRotation, curls.m_indexCurl));
    return curls.m_indexCurl / controller.Trigger1DButtonDownThreshold();
}

void CrossBow::WorkTrigger() {
    const ControllerInputBase& controller = *m_hand->Controller();
    const float pull = FollowFinger();
    if (!IsBusy()) {
        // Sampling stops the clip that is playing, so it waits for the shot's animation to end,
        // and for the finger to let go, or the pulled-back pose would return at once.
        if (!m_holdingTriggerFromPreviousShot && !m_animation->IsPlaying() && m_currentAmmo > 0) {
            SampleAnimation(*m_pulledBackAnimation, pull);
        }
        if (controller.GetButtonDown(LogicalButton::Interact)) Fire();
    }
    // Outside the busy check, so that letting go while a bolt loads still counts.
    if (controller.GetButtonUp(LogicalButton::Interact)) m_holdingTriggerFromPreviousShot = false;
}

void CrossBow::Fire() {
    if (m_currentAmmo == 0) {
        Analytics::AnalyticsService::EmitEvent(Analytics::Events::CrossbowShowWithoutAmmo{.hand = HandName()});
        return PlaySound(m_outOfAmmoSound);
    }
    // When the pool gives no bolt, no ammo is spent.
    if (!ShootBolt()) return;

    m_holdingTriggerFromPreviousShot = true;
    --m_currentAmmo;
    // The index is the number of bolts left after the shot. With three sounds, 3 left is silent,
    // and 2, 1 and 0 each have their own.
    if (m_currentAmmo < std::ssize(m_lowAmmoRemainingSound)) PlaySound(m_lowAmmoRemainingSound[m_currentAmmo]);
    if (m_clip) {
        // The top bolt vanishes first. The later update shows it again if bolts remain for the
        // clip, and hides one at the other end, so the stack seems to move up.
        m_clip->DisableArrowAtTop(kTopBoltHidesAfter);
        m_clip->UpdateBoltsVisibility(m_currentAmmo, kClipAdvancesAfter);
    }
    if (m_currentAmmo > 0) {
        PlayAnimationClip(*m_shootWithAmmoAnimation, false);
        // This makes IsBusy true, which keeps the next shot back for m_timeBetweenShots.
        m_boltLoading.isRunning = true;
    } else {
        PlayAnimationClip(*m_shootNoAmmoAnimation, false);
        m_boltNotchVisual->Owner().SetActive(false);
        SetOutOfAmoVisual(true);
    }
}

bool CrossBow::ShootBolt() {
    const Ref<Arrow> bolt = ObjectPool::GetObject(m_boltTemplate, m_spawnBoltTransform.Get());
    if (!bolt) return false;
    bolt->Owner().SetLocalPose(kZero, {});
    bolt->Initialise(m_hand->Side());
    bolt->m_speed = m_boltSpeed;
    // There is no draw to measure, so a bolt goes with a full pull.
    bolt->SetCurrentPullValue(1);
    bolt->SetTrajectoryEnabled(false);
    m_hand->Controller()->Vibrate(m_fireArrowVibration);
    bolt->Fire();
    return true;
}

void CrossBow::ReloadIfPossible() {
    // Asking again during a reload doesn't restart the wait, as the time is set only in the
    // opening frame.
    if (!IsFull()) m_reload.isRunning = true;
}

void CrossBow::ReloadingClip(bool skipReloadTime) {
    if (!m_reload.ranLastFrame) {
        m_reload.timeLeft = m_reloadClipTime;
        if (m_hand) m_hand->Controller()->Vibrate(m_reloadVibration);
        PlaySound(m_reloadingClipSound);
        RemoveClip();
    }
    if (!skipReloadTime && m_reload.Wait()) return;

    m_reload.isRunning = false;
    // Bolts left in the old clip are lost: with 5 of 12 left the count becomes 12, not 17.
    const int ammoLeft = std::exchange(m_currentAmmo, m_clipSize);
    // Only an empty crossbow has a bare notch and a loose string. The flag lets its bolt appear
    // without a second wait.
    if (ammoLeft == 0) {
        SetIdleWithAmmoAnimation();
        m_skipNextBoltWait = m_boltLoading.isRunning = true;
    }
    m_clip = ObjectPool::GetObject(m_clipTemplate, m_clipSpawnTransform.Get());
    if (m_clip) m_clip->Attach();
    Analytics::AnalyticsService::EmitEvent(Analytics::Events::CrossbowReload{.hand = HandName(), .ammoLeft = ammoLeft});
}

void CrossBow::ReloadingArrow() {
    if (!m_boltLoading.ranLastFrame) {
        m_boltLoading.timeLeft = m_timeBetweenShots;
        PlaySound(m_reloadingArrowSound);
    }
    // The exchange uses the flag up, so the bolts after later shots wait as usual.
    if (!std::exchange(m_skipNextBoltWait, false) && m_boltLoading.Wait()) return;
    m_boltLoading.isRunning = false;
    m_boltNotchVisual->Owner().SetActive(true);
}

void CrossBow::SetOutOfAmoVisual(bool isOutOfAmmo) {
    if (isOutOfAmmo) RemoveClip();
}

void CrossBow::RemoveClip() {
    // Taking the clip out first makes a second call harmless: a reload after the last shot finds
    // none and plays no particles.
    const Ref<CrossbowClip> clip = std::exchange(m_clip, nullptr);
    if (!clip) return;
    m_clipDetachParticle->Play();
    clip->Eject(m_colliders);
}

void CrossBow::SetIdleWithAmmoAnimation() { SampleAnimation(*m_shootWithAmmoAnimation, 1); }

void CrossBow::SampleAnimation(AnimationClip& clip, float fraction) {
    m_animation->Stop();
    m_animation->Sample(clip, Clamp01(fraction));
}

void CrossBow::PlayAnimationClip(AnimationClip& clip, bool queue) {
    m_animation->SetClip(clip);
    if (queue) return m_animation->Queue(clip);
    m_animation->Stop();
    m_animation->Play(clip);
}

void CrossBow::PlaySound(const Ref<ISound>& sound) const {
    if (sound) sound->Play(AudioManager::Instance(), Owner().Position());
}

std::string_view CrossBow::HandName() const { return m_hand ? EnumName(m_hand->Side()) : "None"; }

}  // namespace orvex
