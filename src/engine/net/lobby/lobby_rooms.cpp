#include "engine/net/lobby/lobby_rooms.h"

#include <fmt/format.h>
#include <sodium.h>

namespace engine::net::detail {
namespace {

/// A public room by its name; a private one by nothing that would let someone in.
std::string ShownName(const std::string& name, bool isVisible) {
    return isVisible ? fmt::format("'{}'", name) : std::string("(private)");
}

using namespace lobby;

/// The region part of a log line.
std::string InRegion(const std::string& region) { return region.empty() ? "" : fmt::format(" ({})", region); }

std::string HostOf(const std::string& address) { return address.substr(0, address.rfind(':')); }

/// How many clients each IP address holds.
template <class Clients>
std::map<std::string, int> ConnectionsByAddress(const Clients& clients) {
    std::map<std::string, int> held;
    for (const auto& [peer, client] : clients) ++held[client.host];
    return held;
}

/// A budget that grows back by one every `intervalMs` since `since`, to `burst` at most, as it stands at `now`.
double Refilled(double budget, std::uint64_t since, std::uint64_t now, double burst, std::uint64_t intervalMs) {
    const auto elapsed = static_cast<double>(now - std::min(now, since));
    return std::min(burst, budget + elapsed / static_cast<double>(intervalMs));
}

/// Takes one from a budget that grows back by one every `intervalMs`, to `burst` at most; false when there is none.
bool TakeOne(double& budget, std::uint64_t& since, std::uint64_t now, double burst, std::uint64_t intervalMs) {
    budget = Refilled(budget, since, now, burst, intervalMs);
    since = now;
    if (budget < 1) return false;
    budget -= 1;
    return true;
}

/// "3 GameNotFound, 1 GameIsFull".
std::string CountsOf(const std::map<ShutdownReason, std::uint64_t>& counts) {
    std::string text;
    for (const auto& [reason, count] : counts) {
        if (!text.empty()) text += ", ";
        text += fmt::format("{} {}", count, NameOf(reason));
    }
    return text;
}

}  // namespace

LobbyRooms::LobbyRooms(std::function<void(const std::string&)> log) : m_log(std::move(log)) {
    if (sodium_init() < 0) throw std::runtime_error("The system's random source is not available");
}

void LobbyRooms::Join(PeerId peer, const std::string& address) {
    m_clients[peer] = Client{.host = HostOf(address), .joinedMs = m_now, .heardMs = m_now};
}

int LobbyRooms::ClientsFrom(const std::string& address) const {
    const std::string host = HostOf(address);
    return static_cast<int>(std::count_if(m_clients.begin(), m_clients.end(),
                                          [&](const auto& entry) { return entry.second.host == host; }));
}

std::optional<PeerId> LobbyRooms::OldestWithoutLogin(const std::string& address, int more) const {
    const std::map<std::string, int> held = ConnectionsByAddress(m_clients);
    const auto own = held.find(HostOf(address));
    const int newcomer = own == held.end() ? 0 : own->second;
    std::optional<PeerId> oldest;
    for (const auto& [peer, client] : m_clients) {
        if (client.login || held.at(client.host) < newcomer + more) continue;
        if (!oldest || client.joinedMs < m_clients.at(*oldest).joinedMs) oldest = peer;
    }
    return oldest;
}

std::vector<PeerId> LobbyRooms::WithoutLoginFor(std::uint64_t ms) const {
    std::vector<PeerId> late;
    for (const auto& [peer, client] : m_clients) {
        if (!client.login && m_now - client.joinedMs >= ms) late.push_back(peer);
    }
    return late;
}

std::optional<PeerId> LobbyRooms::MakeWayFor(const std::string& address) const {
    const std::map<std::string, int> held = ConnectionsByAddress(m_clients);
    const auto busiest =
        std::max_element(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto own = held.find(HostOf(address));
    if (busiest == held.end() || busiest->second < (own == held.end() ? 0 : own->second) + 2) return std::nullopt;
    std::optional<PeerId> chosen;
    const auto before = [&](PeerId a, PeerId b) {
        const bool aHosts = m_rooms.contains(a);
        const bool bHosts = m_rooms.contains(b);
        return aHosts != bHosts ? bHosts : m_clients.at(a).heardMs < m_clients.at(b).heardMs;
    };
    for (const auto& [peer, client] : m_clients) {
        if (client.host == busiest->first && (!chosen || before(peer, *chosen))) chosen = peer;
    }
    return chosen;
}

void LobbyRooms::Leave(PeerId peer) {
    RemoveRoom(peer, "its host left");
    m_clients.erase(peer);
}

std::vector<PeerId> LobbyRooms::Clients() const {
    std::vector<PeerId> peers;
    for (const auto& entry : m_clients) peers.push_back(entry.first);
    return peers;
}

void LobbyRooms::Receive(PeerId peer, std::span<const std::uint8_t> bytes) {
    const auto client = m_clients.find(peer);
    std::optional<ClientMessage> message = DecodeClientMessage(bytes);
    if (client == m_clients.end() || !message || !Spend(client->second)) {
        ++m_malformed;
        return;
    }
    client->second.heardMs = m_now;
    std::visit([&](const auto& value) { Handle(peer, client->second, value); }, *message);
}

bool LobbyRooms::Spend(Client& client) const {
    return TakeOne(client.budget, client.budgetTime, m_now, kRequestBurst,
                   static_cast<std::uint64_t>(1000 / kRequestsPerSecond));
}

void LobbyRooms::Handle(PeerId peer, Client& client, const LoginMessage& message) {
    if (client.login) m_changedLobbies.insert(client.login->lobbyName);
    client.login = message;
    client.login->authentication.clear();  // Nothing here checks it, and it is kept no longer than it must be.
    client.listed.reset();                 // A new login is sent its list, even an empty one.
    m_changedLobbies.insert(message.lobbyName);
    Answer(peer, LobbyEvent::Kind::LoggedIn, message.request, ShutdownReason::Ok);
    // What a game that hosts on a local network may name its room after.
    m_outbox.push_back({peer, Encode(LobbyEvent{.kind = LobbyEvent::Kind::SeenAt, .address = client.host})});
}

void LobbyRooms::Handle(PeerId peer, Client& client, const RegisterRoomMessage& message) {
    const RoomRegistration& registration = message.room;
    const auto refuse = [&](ShutdownReason reason, const char* why) {
        Refuse(peer, LobbyEvent::Kind::Registered, message.request, reason,
               fmt::format("a room '{}' in lobby '{}'{} for {}: {}", registration.name, registration.lobbyName,
                           InRegion(registration.region), client.host, why));
    };
    if (m_rooms.contains(peer)) return refuse(ShutdownReason::AlreadyRunning, "it already hosts one");
    if (RoomsAt(client.host) >= kMaxRoomsPerAddress) {
        return refuse(ShutdownReason::MaxCcuReached, "its address hosts as many rooms as one may");
    }
    std::string name = registration.name;
    if (name.empty()) {
        name = DrawName(registration.lobbyName, registration.region);
    } else {
        // Whether a name is taken tells as much as a lookup by it: a name that is free costs the address a lookup that
        // found nothing, so that guessing codes by hosting rooms is no faster than by asking for them.
        if (!MayLookUp(client.host)) return refuse(ShutdownReason::ConnectionRefused, "too many names were free");
        if (IsTaken(registration.lobbyName, registration.region, name)) {
            return refuse(ShutdownReason::GameIdAlreadyExists, "the name is taken");
        }
        m_addresses[client.host].misses -= 1;
    }
    if (name.empty()) return refuse(ShutdownReason::Error, "no free name was drawn");
    Room& room = m_rooms[peer];
    room = Room{.lobbyName = registration.lobbyName,
                .region = registration.region,
                .name = std::move(name),
                .appId = registration.appId,
                .appVersion = registration.appVersion,
                .isVisible = registration.isVisible,
                .isOpen = registration.isOpen,
                .playerCount = registration.playerCount,
                .maxPlayers = registration.maxPlayers,
                .host = client.host,
                .address = fmt::format("{}:{}", client.host, registration.port),
                .hostKey = registration.hostKey,
                .ticketKey = registration.ticketKey,
                .hostClockMs = registration.clockMs,
                .registeredMs = m_now,
                .order = m_nextOrder++};
    m_changedLobbies.insert(room.lobbyName);
    // A private room's name is what lets a player in: the log never shows it.
    LogRoom(room.host, true,
            fmt::format("Room {} opened in lobby '{}'{}, {}, hosted at {}", ShownName(room.name, room.isVisible),
                        room.lobbyName, InRegion(room.region), room.isVisible ? "public" : "private", room.address));
    Answer(peer, LobbyEvent::Kind::Registered, message.request, ShutdownReason::Ok, &room);
}

void LobbyRooms::Handle(PeerId peer, Client& /*client*/, const UpdateRoomMessage& message) {
    const auto found = m_rooms.find(peer);
    if (found == m_rooms.end()) return;  // Unregistered meanwhile, or refused.
    Room& room = found->second;
    if (message.playerCount > room.maxPlayers) {
        ++m_malformed;
        return;
    }
    if (room.playerCount == message.playerCount && room.isOpen == message.isOpen) return;
    room.playerCount = message.playerCount;
    room.isOpen = message.isOpen;
    m_changedLobbies.insert(room.lobbyName);
}

void LobbyRooms::Handle(PeerId peer, Client& /*client*/, const UnregisterRoomMessage& /*message*/) {
    RemoveRoom(peer, "its host closed it");
}

void LobbyRooms::Handle(PeerId peer, Client& client, const FindRoomMessage& message) {
    // The name asked for may be a private room's, or a guess at one: only a public room's is shown.
    const auto refuse = [&](ShutdownReason reason, const char* why, const Room* room = nullptr) {
        const std::string shown = room ? ShownName(room->name, room->isVisible) : std::string("by its name");
        Refuse(peer, LobbyEvent::Kind::Found, message.request, reason,
               fmt::format("to find room {} for {}: {}", shown, client.host, why));
    };
    if (!client.login) return refuse(ShutdownReason::InvalidArguments, "not logged in");
    // Whoever guesses codes finds nothing most of the time: an address that has found nothing too often is refused
    // every lookup by name, a room found or not, until its budget grows back.
    if (!MayLookUp(client.host)) return refuse(ShutdownReason::ConnectionRefused, "too many lookups found nothing");
    for (const Room* room : RoomsOf(*client.login)) {
        if (room->name != message.name || (message.region && room->region != *message.region)) continue;
        if (room->appId != client.login->appId || room->appVersion != client.login->appVersion) {
            return refuse(ShutdownReason::IncompatibleConfiguration, "another game or version", room);
        }
        if (!room->isOpen) return refuse(ShutdownReason::GameClosed, "closed", room);
        if (room->playerCount >= room->maxPlayers) return refuse(ShutdownReason::GameIsFull, "full", room);
        return Answer(peer, LobbyEvent::Kind::Found, message.request, ShutdownReason::Ok, room, &client);
    }
    m_addresses[client.host].misses -= 1;
    refuse(ShutdownReason::GameNotFound, "no such room");
}

bool LobbyRooms::MayLookUp(const std::string& host) {
    Address& address = m_addresses[host];
    address.misses = Refilled(address.misses, address.missesTime, m_now, kLookupMissBurst, kLookupMissIntervalMs);
    address.missesTime = m_now;
    return address.misses >= 1;
}

void LobbyRooms::Handle(PeerId peer, Client& client, const FindOpenRoomMessage& message) {
    if (!client.login) {
        return Refuse(peer, LobbyEvent::Kind::Found, message.request, ShutdownReason::InvalidArguments,
                      fmt::format("to find a room for {}: not logged in", client.host));
    }
    // The counts are the hosts' own word, which a stranger's many rooms could bend: a room whose address hosts fewer
    // rooms comes first, then the fullest that still has space, so that players meet rather than spread out; the
    // oldest among equals.
    std::map<std::string, int> roomsAt;
    for (const auto& [host, room] : m_rooms) ++roomsAt[room.host];
    const auto before = [&](const Room* a, const Room* b) {
        const int aRooms = roomsAt[a->host];
        const int bRooms = roomsAt[b->host];
        return aRooms != bRooms ? aRooms < bRooms : a->playerCount > b->playerCount;
    };
    // A room is passed over by its region and name, which only it has: a name alone is unique only in its region, and
    // a stranger's room of the same name in another would keep the player from this one.
    const auto skipped = [&](const Room& room) {
        return std::any_of(message.skip.begin(), message.skip.end(), [&](const RoomName& each) {
            return each.name == room.name && (!each.region || *each.region == room.region);
        });
    };
    const Room* best = nullptr;
    for (const Room* room : RoomsOf(*client.login)) {
        if (!room->isVisible || !room->isOpen || room->playerCount >= room->maxPlayers ||
            room->appId != client.login->appId || room->appVersion != client.login->appVersion || skipped(*room)) {
            continue;
        }
        if (best == nullptr || before(room, best)) best = room;
    }
    if (best == nullptr) {
        return Refuse(peer, LobbyEvent::Kind::Found, message.request, ShutdownReason::GameNotFound,
                      fmt::format("to find a room in lobby '{}'{} for {}: none is open", client.login->lobbyName,
                                  InRegion(client.login->region), client.host));
    }
    Answer(peer, LobbyEvent::Kind::Found, message.request, ShutdownReason::Ok, best, &client);
}

void LobbyRooms::Answer(PeerId peer, LobbyEvent::Kind kind, std::uint32_t request, ShutdownReason reason,
                        const Room* room, const Client* joiner) {
    LobbyEvent event{.kind = kind, .reason = reason, .request = request};
    if (room != nullptr) {
        event.room = RoomLocation{.info = SessionInfo{.name = room->name,
                                                      .region = room->region,
                                                      .isVisible = room->isVisible,
                                                      .isOpen = room->isOpen,
                                                      .playerCount = room->playerCount,
                                                      .maxPlayers = room->maxPlayers},
                                  .address = room->address,
                                  .hostKey = room->hostKey};
        if (room->ticketKey && joiner && joiner->login && joiner->login->joiner) {
            // The expiry goes by the host's clock, as read at the registration: a registration that took a while to
            // come makes it a little earlier, never later.
            const std::uint64_t hostNow = room->hostClockMs + (m_now - room->registeredMs);
            event.ticket = SealTicket({.joiner = *joiner->login->joiner,
                                       .expiresMs = hostNow + kTicketLifeMs,
                                       .room = room->name,
                                       .region = room->region},
                                      *room->ticketKey);
        }
    }
    m_outbox.push_back({peer, Encode(event)});
}

void LobbyRooms::Refuse(PeerId peer, LobbyEvent::Kind kind, std::uint32_t request, ShutdownReason reason,
                        const std::string& what) {
    Answer(peer, kind, request, reason);
    // One line a second at most for each address, as the host logs what it refuses of a peer: however many
    // connections an address holds, and however fast they ask, it costs the log a line a second.
    const auto client = m_clients.find(peer);
    if (client == m_clients.end()) return Log(fmt::format("Refused {} ({})", what, NameOf(reason)));
    Address& address = m_addresses[client->second.host];
    ++address.unlogged[reason];
    if (address.loggedMs && m_now - *address.loggedMs < kRefusalLogIntervalMs) return;
    const std::string since = address.unlogged.size() == 1 && address.unlogged.begin()->second == 1
                                  ? std::string()
                                  : fmt::format(" ({} since the line before)", CountsOf(address.unlogged));
    address.unlogged.clear();
    address.loggedMs = m_now;
    Log(fmt::format("Refused {} ({}){}", what, NameOf(reason), since));
}

void LobbyRooms::LogRefusals() {
    for (auto entry = m_addresses.begin(); entry != m_addresses.end();) {
        auto& [host, address] = *entry;
        const bool due = !address.loggedMs || m_now - *address.loggedMs >= kRefusalLogIntervalMs;
        if (due && !address.unlogged.empty()) {
            Log(fmt::format("Refused from {} in the last second: {}", host, CountsOf(address.unlogged)));
            address.unlogged.clear();
            address.loggedMs = m_now;
            ++entry;
            continue;
        }
        if ((address.opened > 0 || address.closed > 0) && TakeRoomLine(address)) {
            Log(fmt::format("Rooms of {} without a line of their own: {} opened, {} closed", host, address.opened,
                            address.closed));
            address.opened = 0;
            address.closed = 0;
        }
        // Nothing to count and nothing spent: the address is forgotten, as if it had never asked.
        const bool rested = Refilled(address.misses, address.missesTime, m_now, kLookupMissBurst,
                                     kLookupMissIntervalMs) >= kLookupMissBurst &&
                            Refilled(address.roomLines, address.roomLinesTime, m_now, kRoomLineBurst,
                                     kRoomLineIntervalMs) >= kRoomLineBurst;
        const bool counted = address.unlogged.empty() && address.opened == 0 && address.closed == 0;
        entry = due && counted && rested ? m_addresses.erase(entry) : std::next(entry);
    }
}

void LobbyRooms::LogRoom(const std::string& host, bool opened, const std::string& line) {
    // However fast a stranger opens and closes rooms, its rooms cost the log a line a second once its budget is spent:
    // while some are counted, the rest are too, and the count has the next line.
    Address& address = m_addresses[host];
    if (address.opened == 0 && address.closed == 0 && TakeRoomLine(address)) return Log(line);
    ++(opened ? address.opened : address.closed);
}

bool LobbyRooms::TakeRoomLine(Address& address) const {
    return TakeOne(address.roomLines, address.roomLinesTime, m_now, kRoomLineBurst, kRoomLineIntervalMs);
}

void LobbyRooms::RemoveRoom(PeerId host, const char* why) {
    const auto found = m_rooms.find(host);
    if (found == m_rooms.end()) return;
    const Room& room = found->second;
    LogRoom(room.host, false,
            fmt::format("Room {} closed in lobby '{}'{}: {}", ShownName(room.name, room.isVisible), room.lobbyName,
                        InRegion(room.region), why));
    m_changedLobbies.insert(room.lobbyName);
    m_rooms.erase(found);
}

bool LobbyRooms::IsTaken(const std::string& lobbyName, const std::string& region, const std::string& name) const {
    return std::any_of(m_rooms.begin(), m_rooms.end(), [&](const auto& entry) {
        const Room& room = entry.second;
        return room.name == name && room.lobbyName == lobbyName && room.region == region;
    });
}

std::string LobbyRooms::DrawName(const std::string& lobbyName, const std::string& region) const {
    // 32 random bits: the lobby holds a few thousand rooms at most, so a second draw is rare and a tenth unheard of.
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string name = fmt::format("room-{:08x}", randombytes_random());
        if (!IsTaken(lobbyName, region, name)) return name;
    }
    return {};
}

std::vector<const LobbyRooms::Room*> LobbyRooms::RoomsOf(const LoginMessage& login) const {
    std::vector<const Room*> rooms;
    for (const auto& [host, room] : m_rooms) {
        if (room.lobbyName == login.lobbyName && (login.region.empty() || room.region == login.region)) {
            rooms.push_back(&room);
        }
    }
    std::sort(rooms.begin(), rooms.end(), [](const Room* a, const Room* b) { return a->order < b->order; });
    return rooms;
}

int LobbyRooms::RoomsAt(const std::string& host) const {
    return static_cast<int>(
        std::count_if(m_rooms.begin(), m_rooms.end(), [&](const auto& entry) { return entry.second.host == host; }));
}

std::vector<SessionInfo> LobbyRooms::ListFor(const LoginMessage& login) const {
    // Round by round, the oldest room of each address not yet listed, so that one address's many rooms can keep no
    // other's off a full list.
    std::map<std::string, int> listedAt;
    std::vector<std::pair<int, const Room*>> ranked;
    for (const Room* room : RoomsOf(login)) {
        if (!room->isVisible || room->appId != login.appId || room->appVersion != login.appVersion) continue;
        ranked.emplace_back(listedAt[room->host]++, room);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    if (ranked.size() > kMaxListedRooms) ranked.resize(kMaxListedRooms);
    std::sort(ranked.begin(), ranked.end(),
              [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
    std::vector<SessionInfo> sessions;
    for (const auto& [round, room] : ranked) {
        sessions.push_back({.name = room->name,
                            .region = room->region,
                            .isVisible = room->isVisible,
                            .isOpen = room->isOpen,
                            .playerCount = room->playerCount,
                            .maxPlayers = room->maxPlayers});
    }
    return sessions;
}

void LobbyRooms::PushLists() {
    std::set<std::string> due;
    for (auto lobby = m_changedLobbies.begin(); lobby != m_changedLobbies.end();) {
        const auto last = m_listTimes.find(*lobby);
        if (last != m_listTimes.end() && m_now - last->second < kListIntervalMs) {
            ++lobby;
            continue;
        }
        m_listTimes[*lobby] = m_now;
        due.insert(*lobby);
        lobby = m_changedLobbies.erase(lobby);
    }
    if (due.empty()) return;
    // Clients of one lobby and build share their list: each is made once.
    std::map<std::tuple<std::string, std::string, std::string, std::string>, std::vector<SessionInfo>> lists;
    for (auto& [peer, client] : m_clients) {
        if (!client.login || !due.contains(client.login->lobbyName)) continue;
        const LoginMessage& login = *client.login;
        const auto key = std::make_tuple(login.lobbyName, login.region, login.appId, login.appVersion);
        auto list = lists.find(key);
        if (list == lists.end()) list = lists.emplace(key, ListFor(login)).first;
        if (client.listed == list->second) continue;
        client.listed = list->second;
        m_outbox.push_back({peer, Encode(LobbyEvent{.kind = LobbyEvent::Kind::SessionList, .sessions = list->second})});
    }
    // A lobby that no one is in any more needs no time of its last list.
    std::erase_if(m_listTimes, [&](const auto& entry) { return m_now - entry.second >= kListIntervalMs; });
}

void LobbyRooms::Log(const std::string& line) const {
    if (m_log) m_log(line);
}

}  // namespace engine::net::detail
