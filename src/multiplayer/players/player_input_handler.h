#pragma once

#include "core/prelude.h"
#include "engine/scene/component.h"
#include "multiplayer/players/input_data.h"

namespace engine::net {
class NetworkInput;
class Runner;
}  // namespace engine::net

namespace orvex {

class LocalPlayer;
class LocomotionTeleport;
class NetworkPlayer;
class PlayerMovementControllerBase;

/// On the local rig in a session: fills the player's input record at every poll of the runner, from the hands, the
/// headset and the rig's root, and marks the records of a snap turn and of a teleport, which make the others see the
/// player jump rather than glide.
class PlayerInputHandler : public Component {
    DECLARE_TYPE(PlayerInputHandler, Component);

public:
    /// Starts listening to the runner's polls, the rig's snap turns and its teleports. Called once by the rig.
    void Initialise(NetworkPlayer& networkPlayer, LocalPlayer& localPlayer);

    /// The record as the last poll left it.
    orvex::InputData InputData() const { return m_inputData; }

    /// At every poll: builds the record and hands it to the runner as this tick's input.
    void OnInput(engine::net::Runner& runner, engine::net::NetworkInput& input);

private:
    void OnDestroy() override;
    void OnSnapTurn(float delta, float angle);
    void OnTeleportStart();
    void OnTeleportEnd();
    void OnTeleportCutShort();
    void OnTeleported(Object& rig, Vec3 position, Quat rotation);
    void Unsubscribe();

    orvex::InputData m_inputData;
    Ref<NetworkPlayer> m_networkPlayer;
    Ref<LocalPlayer> m_localPlayer;
    // Whose events it listens to, so that it can leave them even once the rig's parts have changed.
    Ref<PlayerMovementControllerBase> m_movementController;
    Ref<LocomotionTeleport> m_locomotionTeleport;
    bool m_isSnapTurning = false;  ///< A snap turn since the last poll.
    bool m_isTeleporting = false;  ///< From the teleport's move until it has landed.
    /// The rig was put somewhere else since the last poll (an area's teleport, a portal, a step back, a drop, a reset
    /// to a boundary's middle) or the headset was recentred: the next record is one of a teleport.
    bool m_hasJumped = false;
    int m_recentreCount = 0;  ///< The headset's recentres as the last poll saw them.
};

}  // namespace orvex
