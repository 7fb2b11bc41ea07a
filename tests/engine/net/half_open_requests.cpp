#include "half_open_requests.h"

#include <array>
#include <vector>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value >> 16));
    Put16(out, static_cast<std::uint16_t>(value));
}

}  // namespace

HalfOpenRequests::HalfOpenRequests() : m_socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

HalfOpenRequests::~HalfOpenRequests() { close(m_socket); }

void HalfOpenRequests::Send(const std::string& address, int count, std::uint32_t tag) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    target.sin_port = htons(static_cast<std::uint16_t>(std::stoi(address.substr(address.rfind(':') + 1))));
    for (int i = 0; i < count; ++i) {
        const std::uint32_t id = m_nextId++;
        std::vector<std::uint8_t> request;
        Put16(request, kNoPeer | kHasSendTime);
        Put16(request, 0);                                               // send time
        request.insert(request.end(), {kConnect | kAcknowledge, 0xFF});  // command, channel
        Put16(request, 1);                                               // reliable sequence number
        Put16(request, static_cast<std::uint16_t>(id & 0xFFF));          // this side's peer
        request.insert(request.end(), {0xFF, 0xFF});                     // sessions
        for (const std::uint32_t word : {1392U, 32768U, 2U, 0U, 0U, 5000U, 2U, 2U, id, tag}) Put32(request, word);
        sendto(m_socket, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    }
}

void HalfOpenRequests::Receive() {
    std::array<std::uint8_t, 2048> buffer{};
    for (ssize_t size; (size = recv(m_socket, buffer.data(), buffer.size(), 0)) > 0;) {
        const std::size_t offset = (buffer[0] << 8 & kHasSendTime) != 0 ? 4 : 2;
        if (static_cast<std::size_t>(size) <= offset) continue;
        const std::uint8_t command = buffer[offset] & kCommandMask;
        if (command == kVerifyConnect) ++accepted;
        if (command == kDisconnect) ++ended;
    }
}

UnfinishedHandshakes::UnfinishedHandshakes() : m_host(enet_host_create(nullptr, 64, 2, 0, 0)) {
    EXPECT_NE(m_host, nullptr);
}

UnfinishedHandshakes::~UnfinishedHandshakes() {
    if (m_host) enet_host_destroy(m_host);
}

void UnfinishedHandshakes::Connect(const std::string& address, int count) {
    ENetAddress target{};
    enet_address_set_host_ip(&target, "127.0.0.1");
    target.port = static_cast<enet_uint16>(std::stoi(address.substr(address.rfind(':') + 1)));
    for (int i = 0; i < count; ++i) EXPECT_NE(enet_host_connect(m_host, &target, 2, detail::kConnectTag), nullptr);
}

void UnfinishedHandshakes::Serve(std::uint64_t milliseconds) {
    enet_time_set(static_cast<enet_uint32>(milliseconds));
    ENetEvent event;
    while (enet_host_service(m_host, &event, 0) > 0) {
        if (event.type == ENET_EVENT_TYPE_CONNECT) ++connected;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) ++ended;
        if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
}

}  // namespace engine::net
