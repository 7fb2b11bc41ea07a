#pragma once

#include <string>

#include "core/prelude.h"
#include "engine/content/asset.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace orvex {

/// The hosts that tell whether the internet can be reached: `resources/ReachabilitySettings`. Each is a host's name,
/// which is asked over https, or a whole address.
class ReachabilitySettings : public Asset {
    DECLARE_TYPE(ReachabilitySettings, Asset);

public:
    std::string PingIPGlobal;
    std::string PingIPChina;
};

namespace NetworkUtils {

/// Runs `PingHttp` for ever, waiting `checkEvery` seconds of game time after each answer.
Routine PingPeriodically(Callback<bool> onCheck, float checkEvery, float pingTimeout, std::string address);

/// Whether a HEAD request succeeds. The time-out is cut to whole seconds, and is at least one. An empty address stands
/// for services on this machine: nothing is sent, and the answer is yes in the next frame.
Routine PingHttp(Callback<bool> onCheck, float pingTimeout, std::string address);

/// Whether an ICMP echo comes back within `pingTimeout` seconds of game time.
Routine Ping(Callback<bool> onCheck, float pingTimeout, std::string ip);

}  // namespace NetworkUtils
}  // namespace orvex
