#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A web server on a free loopback port, which records what it is asked. Until told otherwise it answers 200.
class TestServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::string location;  ///< For redirects.
        bool hang = false;     ///< Says nothing until the server is destroyed.
    };

    /// Runs on a thread of the server, for one request at a time.
    using Handler = std::function<Reply(const Request&)>;

    enum class Security { Plain, Tls };

    /// With `Tls`, it speaks https with a certificate of its own for 127.0.0.1.
    explicit TestServer(Security security = Security::Plain);
    ~TestServer();

    /// An address at which connections are refused.
    static std::string RefusingUrl();

    std::string Url(const std::string& path = "/") const;
    /// The certificate, in PEM, that a client must trust to speak to a `Tls` server.
    std::string Certificate() const;
    void SetHandler(Handler handler);
    void AlwaysReply(const Reply& reply);

    std::vector<Request> Requests() const;
    /// Returns the requests as soon as there are `count`. Fails the test if they do not come.
    std::vector<Request> WaitForRequests(size_t count) const;

private:
    struct State;

    std::unique_ptr<State> m_state;
};

}  // namespace engine
