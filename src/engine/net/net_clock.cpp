/*
 * Supplies real time as milliseconds of the monotonic steady clock, which setting the system's
 * time does not move, through one object built at the first call.
 */
#include <chrono>

#include "engine/net/rpc.h"  // Before the runner, whose friends it declares.
#include "engine/net/runner.h"

namespace engine::net {
namespace {

class SteadyClock final : public NetClock {
public:
    std::uint64_t Milliseconds() const override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
};

}  // namespace

NetClock& RealClock() {
    static SteadyClock clock;
    return clock;
}

}  // namespace engine::net
