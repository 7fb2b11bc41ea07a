/*
 * Turns a player's controller records into grabs, pulls, holds and releases of networked objects.
 * The owning device polls buttons, pose and pointed object into a record; applying a record sets
 * the hand's pose, works out button edges and checks the selection, and the network tick then acts
 * on them. A hold is a link with two ends, the hand's grabbable id and the object's hand id, and
 * the code that makes or breaks it has to set both. On the owning device the hand and its object
 * are placed again in each rendered frame. The throw is measured here, but the object asks for it
 * once it notices the release.
 */
#include "multiplayer/players/network_hand.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/unlockables/unlockable.h"
#include "core/utility/math_utils.h"
#include "engine/net/network_object.h"
#include "engine/net/network_transform.h"
#include "engine/net/runner.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/describe.h"
#include "engine/render/components/renderer.h"
#include "multiplayer/players/input_data.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/players/player_data.h"
#include "multiplayer/players/refusal_log.h"
#include "multiplayer/players/synced_hand_skeleton.h"
#include "multiplayer/props/prop_home.h"
#include "player/hands/hand_poses_holder.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

using engine::net::NetworkBehaviourId;
using engine::net::TickTimer;
using Actions = HandInputData::Actions;

// Colliders beyond this many in one query are not weighed at all.
constexpr int kPointingBufferSize = 64;

// How much further than its own reach the host lets a hand take something, from where the object stands or where the
// player saw it: the hand has moved since the pointing query, which ran up to a frame before the record's pose was
// read, and the player's view blends between ticks.
constexpr float kTouchSlack = 0.3F;     ///< Metres.
constexpr float kPullSlack = 0.5F;      ///< Metres.
// At 4 m along the aim this allows a further 1.04 m to the side.
constexpr float kAimSlackSine = 0.26F;  ///< Of 15 degrees: the aim turned since, by so much of the distance.

/// One buffer for every hand's pointing query: polls run one at a time.
std::array<Ref<Collider>, kPointingBufferSize>& PointingBuffer() {
    static std::array<Ref<Collider>, kPointingBufferSize> buffer;
    return buffer;
}

// True only on the change from up to down: a button held through both records gives false.
bool Pressed(std::uint32_t now, std::uint32_t before, Actions action) {
    const std::uint32_t bit = 1U << static_cast<int>(action);
    return (now & bit) != 0 && (before & bit) == 0;
}

// A release is a press with the two records swapped.
bool Released(std::uint32_t now, std::uint32_t before, Actions action) { return Pressed(before, now, action); }

bool IsSet(std::uint32_t buttons, Actions action) { return (buttons >> static_cast<int>(action) & 1U) != 0; }

/// A finger curl as state keeps it: in 128ths, and only once it has moved by more than one of them, so that a trigger
/// or a finger that trembles in place leaves its word alone. Fully open and fully curled always get through.
float SteadyCurl(float kept, float sent) {
    constexpr float kSteps = 128;
    if (sent == kept) return kept;
    // With 0.5 kept, a sent 0.505 differs by less than 1/128 (about 0.0078) and is dropped, while
    // 0.52 gets through as 67/128, about 0.523. A NaN fails each of these tests and leaves the
    // kept value.
    if (sent == 0 || sent == 1 || std::abs(sent - kept) > 1 / kSteps) return std::round(sent * kSteps) / kSteps;
    return kept;
}

orvex::FingerCurls SteadyCurls(const orvex::FingerCurls& kept, const orvex::FingerCurls& sent) {
    orvex::FingerCurls curls;
    curls.m_thumbCurl = SteadyCurl(kept.m_thumbCurl, sent.m_thumbCurl);
    curls.m_indexCurl = SteadyCurl(kept.m_indexCurl, sent.m_indexCurl);
    curls.m_middleCurl = SteadyCurl(kept.m_middleCurl, sent.m_middleCurl);
    curls.m_ringCurl = SteadyCurl(kept.m_ringCurl, sent.m_ringCurl);
    curls.m_pinkyCurl = SteadyCurl(kept.m_pinkyCurl, sent.m_pinkyCurl);
    return curls;
}

// `[[noreturn]]` lets the overrides that should give a bool end in this call without a return.
[[noreturn]] void NotSupported() { throw std::logic_error("not supported in multiplayer"); }

}  // namespace

DESCRIBE_TYPE(NetworkHand) {
    FIELD(m_layerMask);
    FIELD(m_grabRayTransform);
    FIELD(m_grabOverlapTransform);
    FIELD(m_grabRayStartRadius);
    FIELD(m_grabRayEndRadius);
    FIELD(m_grabMaxDistance);
    FIELD(m_grabRadius);
    FIELD(m_velocityAveragingFrameCount);
    FIELD(m_rendererHand);
    FIELD(m_rendererBracelet);
    FIELD(m_uiToucher);
    FIELD(m_padFollowTransform);
}

DESCRIBE_TYPE(SyncedHand) {}

// Life cycle

void NetworkHand::OnCreate() {
    // Found first, because `Side()` reads it when the other hand is chosen below and gives the
    // right side without it.
    m_controller = GetComponentInChildren<ControllerInputBase>(Inactive::Include);
    m_rigidbody = GetComponent<engine::Rigidbody>();
    m_networkTransform = GetComponent<engine::net::NetworkTransform>();
    // A controller trembles by fractions of a millimetre: others need not see that.
    if (m_networkTransform) m_networkTransform->SetSteadiness(kSteadyMetres, kSteadyDegrees);
    m_syncedHandSkeleton = GetComponentInChildren<SyncedHandSkeleton>(Inactive::Include);
    // Made here and not in a constructor, since the frame count is a described field that must
    // have its value first.
    m_velocityHistory = Vector3History(m_velocityAveragingFrameCount);
    m_angularVelocityHistory = Vector3History(m_velocityAveragingFrameCount);
    m_lastPosition = Owner().Position();
    m_lastRotation = Owner().Rotation();

    m_networkPlayer = GetComponentInParent<orvex::NetworkPlayer>(Inactive::Include);
    // The hand of the other side: the right one for a left controller, else the left one.
    if (m_networkPlayer) {
        m_otherNetworkHand =
            Side() == HandSide::Left ? m_networkPlayer->RightNetworkHand() : m_networkPlayer->LeftNetworkHand();
    }
    if (const auto object = GetComponentInParent<engine::net::NetworkObject>(Inactive::Include)) {
        for (const Ref<NetworkHand>& hand : object->GetComponentsInChildren<NetworkHand>(Inactive::Include)) {
            // A fallback for when the player names no other hand: the first hand under the same
            // network object that is not this one.
            if (!m_otherNetworkHand && hand.Get() != this) m_otherNetworkHand = hand;
        }
        m_playerData = object->GetComponentInChildren<orvex::PlayerData>(Inactive::Include);
    }
    if (m_controller) m_controller->ButtonSettings.OnShortPress.Subscribe(this, &NetworkHand::OnSettingsShortPress);
}

void NetworkHand::OnDestroy() {
    if (m_controller) m_controller->ButtonSettings.OnShortPress.Unsubscribe(this, &NetworkHand::OnSettingsShortPress);
}

void NetworkHand::OnNetworkSpawned() {
    // Both roles are read once for each spawn, and the tick and frame code relies on these copies;
    // a change of authority in between would go unseen.
    m_isProxy = IsProxy();
    m_hasInputAuthority = HasInputAuthority();
    m_selectedVisual = {};
    if (m_networkTransform) {
        m_networkTransform->SetInterpolationSource(m_isProxy
                                                       ? engine::net::NetworkTransform::InterpolationSource::Auto
                                                       : engine::net::NetworkTransform::InterpolationSource::Predicted);
    }
}

void NetworkHand::OnNetworkDespawned(bool /*hasState*/) {
    NetworkGrabbable* held = FindGrabbable(m_currentGrabbable);
    // Only the host clears up. An object that sits inside the player's own network object is left
    // alone, because it belongs to what is despawning.
    if (held && HasStateAuthority() && !held->Owner().IsWithin(NetObject().Owner())) {
        // A prop of a place goes back where it was set rather than out of the session.
        if (const Ref<PropHome> home = held->GetComponent<PropHome>()) {
            // The link is cut first, so that the prop returns home resting and with no hand.
            UnsetGrabbable(*held);
            home->ReturnHome();
        } else {
            held->Runner().Despawn(held->NetObject());
        }
    }
    // Must run while `m_selectedVisual` still names the lit object, or its highlight would stay
    // on.
    if (m_hasInputAuthority) Highlight(nullptr);
    m_selectedVisual = {};
    m_currentGrabbable = NetworkBehaviourId{};
}

// Input

void NetworkHand::OnFrame() {
    // Samples the buttons every frame, and only on the owning device; `OnInput` sends the latest
    // sample.
    if (!m_controller || !m_hasInputAuthority) return;
    m_inputHold = m_controller->GetButton(LogicalButton::Hold);
    m_inputInteract = m_controller->GetButton(LogicalButton::Interact);
    m_interactOrHoldDown = m_inputHold || m_inputInteract;
}

// Kept until the next record takes it, since a short press can begin and end between two polls.
void NetworkHand::OnSettingsShortPress() { m_inputSettings = true; }

void NetworkHand::OnInput(HandInputData& handInputData) {
    if (m_controller) {
        Vec3 position;
        Quat rotation;
        m_controller->GetControllerWorldPosRot(position, rotation);
        handInputData.m_position = position;
        handInputData.m_rotation = rotation;
    }
    handInputData.m_buttons = 0;
    handInputData.SetPressed(Actions::Hold, m_inputHold);
    handInputData.SetPressed(Actions::Interact, m_inputInteract);
    handInputData.SetPressed(Actions::Settings, m_inputSettings);

    const Ref<HandPosesHolder> poses = HandPosesHolder::Instance;
    const Ref<SyncedHandSkeleton> skeleton = m_syncedHandSkeleton;
    // Poses travel as indices into the shared holder, with -1 when there is no holder or no
    // skeleton.
    handInputData.m_clenchedPose = poses && skeleton ? poses->GetPoseIndex(skeleton->ClenchedPose) : -1;
    handInputData.m_relaxedPose = poses && skeleton ? poses->GetPoseIndex(skeleton->RelaxedPose) : -1;

    const Ref<Player> rig = Player::Instance;
    handInputData.SetInteractingWithUI(rig && rig->IsInteractingWithUI(Ref<IHand>(*this)));

    NetworkBehaviourId selection;
    bool overlap = false;
    // This is a proposal made from where the hand stands on this device; `ApplyInput` checks it
    // again wherever the record is applied.
    QueryGrabbableId(selection, overlap);
    handInputData.m_selection = selection;
    handInputData.SetSelectionOverlap(overlap);

    orvex::FingerCurls curls;
    // Without finger tracking the record keeps the curls it came with.
    if (m_controller && m_controller->GetFingerCurls(curls)) handInputData.m_fingerCurls = curls;
    // Cleared after one record, so the button reads as down for exactly one: over records of 0, 1,
    // 0 the third gives `m_networkSettingsUp`.
    m_inputSettings = false;
}

// Clears only the edges. The held levels and `m_buttonsPrevious` stay, so a missing record neither
// drops the held object nor repeats a press; the next record is compared with the last one
// applied.
void NetworkHand::ApplyNoInput() {
    m_networkInteractDown = m_networkInteractUp = false;
    m_networkInteractOrHoldDown = m_networkInteractOrHoldUp = false;
    m_networkSettingsUp = false;
}

void NetworkHand::ApplyInput(const InputData& inputData, const HandInputData& handInputData) {
    const std::uint32_t buttons = handInputData.m_buttons;
    const std::uint32_t previous = m_buttonsPrevious;
    m_networkInteractDown = Pressed(buttons, previous, Actions::Interact);
    m_networkInteract = IsSet(buttons, Actions::Interact);
    m_networkInteractUp = Released(buttons, previous, Actions::Interact);
    m_networkInteractOrHoldDown = m_networkInteractDown || Pressed(buttons, previous, Actions::Hold);
    m_networkInteractOrHold = m_networkInteract || IsSet(buttons, Actions::Hold);
    // True when either button comes up, even if the other is still down, so a release must also
    // check the level. With both held, letting go of Interact sets this but leaves
    // `m_networkInteractOrHold` true; letting go of Hold then ends the grip.
    m_networkInteractOrHoldUp = m_networkInteractUp || Released(buttons, previous, Actions::Hold);
    m_networkSettingsUp = Released(buttons, previous, Actions::Settings);

    if (m_syncedHandSkeleton) m_syncedHandSkeleton->UpdateFingerCurls(handInputData.m_fingerCurls);
    ClenchedPose = handInputData.m_clenchedPose;
    RelaxedPose = handInputData.m_relaxedPose;
    // Compared with the curls already in state, not with the last ones sent, so that a slow drift
    // still gets through once it adds up to a step.
    FingerCurls = FingerCurlsWords{SteadyCurls(FingerCurls.Get().curls, handInputData.m_fingerCurls)};
    m_networkIsInteractingWithUI = handInputData.InteractingWithUI();

    const Vec3 position = handInputData.m_position;
    // A rotation read from a record need not have exactly unit length.
    const Quat rotation = Normalized(Quat(handInputData.m_rotation));
    const bool jump = inputData.HasState(InputState::Teleport) || inputData.HasState(InputState::SnapTurn);
    if (jump && m_networkTransform) {
        // A jump of the whole rig must not be blended, or others would see the hand sweep across
        // the gap.
        m_networkTransform->Teleport(position, rotation);
    } else {
        Owner().SetPose(position, rotation);
    }

    // Comes after the pose is set, because the reach test measures from the hand's ray and touch
    // points, which have to stand where this record puts them.
    NetworkGrabbable* selection = FindGrabbable(handInputData.m_selection);
    if (selection && !selection->CanBeGrabbed(*this)) selection = nullptr;
    bool overlap = handInputData.SelectionOverlap();
    // What another's hand takes, the host tests itself, as the press comes.
    if (selection && m_networkInteractOrHoldDown && HasStateAuthority() && !m_hasInputAuthority &&
        !Reaches(*selection, overlap)) {
        RefusalLog::Shared().Refused(InputAuthority(), "a grab out of reach", selection->Owner().Name());
        selection = nullptr;
        overlap = false;
    }
    // `Highlight` compares with `m_selectedVisual`, so the new id is stored only afterwards.
    if (m_hasInputAuthority) Highlight(selection);
    m_selectedVisual = selection ? selection->Id() : NetworkBehaviourId{};
    m_selectedGrabbable = m_selectedVisual;
    SelectedOverlap = overlap;

    // Stored last, because the edges above needed the previous record's buttons.
    m_buttonsPrevious = buttons;
}

// Leaves `m_selectedVisual` for the caller to update. An unchanged selection returns early, so the
// locked or unlocked colour is settled when the pointing begins.
void NetworkHand::Highlight(NetworkGrabbable* selection) {
    const NetworkBehaviourId id = selection ? selection->Id() : NetworkBehaviourId{};
    if (id == m_selectedVisual) return;
    if (NetworkGrabbable* previous = FindGrabbable(m_selectedVisual)) previous->Highlight(false, true);
    if (selection) selection->Highlight(true, IsGrabbableUnlocked(selection->RequiredUnlockable().Get()));
}

// Pointing

bool NetworkHand::Reaches(const NetworkGrabbable& selection, bool& overlap) const {
    // Where the player saw the object: at the ticks its view blended, which the host has clamped to ticks it keeps.
    Vec3 seen = selection.Owner().Position();
    // Without a record the object is tested only where it stands now.
    if (const engine::net::InputRecord* record = GetInput()) {
        seen = Lerp(selection.PositionAt(record->viewFrom), selection.PositionAt(record->viewTo),
                    Clamp01(record->viewAlpha));
    }
    float start = 0, end = 0;
    Hand::ConfineCastRadius(start, end, m_grabMaxDistance, m_grabRayStartRadius, m_grabRayEndRadius);
    const Object& ray = m_grabRayTransform ? *m_grabRayTransform : Owner();
    const Vec3 origin = ray.Position();
    const Vec3 forward = ray.Forward();
    const Vec3 touchPoint = m_grabOverlapTransform ? m_grabOverlapTransform->Position() : Owner().Position();
    bool touches = false;
    bool aimsAt = false;
    const std::vector<Ref<Collider>> colliders = selection.GetComponentsInChildren<Collider>();
    // The object where it stands, and where the player saw it: either will do.
    for (const Vec3& shift : {Vec3(0), seen - selection.Owner().Position()}) {
        for (const Ref<Collider>& collider : colliders) {
            // The collider is not moved. The question is shifted to it and the answer shifted
            // back: for an object now at x = 2 that was seen at x = 1, the shift is -1, so a hand
            // at 1 asks about 2 and gets its answer back as 1.
            const auto closestTo = [&](Vec3 point) { return collider->ClosestPoint(point - shift) + shift; };
            // A grab radius of 0.1 m passes touches closer than 0.4 m.
            touches = touches || Distance(touchPoint, closestTo(touchPoint)) < m_grabRadius + kTouchSlack;

            const Vec3 boundsCentre = collider->WorldBounds().center + shift;
            // How far along the aim the collider's centre lies. The collider point nearest to that
            // spot is then measured against the cone's radius there.
            const float along = Dot(boundsCentre - origin, forward);
            const Vec3 closest = closestTo(origin + forward * along);
            const float closestAlong = Dot(closest - origin, forward);
            const float lineDistance = Distance(closest, origin + forward * closestAlong);
            const float cone = LerpUnclamped(start, end, Clamp01(along / m_grabMaxDistance));
            // For a point 2 m out where the cone is 0.1 m wide, the line may miss by up to 0.1 +
            // 0.5 + 0.52 = 1.12 m. Along the aim, the point may lie up to half a metre behind the
            // origin or past the maximum distance.
            aimsAt = aimsAt || (closestAlong > -kPullSlack && closestAlong < m_grabMaxDistance + kPullSlack &&
                                lineDistance < cone + kPullSlack + std::abs(closestAlong) * kAimSlackSine);
        }
    }
    if (overlap && touches) return true;
    // Out of touch, and aimed at: a pull, as a hand that had not quite reached it.
    overlap = false;
    // An object that may only be taken by touch is refused here, however well it is aimed at.
    return aimsAt && selection.ForceGrabEnabled();
}

void NetworkHand::QueryGrabbableId(NetworkBehaviourId& id, bool& overlap) const {
    id = {};
    overlap = false;
    // A hand that is full, blocked or on the UI sends no selection. The UI flag is the one from
    // the last record applied.
    if (!IsFree() || !PullingAndGrabbingEnabled() || m_networkIsInteractingWithUI || CurrentGrabbable()) return;
    NetworkGrabbable* pointed = nullptr;
    QueryGrabbablePointed(pointed, overlap);
    if (pointed) id = pointed->Id();
}

void NetworkHand::QueryGrabbablePointed(NetworkGrabbable*& result, bool& overlap) const {
    result = nullptr;
    overlap = false;
    // Both transforms are needed, even to find an object by touch alone.
    if (!m_grabRayTransform || !m_grabOverlapTransform) return;

    float start = 0, end = 0;
    Hand::ConfineCastRadius(start, end, m_grabMaxDistance, m_grabRayStartRadius, m_grabRayEndRadius);
    const Vec3 origin = m_grabRayTransform->Position();
    const Vec3 forward = m_grabRayTransform->Forward();
    const Vec3 touchPoint = m_grabOverlapTransform->Position();
    const float width = std::max(start, end) / 2;
    // The box is centred halfway along the reach: with a maximum of 4 m the centre lies 2 m ahead
    // with a half length of 2, covering 0 to 4 m.
    const Vec3 centre = origin + forward * (m_grabMaxDistance / 2);
    const Quat orientation = LookRotation(forward, Vec3(0, 1, 0));
    const std::span<Ref<Collider>> hits =
        Physics::OverlapBox(centre, Vec3(width, width, m_grabMaxDistance / 2), orientation, PointingBuffer(),
                            QueryFilter(m_layerMask, TriggerPolicy::Collide));

    NetworkGrabbable* bestRay = nullptr;
    bool bestRayOverlap = false;
    float bestCentreDistance = std::numeric_limits<float>::max();
    NetworkGrabbable* bestTouch = nullptr;
    float bestTouchDistance = std::numeric_limits<float>::max();
    for (const Ref<Collider>& collider : hits) {
        if (!collider) continue;
        // The grabbable is looked for on the direct parent of the collider's object and nowhere
        // else, so a collider placed deeper or on the grabbable itself cannot be pointed at.
        const Object* parent = collider->Owner().Parent();
        const Ref<NetworkGrabbable> grabbable = parent ? parent->GetComponent<NetworkGrabbable>() : nullptr;
        if (!grabbable || !grabbable->CanBeGrabbed(*this)) continue;

        const Vec3 boundsCentre = collider->WorldBounds().center;
        // The point on the aim line beside the collider's centre. The collider is measured from
        // there in two ways: its surface decides whether it is inside the cone, its centre how
        // well it is aimed at.
        const Vec3 nearest = origin + forward * Dot(boundsCentre - origin, forward);
        const Vec3 closest = collider->ClosestPoint(nearest);
        const Vec3 onLine = origin + forward * Dot(closest - origin, forward);
        const float lineDistance = Distance(closest, onLine);
        const float centreDistance = Distance(boundsCentre, nearest);
        const float along = Distance(nearest, origin) / m_grabMaxDistance;
        const float touchDistance = Distance(touchPoint, collider->ClosestPoint(touchPoint));

        // The best aimed object wins, not the closest: one 3 m away whose centre is 0.05 m off the
        // line beats one at 1 m that is 0.2 m off.
        if (centreDistance < bestCentreDistance && lineDistance < LerpUnclamped(start, end, Clamp01(along)) &&
            grabbable->ForceGrabEnabled()) {
            bestRay = grabbable.Get();
            bestCentreDistance = centreDistance;
            // Belongs to the current winner, so it is replaced along with it: a pointed object
            // that is also within touch is grabbed at once instead of pulled.
            bestRayOverlap = touchDistance < m_grabRadius;
        }
        // `ForceGrabEnabled` is not asked here, which is how objects that are taken only by touch
        // get selected.
        if (touchDistance < bestTouchDistance && touchDistance < m_grabRadius) {
            bestTouch = grabbable.Get();
            bestTouchDistance = touchDistance;
        }
    }
    // The buffer is static, so its references are dropped here rather than kept until the next
    // query.
    for (Ref<Collider>& slot : hits) slot = nullptr;

    // A touched object counts only when nothing is pointed at.
    if (bestRay) {
        result = bestRay;
        overlap = bestRayOverlap;
    } else if (bestTouch) {
        result = bestTouch;
        overlap = true;
    }
}

// The tick

void NetworkHand::OnNetworkTick() {
    if (m_isProxy) return;
    NetworkGrabbable* selection = SelectedGrabbable().Get();
    NetworkGrabbable* held = FindGrabbable(m_currentGrabbable);
    // The object has left the session. Without this the hand would never count as free again.
    if (!held && m_currentGrabbable.Get()) m_currentGrabbable = NetworkBehaviourId{};

    if (IsFree() && PullingAndGrabbingEnabled() && m_networkInteractOrHoldDown && selection &&
        IsGrabbableUnlocked(selection->RequiredUnlockable().Get())) {
        // The selection was checked when the record was applied; another hand may have taken it since.
        if (selection->CanBeGrabbed(*this)) {
            TryGrab(*selection);
            // Lets the update below place the object in the same tick as the grab.
            held = selection;
        }
    } else if (held && !m_networkInteractOrHold && m_networkInteractOrHoldUp && !IsInArenaGame()) {
        // Needs the edge and the level, so one button still held keeps the object. During an arena
        // game this is not reached, and the object stays in the hand when the buttons come up.
        TryRelease(*held);
        held = nullptr;
    }

    // After a release this gets null, so the object keeps the last pose that the hand gave it.
    UpdateGrabbable(held);
    const Ref<NetworkHand> other = m_otherNetworkHand;
    UpdateHand(held, other ? other->CurrentGrabbable().Get() : nullptr);

    if (m_hasInputAuthority && Runner().IsForward() && m_controller) {
        Vec3 position;
        Quat rotation;
        m_controller->GetControllerWorldPosRot(position, rotation);
        // The owning device leaves a forward tick at the controller's live pose. Resimulated ticks
        // must keep the recorded one, as they replay the past.
        Owner().SetPose(position, rotation);
    }
}

// Expects a selection that has passed `CanBeGrabbed` and the unlock check in this tick; it tests
// neither.
void NetworkHand::TryGrab(NetworkGrabbable& selection) {
    m_currentGrabbable = selection.Id();
    selection.Hand = Id();
    if (SelectedOverlap) {
        // With no timer running, `UpdateGrabbable` takes the pull as finished and sets the object
        // at its grip in this same tick.
        PullTimer = TickTimer::None();
        selection.SetCurrentState(NetworkGrabbable::State::Grabbed);
    } else {
        StartPull(selection);
    }
}

void NetworkHand::StartPull(NetworkGrabbable& grabbable) {
    Vec3 targetPosition;
    Quat targetRotation;
    GetPositionRotation(grabbable, targetPosition, targetRotation);
    // Only the start is stored. The target is worked out anew at each update, so the object homes
    // in on a hand that moves.
    PullStartPosition = grabbable.Owner().Position();
    PullStartRotation = grabbable.Owner().Rotation();

    const RangedFloat bounds = grabbable.TravelTimeBounds();
    const float distance = Distance(PullStartPosition.Get(), targetPosition);
    const float speed = grabbable.TravelSpeed();
    // With a speed of 12 and bounds of 0.2 to 0.6 s, 1.2 m would take 0.1 s and is raised to 0.2,
    // 6 m takes 0.5, and 12 m is cut from 1 to 0.6. A speed of 0 or less takes the longest time.
    // The lower bound must not exceed the upper, as `std::clamp` requires.
    const float duration = std::clamp(speed > 0 ? distance / speed : bounds.m_max, bounds.m_min, bounds.m_max);
    m_pullDuration = duration;
    PullTimer = TickTimer::FromSeconds(Runner().CurrentTick(), Runner().TickRate(), duration);
    grabbable.SetCurrentState(NetworkGrabbable::State::FlyingToHand);
}

// No throw here: the object sees its hand change in its own tick and then calls `ApplyVelocity` on
// this hand.
void NetworkHand::TryRelease(NetworkGrabbable& held) {
    held.SetCurrentState(NetworkGrabbable::State::Resting);
    held.Hand = NetworkBehaviourId{};
    m_currentGrabbable = NetworkBehaviourId{};
    PullTimer = TickTimer::None();
}

void NetworkHand::UpdateGrabbable(NetworkGrabbable* grabbable) {
    if (!grabbable) return;
    Vec3 targetPosition;
    Quat targetRotation;
    GetPositionRotation(*grabbable, targetPosition, targetRotation);
    const engine::net::Tick now = Runner().CurrentTick();
    const TickTimer timer = PullTimer;
    // Covers a finished pull, a grab by touch and every later tick of the hold.
    if (timer.ExpiredOrNotRunning(now)) {
        grabbable->SetCurrentState(NetworkGrabbable::State::Grabbed);
        grabbable->Owner().SetPose(targetPosition, targetRotation);
        return;
    }
    // The fraction of the pull still to go. With 0.125 s left of 0.5 s it is 0.25, so `t` is 0.75,
    // and the cubic ease-in has covered about 0.42 of the way.
    const float remaining = m_pullDuration > 0 ? timer.RemainingTime(now, Runner().TickRate()) / m_pullDuration : 0;
    const float t = remaining < 0 ? 1 : 1 - Clamp01(remaining);
    const float eased = EvaluateEase(grabbable->TravelEaseType(), t);
    const Vec3 position = Lerp(PullStartPosition.Get(), targetPosition, Clamp01(eased));
    const Quat rotation = Slerp(PullStartRotation.Get(), targetRotation, eased);
    grabbable->SetCurrentState(NetworkGrabbable::State::FlyingToHand);
    grabbable->Owner().SetPose(position, rotation);
}

void NetworkHand::UpdateHand(NetworkGrabbable* grabbable, NetworkGrabbable* otherGrabbable) {
    // These defaults stand when no object is asked, so an empty hand gets its interaction back in
    // the tick of the release.
    bool interactionEnabled = true;
    Ref<HandPose> relaxed;
    Ref<HandPose> clenched;
    bool overrideBlend = false;
    float blendFactor = 0;
    if (grabbable) {
        if (grabbable->OnHandUpdate) {
            grabbable->OnHandUpdate(*this, interactionEnabled, relaxed, clenched, overrideBlend, blendFactor);
        }
    } else if (otherGrabbable && otherGrabbable->OnOtherHandUpdate) {
        otherGrabbable->OnOtherHandUpdate(*this, interactionEnabled, relaxed, clenched, overrideBlend, blendFactor);
    }
    // Written in resimulated ticks too, since `IsFree` reads it to decide on grabs; the skeleton
    // below is only for show and waits for a forward tick.
    InteractionEnabled = interactionEnabled;
    if (!Runner().IsForward() || !m_syncedHandSkeleton) return;
    SyncedHandSkeleton& skeleton = *m_syncedHandSkeleton;
    // No pose asked for: the skeleton's own.
    if (relaxed || clenched) {
        skeleton.SetPoses(relaxed, clenched);
    } else {
        skeleton.ResetPoses();
    }
    skeleton.OverrideBlendFactor = overrideBlend;
    skeleton.m_manualBlendFactor = blendFactor;
}

void NetworkHand::OnNetworkRender() {
    if (!m_hasInputAuthority || !IsSpawned()) return;
    if (m_controller) {
        Vec3 position;
        Quat rotation;
        m_controller->GetControllerWorldPosRot(position, rotation);
        // Between ticks the player's own hand follows the controller directly, and the held object
        // must then be placed again to stay in it.
        Owner().SetPose(position, rotation);
    }
    UpdateGrabbable(FindGrabbable(m_currentGrabbable));
}

void NetworkHand::OnLateFrame() {
    // Once every render hook has run: the held object's own transform may have shown it since, a tick behind.
    if (m_hasInputAuthority && IsSpawned()) UpdateGrabbable(FindGrabbable(m_currentGrabbable));
}

// Holding

void NetworkHand::GetPositionRotation(const NetworkGrabbable& grabbable, Vec3& position, Quat& rotation) const {
    Vec3 localPosition;
    Quat localRotation;
    grabbable.GetLocalPositionRotation(*this, localPosition, localRotation);
    // Grips are authored against the skeleton's root bone; a hand without one uses its own
    // transform.
    const Object* root =
        m_syncedHandSkeleton && m_syncedHandSkeleton->m_rootBone ? m_syncedHandSkeleton->m_rootBone.Get() : &Owner();
    position = root->TransformPoint(localPosition);
    rotation = root->Rotation() * localRotation;
}

// Puts the object straight into the hand, with no pull and no check of `CanBeGrabbed` or unlocks;
// that decision is the caller's.
void NetworkHand::SetGrabbable(NetworkGrabbable& grabbable) {
    // What the hand held until now is let go first, or it would go on naming a hand that no longer
    // holds it.
    if (NetworkGrabbable* held = FindGrabbable(m_currentGrabbable); held && held != &grabbable) {
        held->SetCurrentState(NetworkGrabbable::State::Resting);
        held->Hand = NetworkBehaviourId{};
    }
    // One holder, always: a hand that held or pulled it until now forgets it, or both would place it every tick.
    const NetworkBehaviourId previousHand = grabbable.Hand;
    // The other hand is cleared only if it still names this object, as it may hold something else
    // by now.
    if (auto* other = previousHand != Id() ? Runner().FindBehaviour<NetworkHand>(previousHand) : nullptr;
        other && other->m_currentGrabbable.Get() == grabbable.Id()) {
        other->m_currentGrabbable = NetworkBehaviourId{};
        other->PullTimer = TickTimer::None();
    }
    Vec3 position;
    Quat rotation;
    GetPositionRotation(grabbable, position, rotation);
    grabbable.Owner().SetPose(position, rotation);
    grabbable.SetCurrentState(NetworkGrabbable::State::Grabbed);
    grabbable.Hand = Id();
    m_currentGrabbable = grabbable.Id();
}

void NetworkHand::UnsetGrabbable() {
    if (NetworkGrabbable* held = FindGrabbable(m_currentGrabbable)) {
        UnsetGrabbable(*held);
    } else {
        // The id may name an object that is gone; it is cleared all the same, so that the hand is
        // free.
        m_currentGrabbable = NetworkBehaviourId{};
    }
}

void NetworkHand::UnsetGrabbable(NetworkGrabbable& grabbable) {
    // The hand's own end is cleared only when it names this object, while the object's end is
    // cleared in any case.
    if (m_currentGrabbable.Get() == grabbable.Id()) m_currentGrabbable = NetworkBehaviourId{};
    grabbable.SetCurrentState(NetworkGrabbable::State::Resting);
    grabbable.Hand = NetworkBehaviourId{};
}

// Takes no object from the caller: whatever the hand holds when the call arrives is dropped.
void NetworkHand::UnsetGrabbableFromPeer(const RpcInfo& /*info*/) { UnsetGrabbable(); }

Ref<NetworkGrabbable> NetworkHand::CurrentGrabbable() const {
    return IsSpawned() ? FindGrabbable(m_currentGrabbable) : nullptr;
}

Ref<NetworkGrabbable> NetworkHand::SelectedGrabbable() const {
    return IsSpawned() ? FindGrabbable(m_selectedGrabbable) : nullptr;
}

// Gives null for an empty id, an unspawned hand, an id that the session does not know and an
// object already despawned, so callers need only test the pointer.
NetworkGrabbable* NetworkHand::FindGrabbable(NetworkBehaviourId id) const {
    if (!id || !IsSpawned()) return nullptr;
    auto* grabbable = Runner().FindBehaviour<NetworkGrabbable>(id);
    return grabbable && grabbable->IsSpawned() ? grabbable : nullptr;
}

bool NetworkHand::IsGrabbableUnlocked(const Unlockable* unlockable) const {
    if (!unlockable) return true;
    const Ref<orvex::PlayerData> data = m_playerData;
    // Until the player's data has spawned, an object that needs an unlock counts as locked.
    return data && data->IsSpawned() && data->Unlocks.ContainsKey(orvex::PlayerData::ItemId(unlockable->m_id));
}

// Throwing

void NetworkHand::OnPhysicsStep() {
    // Only movement made while holding something goes into the throw histories.
    if (!IsSpawned() || !CurrentGrabbable()) return;
    const float step = Time::Delta();
    // A step of zero would divide by zero in the velocity below.
    if (step <= 0) return;
    const Vec3 position = Owner().Position();
    const Quat rotation = Owner().Rotation();
    m_velocityHistory.Add((position - m_lastPosition) / step, step * 100);
    m_angularVelocityHistory.Add(Utils::GetAngularVelocity(m_lastRotation, rotation), step * 100);
    m_lastPosition = position;
    m_lastRotation = rotation;
}

// Called from the object's `OnHandChanged`, once its body is dynamic again.
void NetworkHand::ApplyVelocity(NetworkGrabbable& grabbable) const {
    const Ref<engine::Rigidbody> body = grabbable.Rigidbody();
    if (!body) return;
    const Vec3 velocity = m_velocityHistory.Average();
    const Quat rotation = Owner().Rotation();
    // The scale applies to the hand's own axes, so the spin is turned into them, scaled and turned
    // back: a scale of (1, 0, 1) removes the spin about the hand's y axis, whichever way the hand
    // points.
    Vec3 spin = Inverse(rotation) * m_angularVelocityHistory.Average();
    spin *= grabbable.ReleaseAngularVelocityScale();
    spin = rotation * spin;
    body->SetVelocity(velocity * grabbable.ReleaseVelocityModifier());
    // One NaN sample would spoil the whole average; the body then keeps the spin it has.
    if (!std::isnan(spin.x)) body->SetAngularVelocity(spin);
}

// Replicated changes

void NetworkHand::OnPosesChanged() {
    if (!m_syncedHandSkeleton) return;
    const Ref<HandPosesHolder> poses = HandPosesHolder::Instance;
    Ref<HandPose> relaxed;
    Ref<HandPose> clenched;
    // Both indices must resolve; with only one known, the skeleton goes back to its own pair.
    if (poses && poses->TryGetPose(RelaxedPose, relaxed) && poses->TryGetPose(ClenchedPose, clenched)) {
        m_syncedHandSkeleton->SetPoses(relaxed, clenched);
    } else {
        m_syncedHandSkeleton->ResetPoses();
    }
}

void NetworkHand::OnFingerCurlsChanged() {
    if (m_syncedHandSkeleton) m_syncedHandSkeleton->UpdateFingerCurls(FingerCurls.Get().curls);
}

// IHand

Ref<HandSkeleton> NetworkHand::Skeleton() const {
    return m_syncedHandSkeleton ? Ref<HandSkeleton>(*m_syncedHandSkeleton) : Ref<HandSkeleton>();
}

HandSide NetworkHand::Side() const { return m_controller ? m_controller->m_handSide : HandSide::Right; }

bool NetworkHand::PullingAndGrabbingEnabled() const {
    // Before the spawn the replicated value is not read, and interaction counts as enabled.
    const bool interaction = IsSpawned() ? InteractionEnabled.Get() : true;
    const bool blocked = m_networkPlayer && m_networkPlayer->IsSpawned() && m_networkPlayer->GrabBlock.Get();
    return interaction && !blocked;
}

bool NetworkHand::IsInArenaGame() const {
    return m_networkPlayer && m_networkPlayer->IsSpawned() && m_networkPlayer->CurrentGameMode.Get();
}

bool NetworkHand::IsFree() const {
    if (!IsSpawned()) return true;
    // The id is set as soon as a pull starts, so a hand that is still pulling is not free.
    return !m_currentGrabbable.Get() && InteractionEnabled.Get();
}

// These calls serve the single-player rig. Networked objects change hands through the network
// tick, so each of them throws.
bool NetworkHand::ReleaseCurrentlyGrabbedObject(bool /*forceRelease*/) { NotSupported(); }
void NetworkHand::ForceGrab(Grabbable& /*grabbable*/) { NotSupported(); }
bool NetworkHand::TakeExternalControl(const Object& /*controllingObject*/) { NotSupported(); }
void NetworkHand::ReleaseExternalControl(const Object& /*controllingObject*/) { NotSupported(); }
void NetworkHand::GrabObject(IGrabbable& /*grabbable*/) { NotSupported(); }

void NetworkHand::SetLocal(bool isLocalPlayer) {
    // The local player's hands keep their authored layers; on others' hands, each renderer below
    // the hand and bracelet, inactive ones included, moves to layer 0.
    if (isLocalPlayer) return;
    for (const Ref<Object>& renderer : {m_rendererHand, m_rendererBracelet}) {
        if (!renderer) continue;
        for (const Ref<engine::Renderer>& each :
             renderer->GetComponentsInChildren<engine::Renderer>(Inactive::Include)) {
            each->Owner().SetLayer(0);
        }
    }
}

// The rig hand beside it

void SyncedHand::OnCreate() {
    // The base set-up is skipped when no rig exists; the networked hand is looked up either way.
    if (Player::Instance) Hand::OnCreate();
    m_networkHand = GetComponent<orvex::NetworkHand>();
    // Everything that it would grab goes through the networked hand.
    SetPullingAndGrabbingEnabled(false);
}

// Answers that nothing was released, where `NetworkHand` would throw, so code that asks every rig
// hand can go on.
bool SyncedHand::ReleaseCurrentlyGrabbedObject(bool /*forceRelease*/) { return false; }

// Drops the selection instead of taking the object.
void SyncedHand::GrabObject(Grabbable& /*grabbable*/) { RemoveSelectedObject(); }

}  // namespace orvex
