#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class TextGraphic;

namespace net {

class Runner;

/// A runner's statistics as a few lines of text: its role, players and tick, its round trip or tick cost, the traffic
/// each way, what it dropped or refused (by reason, once there is any) and the players let go for it. "No session"
/// while it is not running.
std::string FormatNetworkStatistics(const Runner* runner);

/// Shows the statistics of the runner that it is given on a text, refreshed a few times a second of real time. It
/// shows "No session" until it has one, and again once that runner has stopped or is gone.
class NetworkStatsOverlay : public Component {
    DECLARE_TYPE(NetworkStatsOverlay, Component);

public:
    /// Shows this runner from now on; none clears it.
    void SetRunner(net::Runner* runner);
    net::Runner* Runner() const;
    /// Writes the text now.
    void Refresh();

private:
    void OnEnable() override { Refresh(); }
    void OnFrame() override;

    Ref<TextGraphic> m_text;
    float m_refreshInterval = 0.5f;  ///< Seconds of real time.

    Ref<net::Runner> m_runner;
    float m_sinceRefresh = 0;
};

}  // namespace net
}  // namespace engine
