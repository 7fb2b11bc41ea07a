#pragma once

#include "engine/net/networked.h"
#include "player/hands/i_hand.h"

namespace orvex {

class NetworkGrabbable;
struct HandInputData;
struct InputData;

/// One hand of a networked player. The owner fills its part of each tick's input record; the host and the owner apply
/// that record in the player's tick, which moves the hand and drives what it grabs. Other peers show it from state.
class NetworkHand : public engine::net::NetworkBehaviour, public IHand {
    DECLARE_TYPE(NetworkHand, NetworkBehaviour, IHand);

public:
    /// On the owner, at each input poll: writes the controller's pose, buttons, finger curls and selection.
    void OnInput(HandInputData& handInputData);
    /// On the host and the owner, every tick, resimulated ones included.
    void ApplyInput(const InputData& inputData, const HandInputData& handInputData);
    /// The settings button was let go of in the tick just applied.
    bool NetworkSettingsUp() const;

    /// Puts down whatever it holds and takes `grabbable` at once, without a pull.
    void SetGrabbable(NetworkGrabbable& grabbable);
    /// Lets go of `grabbable` when it holds it.
    void UnsetGrabbable(NetworkGrabbable& grabbable);
    /// Where `grabbable` sits when this hand holds it, in world space.
    void GetPositionRotation(const NetworkGrabbable& grabbable, Vec3& position, Quat& rotation) const;
    /// The grabbable that it holds, or none.
    Ref<NetworkGrabbable> CurrentGrabbable() const;

    /// On the owner the hand and its bracelet render as the local rig's; elsewhere on the default layer.
    void SetLocal(bool isLocalPlayer);
};

}  // namespace orvex
