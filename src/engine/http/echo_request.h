#pragma once

#include <string>

namespace engine {

/// One ICMP echo to a numeric IPv4 address, sent by the constructor. Nothing here blocks. Where the address is
/// malformed or the system forbids echoes, no reply ever comes.
class EchoRequest {
public:
    explicit EchoRequest(const std::string& address);
    ~EchoRequest();
    EchoRequest(const EchoRequest&) = delete;
    EchoRequest& operator=(const EchoRequest&) = delete;

    bool WasSent() const { return m_sent; }
    bool HasReply();

private:
    int m_socket = -1;
    bool m_sent = false;
    bool m_replied = false;
};

}  // namespace engine
