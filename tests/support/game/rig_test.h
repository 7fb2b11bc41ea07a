#pragma once

#include "player/grabbing/grabbable.h"
#include "player/hands/hand.h"
#include "player/rig/player.h"
#include "support/game/platform_test.h"

namespace orvex {

/// A test with the platform, the audio and the player's rig, which stands at the origin and is worn by a scripted
/// headset. There is no floor. Positions are in the world, and the helpers run the frames that they need.
class RigTest : public Platform::PlatformTest {
public:
    static constexpr HandSide kLeftHand = HandSide::Left;
    static constexpr HandSide kRightHand = HandSide::Right;

    RigTest() { StartRig(); }

    /// For a test that has restarted the runtime, say to connect an `AnalyticsRecorder` before the platform starts.
    void StartRig();

    /// Replaces the rig that there is. Runs no frame.
    Player& SpawnRig(Vec3 position = kZero);
    /// A slab of the Environment layer, whose top is at `top`.
    Object& SpawnFloor(Vec3 top = kZero, float width = 40);
    /// A 20 m floor with a navigation mesh, and the head with the hands a little in front of it and to either side.
    void StandOnWalkableFloor(Vec3 head);
    /// An apple that hangs where it is put until it is pulled or thrown. `fields` go into its `Grabbable`.
    Grabbable& SpawnGrabbable(Vec3 position, std::string_view fields = "");

    static Player& Rig() { return *Player::Instance; }
    static Hand& HandOn(HandSide side) { return *Rig().HandOn(side).As<Hand>(); }
    static Ref<Grabbable> HeldBy(HandSide side) { return HandOn(side).CurrentGrabbedObject(); }
    /// What the device reports, from the next frame on: the stick, the axes, the pose in tracking space.
    ControllerState& Controller(HandSide side) const { return headset->Controller(DeviceSide(side)); }
    /// What its motor is doing now.
    static float Vibration(HandSide side) { return Headset::Get().Controller(DeviceSide(side)).Vibration().amplitude; }

    void PlaceHead(Vec3 position, Quat rotation = {});
    /// Runs no frame.
    void SetHandPose(HandSide side, Vec3 position, Quat rotation = {});
    /// Jumps there, and waits until the smoothed hand has caught up.
    void PlaceHand(HandSide side, Vec3 position, Quat rotation = {});
    /// Turns it where it is.
    void AimHand(HandSide side, Vec3 target);
    /// At an even speed, without turning. It returns while the hand still moves, a fraction of a frame behind.
    void MoveHand(HandSide side, Vec3 to, float seconds);

    // One frame each, and two for a click.
    void Press(HandSide side, ControllerButton button = ControllerButton::Grip);
    void Release(HandSide side, ControllerButton button = ControllerButton::Grip);
    void Click(HandSide side, ControllerButton button = ControllerButton::Trigger);

    /// Reaches for it and keeps the grip squeezed; `Release` lets go. Fails the test unless the hand then holds it.
    void Grab(HandSide side, Grabbable& grabbable);

private:
    static ControllerSide DeviceSide(HandSide side) {
        return side == kLeftHand ? ControllerSide::Left : ControllerSide::Right;
    }

    /// Of the device, in the world.
    TrackedPose DevicePose(HandSide side) const;
};

}  // namespace orvex
