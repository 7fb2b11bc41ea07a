#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/runner.h"

namespace engine::net::detail {

/// A host lets a client go once what it refused of it outruns `kRefusalsForgivenPerSecond` by `kRefusalAllowance`: a
/// fair client on the worst network that the layer is tested on has a refusal now and then (a call to an object that
/// went while the call was on its way, say), a flood of forged calls thousands a second.
inline constexpr double kRefusalAllowance = 1000;
inline constexpr double kRefusalsForgivenPerSecond = 50;
/// The log has at most one line a second about what was refused of one peer.
inline constexpr std::uint64_t kRefusalLogIntervalMs = 1000;

/// What was refused of one peer: the reasons since the last line about it, and how far it is over the allowance.
class RefusalTally {
public:
    /// Without `toLog`, it counts toward the allowance only: whoever refused it logs it.
    void Count(RefusalReason reason, std::uint64_t nowMs, bool toLog = true);
    /// Whether a line about it is due: something not yet logged, and a second since the last line.
    bool IsLogDue(std::uint64_t nowMs) const;
    /// What was refused since the last line, as "3 UnknownTarget, 1 NotASource", and counts it as logged now.
    std::string TakeUnlogged(std::uint64_t nowMs);
    /// How many are not yet logged.
    std::uint64_t Unlogged() const;
    bool IsOverAllowance() const { return m_excess > kRefusalAllowance; }

    bool letGo = false;  ///< Let go: nothing more of it is read.

private:
    std::array<std::uint64_t, kRefusalReasonCount> m_unlogged{};
    std::optional<std::uint64_t> m_loggedAtMs;
    double m_excess = 0;
    std::uint64_t m_excessAtMs = 0;
};

}  // namespace engine::net::detail
