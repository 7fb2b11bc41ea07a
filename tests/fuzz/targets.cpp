#include "fuzz/targets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analytics/client/event_queue.h"
#include "core/saves/player_data_manager.h"
#include "engine/audio/ogg_writer.h"
#include "engine/audio/sound_file.h"
#include "engine/content/content.h"
#include "engine/content/content_folders.h"
#include "engine/input/headset.h"
#include "engine/input/scripted_headset.h"
#include "engine/net/internal/input_codec.h"
#include "engine/net/internal/runner_core.h"
#include "engine/net/internal/secure_session.h"
#include "engine/net/internal/snapshot_codec.h"
#include "engine/net/lobby/lobby_protocol.h"
#include "engine/net/lobby/lobby_rooms.h"
#include "engine/net/lobby/lobby_server.h"
#include "engine/net/network_object.h"
#include "engine/net/runner.h"
#include "engine/render/assets/gltf_reader.h"
#include "engine/render/assets/picture.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/system/files.h"
#include "platform/invite_data.h"
#include "support/temporary_folder.h"

namespace engine::net {

/// What the fuzzer reaches of a runner's inside: it hands a message to it as if its peer had sent it.
struct RunnerInternals {
    static void Deliver(Runner& runner, detail::TransportEvent event) {
        detail::RunnerCore& core = *runner.m_core;
        if (core.IsHost()) {
            if (core.clients.empty()) return;
            event.peer = core.clients.front().peer;
            core.HostReceive(event);
        } else {
            event.peer = core.server;
            core.ClientReceive(event);
        }
    }
};

}  // namespace engine::net

namespace orvex {
namespace {

void Put(const std::filesystem::path& file, std::string_view bytes) { std::ofstream(file, std::ios::binary) << bytes; }

/// For the decoders that read a file by its path, or look for others beside it. It holds nothing else.
const std::filesystem::path& ScratchFolder() {
    static const TemporaryFolder folder;
    return folder.Path();
}

std::span<const std::uint8_t> Bytes(std::string_view input) {
    return {reinterpret_cast<const std::uint8_t*>(input.data()), input.size()};
}

/// A decoder may refuse the input, but what it gives must be whole.
template <class Decode>
void Decoding(Decode decode) {
    try {
        decode();
    } catch (const std::runtime_error&) {
    }
}

void RequireWhole(const SoundSamples& samples) {
    if (samples.interleaved.size() != static_cast<std::size_t>(samples.format.frames) * samples.format.channels)
        std::abort();
}

/// The input stands as the document of every save class at once.
void FuzzSave(std::string_view input) {
    const TemporaryFolder folder;
    for (const auto& saveClass : SaveClass::All()) Put(folder / (saveClass->Key() + ".json"), input);
    const Runtime runtime({DefaultContentFolders(), folder.Path()});
    Headset::Get().Use<ScriptedHeadset>();
    Instantiate(*Content::Load<Object>("templates/systems/platform"));
    for (const auto& saveClass : SaveClass::All()) PlayerDataManager::Instance().Get(*saveClass);
}

void FuzzQueue(std::string_view input) {
    using namespace Tidewell::Analytics;
    const TemporaryFolder folder;
    Put(folder / "queue.json", input);
    EventQueue queue(folder / "queue.json", {});
    EventBatch batch = EventBatch::FromEventQueue(queue.Size(), queue);
    if (!Json::Parse(batch.EventsAsJSON())) std::abort();
    batch.RequeueBatchItems(queue);
}

void FuzzInvite(std::string_view input) {
    const auto invite = Platform::InviteData::FromJsonString(input);
    if (invite && !Platform::InviteData::FromJsonString(invite->ToJsonString())) std::abort();
}

void FuzzContent(std::string_view input) {
    const Runtime runtime({});
    Content::Define("base", R"({ "SphereCollider": {}, "children": [{ "name": "Child" }] })");
    Content::Define("input", std::string(input));
    CheckContent();
}

void FuzzGltf(std::string_view input) {
    Decoding([&] { ReadGltf(Bytes(input), ScratchFolder()).Validate(); });
}

void FuzzPng(std::string_view input) {
    Decoding([&] {
        const Picture picture = DecodePicture(Bytes(input));
        if (picture.bytes.size() != static_cast<std::size_t>(picture.size.x) * picture.size.y * 4) std::abort();
    });
}

void FuzzWav(std::string_view input) {
    Decoding([&] {
        std::istringstream stream{std::string(input)};
        RequireWhole(DecodeWav(stream));
    });
}

void FuzzOgg(std::string_view input) {
    const std::filesystem::path file = ScratchFolder() / "input.ogg";
    Put(file, input);
    Decoding([&] {
        const SoundFormat format = ReadSoundFormat(file);
        const SoundSamples samples = DecodeSound(file);
        if (samples.format.frames != format.frames) std::abort();
        RequireWhole(samples);
    });
}

/// The input is what the lobby's clients say, each message after a byte for its sender (a fifth sender leaves and
/// comes back) and a byte for its length. Every message as a whole is also what a client reads from the lobby.
void FuzzLobby(std::string_view input) {
    using namespace engine::net::detail;
    std::span<const std::uint8_t> bytes = Bytes(input);
    if (const auto event = lobby::DecodeLobbyEvent(bytes); event && !lobby::DecodeLobbyEvent(lobby::Encode(*event)))
        std::abort();
    LobbyRooms rooms({});
    for (PeerId peer = 1; peer <= 4; ++peer) rooms.Join(peer, fmt::format("127.0.0.{}:5000", peer));
    for (std::uint64_t now = 0; bytes.size() >= 2; now += 40) {
        rooms.SetTime(now);
        const PeerId peer = 1 + bytes[0] % 5;
        const std::size_t length = std::min<std::size_t>(bytes[1], bytes.size() - 2);
        const std::span<const std::uint8_t> message = bytes.subspan(2, length);
        bytes = bytes.subspan(2 + length);
        if (const auto event = lobby::DecodeLobbyEvent(message);
            event && !lobby::DecodeLobbyEvent(lobby::Encode(*event)))
            std::abort();
        if (peer == 5) {
            rooms.Leave(1);
            rooms.Join(1, "127.0.0.1:5001");
        } else {
            rooms.Receive(peer, message);
        }
        rooms.PushLists();
        rooms.LogRefusals();
        // What the lobby says, its clients must be able to read.
        for (const LobbyRooms::Outgoing& out : rooms.Outbox())
            if (!lobby::DecodeLobbyEvent(out.bytes)) std::abort();
        rooms.Outbox().clear();
    }
}

/// What one side of an encrypted connection sent, as it was, and what the other side made of it.
struct SentPacket {
    bool toServer = false;
    engine::net::detail::Channel channel{};
    std::vector<std::uint8_t> packet;
    std::optional<std::vector<std::uint8_t>> payload;  ///< Empty for a handshake step.
    bool opened = false;
};

enum DatagramStep : std::uint8_t {
    kToNewServer,  ///< The step's bytes, to a server that has heard nothing yet.
    kToNewClient,  ///< To a client that waits for the server's answer.
    kShakeHands,   ///< The client and the server shake hands, keeping what they said.
    kClientSeals,  ///< The client seals the bytes, for the server.
    kServerSeals,  ///< The server seals them, for the client.
    kDeliver,      ///< Packet number bytes[0] to its receiver, the rest of the bytes mixed into it.
    kToConnected,  ///< The bytes as they are, to the client or the server once they have shaken hands.
};

/// The input is a run of steps, each an action byte, a length byte and that many bytes: the action's low bits are a
/// `DatagramStep`, bit 4 the channel, bit 5 sends a packet on the other channel and bit 6 picks the server for
/// `kToConnected`. Nothing that the sides did not seal themselves may open, and what they sealed opens once, as it was.
void FuzzDatagram(std::string_view input) {
    using namespace engine::net::detail;
    using Outcome = SecureSession::Outcome;
    static const KeyPair serverKeys = KeyPair::Generate();
    SecureSession newServer = SecureSession::Server(serverKeys);
    SecureSession newClient = SecureSession::Client(std::nullopt);
    SecureSession server = SecureSession::Server(serverKeys);
    SecureSession client = SecureSession::Client(serverKeys.publicKey);
    std::vector<SentPacket> sent;
    std::vector<std::uint8_t> payload, reply;

    const auto shakeHands = [&] {
        if (client.IsEstablished()) return;
        const std::vector<std::uint8_t> hello = client.Hello();
        sent.push_back({.toServer = true, .packet = hello});
        if (server.Open(Channel::Reliable, hello, payload, reply) != Outcome::None) std::abort();
        sent.push_back({.packet = reply});
        const std::vector<std::uint8_t> answer = reply;
        if (client.Open(Channel::Reliable, answer, payload, reply) != Outcome::None || !client.TakeEstablished())
            std::abort();
        sent.push_back({.toServer = true, .packet = reply});
        const std::vector<std::uint8_t> finished = reply;
        if (server.Open(Channel::Reliable, finished, payload, reply) != Outcome::None || !server.TakeEstablished())
            std::abort();
    };
    const auto deliver = [&](std::span<const std::uint8_t> bytes, bool otherChannel) {
        if (sent.empty() || bytes.empty()) return;
        SentPacket& original = sent[bytes[0] % sent.size()];
        std::vector<std::uint8_t> packet = original.packet;
        for (std::size_t i = 1; i < bytes.size() && i - 1 < packet.size(); ++i) packet[i - 1] ^= bytes[i];
        const Channel channel = otherChannel ? Channel(1 - static_cast<int>(original.channel)) : original.channel;
        const bool changed = packet != original.packet || channel != original.channel;
        SecureSession& receiver = original.toServer ? server : client;
        const Outcome outcome = receiver.Open(channel, packet, payload, reply);
        if (outcome == Outcome::Refused && receiver.IsEstablished()) std::abort();
        if (outcome != Outcome::Payload) return;
        if (changed || original.opened || payload != original.payload) std::abort();
        original.opened = true;
    };

    std::span<const std::uint8_t> bytes = Bytes(input);
    while (bytes.size() >= 2) {
        const std::uint8_t action = bytes[0];
        const std::span<const std::uint8_t> step = bytes.subspan(2, std::min<std::size_t>(bytes[1], bytes.size() - 2));
        bytes = bytes.subspan(2 + step.size());
        const Channel channel = action & 0x10 ? Channel::Unreliable : Channel::Reliable;
        switch (action & 7) {
            case kToNewServer:
                // Nobody but the client knows the keys that the server would agree on with it.
                if (newServer.Open(channel, step, payload, reply) == Outcome::Payload || newServer.IsEstablished())
                    std::abort();
                break;
            case kToNewClient:
                if (newClient.Open(channel, step, payload, reply) == Outcome::Payload || newClient.IsEstablished())
                    std::abort();
                break;
            case kShakeHands: shakeHands(); break;
            case kClientSeals:
            case kServerSeals: {
                const bool toServer = (action & 7) == kClientSeals;
                std::vector<std::uint8_t> packet;
                if ((toServer ? client : server).Seal(channel, step, packet)) {
                    sent.push_back({toServer, channel, packet, std::vector<std::uint8_t>(step.begin(), step.end())});
                }
                break;
            }
            case kDeliver: deliver(step, action & 0x20); break;
            case kToConnected: {
                SecureSession& receiver = action & 0x40 ? server : client;
                if (receiver.IsEstablished() && receiver.Open(channel, step, payload, reply) == Outcome::Payload)
                    std::abort();
                break;
            }
            default: break;
        }
    }
}

/// A handshake, packets of both channels delivered in and out of order, again, spoiled or moved, and greetings that
/// a stranger might send.
std::vector<std::string> DatagramExchanges() {
    const auto step = [](std::uint8_t action, std::string bytes) {
        return std::string(1, static_cast<char>(action)) + static_cast<char>(bytes.size()) + bytes;
    };
    const std::string helloShaped = '\x01' + std::string(32, 'k');
    const std::string answerShaped = '\x02' + std::string(48, 'k');
    const std::string sealedShaped = std::string("\x04\x01\0\0\0", 5) + std::string(20, 'c');
    return {
        step(kShakeHands, "") + step(kClientSeals, "first") + step(kClientSeals | 0x10, "quick") +
            step(kServerSeals, "answer") + step(kDeliver, "\x04") + step(kDeliver, "\x04") +
            step(kDeliver, std::string("\x05\0\0\0\0\0\x01", 7)) + step(kDeliver | 0x20, "\x05") +
            step(kDeliver, "\x05") + step(kDeliver, "\x06") + step(kDeliver, "\x02"),
        step(kToNewServer, helloShaped) + step(kToNewServer, sealedShaped) + step(kToNewClient, answerShaped) +
            step(kToNewClient | 0x10, helloShaped),
        step(kShakeHands, "") + step(kToConnected, sealedShaped) + step(kToConnected | 0x40, sealedShaped) +
            step(kServerSeals | 0x10, "a") + step(kServerSeals | 0x10, "b") + step(kServerSeals | 0x10, "c") +
            step(kDeliver, "\x05") + step(kDeliver, "\x03") + step(kDeliver, "\x04") + step(kDeliver, "\x03"),
    };
}

/// Hosts registering, clients logging in, finding rooms and hosts leaving, as the lobby's clients say it.
std::vector<std::string> LobbyConversations() {
    using namespace engine::net::detail;
    using namespace engine::net::detail::lobby;
    const auto room = [](std::string name, bool isVisible) {
        return RoomRegistration{.name = std::move(name), .appId = "orvex", .isVisible = isVisible, .port = 27851};
    };
    const auto framed = [](std::initializer_list<std::pair<int, ClientMessage>> messages) {
        std::string text;
        for (const auto& [peer, message] : messages) {
            const std::vector<std::uint8_t> bytes = Encode(message);
            text += static_cast<char>(peer);
            text += static_cast<char>(bytes.size());
            text.append(bytes.begin(), bytes.end());
        }
        return text;
    };
    const LoginMessage login{.request = 1, .lobbyName = "PublicLobby", .appId = "orvex"};
    return {
        framed({{0, login},
                {1, RegisterRoomMessage{.request = 1, .room = room("Orchard", true)}},
                {2, RegisterRoomMessage{.request = 1, .room = room("", false)}},
                {1, UpdateRoomMessage{.playerCount = 3, .isOpen = true}},
                {0, FindOpenRoomMessage{.request = 2}},
                {0, FindRoomMessage{.request = 3, .name = "Orchard"}},
                {1, UnregisterRoomMessage{}}}),
        framed({{3, login}, {0, RegisterRoomMessage{.request = 1, .room = room("Orchard", true)}}, {4, login}}),
    };
}

/// The smallest few of the game's own files of that extension.
std::vector<std::string> SmallestArt(std::string_view extension) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& file : ListFiles(DefaultContentFolders().back(), Subfolders::Include))
        if (file.extension() == extension) files.push_back(file);
    std::ranges::sort(files, {}, [](const auto& file) { return std::filesystem::file_size(file); });
    files.resize(std::min<std::size_t>(files.size(), 4));
    std::vector<std::string> seeds;
    for (const std::filesystem::path& file : files) seeds.push_back(ReadFile(file).value_or(""));
    return seeds;
}

/// Short tones in mono and in stereo, as a tool encodes them.
std::vector<std::string> OggTones() {
    std::vector<std::string> seeds;
    for (const int channels : {1, 2}) {
        std::vector<float> samples(2000 * channels);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
        seeds.push_back(EncodeOggVorbis(channels, 8000, samples));
    }
    return seeds;
}

/// What a client holds when a snapshot arrives: the state of tick 40, which the host's next snapshots are made against.
const engine::net::detail::Snapshot& SnapshotBaseline() {
    using namespace engine::net::detail;
    static const Snapshot baseline = [] {
        Snapshot snapshot;
        snapshot.tick = 40;
        snapshot.inputAck = 39;
        snapshot.players = {{{1}, {1}}, {{2}, {4}}};
        for (std::uint32_t id : {1u, 2u, 4u, 7u}) {
            ObjectState object;
            object.id = {id};
            object.templateIndex = id == 1 ? -1 : 1;
            object.inputAuthority = {static_cast<std::int32_t>(id % 3)};
            object.spawnTick = 5;
            object.spawnPosition = {0.5f * static_cast<float>(id), 0, 1};
            for (std::uint32_t i = 0; i < 4 * id; ++i) object.words.push_back(i * 997 + id);
            snapshot.objects.push_back(object);
        }
        return snapshot;
    }();
    return baseline;
}

engine::net::detail::SnapshotLimits FuzzSnapshotLimits() {
    engine::net::detail::SnapshotLimits limits;
    limits.templateCount = 3;
    limits.maxWordsPerObject = 256;
    limits.maxTotalWords = 4096;
    return limits;
}

std::vector<std::uint8_t> EncodedSnapshot(const engine::net::detail::Snapshot& snapshot,
                                          const engine::net::detail::Snapshot* baseline) {
    engine::net::detail::ByteWriter out;
    EncodeSnapshot(snapshot, baseline, out);
    return out.Data();
}

/// What `snapshot` comes to when it is sent against `baseline`: an object that the baseline has with as many words
/// keeps the baseline's spawn pose, which is not sent again.
engine::net::detail::Snapshot AsSentAgainst(engine::net::detail::Snapshot snapshot,
                                            const engine::net::detail::Snapshot* baseline) {
    if (!baseline) return snapshot;
    for (engine::net::detail::ObjectState& object : snapshot.objects) {
        for (const engine::net::detail::ObjectState& known : baseline->objects) {
            if (known.id != object.id || known.words.size() != object.words.size()) continue;
            object.spawnPosition = known.spawnPosition;
            object.spawnRotation = known.spawnRotation;
        }
    }
    return snapshot;
}

/// Read as a client reads it, against the baseline that it names when that is the one held. What decodes must encode
/// to bytes that decode to the same again, against the baseline and without it.
void FuzzSnapshot(std::string_view input) {
    using namespace engine::net::detail;
    const Snapshot& held = SnapshotBaseline();
    engine::net::Tick tick = 0, baselineTick = 0;
    if (!PeekSnapshot(Bytes(input), tick, baselineTick)) return;
    const Snapshot* baseline = baselineTick == held.tick ? &held : nullptr;
    Snapshot decoded;
    if (!DecodeSnapshot(Bytes(input), baseline, FuzzSnapshotLimits(), decoded)) return;
    if (decoded.tick != tick) std::abort();
    for (const Snapshot* against : {&held, static_cast<const Snapshot*>(nullptr)}) {
        Snapshot again;
        if (!DecodeSnapshot(EncodedSnapshot(decoded, against), against, FuzzSnapshotLimits(), again)) std::abort();
        if (again != AsSentAgainst(decoded, against)) std::abort();
    }
}

std::vector<std::string> SnapshotSeeds() {
    using namespace engine::net::detail;
    const Snapshot& held = SnapshotBaseline();
    Snapshot next = held;
    next.tick = 43;
    next.objects[1].words[3] += 4;
    next.objects[2].despawned = true;
    next.objects.erase(next.objects.begin() + 3);
    ObjectState spawned = held.objects[0];
    spawned.id = {9};
    spawned.templateIndex = 2;
    spawned.spawnRotation = {0, 1, 0, 0};
    next.objects.push_back(spawned);
    next.players.push_back({{3}, {9}});
    std::vector<std::string> seeds;
    for (const auto& bytes : {EncodedSnapshot(next, &held), EncodedSnapshot(next, nullptr),
                              EncodedSnapshot(held, nullptr), EncodedSnapshot(held, &held)})
        seeds.emplace_back(bytes.begin(), bytes.end());
    return seeds;
}

/// What decodes must encode to bytes that decode to the same again.
void FuzzInputs(std::string_view input) {
    using namespace engine::net::detail;
    ByteReader in(Bytes(input));
    std::vector<engine::net::InputRecord> records;
    if (!DecodeInputs(in, records)) return;
    ByteWriter out;
    EncodeInputs(records, out);
    ByteReader again(out.View());
    std::vector<engine::net::InputRecord> decoded;
    if (!DecodeInputs(again, decoded) || decoded.size() != records.size()) std::abort();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& a = records[i];
        const auto& b = decoded[i];
        if (a.tick != b.tick || a.viewFrom != b.viewFrom || a.viewTo != b.viewTo || a.viewAlpha != b.viewAlpha ||
            a.size != b.size || a.bytes != b.bytes)
            std::abort();
    }
}

/// A few ticks of a moving player's input, and one that stops and shrinks.
std::vector<std::string> InputSeeds() {
    namespace net = engine::net;
    using net::InputRecord, net::Tick;
    std::vector<InputRecord> records(4);
    for (std::size_t i = 0; i < records.size(); ++i) {
        InputRecord& record = records[i];
        record.tick = 200 + static_cast<Tick>(i);
        record.viewFrom = record.tick - 3;
        record.viewTo = record.tick - 2;
        record.viewAlpha = 0.25f * static_cast<float>(i);
        record.size = 196;
        for (int f = 0; f < 49; ++f) {
            const float value = 1.25f + 0.003f * static_cast<float>(i * f);
            std::memcpy(record.bytes.data() + 4 * f, &value, 4);
        }
    }
    records[3].size = 61;
    std::vector<std::string> seeds;
    for (std::size_t count : {1, 4}) {
        net::detail::ByteWriter out;
        net::detail::EncodeInputs(std::span(records).first(count), out);
        seeds.emplace_back(out.View().begin(), out.View().end());
    }
    return seeds;
}

/// A host and a client in session, whose messages to each other the input stands for: its first byte says which way
/// and on which channel, the rest is the message. Neither may crash, and both must still be in session after it.
class FuzzedSession {
public:
    FuzzedSession() : m_runtime({DefaultContentFolders(), {}}) {
        Content::Define("fuzz/net/probe", R"({ "name": "Probe", "NetworkObject": {}, "NetworkTransform": {} })");
        Content::Define("resources/NetworkConfig",
                        R"({ "type": "NetworkConfig", "m_templates": ["@fuzz/net/probe"] })");
        m_lobby =
            std::make_unique<engine::net::detail::LobbyServer>(m_clock, engine::net::detail::LobbyServer::Options{});
        m_lobby->Listen("127.0.0.1:0");
        m_host = &Start(engine::net::StartMode::Host);
        m_client = &Start(engine::net::StartMode::Client);
        m_host->Spawn(*Content::Load<engine::net::NetworkObject>("fuzz/net/probe"));
        Frames(30);
    }

    void Deliver(std::string_view input) {
        if (input.empty()) return;
        const bool toHost = (input[0] & 1) == 0;
        engine::net::detail::TransportEvent event;
        event.kind = engine::net::detail::TransportEvent::Kind::Received;
        event.channel =
            (input[0] & 2) ? engine::net::detail::Channel::Unreliable : engine::net::detail::Channel::Reliable;
        event.data.assign(input.begin() + 1, input.end());
        engine::net::RunnerInternals::Deliver(toHost ? *m_host : *m_client, event);
        Frames(2);
        if (!m_host->IsRunning() || !m_client->IsRunning()) std::abort();
    }

private:
    engine::net::Runner& Start(engine::net::StartMode mode) {
        Object& object = Object::Create("Runner");
        engine::net::Runner& runner = object.AddComponent<engine::net::Runner>();
        runner.UseClock(m_clock);
        runner.SetSceneRoot(Object::Create("Scene"));
        engine::net::StartArgs args;
        args.mode = mode;
        args.sessionName = "Fuzz";
        args.appSettings.SetLobbyAddress(m_lobby->Address());
        Task<engine::net::StartResult> task = runner.StartGame(args);
        for (int i = 0; i < 600 && !task.IsDone(); ++i) Frames(1);
        if (!task.IsDone() || !task.Result().ok) std::abort();
        return runner;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_clock.Advance(17);
            m_lobby->Service();
            m_runtime.Step(0.017f);
        }
    }

    engine::net::ManualClock m_clock;
    Runtime m_runtime;
    std::unique_ptr<engine::net::detail::LobbyServer> m_lobby;
    engine::net::Runner* m_host = nullptr;
    engine::net::Runner* m_client = nullptr;
};

/// A session of its own for each input, since only one run of the game may exist at a time.
void FuzzSession(std::string_view input) {
    FuzzedSession session;
    session.Deliver(input);
}

/// A call to the host, and a few inputs, as a client sends them.
std::vector<std::string> SessionMessages() {
    namespace net = engine::net;
    net::detail::ByteWriter call;
    call.U8(0);  // To the host, reliably.
    Write(call, net::detail::CallToHostMessage{{net::NetworkId{1}, 0}, 1, net::PlayerRef::None(), 1, {}});
    net::detail::InputsMessage message{1, std::vector<net::InputRecord>(3)};
    for (int i = 0; i < 3; ++i) {
        message.records[i].tick = 100 + i;
        message.records[i].size = 8;
    }
    net::detail::ByteWriter inputs;
    inputs.U8(2);  // To the host, unreliably.
    Write(inputs, message);
    const auto text = [](const net::detail::ByteWriter& writer) {
        return std::string(reinterpret_cast<const char*>(writer.View().data()), writer.Size());
    };
    return {text(call), text(inputs)};
}

}  // namespace

const std::map<std::string_view, FuzzTarget>& FuzzTargets() {
    static const std::map<std::string_view, FuzzTarget> targets{
        {"save", FuzzSave},      {"queue", FuzzQueue},       {"invite", FuzzInvite}, {"content", FuzzContent},
        {"gltf", FuzzGltf},      {"png", FuzzPng},           {"wav", FuzzWav},       {"ogg", FuzzOgg},
        {"lobby", FuzzLobby},    {"snapshot", FuzzSnapshot}, {"inputs", FuzzInputs}, {"datagram", FuzzDatagram},
        {"session", FuzzSession}};
    return targets;
}

std::vector<std::string> FuzzSeeds(std::string_view target) {
    if (target == "gltf") return SmallestArt(".glb");
    if (target == "png" || target == "wav") return SmallestArt(fmt::format(".{}", target));
    if (target == "ogg") return OggTones();
    if (target == "lobby") return LobbyConversations();
    if (target == "session") return SessionMessages();
    if (target == "snapshot") return SnapshotSeeds();
    if (target == "inputs") return InputSeeds();
    if (target == "datagram") return DatagramExchanges();
    return {};
}

}  // namespace orvex
