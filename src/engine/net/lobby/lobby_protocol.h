#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/net/lobby/lobby_client.h"

namespace engine::net::detail {

/// What the lobby and its clients say to each other, one message a reliable payload: a kind byte, then its fields.
/// Decoding checks every field, and a message with anything wrong or left over is refused whole. Fields that a later
/// build added come last and may be left out, which is how an earlier build writes the message.
namespace lobby {

inline constexpr std::size_t kMaxNameLength = 32;
inline constexpr std::size_t kMaxAuthenticationBytes = 1024;
inline constexpr int kMaxRoomPlayers = 255;
/// The most rooms that one list carries. A busier lobby lists one room of each host's address before a second of any,
/// oldest first within each round.
inline constexpr std::uint32_t kMaxListedRooms = 256;
/// The most rooms that a search for an open room may be told to pass over: those that the player could not get into.
inline constexpr std::uint32_t kMaxSkippedRooms = 8;

enum class MessageKind : std::uint8_t {
    // From a client.
    Login = 1,
    RegisterRoom = 2,
    UpdateRoom = 3,
    UnregisterRoom = 4,
    FindRoom = 5,
    FindOpenRoom = 6,
    // From the lobby.
    LoggedIn = 65,
    SessionList = 66,
    Registered = 67,
    Found = 68,
    SeenAt = 69,
};

/// 1 to 32 printable ASCII characters: a room, a lobby or an application id.
bool IsValidName(std::string_view text);
/// The same, or empty: a region, a version, or a room name that the lobby is to choose.
bool IsValidOptionalName(std::string_view text);

struct LoginMessage {
    std::uint32_t request = 0;
    std::string lobbyName;
    std::string region;  ///< Empty: every region of the lobby.
    std::string appId;
    std::string appVersion;
    std::vector<std::uint8_t> authentication;
    /// The key that the tickets of the rooms that it finds are bound to; none from an earlier build.
    std::optional<JoinerKey> joiner;
};

struct RegisterRoomMessage {
    std::uint32_t request = 0;
    RoomRegistration room;
};

struct UpdateRoomMessage {
    int playerCount = 0;
    bool isOpen = true;
};

struct UnregisterRoomMessage {};

struct FindRoomMessage {
    std::uint32_t request = 0;
    std::string name;
    std::optional<std::string> region;  ///< None: the oldest room of that name in the login's regions.
};

struct FindOpenRoomMessage {
    std::uint32_t request = 0;
    /// Rooms that the player tried and could not get into, which the lobby passes over. Written only when there are
    /// any, so that a lobby of an earlier build reads the rest; their regions follow their names when each has one.
    std::vector<RoomName> skip;
};

using ClientMessage = std::variant<LoginMessage, RegisterRoomMessage, UpdateRoomMessage, UnregisterRoomMessage,
                                   FindRoomMessage, FindOpenRoomMessage>;

std::vector<std::uint8_t> Encode(const ClientMessage& message);
std::optional<ClientMessage> DecodeClientMessage(std::span<const std::uint8_t> bytes);

/// The lobby's answers and lists travel as the events that the client raises for them: `LoggedIn`, `SessionList`,
/// `Registered`, `Found` and `SeenAt`. A room travels with its details only in an answer that is `Ok`. `SeenAt` follows
/// each login as a message of its own, which a client of an earlier build drops as one that it cannot read.
std::vector<std::uint8_t> Encode(const LobbyEvent& event);
std::optional<LobbyEvent> DecodeLobbyEvent(std::span<const std::uint8_t> bytes);

}  // namespace lobby
}  // namespace engine::net::detail
