/*
 * Tests reachability either by an HTTP request or by an ICMP echo, and reports through a callback.
 * PingPeriodically repeats the HTTP test until its routine is stopped.
 */
#include "platform/network_utils.h"

#include <algorithm>
#include <cmath>

#include "engine/http/echo_request.h"
#include "engine/http/web.h"
#include "engine/scene/time.h"

namespace orvex {

DESCRIBE_TYPE(ReachabilitySettings) {
    FIELD(PingIPGlobal);
    FIELD(PingIPChina);
}

Routine NetworkUtils::PingPeriodically(Callback<bool> onCheck, float checkEvery, float pingTimeout,
                                       std::string address) {
    while (true) {
        // The wait begins only after the answer, so requests do not overlap and the real period is
        // the answer's time plus `checkEvery`.
        co_await PingHttp(onCheck, pingTimeout, address);
        co_await Seconds(checkEvery);
    }
}

Routine NetworkUtils::PingHttp(Callback<bool> onCheck, float pingTimeout, std::string address) {
    if (address.empty()) {
        co_await NextFrame();
        onCheck(true);
        co_return;
    }
    const HttpRequest request{.method = HttpMethod::Head,
                              .url = address.find("://") == std::string::npos ? "https://" + address : address,
                              .timeout = std::trunc(std::max(pingTimeout, 1.0f))};
    const HttpResponse response = co_await Web::Send(request);
    onCheck(response.Succeeded());
}

Routine NetworkUtils::Ping(Callback<bool> onCheck, float pingTimeout, std::string ip) {
    EchoRequest echo(ip);
    const float deadline = Time::Now() + pingTimeout;
    while (!echo.HasReply() && Time::Now() < deadline) co_await NextFrame();
    // The clock alone decides: leaving the loop before the deadline means that a reply came.
    onCheck(Time::Now() < deadline);
}

}  // namespace orvex
