#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/http/http_message.h"

namespace engine {

/// Carries any number of requests at once on one thread of its own, which starts with the first request.
/// Code on the main thread wants `Web` instead. A request to an https address follows redirects to https only.
class HttpTransport {
public:
    using Completion = std::function<void(HttpResponse)>;

    /// `trustedCertificates`, in PEM, stand in place of the system's authorities: for a server of one's own.
    explicit HttpTransport(std::string trustedCertificates = {});
    /// Fails the requests that are still under way, calling their completions, and does not wait for any server.
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    /// Any thread may call it. `completion` is called exactly once, on the transport's thread, and must not throw.
    void Send(HttpRequest request, Completion completion);

    /// Blocks until every completion has returned, or for `timeout` real seconds. Tells whether they all have.
    bool WaitUntilIdle(float timeout);

private:
    class Driver;

    std::unique_ptr<Driver> m_driver;
};

}  // namespace engine
