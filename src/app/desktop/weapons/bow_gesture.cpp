/*
 * Takes a held bow through one shot at a time. Each frame `Apply` finds the bow's hand, refreshes
 * the aim, eases the bow between its resting and aiming poses, and lets `Advance` move through the
 * phases from Idle to Loosing. The phase then decides where the string hand goes and whether its
 * trigger is pulled. The results reach the controllers through one blend for each hand, so that
 * taking up or dropping the bow never makes a hand jump.
 */
#include "app/desktop/weapons/bow_gesture.h"

#include "gameplay/weapons/bow/arrow.h"
#include "gameplay/weapons/bow/bow.h"
#include "multiplayer/weapons/network_bow.h"
#include "player/rig/player.h"

namespace orvex {
namespace {

constexpr Vec3 kGripFromEye{0.14F, -0.19F, 0.7F};
constexpr float kCant = 14;  // Degrees, which take the upper limb out of the way.
// Between shots the bow waits low at the side of the view, where its limbs cover little of what the player reads.
constexpr Vec3 kRestingGripFromEye{0.28F, -0.46F, 0.5F};
constexpr float kRestingCant = 42;
constexpr float kRaiseSeconds = 0.15F;
constexpr float kAtString = 0.1F;  // Metres.
constexpr float kDrawSeconds = 0.25F;
constexpr float kFullEnough = 0.985F;  // The pull at which a shot may go.
constexpr float kPatience = 0.7F;      // Seconds after which a phase that has not worked out is over.
constexpr float kFollowThrough = 0.05F;

/// The button is the screen's, or the hand has other work.
bool IsBusy(const Ref<IHand>& hand) { return !hand->IsFree() || Player::Instance->IsInteractingWithUI(hand); }

}  // namespace

// The result refers to the bow's own string objects, and to its arrow template if it has one, so
// it is made afresh each frame and must not be kept.
std::optional<DrawnBow> DrawnBow::Of(const Ref<Object>& held) {
    if (!held) return std::nullopt;
    if (const Ref<Bow> bow = held->GetComponent<Bow>()) {
        const Arrow& arrow = *bow->ArrowTemplate();
        return DrawnBow{bow->Socket().LocalPosition(),
                        bow->StringStart(),
                        bow->StringEnd(),
                        bow->PullValue(),
                        arrow.m_speed,
                        &arrow};
    }
    if (const Ref<NetworkBow> bow = held->GetComponent<NetworkBow>()) {
        return DrawnBow{bow->StringStart().LocalPosition(), bow->StringStart(), bow->StringEnd(), bow->Pull(),
                        bow->Config().m_arrowSpeed};
    }
    return std::nullopt;
}

void BowGesture::Apply(const DesktopFrame& frame) {
    // With a bow in each hand the active one wins. With none, this names the other hand, and the
    // lookup below comes back empty.
    const ControllerSide bowSide = DrawnBow::Of(WieldedObject(frame.hand)) ? frame.hand : OtherSide(frame.hand);
    const ControllerSide stringSide = OtherSide(bowSide);
    PerSide<std::optional<TrackedPose>> wanted;
    if (const std::optional<DrawnBow> bow = DrawnBow::Of(WieldedObject(bowSide))) {
        m_aim.Update(frame);
        // Over a screen the button clicks rather than draws, so the bow stays down and hides none of it.
        const bool isAtScreen = m_phase == Phase::Idle && Player::Instance->IsInteractingWithUI(RigHand(stringSide));
        // A click made during Loosing is still queued on the frame after the return to Idle, and
        // counting it here keeps the bow from sinking between two shots.
        const bool isShooting = !isAtScreen && (m_phase != Phase::Idle || m_isShotQueued);
        m_raised = MoveTowards(m_raised, isShooting ? 1.0F : 0.0F, frame.delta / kRaiseSeconds);
        const float raised = SmoothStep(0, 1, m_raised);
        const TrackedPose resting =
            BowPose(frame, bowSide, frame.state.head.rotation, kRestingGripFromEye, kRestingCant);
        const TrackedPose aimed = AimingPose(frame, bowSide, *bow);
        const TrackedPose aiming{Lerp(resting.position, aimed.position, raised),
                                 Slerp(resting.rotation, aimed.rotation, raised)};
        // This reads the button from the active hand's trigger, so it has to come before both
        // triggers are overwritten below.
        Advance(frame, *bow, stringSide);
        wanted[bowSide] = aiming;
        if (m_phase != Phase::Idle) {
            wanted[stringSide] = StringPose(*bow, aiming);
            // The active hand may be the one with the bow, so the pull is moved to the string
            // hand. It stays at 1 through Drawing, and its drop to 0 in Loosing lets the string
            // go.
            frame.state.controllers[bowSide].trigger = 0;
            frame.state.controllers[stringSide].trigger = m_phase == Phase::Drawing ? 1 : 0;
        }
    } else {
        // Forgets the shot, so that the next bow to be picked up starts low and does not answer an
        // old click.
        Enter(Phase::Idle);
        m_isShotQueued = false;
        m_raised = 0;
    }
    for (const ControllerSide side : kControllerSides) {
        m_blends[side].Apply(frame.state.controllers[side].pose, wanted[side], frame.delta);
    }
}

TrackedPose BowGesture::BowPose(const DesktopFrame& frame, ControllerSide side, Quat view, Vec3 gripFromEye,
                                float cant) {
    // The cant changes sign with the hand, so that a left-handed bow leans as the mirror image of
    // a right-handed one.
    return {BesideEye(frame, side, view, gripFromEye),
            view * AngleAxis(side == ControllerSide::Left ? cant : -cant, kForward)};
}

TrackedPose BowGesture::AimingPose(const DesktopFrame& frame, ControllerSide side, const DrawnBow& bow) const {
    const auto [grip, view] = BowPose(frame, side, CursorView(frame), kGripFromEye, kCant);
    const Vec3 nock = bow.nock;
    // The shot is aimed from where the arrow lies, not from the grip, or it would miss by the gap
    // between them. The nock's sideways offset is mirrored for the left hand: 0.03 becomes -0.03.
    const Vec3 arrowRest = grip + view * Vec3(side == ControllerSide::Left ? -nock.x : nock.x, nock.y, 0);
    return {grip, LookRotation(m_aim.DirectionFrom(arrowRest, bow.arrow, bow.speed), view * kUp)};
}

void BowGesture::Advance(const DesktopFrame& frame, const DrawnBow& bow, ControllerSide stringSide) {
    const Ref<IHand> stringHand = RigHand(stringSide);
    const bool isPressed = frame.state.controllers[frame.hand].trigger > 0;
    m_isShotQueued |= isPressed && frame.input.MouseButtons().Down(MouseButton::Left);
    m_phaseTime += frame.delta;
    const bool isOverdue = m_phaseTime > kPatience;
    switch (m_phase) {
        case Phase::Idle:
            // The click is used up even if the hand is busy, so that it does not fire later, when
            // the hand comes free.
            if (std::exchange(m_isShotQueued, false) && !IsBusy(stringHand)) Enter(Phase::Reaching);
            break;
        case Phase::Reaching:
            // Measured from the rig's real hand, which lags behind the wanted pose. If it has not
            // arrived after 0.7 seconds, the shot is given up.
            if (Distance(stringHand->Transform().Position(), bow.stringStart.Position()) < kAtString) {
                Enter(Phase::Drawing);
            } else if (isOverdue) {
                Enter(Phase::Idle);
            }
            break;
        case Phase::Drawing:
            // After a short click the button is already up, but the draw still runs until the pull
            // reaches 0.985. If it never does, the arrow goes after 0.7 seconds with the pull it
            // has. A held button keeps the bow drawn without limit.
            if (!isPressed && (bow.pull >= kFullEnough || isOverdue)) Enter(Phase::Loosing);
            if (isPressed) m_isShotQueued = false;
            break;
        case Phase::Loosing:
            if (m_phaseTime > kFollowThrough) Enter(Phase::Idle);
            break;
    }
}

void BowGesture::Enter(Phase phase) {
    m_phase = phase;
    m_phaseTime = 0;
}

TrackedPose BowGesture::StringPose(const DrawnBow& bow, const TrackedPose& bowPose) const {
    // The hand stays back for the follow-through. While Drawing it eases along the string: 0.0625
    // seconds in, a quarter of the time, it has covered about 0.16 of the way.
    float draw = m_phase == Phase::Loosing ? 1 : 0;
    if (m_phase == Phase::Drawing) draw = SmoothStep(0, 1, m_phaseTime / kDrawSeconds);
    const Vec3 place = Lerp(bow.stringStart.LocalPosition(), bow.stringEnd.LocalPosition(), draw);
    return {bowPose.position + bowPose.rotation * place, bowPose.rotation};
}

}  // namespace orvex
