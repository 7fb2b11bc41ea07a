#pragma once

#include "core/prelude.h"
#include "engine/net/runner.h"

namespace orvex {

/// Beside the session's runner: hands each player's unlock upload to that player's `PlayerData` on the host.
class PlayerDataReceiver : public Component, public engine::net::INetworkRunnerCallbacks {
    DECLARE_TYPE(PlayerDataReceiver, Component, INetworkRunnerCallbacks);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnReliableDataReceived(engine::net::Runner& runner, engine::net::PlayerRef player,
                                std::span<const std::uint8_t> data) override;

    Ref<engine::net::Runner> m_runner;
};

}  // namespace orvex
