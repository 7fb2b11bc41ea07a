#include "half_open_requests.h"

#include <array>
#include <cstring>
#include <vector>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/internal/secure_session.h"
#include "engine/net/internal/transport.h"

namespace engine::net {
namespace {

// The datagrams' protocol, as far as a request to connect and its answers go: a header of the peer's number (with a
// flag for a send time that follows), then commands, each led by its kind.
constexpr std::uint16_t kNoPeer = 0xFFF;
constexpr std::uint16_t kHasSendTime = 0x8000;
constexpr std::uint8_t kConnect = 2;
constexpr std::uint8_t kVerifyConnect = 3;
constexpr std::uint8_t kDisconnect = 4;
constexpr std::uint8_t kCommandMask = 0x0F;
constexpr std::uint8_t kAcknowledge = 0x80;
// A listener's answer with a cookie: a header of every flag, the id of the request answered, and the cookie, each as
// the request carries its id.
constexpr std::size_t kCookieBytes = 10;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value >> 16));
    Put16(out, static_cast<std::uint16_t>(value));
}

/// The request's id goes as the sender keeps it, byte for byte, and comes back so.
void PutRaw(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &value, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

bool IsCookie(const std::uint8_t* data, std::size_t size) {
    return size == kCookieBytes && data[0] == 0xFF && data[1] == 0xFF;
}

std::uint32_t RawAt(const std::uint8_t* data) {
    std::uint32_t value = 0;
    std::memcpy(&value, data, sizeof value);
    return value;
}

/// 127.0.0.2 onwards: 127.0.0.1 is the players'.
in_addr_t StrangerAddress(std::size_t index) { return htonl(INADDR_LOOPBACK + 1 + static_cast<in_addr_t>(index)); }

sockaddr_in Target(const std::string& address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    target.sin_port = htons(static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1))));
    return target;
}

std::vector<std::uint8_t> Request(std::uint32_t id, std::uint32_t tag) {
    std::vector<std::uint8_t> request;
    Put16(request, kNoPeer | kHasSendTime);
    Put16(request, 0);                                               // send time
    request.insert(request.end(), {kConnect | kAcknowledge, 0xFF});  // command, channel
    Put16(request, 1);                                               // reliable sequence number
    Put16(request, 0);                                               // this side's peer
    request.insert(request.end(), {0xFF, 0xFF});                     // sessions
    for (const std::uint32_t word : {1392U, 32768U, 2U, 0U, 0U, 5000U, 2U, 2U}) Put32(request, word);
    PutRaw(request, id);
    Put32(request, tag);
    return request;
}

/// The request of a connecting peer goes again at once, with the cookie as its id, as the game's own transport does.
int ENET_CALLBACK TakeCookie(ENetHost* host, ENetEvent* /*event*/) {
    if (!IsCookie(host->receivedData, host->receivedDataLength)) return 0;
    const std::uint32_t answered = RawAt(host->receivedData + 2);
    const std::uint32_t cookie = RawAt(host->receivedData + 6);
    for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
        if (peer->state != ENET_PEER_STATE_CONNECTING || peer->connectID != answered) continue;
        detail::BringBackCookie(*peer, cookie);
        return 1;
    }
    return 1;
}

}  // namespace

HalfOpenRequests::HalfOpenRequests(int addresses, bool bringsCookies)
    : acceptedAt(static_cast<std::size_t>(addresses)),
      cookies(static_cast<std::size_t>(addresses)),
      m_bringsCookies(bringsCookies) {
    for (int i = 0; i < addresses; ++i) {
        const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = StrangerAddress(static_cast<std::size_t>(i));
        EXPECT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        m_sockets.push_back(socket);
    }
}

HalfOpenRequests::~HalfOpenRequests() {
    for (const int socket : m_sockets) close(socket);
}

void HalfOpenRequests::Send(const std::string& address, int count, std::uint32_t tag) {
    m_target = address;
    m_tag = tag;
    for (int i = 0; i < count; ++i) {
        SendWithId(address, m_nextSocket, m_nextId++, tag);
        m_nextSocket = (m_nextSocket + 1) % m_sockets.size();
    }
}

void HalfOpenRequests::SendWithId(const std::string& address, std::size_t from, std::uint32_t id, std::uint32_t tag) {
    const std::vector<std::uint8_t> request = Request(id, tag);
    sockaddr_in target = Target(address);
    sendto(m_sockets[from], request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
}

void HalfOpenRequests::Receive() {
    std::array<std::uint8_t, 2048> buffer{};
    for (std::size_t from = 0; from < m_sockets.size(); ++from) {
        for (ssize_t size; (size = recv(m_sockets[from], buffer.data(), buffer.size(), 0)) > 0;) {
            if (IsCookie(buffer.data(), static_cast<std::size_t>(size))) {
                const std::uint32_t cookie = RawAt(buffer.data() + 6);
                cookies[from].push_back(cookie);
                if (m_bringsCookies) SendWithId(m_target, from, cookie, m_tag);
                continue;
            }
            const std::size_t offset = (buffer[0] << 8 & kHasSendTime) != 0 ? 4 : 2;
            if (static_cast<std::size_t>(size) <= offset) continue;
            const std::uint8_t command = buffer[offset] & kCommandMask;
            if (command == kVerifyConnect) {
                ++accepted;
                ++acceptedAt[from];
            }
            if (command == kDisconnect) ++ended;
        }
    }
}

/// The key exchange of one connection.
struct UnfinishedHandshakes::Exchange {
    detail::SecureSession session = detail::SecureSession::Client(std::nullopt);
};

UnfinishedHandshakes::UnfinishedHandshakes(int addresses, bool finishesKeyExchange)
    : m_finishesKeyExchange(finishesKeyExchange) {
    for (int i = 0; i < addresses; ++i) {
        ENetAddress bound{.host = StrangerAddress(static_cast<std::size_t>(i)), .port = 0};
        ENetHost* host = enet_host_create(&bound, 64, 2, 0, 0);
        EXPECT_NE(host, nullptr);
        host->intercept = &TakeCookie;
        m_hosts.push_back(host);
    }
}

UnfinishedHandshakes::~UnfinishedHandshakes() {
    for (ENetHost* host : m_hosts) enet_host_destroy(host);
    for (Exchange* exchange : m_exchanges) delete exchange;
}

void UnfinishedHandshakes::Connect(const std::string& address, int count) {
    ENetAddress target{};
    enet_address_set_host_ip(&target, "127.0.0.1");
    target.port = static_cast<enet_uint16>(std::stoi(address.substr(address.rfind(':') + 1)));
    for (int i = 0; i < count; ++i) {
        EXPECT_NE(enet_host_connect(m_hosts[m_nextHost], &target, 2, detail::kConnectTag), nullptr);
        m_nextHost = (m_nextHost + 1) % m_hosts.size();
    }
}

void UnfinishedHandshakes::Serve(std::uint64_t milliseconds) {
    enet_time_set(static_cast<enet_uint32>(milliseconds));
    const auto send = [](ENetPeer* peer, const std::vector<std::uint8_t>& bytes) {
        enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    };
    for (ENetHost* host : m_hosts) {
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                ++connected;
                if (m_finishesKeyExchange) {
                    auto* exchange = m_exchanges.emplace_back(new Exchange);
                    event.peer->data = exchange;
                    send(event.peer, exchange->session.Hello());
                }
            }
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) ++ended;
            if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
            if (auto* exchange = static_cast<Exchange*>(event.peer->data)) {
                std::vector<std::uint8_t> payload, reply;
                exchange->session.Open(detail::Channel::Reliable, {event.packet->data, event.packet->dataLength},
                                       payload, reply);
                if (!reply.empty()) send(event.peer, reply);
                if (exchange->session.TakeEstablished()) ++exchanged;
            }
            enet_packet_destroy(event.packet);
        }
    }
}

}  // namespace engine::net
