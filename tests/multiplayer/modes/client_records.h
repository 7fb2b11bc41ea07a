#pragma once

#include <algorithm>

#include "core/prelude.h"
#include "engine/net/network_input.h"
#include "engine/net/runner.h"
#include "multiplayer/players/input_data.h"
#include "multiplayer/session/server_manager.h"

namespace orvex {

/// A client's records as its player's rig makes them: the head where the test puts it, the feet under it and the hands
/// before it, and a move marked as a teleport in the few records after it, as the arena teleport's are. Heard no more
/// once it is gone, even when an assertion ends the test early.
class ClientRecords {
public:
    ClientRecords(Entity& listener, engine::net::Runner& client, Vec3 head) : m_listener(listener), m_head(head) {
        ServerManager::OnInputCollect->Subscribe(
            &listener, [this, &client](engine::net::Runner& runner, engine::net::NetworkInput& input) {
                if (&runner != &client) return;
                InputData sent;
                sent.m_headPosition = m_head;
                sent.m_feetPosition = m_head - Vec3(0, 1.65f, 0);
                sent.m_leftHandInput.m_position = sent.m_rightHandInput.m_position = m_head - Vec3(0, 0.5f, 0);
                sent.SetState(InputState::Teleport, m_teleportRecords > 0);
                m_teleportRecords = std::max(0, m_teleportRecords - 1);
                input.Set(sent);
            });
    }
    ClientRecords(const ClientRecords&) = delete;
    ClientRecords& operator=(const ClientRecords&) = delete;
    ~ClientRecords() { ServerManager::OnInputCollect->UnsubscribeAll(&m_listener); }

    void TeleportTo(Vec3 to) {
        m_head = to;
        m_teleportRecords = 3;
    }
    Vec3 Head() const { return m_head; }

private:
    Entity& m_listener;
    Vec3 m_head;
    int m_teleportRecords = 0;
};

}  // namespace orvex
