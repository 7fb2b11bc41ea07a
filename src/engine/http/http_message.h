#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class HttpMethod { Head, Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;                     ///< Only http and https are spoken, after a redirect too; from https, https.
    std::string json;                    ///< The body of a POST.
    float timeout = 30;                  ///< Real seconds for the whole exchange.
    size_t maxResponseBytes = 8u << 20;  ///< A longer answer fails the request.
};

struct HttpResponse {
    int status = 0;  ///< 0 when no whole answer came.
    std::string body;
    std::string error;  ///< Why the request did not succeed; empty when it did.

    /// Whether the server answered, and with a 2xx status.
    bool Succeeded() const { return status >= 200 && status < 300; }
};

}  // namespace engine
