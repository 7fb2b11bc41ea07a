/*
 * Describes the network settings and derives from them the values that a session runs on. The send
 * rate is clamped first, and both the snapshot gap and the fingerprint are computed from the
 * clamped rate, so rates that act alike also compare alike.
 */
#include "engine/net/network_config.h"

#include <algorithm>

#include "engine/net/internal/transport.h"
#include "engine/net/network_object.h"
#include "engine/scene/per_run.h"

namespace engine::net {

DESCRIBE_TYPE(AppSettings) {
    FIELD(m_appIdNetwork);
    FIELD(m_appIdVoice);
    FIELD(m_appVersion);
    FIELD(m_fixedRegion);
    FIELD(m_server);
    FIELD(m_port);
}

DESCRIBE_TYPE(NetworkConfig) {
    FIELD(m_tickRate);
    FIELD(m_snapshotSendRate);
    FIELD(m_connectionTimeout);
    FIELD(m_connectTimeout);
    FIELD(m_joinTimeout);
    FIELD(m_lagCompensationTicks);
    FIELD(m_maxReliableBytes);
    FIELD(m_templates);
}

namespace {
PerRun<AppSettings> s_global;
}

AppSettings& AppSettings::Global() { return *s_global; }

bool AppSettings::SetLobbyAddress(std::string_view address) {
    std::uint32_t host = 0;
    std::uint16_t port = 0;
    const std::string text(address);
    // Nothing is assigned until the whole text has passed, so a refused address leaves the old
    // server and port paired.
    if (!detail::ParseAddress(text, host, port) || port == 0) return false;
    m_server = text.substr(0, text.rfind(':'));
    m_port = port;
    return true;
}

int NetworkConfig::IndexOf(const NetworkObject& source) const {
    for (std::size_t i = 0; i < m_templates.size(); ++i) {
        if (m_templates[i].Get() == &source) return static_cast<int>(i);
    }
    return -1;
}

std::int32_t NetworkConfig::SnapshotSendRate() const {
    // The inner max keeps the upper bound from falling below the lower one, which clamp requires.
    // At 30 ticks a second, a rate of 60 becomes 30 and a rate of 0 becomes 1.
    return std::clamp(m_snapshotSendRate, 1, std::max(1, m_tickRate));
}

std::int32_t NetworkConfig::SnapshotGapTicks() const {
    const std::int32_t ticks = std::max(1, m_tickRate);
    // Rounds the division up: 30 ticks at 20 snapshots a second give (30 + 19) / 20 = 2, where
    // plain division would give 1.
    return (ticks + SnapshotSendRate() - 1) / SnapshotSendRate();
}

std::uint64_t NetworkConfig::Fingerprint() const {
    // FNV-1a over what peers must agree on: the tick, the snapshot rate and the templates' names, in order.
    std::uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](std::string_view text) {
        for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        // Ends each text with an extra byte, so that "ab", "c" and "a", "bc" do not run together
        // into the same input.
        hash = (hash ^ 0xFF) * 1099511628211ULL;
    };
    mix(std::to_string(m_tickRate));
    mix(std::to_string(SnapshotSendRate()));
    // An empty entry is mixed as an empty name, so it still counts towards the order of the list.
    for (const Ref<NetworkObject>& source : m_templates) mix(source ? source->Owner().Name() : "");
    return hash;
}

}  // namespace engine::net
