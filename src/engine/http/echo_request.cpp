#include "engine/http/echo_request.h"

#include <arpa/inet.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

// The unprivileged kind of ICMP socket: the kernel fills in the id and the checksum, and passes on only our reply.
EchoRequest::EchoRequest(const std::string& address)
    : m_socket(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP)) {
    sockaddr_in target{.sin_family = AF_INET};
    if (m_socket < 0 || inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return;
    const icmphdr echo{.type = ICMP_ECHO};
    m_sent = sendto(m_socket, &echo, sizeof echo, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) > 0;
}

EchoRequest::~EchoRequest() {
    if (m_socket >= 0) close(m_socket);
}

bool EchoRequest::HasReply() {
    icmphdr reply{};
    if (m_sent && recv(m_socket, &reply, sizeof reply, 0) > 0 && reply.type == ICMP_ECHOREPLY) m_replied = true;
    return m_replied;
}

}  // namespace engine
