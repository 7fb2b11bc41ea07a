#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/scene/ref.h"

namespace engine::net {

class NetworkObject;

/// Where a runner finds the lobby, and what makes two builds able to play together. A copy of `Global()` goes with
/// every start; the game may change the global one from its own settings first.
struct AppSettings {
    DECLARE_RECORD(AppSettings);

    /// Builds with other ids or versions refuse each other (`IncompatibleConfiguration`).
    std::string m_appIdNetwork = "orvex";
    std::string m_appIdVoice = "orvex-voice";
    std::string m_appVersion;
    /// The lobby's region to use; empty chooses the first that the lobby lists.
    std::string m_fixedRegion;
    /// The lobby. A game that finds none on loopback starts one inside itself.
    std::string m_server = "127.0.0.1";
    std::int32_t m_port = 27850;

    static AppSettings& Global();
    /// Takes the lobby from "ADDRESS:PORT" (an IPv4 address or "localhost"); false, changing nothing, for anything
    /// else.
    bool SetLobbyAddress(std::string_view address);
};

/// How sessions run: the tick, the time-outs and the templates that may be spawned. Content: "resources/NetworkConfig".
class NetworkConfig : public Asset {
    DECLARE_TYPE(NetworkConfig, Asset);

public:
    std::int32_t m_tickRate = 30;  ///< Ticks a second.
    /// Snapshots a second that the host sends each client, spread over the ticks; at most the tick rate.
    std::int32_t m_snapshotSendRate = 15;
    float m_connectionTimeout = 20;  ///< Seconds of silence after which a peer is gone; above 500 ticks.
    /// Seconds that a connection attempt, to the lobby or a host, may wait for the other side's next step.
    float m_connectTimeout = 5;
    /// Seconds that joining a host may take in all: an attempt that times out is made again within them.
    float m_joinTimeout = 60;
    std::int32_t m_lagCompensationTicks = 64;  ///< How many past ticks of hitboxes are kept.
    std::int32_t m_maxReliableBytes = 16384;   ///< The largest reliable message to the host.
    /// Every template that may be spawned, in an order that all peers share: a spawn names its place in this list.
    std::vector<Ref<NetworkObject>> m_templates;

    float TickDuration() const { return 1.0f / static_cast<float>(m_tickRate); }
    /// The snapshot rate as the host keeps it: from 1 a second to the tick rate.
    std::int32_t SnapshotSendRate() const;
    /// The most ticks between two snapshots that a client is sent.
    std::int32_t SnapshotGapTicks() const;
    /// -1 when it is not in the list.
    int IndexOf(const NetworkObject& source) const;
    /// A digest of the list, the tick and the snapshot rate, which peers compare when they connect.
    std::uint64_t Fingerprint() const;
};

}  // namespace engine::net
