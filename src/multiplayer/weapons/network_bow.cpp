/*
 * Turns the distance between a bow and the hand on its string into a draw, and a release into a
 * shot. On each tick a peer that isn't a proxy decides whether the string is held, measures the
 * pull, writes the networked draw state and fires through the shooter's ProjectileManager.
 * Rendering reads that state back: the holder's own device poses bow and hands afresh each frame,
 * while other peers place the string hand from the interpolated pull. OnHandChanged must run
 * before a draw can start, because it chooses the string hand and the draw length. The string's
 * sound and the release animation outlast a tick and are stopped on despawn and destruction.
 */
#include "multiplayer/weapons/network_bow.h"

#include <cmath>

#include <fmt/format.h>

#include "audio/providers/single_audio_source.h"
#include "audio/sounds/sound.h"
#include "core/events/gameplay_events.h"
#include "core/saves/objects/settings_data.h"
#include "core/saves/player_data_manager.h"
#include "engine/animation/clips/clip_player.h"
#include "engine/animation/tween/tweens.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/physics/physics.h"
#include "engine/render/components/line_renderer.h"
#include "engine/render/components/renderer.h"
#include "engine/render/components/trajectory_preview.h"
#include "multiplayer/modes/networked_game_mode.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/weapons/kinematic_projectile_arrow.h"
#include "multiplayer/weapons/projectile_manager.h"
#include "player/input/controller_input_base.h"

namespace orvex {
namespace {

// Built on first use and kept, so the name isn't made anew each time the string is coloured.
const ShaderName& EmissionColor() {
    static const ShaderName name = "_EmissionColor";
    return name;
}

// A share of the full draw; a pull that differs from the stored one by no more than this isn't
// written.
constexpr float kSteadyPull = 0.005F;

Color WithAlphaLowered(Color color, float by) { return {color.r, color.g, color.b, color.a - by}; }

}  // namespace

DESCRIBE_TYPE(NetworkBowConfig) {
    FIELD(m_arrowSpeed);
    FIELD(m_shortPullingRangePercentage);
    FIELD(m_mediumPullingRangePercentage);
    FIELD(m_longPullingRangePercentage);
}

DESCRIBE_TYPE(NetworkBow) {
    FIELD(m_projectileTemplate).Required();
    FIELD(m_config);
    FIELD(m_stringHandRelaxedPose);
    FIELD(m_stringHandClenchedPose);
    FIELD(m_start).Required();
    FIELD(m_end).Required();
    FIELD(m_arrowVisual);
    FIELD(m_lineGradient);
    // This and the end value are amounts taken off the gradient's alpha, not alphas themselves:
    // 0.2 turns an alpha of 1 into 0.8.
    FIELD(m_lineStartAlpha);
    FIELD(m_lineEndAlpha);
    FIELD(m_string);
    FIELD(m_stringHandTransform).Required();
    FIELD(m_stringGradient);
    FIELD(m_stringReleaseAnimTime);
    FIELD(m_grabThreshold);
    // A release above this strength fires once the draw has lasted m_minPullTickTime ticks; one
    // above m_fastMinPullStrength fires without that wait.
    FIELD(m_minPullStrength);
    FIELD(m_minPullTickTime);
    FIELD(m_fastMinPullStrength);
    FIELD(m_stringStretchSound);
    FIELD(m_stringAudioSource);
    FIELD(m_stretchPitchRange);
    FIELD(m_stretchVolumeRange);
    FIELD(m_stringSoundCooldown);
    FIELD(m_stringSoundResetPullThreshold);
    FIELD(m_arrowPullVibrateIncrement);
    FIELD(m_pullStringVibration);
    FIELD(m_fireArrowVibration);
    FIELD(m_snapStringVibration);
    FIELD(m_releaseStringVibration);
}

float NetworkBow::Pull() const { return engine::net::Dequantise(PullValue.Get()); }

void NetworkBow::SetPull(float pull) { PullValue = engine::net::Quantise(pull); }

// The draw between the two snapshots around the shown moment. Both ends are turned back into
// fractions before they are blended; blending the stored integers would bring their steps back.
float NetworkBow::InterpolatedPull() const {
    std::int32_t from = 0;
    std::int32_t to = 0;
    float alpha = 0;
    // Without a pair of snapshots to blend, the current value serves.
    if (!PullValue.TryGetInterpolation(from, to, alpha)) return Pull();
    return Lerp(engine::net::Dequantise(from), engine::net::Dequantise(to), alpha);
}

// The hand is stored as an id and looked up on each call, so callers must expect null once there
// is no such hand.
Ref<NetworkHand> NetworkBow::CurrentStringHand() const {
    if (!IsSpawned()) return nullptr;
    const engine::net::NetworkBehaviourId id = StringHand;
    return Runner().FindBehaviour<NetworkHand>(id);
}

void NetworkBow::OnCreate() {
    NetworkGrabbable::OnCreate();
    m_animation = GetComponentInChildren<ClipPlayer>(Inactive::Include);
    m_trajectoryPredictor = GetComponentInChildren<TrajectoryPreview>(Inactive::Include);
    if (m_projectileTemplate && m_projectileTemplate->Tip())
        m_tipRelativePos = m_projectileTemplate->Tip()->LocalPosition();
    OnOtherHandUpdate = {this, &NetworkBow::OnOtherHandCallback};
    // Kept so that a game mode's settings can be dropped when the holder changes or the bow
    // despawns.
    m_initialConfig = m_config;
    // Measured once, before ApplyPlayerSettings moves m_end. Each later range is a share of this
    // full length; measured again after a move, the shares would multiply.
    m_pullDistance = Distance(m_start->Position(), m_end->Position());
    m_currentPullDistance = m_pullDistance;
    if (m_arrowVisual) m_arrowVisual->SetActive(false);
    SetArrowTrajectoryEnabled(false);
}

void NetworkBow::OnDestroy() {
    NetworkGrabbable::OnDestroy();
    OnTickGrab.Unsubscribe(this, &NetworkBow::OnGrabbed);
    OnTickRelease.Unsubscribe(this, &NetworkBow::OnReleased);
    // The animation's callbacks hold this bow, so they must not run after it is gone.
    m_stringAnimation.Kill();
    StopStringSound();
}

void NetworkBow::OnNetworkSpawned() {
    NetworkGrabbable::OnNetworkSpawned();
    // The state authority alone writes the starting values; other peers receive them.
    if (HasStateAuthority()) {
        SetPull(0);
        PullTimer = engine::net::TickTimer::None();
        ArrowVisible = false;
    }
    OnTickRelease.Subscribe(this, &NetworkBow::OnReleased);
    OnTickGrab.Subscribe(this, &NetworkBow::OnGrabbed);
    // Shows the value the bow spawned with, without waiting for a change to it.
    if (m_arrowVisual) m_arrowVisual->SetActive(ArrowVisible);
    m_previousState = CurrentState();
}

void NetworkBow::OnNetworkDespawned(bool hasState) {
    OnTickGrab.Unsubscribe(this, &NetworkBow::OnGrabbed);
    OnTickRelease.Unsubscribe(this, &NetworkBow::OnReleased);
    m_config = m_initialConfig;
    // Lets go of the hand, whose transform would otherwise stay marked as posed by the bow.
    ImplyStringHand(nullptr);
    m_stringAnimation.Kill();
    StopStringSound();
    SetArrowTrajectoryEnabled(false);
    NetworkGrabbable::OnNetworkDespawned(hasState);
}

// Runs with a null current hand when the bow is let go: the string hand's id is then emptied and
// the initial settings return.
void NetworkBow::OnHandChanged(NetworkHand* oldHand, NetworkHand* currentHand) {
    NetworkGrabbable::OnHandChanged(oldHand, currentHand);
    // Starts from the initial settings each time, so what a mode gave an earlier holder doesn't
    // carry over.
    NetworkBowConfig config = m_initialConfig;
    NetworkHand* stringHand = currentHand ? currentHand->OtherNetworkHand().Get() : nullptr;
    const Ref<NetworkPlayer> holder = currentHand ? currentHand->NetworkPlayer() : nullptr;
    if (holder && holder->IsSpawned()) {
        const engine::net::NetworkBehaviourId modeId = holder->CurrentGameMode;
        if (const auto* mode = Runner().FindBehaviour<NetworkedGameMode>(modeId)) mode->TryGetBowConfig(*this, config);
    }
    // Must be set before ApplyPlayerSettings below, which takes the range percentages from it.
    m_config = config;
    StringHand = stringHand && stringHand->IsSpawned() ? stringHand->Id() : engine::net::NetworkBehaviourId{};
    if (holder && holder->PlayerData() && holder->PlayerData()->IsSpawned())
        ApplyPlayerSettings(holder->PlayerData()->PlayerSettings);
}

void NetworkBow::ApplyPlayerSettings(const PlayerData::PlayerSetting& settings) {
    PullingRange range = settings.m_bowPullingRange;
    bool autoRelease = settings.BowAutoRelease();
    bool trajectoryLine = settings.BowTrajectoryLine();
    // The holder's own device knows its choices better than the record, which may still be on its way.
    const Ref<NetworkHand> hand = CachedNetworkHand();
    if (hand && hand->IsSpawned() && hand->InputAuthority() == Runner().LocalPlayer()) {
        const SettingsPlayerDataObject& local = PlayerDataManager::Instance().Get<SettingsPlayerDataObject>();
        range = local.BowPullingRange();
        autoRelease = local.BowAutoRelease();
        trajectoryLine = local.BowTrajectoryLine();
    }
    switch (range) {
        case PullingRange::Long: m_currentPullingRangePercentage = m_config.m_longPullingRangePercentage; break;
        case PullingRange::Short: m_currentPullingRangePercentage = m_config.m_shortPullingRangePercentage; break;
        default: m_currentPullingRangePercentage = m_config.m_mediumPullingRangePercentage;
    }
    // With a full length of 0.6 and a share of 0.5, the string's end moves to 0.3 behind the
    // start. GetPull measures between these two points, so a shorter range reaches full draw with
    // less movement of the hand.
    m_currentPullDistance = m_pullDistance * m_currentPullingRangePercentage;
    m_end->SetLocalPosition(m_start->LocalPosition() - Vec3(0, 0, m_currentPullDistance));
    m_autoReleaseEnabled = autoRelease;
    m_showTrajectoryLine = trajectoryLine;
}

void NetworkBow::OnGrabbed(NetworkGrabbable& /*grabbable*/, NetworkHand& hand) {
    // The bow is mirrored across its x axis for the right hand.
    Owner().SetLocalScale(hand.Side() == HandSide::Left ? Vec3(1, 1, 1) : Vec3(-1, 1, 1));
}

// OnNetworkRender returns early once the bow isn't held, so the line would stay visible if it
// weren't hidden here.
void NetworkBow::OnReleased(NetworkGrabbable& /*grabbable*/) { SetArrowTrajectoryEnabled(false); }

// Keeps the other hand from grabbing things while it is near the string or drawing it, so that its
// press takes the string. The poses and the blend are written during a draw; otherwise the
// caller's values stand. The blend follows the pull, so the fingers close as the string goes back.
void NetworkBow::OnOtherHandCallback(NetworkHand& hand, bool& interactionEnabled, Ref<HandPose>& relaxedPose,
                                     Ref<HandPose>& clenchedPose, bool& overrideBlendFactor, float& blendFactor) {
    const bool pulling = IsSpawned() && IsPulling;
    interactionEnabled = !HandInPullDistance(&hand) && !pulling;
    if (!pulling) return;
    relaxedPose = m_stringHandRelaxedPose;
    clenchedPose = m_stringHandClenchedPose;
    overrideBlendFactor = true;
    blendFactor = Pull();
}

// Measured from the string's resting point, as a draw starts there. Holding a draw doesn't ask for
// this distance.
bool NetworkBow::HandInPullDistance(const NetworkHand* hand) const {
    return hand && CurrentState() == GrabbableState::Grabbed &&
           Distance(hand->Owner().Position(), m_start->Position()) <= m_grabThreshold;
}

float NetworkBow::GetPull(Vec3 stringHandPos) const {
    const Vec3 start = m_start->Position();
    const Vec3 span = m_end->Position() - start;
    const float length = Length(span);
    // Start and end in one place would divide by zero.
    if (!(length > 0)) return 0;
    return Dot(stringHandPos - start, span / length) / length;
}

// Gives a turn, not a rotation: what must be applied to the bow's present rotation to make it
// point away from the string hand. With a plane normal, the direction is flattened into that plane
// first, so the bow turns about the normal; a zero normal leaves the direction as it is.
Quat NetworkBow::GetBowAlign(Vec3 planeNormal, Vec3 up, Vec3 stringHandPos) const {
    Vec3 away = Owner().Position() - stringHandPos;
    if (!(LengthSquared(planeNormal) < std::numeric_limits<float>::min())) {
        const Vec3 normal = Normalized(planeNormal);
        away -= normal * Dot(away, normal);
    }
    // For a unit quaternion the conjugate is the inverse, so multiplying the result by the bow's
    // rotation gives the target exactly.
    return LookRotation(away, up) * glm::conjugate(Owner().Rotation());
}

// The turn is worked out from the bow's pose whichever object takes it, so a hand can be given the
// same turn as the bow.
void NetworkBow::AlignBow(Object& affectedTransform, Vec3 planeNormal, Vec3 up, Vec3 stringHandPos) const {
    affectedTransform.SetRotation(GetBowAlign(planeNormal, up, stringHandPos) * affectedTransform.Rotation());
}

// Though const, this moves the bow, both hands and the nock. Without a string hand it moves
// nothing and gives a pull of 0, so a release whose hand is gone can't fire.
void NetworkBow::OverwriteHandAndBowRotations(float& pullValue, Vec3& arrowPosition, NetworkHand* hand,
                                              NetworkHand* stringHand) const {
    pullValue = 0;
    arrowPosition = Vec3(0);
    if (!stringHand) return;
    Object& bow = Owner();
    const Vec3 up = bow.Up();
    const Vec3 stringHandPos = stringHand->Owner().Position();
    // First the bow turns about its up axis, then about its right axis. The bow hand takes the
    // second turn before the bow does: once the bow is aligned, the turn worked out from it would
    // be nothing.
    AlignBow(bow, up, up, stringHandPos);
    if (hand) AlignBow(hand->Owner(), bow.Right(), bow.Up(), stringHandPos);
    AlignBow(bow, bow.Right(), up, stringHandPos);

    // Clamped so that pulling past the end adds no speed and a hand before the start counts as no
    // draw.
    pullValue = Clamp01(GetPull(stringHandPos));
    if (Object* slider = m_stringHandTransform->Parent())
        slider->SetPosition(Lerp(m_start->Position(), m_end->Position(), pullValue));
    // Set after the nock has slid to the pull, because the hand takes its pose from the transform
    // below it.
    stringHand->Owner().SetPose(m_stringHandTransform->Position(), m_stringHandTransform->Rotation());
    // Read last, when bow and nock are in place; the shot starts from this point.
    if (m_arrowVisual) arrowPosition = m_arrowVisual->Position();
}

void NetworkBow::OnNetworkTick() {
    NetworkGrabbable::OnNetworkTick();
    const GrabbableState state = CurrentState();
    // The bow is left alone from its second resting tick on. The first one still runs, so that a
    // draw cut short by letting go of the bow is ended properly.
    if (IsDespawning() || (state == GrabbableState::Resting && m_previousState == GrabbableState::Resting)) {
        m_previousState = state;
        return;
    }
    m_previousState = state;

    if (!IsProxy()) {
        NetworkHand* stringHand = CurrentStringHand().Get();
        NetworkHand* hand = CachedNetworkHand().Get();
        const bool wasPulling = IsPulling;
        bool drawing = false;
        if (stringHand && state == GrabbableState::Grabbed) {
            if (!wasPulling) {
                // Starting a draw needs a hand near the string, holding nothing, with the button
                // pressed on this very tick. Keeping it needs the button held and nothing else, so
                // the hand may go as far as it likes.
                drawing = HandInPullDistance(stringHand) && !stringHand->CurrentGrabbable() &&
                          stringHand->NetworkInteractDown();
            } else {
                drawing = stringHand->NetworkInteract();
            }
        }
        float pull = 0;
        Vec3 arrowPosition{0};
        Vec3 launchVelocity{0};
        // The release tick still measures, because the shot needs its pull. On the tick after it
        // neither flag is set, so the pull stays 0 and that is what gets stored.
        if (drawing || wasPulling) {
            OverwriteHandAndBowRotations(pull, arrowPosition, hand, stringHand);
            // Speed grows evenly with the pull: an arrow speed of 40 at half draw launches at 20.
            launchVelocity = Owner().Forward() * (m_config.m_arrowSpeed * pull);
        }
        // True on the tick a draw begins or ends. An end fires if the pull is above
        // m_fastMinPullStrength, or above m_minPullStrength with the timer run out; a weaker one
        // fires nothing and leaves the timer and ArrowVisible as they were.
        if (drawing != wasPulling) {
            const engine::net::Tick now = Runner().CurrentTick();
            if (drawing) {
                PullTimer = engine::net::TickTimer::FromTicks(now, m_minPullTickTime);
                ArrowVisible = true;
            } else if (pull > m_fastMinPullStrength || (pull > m_minPullStrength && PullTimer.Get().Expired(now))) {
                PullTimer = engine::net::TickTimer::None();
                ArrowVisible = false;
                FireArrow(false, arrowPosition, launchVelocity, pull, hand, stringHand);
            }
        }
        // A string hand that trembles in place leaves the draw's word alone: it moves by more than half a hundredth,
        // or to rest or to full draw.
        if (pull == 0 || pull == 1 || std::abs(pull - Pull()) > kSteadyPull) SetPull(pull);
        // Written after the comparison with wasPulling above, which needs the last tick's value.
        IsPulling = drawing;
        UpdatePoseImplied();
        ImplyStringHand(drawing ? stringHand : nullptr);
    }
    // Replayed ticks are left out, or the same pull would vibrate and sound again.
    if (Runner().IsForward()) TickFeedback(CurrentStringHand().Get(), Pull());
}

bool NetworkBow::IsHeldHere() const {
    return IsSpawned() && HasInputAuthority() && InputAuthority() == Runner().LocalPlayer() && CachedNetworkHand();
}

// Marks one hand at a time as posed by the bow. The former hand is released before the new one is
// marked, and a repeated call with the same hand does nothing, so it can be called on every tick
// and frame.
void NetworkBow::ImplyStringHand(NetworkHand* hand) {
    if (hand == m_impliedStringHand.Get()) return;
    if (m_impliedStringHand && m_impliedStringHand->NetworkTransform())
        m_impliedStringHand->NetworkTransform()->SetPoseImplied(false);
    m_impliedStringHand = hand;
    if (hand && hand->NetworkTransform()) hand->NetworkTransform()->SetPoseImplied(true);
}

void NetworkBow::StringPose(float pull, Vec3& position, Quat& rotation) const {
    // The fingers ride on the nock, which slides along the string; on a peer that only shows the draw it stays put.
    const Object* slider = m_stringHandTransform->Parent();
    const Vec3 along = Lerp(m_start->Position(), m_end->Position(), Clamp01(pull));
    // Adds the gap between where the nock is and where the pull puts it. With the nock at rest and
    // a draw length of 0.5, a pull of 0.5 shifts the hand by 0.25; where the nock has already slid
    // there, the gap is zero.
    position = m_stringHandTransform->Position() + (slider ? along - slider->Position() : Vec3(0));
    rotation = m_stringHandTransform->Rotation();
}

void NetworkBow::OnLateFrame() {
    NetworkGrabbable::OnLateFrame();
    if (!IsSpawned()) return;
    NetworkHand* hand = m_impliedStringHand.Get();
    if (IsProxy()) {
        // As the view shows it: drawn in either snapshot around it, so that the hand stays on the string until the
        // view reaches the release.
        hand = nullptr;
        // The newer snapshot goes first, so if both show a draw, the newer one names the hand.
        for (const ShownState which : {ShownState::Newer, ShownState::Older}) {
            if (!StateAt(IsPulling, which)) continue;
            auto* drawing = Runner().FindBehaviour<NetworkHand>(StateAt(StringHand, which));
            hand = drawing && drawing->IsSpawned() ? drawing : nullptr;
            break;
        }
        ImplyStringHand(hand);
    }
    // The holder's own device has already posed the hand in OnNetworkRender from the hands'
    // present places; the interpolated pull would drag it back.
    if (!hand || IsHeldHere()) return;
    Vec3 position;
    Quat rotation;
    StringPose(InterpolatedPull(), position, rotation);
    hand->Owner().SetPose(position, rotation);
}

void NetworkBow::Vibrate(NetworkHand* hand, const VibrationSettingsCurve& pattern) const {
    if (hand && hand->Controller()) hand->Controller()->Vibrate(pattern);
}

// Adds the shot to the shooter's manager, which must be spawned; without a shooter or such a
// manager nothing is fired or announced.
void NetworkBow::FireArrow(bool snappedString, Vec3 arrowPosition, Vec3 launchVelocity, float /*pullValue*/,
                           NetworkHand* hand, NetworkHand* stringHand) {
    const engine::net::PlayerRef shooter = InputAuthority();
    if (!shooter) return;
    ProjectileManager* manager = ProjectileManager::Of(Runner(), shooter);
    if (!manager || !manager->IsSpawned()) return;
    manager->AddProjectile(m_projectileTemplate, arrowPosition, launchVelocity, Owner().Up());

    // A replayed tick adds its projectile again but must not announce the same shot twice.
    if (Runner().IsForward()) {
        GameEventArrowShot shot;
        shot.Velocity = launchVelocity;
        shot.m_arrowId = fmt::format("arrow|{}", Runner().CurrentTick());
        shot.m_pausedWhenShot = false;
        shot.Trigger();
    }
    if (IsHeldHere()) {
        Vibrate(hand, m_fireArrowVibration);
        Vibrate(stringHand, snappedString ? m_snapStringVibration : m_releaseStringVibration);
    }
}

void NetworkBow::TickFeedback(NetworkHand* stringHand, float pullValue) {
    // Compared with the pull at the last feedback, not with the last tick, so slow movement adds
    // up. With an increment of 0.05 and feedback at 0.50, a pull of 0.53 does nothing and 0.56
    // triggers the next.
    const float change = std::abs(m_previousFeedbackPullValue - pullValue);
    if (IsPulling && change > m_arrowPullVibrateIncrement) {
        m_previousFeedbackPullValue = pullValue;
        if (IsHeldHere()) Vibrate(stringHand, m_pullStringVibration);
        if (m_stringAudioSource) {
            m_stringAudioSource->SetVolume(m_stretchVolumeRange.m_max);
            m_stringAudioSource->SetPitch(m_stretchPitchRange.GetLerp(pullValue));
            // Each new feedback starts the wait again, so the sound keeps its full volume while
            // the string goes on moving.
            m_currentStringLoopCooldown = m_stringSoundCooldown;
            PlayStringSound();
        }
        return;
    }
    if (change == 0) return;
    const float dt = Runner().DeltaTime();
    // Once the wait is over, the volume closes part of its gap to the minimum on each tick: at 60
    // ticks per second dt * 10 is about a sixth. The clamp keeps a long tick from overshooting.
    if (m_currentStringLoopCooldown > 0) {
        m_currentStringLoopCooldown -= dt;
    } else if (m_stringAudioSource) {
        const float volume = m_stringAudioSource->Volume();
        m_stringAudioSource->SetVolume(volume + (m_stretchVolumeRange.m_min - volume) * Clamp01(dt * 10));
    }
    // Ends the loop when the string is nearly back, so the next draw starts the sound afresh.
    if (pullValue < m_stringSoundResetPullThreshold) StopStringSound();
}

void NetworkBow::PlayStringSound() {
    // A playback that is still held goes on, so repeated feedback changes volume and pitch without
    // stacking sounds.
    if (m_stringSoundPlaybackContext || !m_stringStretchSound || !m_stringAudioSource) return;
    m_stringSoundPlaybackContext =
        m_stringStretchSound->Play(m_stringAudioSource, m_stringAudioSource->Owner().Position());
}

void NetworkBow::StopStringSound() {
    // The handle is emptied before the sound is stopped, so a second call finds nothing to stop.
    if (const SoundHandle sound = std::exchange(m_stringSoundPlaybackContext, nullptr)) sound->StopPlayback();
}

void NetworkBow::OnNetworkRender() {
    if (CurrentState() != GrabbableState::Grabbed) return;
    float pull = InterpolatedPull();
    Vec3 arrowPosition{0};
    // On the holder's device the pull is measured again from the hands as they are on this frame,
    // in place of the interpolated value, so bow and string keep up with them between ticks.
    if (IsHeldHere()) {
        if (IsPulling)
            OverwriteHandAndBowRotations(pull, arrowPosition, CachedNetworkHand().Get(), CurrentStringHand().Get());
        UpdatePullVisuals(IsPulling, pull, arrowPosition);
    }
    // While the release animation plays, it sets the bow's pose itself; sampling here as well
    // would fight it.
    if (!m_stringAnimation.IsPlaying()) UpdateBowAnimations(pull);
}

void NetworkBow::UpdatePullVisuals(bool isPulling, float pullValue, Vec3 arrowPosition) {
    // The string glows by its pull when auto release is on; otherwise its emission is black.
    if (m_string)
        m_string->Properties().SetColor(
            EmissionColor(), m_autoReleaseEnabled ? m_stringGradient.Evaluate(pullValue) : Color(0, 0, 0, 1));
    // The line appears above m_minPullStrength, so no path is shown for a pull too weak to shoot.
    if (!isPulling || !m_showTrajectoryLine || !(pullValue > m_minPullStrength) || !m_trajectoryPredictor)
        return SetArrowTrajectoryEnabled(false);
    const Vec3 forward = Owner().Forward();
    TrajectoryPreview::Flight flight;
    // The flight is drawn from the arrow's tip, not from its origin.
    flight.start = arrowPosition + forward * m_tipRelativePos.z;
    // The same product as the launch velocity in OnNetworkTick, under the same gravity that the
    // arrow's flight uses. A change to one must be made to the other, or the line will no longer
    // show where the arrow goes.
    flight.velocity = forward * (m_config.m_arrowSpeed * pullValue);
    flight.gravity = Physics::Gravity();
    const Color colour = m_lineGradient.Evaluate(pullValue);
    m_trajectoryPredictor->SetLineColors(WithAlphaLowered(colour, m_lineStartAlpha),
                                         WithAlphaLowered(colour, m_lineEndAlpha));
    m_trajectoryPredictor->Predict(flight);
    // Switched on after the prediction, so the line doesn't first appear with an old path.
    SetArrowTrajectoryEnabled(true);
}

void NetworkBow::SetArrowTrajectoryEnabled(bool enable) {
    if (!m_trajectoryPredictor) return;
    m_trajectoryPredictor->SetEnabled(enable);
    if (const Ref<LineRenderer> line = m_trajectoryPredictor->Line()) line->SetEnabled(enable);
}

void NetworkBow::UpdateBowAnimations(float pullValue) {
    if (!m_animation || !m_animation->Clip()) return;
    // Scaled by the range, so the bow bends no further than the string is drawn: at a range of
    // 0.5, a full draw samples the clip at 0.5.
    m_animation->Sample(*m_animation->Clip(), m_currentPullingRangePercentage * pullValue);
}

void NetworkBow::OnIsPullingChanged() {
    // A new draw stops the spring-back of the last one, so that OnNetworkRender can pose the bow
    // again.
    m_stringAnimation.Kill();
    if (IsPulling) return;
    // Springs from the shown pull back to rest. The elastic ease swings past its target, and the
    // clamp holds those values at 0 so that the clip isn't sampled before its start.
    m_stringAnimation = Tweens::Float(*this, Clamp01(InterpolatedPull()), 0, m_stringReleaseAnimTime,
                                      [this](float value) { UpdateBowAnimations(Clamp01(value)); })
                            .SetEase(Ease::OutElastic)
                            .OnComplete([this] {
                                UpdateBowAnimations(0);
                                // Drops the finished animation's handle.
                                m_stringAnimation = {};
                            });
}

void NetworkBow::OnArrowVisibleChanged() {
    // Follows the networked flag, so the arrow on the string vanishes where the shot is seen, not
    // just where it was fired.
    if (m_arrowVisual) m_arrowVisual->SetActive(ArrowVisible);
}

}  // namespace orvex
