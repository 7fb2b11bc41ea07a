/*
 * Plays the scripted player's body by writing head and controller poses and buttons to the run's
 * device, then stepping the game so that it sees them. Callers think in world poses, while the
 * device holds poses in the rig's tracking space, so each read and write passes through a
 * conversion. The gestures build on one another: a click or a grab from afar aims through PointAt,
 * which moves the hand over several frames. Resting hands are worked out from the head, so the
 * head has to be set first.
 */
#include "autoplay/gestures/body.h"

#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"

namespace orvex::autoplay {
namespace {

/// Metres from the head within which a thing is reached for rather than pulled.
constexpr float kArmLength = 0.9f;

ControllerSide DeviceSide(HandSide side) {
    return side == HandSide::Left ? ControllerSide::Left : ControllerSide::Right;
}

// The rig's present place goes into the result, so the same tracked pose gives another world pose
// once the rig has moved.
TrackedPose InWorld(const TrackedPose& tracked) {
    const Object& space = *Rig().TrackingSpace();
    return {space.TransformPoint(tracked.position), space.Rotation() * tracked.rotation};
}

TrackedPose InTrackingSpace(const TrackedPose& pose) {
    const Object& space = *Rig().TrackingSpace();
    return {space.InverseTransformPoint(pose.position), space.InverseTransformRotation(pose.rotation)};
}

// Climbs from the object through its parents, and the object itself counts. A null parent above
// the root ends the climb with false.
bool IsWithinNamed(const Object* object, std::string_view name) {
    return object && (object->Name() == name || IsWithinNamed(object->Parent(), name));
}

}  // namespace

ControllerState& Controller(GameRun& run, HandSide side) { return run.Device().Controller(DeviceSide(side)); }

TrackedPose HeadPose(GameRun& run) { return InWorld(run.Device().Head()); }

Quat Facing(GameRun& run) { return LookRotation(ProjectOnPlane(HeadPose(run).rotation * kForward, kUp)); }

void LookAt(GameRun& run, Vec3 target) {
    constexpr int kFrames = 18;
    const TrackedPose from = HeadPose(run);
    const TrackedPose to{from.position, LookRotation(target - from.position)};
    // Counting from 1 makes the last blend 18/18, which lands exactly on the target; the first
    // frame already moves.
    for (int frame = 1; frame <= kFrames; ++frame) {
        run.Device().Head() = InTrackingSpace(Blend(from, to, static_cast<float>(frame) / kFrames));
        // Each frame closes 30% of the gap to a rest pose that turns with the head. From a still
        // rest pose, a hand 1 m off would be 0.7 m off after one frame and 0.49 m after two, so
        // hands drift back rather than jump.
        for (const HandSide side : kHands)
            SetHandPose(run, side, Blend(HandPose(run, side), RestPose(run, side), 0.3f));
        run.Step();
    }
}

void StepTo(GameRun& run, Vec3 target) {
    constexpr int kFrames = 72;
    const TrackedPose from = HeadPose(run);
    // Only x and z come from the target. The head keeps its height and its turn, so a point on the
    // floor does not pull it down.
    const TrackedPose to{Vec3(target.x, from.position.y, target.z), from.rotation};
    for (int frame = 1; frame <= kFrames; ++frame) {
        run.Device().Head() = InTrackingSpace(Blend(from, to, static_cast<float>(frame) / kFrames));
        for (const HandSide side : kHands) SetHandPose(run, side, RestPose(run, side));
        run.Step();
    }
}

TrackedPose HandPose(GameRun& run, HandSide side) { return InWorld(Controller(run, side).pose); }

void SetHandPose(GameRun& run, HandSide side, TrackedPose pose) { Controller(run, side).pose = InTrackingSpace(pose); }

TrackedPose RestPose(GameRun& run, HandSide side) {
    const Quat facing = Facing(run);
    // The offset turns with the facing alone, so nodding or tilting the head does not swing the
    // hands. With the head at a height of 1.7 m, the hands rest at 1.25 m.
    return {HeadPose(run).position + facing * Vec3(side == HandSide::Left ? -0.33f : 0.33f, -0.45f, 0.3f), facing};
}

TrackedPose GripFor(HandSide side, TrackedPose wanted) {
    const Object& hand = Rig().HandOn(side)->Transform();
    const Object& held = HeldBy(side)->Owner();
    // The turn that brings the held thing from its present rotation to the wanted one. The hand
    // must be holding something.
    const Quat turn = wanted.rotation * Inverse(held.Rotation());
    // The same turn is applied to the offset from thing to hand, which keeps the grip rigid. If
    // the hand is 0.1 m below the thing and the turn is a quarter roll, the hand ends 0.1 m to one
    // side of the wanted position.
    return {wanted.position + turn * (hand.Position() - held.Position()), glm::normalize(turn * hand.Rotation())};
}

TrackedPose Blend(const TrackedPose& from, const TrackedPose& to, float t) {
    return {Lerp(from.position, to.position, t), Slerp(from.rotation, to.rotation, t)};
}

// In the tracking space, as a hand moves: a rig that a portal or a session moves meanwhile takes the hand with it,
// rather than leave it reaching for where the rig stood.
void MoveHand(GameRun& run, HandSide side, TrackedPose to, float seconds) {
    const TrackedPose from = Controller(run, side).pose;
    const TrackedPose tracked = InTrackingSpace(to);
    // At least one frame, so that a move of zero seconds still reaches its target, with a single
    // blend at 1/1.
    const int frames = std::max(RoundToInt(seconds / GameRun::kFrameTime), 1);
    for (int frame = 1; frame <= frames; ++frame) {
        Controller(run, side).pose = Blend(from, tracked, static_cast<float>(frame) / static_cast<float>(frames));
        run.Step();
    }
}

void PointAt(GameRun& run, HandSide side, Vec3 target) {
    const Vec3 from = RestPose(run, side).position;
    // The hand aims from its resting place, wherever it was before, so the ray's origin depends
    // only on the head.
    MoveHand(run, side, {from, LookRotation(target - from)});
    run.Wait(0.2f);
}

void SetButton(GameRun& run, HandSide side, ControllerButton button, bool held) {
    run.Device().Set(DeviceSide(side), button, held);
}

void Tap(GameRun& run, HandSide side, ControllerButton button, float heldSeconds) {
    SetButton(run, side, button, true);
    run.Wait(heldSeconds);
    SetButton(run, side, button, false);
    // Two frames with the button up let the game see the release before another gesture presses
    // again.
    run.Step(2);
}

void Take(GameRun& run, HandSide side, Grabbable& grabbable) {
    const Ref<Grabbable> wanted = grabbable;
    // The grip may still be squeezed from an earlier take. Releasing it empties the hand and makes
    // the squeeze below a new press.
    LetGo(run, side);
    const Vec3 centre = grabbable.GetComponentInChildren<Collider>()->WorldBounds().center;
    // Measured from the head, not from the hand: a thing 0.5 m away is reached for, and one 1.2 m
    // away is pointed at and pulled.
    if (Distance(centre, HeadPose(run).position) > kArmLength) {
        PointAt(run, side, centre);
    } else {
        MoveHand(run, side, {centre, Facing(run)});
        run.Wait(0.1f);
    }
    // Stays squeezed when this returns, since the thing is held only by the grip; LetGo releases
    // it.
    SetButton(run, side, ControllerButton::Grip, true);
    run.WaitUntil(fmt::format("{} is in the hand", wanted->Owner().Name()), [&] { return HeldBy(side) == wanted; }, 4);
    MoveHand(run, side, RestPose(run, side));
}

void LetGo(GameRun& run, HandSide side) {
    SetButton(run, side, ControllerButton::Grip, false);
    run.Step(2);
    if (!HeldBy(side)) return;
    // A game put it there, into an open hand. It needs time to fall out of reach.
    Tap(run, side, ControllerButton::Grip);
    run.Wait(1);
}

void Click(GameRun& run, const Object& control) {
    Require(control.IsActive(), fmt::format("{} is shown", control.Path()));
    const Ref<RectTransform> rect = control.GetComponent<RectTransform>();
    const HandSide side = Rig().UIPointerHandSide();
    // A rectangle's origin is its pivot, which may lie on an edge, so the ray goes to the centre
    // of the rectangle instead.
    PointAt(run, side, rect ? control.TransformPoint(Vec3(rect->LocalRect().Center(), 0)) : control.Position());
    Tap(run, side, ControllerButton::Trigger);
}

// An empty `within` lets every candidate through. The result refers to the component itself and
// not to the span, so the caller's temporary vector may go.
Component& detail::Nearest(std::span<const Ref<Component>> candidates, std::string_view within, const Type& type) {
    Component* nearest = nullptr;
    const auto distance = [](const Component& component) {
        return Distance(component.Owner().Position(), Rig().HeadPosition());
    };
    for (const Ref<Component>& candidate : candidates) {
        if (!within.empty() && !IsWithinNamed(&candidate->Owner(), within)) continue;
        // A strict comparison, so the earlier of two equally near candidates stays: of 3 m, 1 m
        // and 1 m, the second is chosen.
        if (!nearest || distance(*candidate) < distance(*nearest)) nearest = candidate.Get();
    }
    Require(nearest, fmt::format("there is a {} {}", type.Name(), within));
    return *nearest;
}

}  // namespace orvex::autoplay
