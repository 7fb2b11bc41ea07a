#pragma once

#include <string_view>

#include "autoplay/game_run.h"
#include "player/grabbing/grabbable.h"
#include "player/rig/player.h"

// The scripted player's head and hands. Positions are in the world. Those that take no time only set the device, which
// the game sees from its next frame.
namespace orvex::autoplay {

inline constexpr HandSide kHands[] = {HandSide::Left, HandSide::Right};

inline Player& Rig() { return *Player::Instance; }
inline Ref<Grabbable> HeldBy(HandSide side) { return Rig().HandOn(side)->CurrentGrabbedObject(); }
ControllerState& Controller(GameRun& run, HandSide side);

TrackedPose HeadPose(GameRun& run);
/// Where the body faces: the head's turn about the vertical.
Quat Facing(GameRun& run);
/// Turns the head, and the resting hands with it.
void LookAt(GameRun& run, Vec3 target);
/// Steps across the play area to a point of the floor, as a player does in a room: the head and the resting hands
/// move, and the rig stays where it is.
void StepTo(GameRun& run, Vec3 target);

TrackedPose HandPose(GameRun& run, HandSide side);
void SetHandPose(GameRun& run, HandSide side, TrackedPose pose);
/// In front of the hip, pointing ahead.
TrackedPose RestPose(GameRun& run, HandSide side);
/// The pose of the hand that puts what it holds at `wanted`.
TrackedPose GripFor(HandSide side, TrackedPose wanted);
TrackedPose Blend(const TrackedPose& from, const TrackedPose& to, float t);
void MoveHand(GameRun& run, HandSide side, TrackedPose to, float seconds = 0.3f);
/// Aims a hand's ray.
void PointAt(GameRun& run, HandSide side, Vec3 target);

void SetButton(GameRun& run, HandSide side, ControllerButton button, bool held);
/// Presses and releases.
void Tap(GameRun& run, HandSide side, ControllerButton button, float heldSeconds = 0.05f);

/// Reaches for it, or pulls it from afar, and keeps the grip squeezed.
void Take(GameRun& run, HandSide side, Grabbable& grabbable);
void LetGo(GameRun& run, HandSide side);

/// Aims the pointing hand's ray at a control on a screen, and clicks.
void Click(GameRun& run, const Object& control);

namespace detail {
Component& Nearest(std::span<const Ref<Component>> candidates, std::string_view within, const Type& type);
}

/// The active `T` nearest to the player; with `within`, only on or under an object of that name. Fails without one.
template <class T>
T& Nearest(std::string_view within = {}) {
    const std::vector<Ref<T>> found = FindComponents<T>();
    return static_cast<T&>(
        detail::Nearest(std::vector<Ref<Component>>(found.begin(), found.end()), within, TypeOf<T>()));
}

}  // namespace orvex::autoplay
