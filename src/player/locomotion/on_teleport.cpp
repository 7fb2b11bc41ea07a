#include "player/locomotion/locomotion_controller.h"
#include "player/locomotion/locomotion_teleport.h"
#include "player/rig/player.h"

namespace orvex {

/// Runs its list whenever the player begins an aimed teleport. It listens to the rig that exists when it is enabled.
class OnTeleport : public Component {
    DECLARE_TYPE(OnTeleport, Component);

private:
    void OnEnable() override {
        if (m_playEventOnEnable) Invoke();
        if (!Player::Instance || !Player::Instance->LocomotionController()) return;
        m_machine = Player::Instance->LocomotionController()->LocomotionTeleport();
        m_machine->EnterStateTeleporting.Subscribe(this, &Self::Invoke);
    }

    void OnDisable() override {
        if (m_machine) m_machine->EnterStateTeleporting.Unsubscribe(this, &Self::Invoke);
    }

    void Invoke() { m_onTeleportStarted.Raise(); }

    EventList<> m_onTeleportStarted;
    bool m_playEventOnEnable = true;

    Ref<LocomotionTeleport> m_machine;
};

DESCRIBE_TYPE(OnTeleport) {
    FIELD(m_onTeleportStarted);
    FIELD(m_playEventOnEnable);
}

}  // namespace orvex
