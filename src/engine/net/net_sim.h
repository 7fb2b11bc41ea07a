#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

class NetClock;

/// How a relay misbehaves. Each datagram, in each direction, is dropped with probability `loss`, else sent once more
/// with probability `duplicates`, and each copy is held for `latencyMs` plus a uniform random part of up to
/// `jitterMs` either side, so that jitter reorders. The same seed gives the same faults for the same traffic.
struct NetSimSettings {
    std::uint32_t latencyMs = 0;
    std::uint32_t jitterMs = 0;
    float loss = 0;
    float duplicates = 0;
    std::uint64_t seed = 1;

    /// "latency=100,jitter=20,loss=0.05,duplicates=0,seed=7", any subset, in any order. Empty for a bad text, with
    /// `error` saying why.
    static std::optional<NetSimSettings> Parse(std::string_view text, std::string& error);

    /// What every runner that hosts in this run puts in front of itself, unless told otherwise: the game's hidden
    /// `--net-sim`. None by default.
    static std::optional<NetSimSettings>& ForHosts();
};

struct NetSimStatistics {
    std::uint64_t forwarded = 0;   ///< Datagrams sent on, each copy counted.
    std::uint64_t dropped = 0;     ///< Datagrams lost on purpose, or for want of room.
    std::uint64_t duplicated = 0;  ///< Datagrams sent on twice.
};

/// A loopback relay in front of one UDP address: whoever sends to the relay is forwarded to the target from a socket of
/// its own, and the answers come back the same way, misbehaving in both directions. Plain sockets, no encryption of
/// its own; it sees only what the peers already encrypted. Closing, it sends on at once what it still holds.
class NetSimRelay {
public:
    NetSimRelay(NetSimSettings settings, std::string targetAddress, const NetClock& clock);
    ~NetSimRelay();
    NetSimRelay(const NetSimRelay&) = delete;
    NetSimRelay& operator=(const NetSimRelay&) = delete;

    /// Binds on loopback, at any free port; false when it cannot.
    bool Start();
    /// "127.0.0.1:PORT" once started.
    std::string Address() const;
    /// Takes in what has arrived and sends what is due by the clock. Never blocks.
    void Pump();
    const NetSimStatistics& Statistics() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine::net
