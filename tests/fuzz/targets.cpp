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
#include "engine/net/lobby/lobby_protocol.h"
#include "engine/net/lobby/lobby_rooms.h"
#include "engine/render/assets/gltf_reader.h"
#include "engine/render/assets/picture.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/system/files.h"
#include "platform/invite_data.h"
#include "support/temporary_folder.h"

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
    for (PeerId peer = 1; peer <= 4; ++peer) rooms.Join(peer, fmt::format("10.0.0.{}:5000", peer));
    while (bytes.size() >= 2) {
        const PeerId peer = 1 + bytes[0] % 5;
        const std::size_t length = std::min<std::size_t>(bytes[1], bytes.size() - 2);
        const std::span<const std::uint8_t> message = bytes.subspan(2, length);
        bytes = bytes.subspan(2 + length);
        if (const auto event = lobby::DecodeLobbyEvent(message);
            event && !lobby::DecodeLobbyEvent(lobby::Encode(*event)))
            std::abort();
        if (peer == 5) {
            rooms.Leave(1);
            rooms.Join(1, "10.0.0.1:5001");
        } else {
            rooms.Receive(peer, message);
        }
        rooms.PushLists();
        // What the lobby says, its clients must be able to read.
        for (const LobbyRooms::Outgoing& out : rooms.Outbox())
            if (!lobby::DecodeLobbyEvent(out.bytes)) std::abort();
        rooms.Outbox().clear();
    }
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

}  // namespace

const std::map<std::string_view, FuzzTarget>& FuzzTargets() {
    static const std::map<std::string_view, FuzzTarget> targets{
        {"save", FuzzSave}, {"queue", FuzzQueue}, {"invite", FuzzInvite}, {"content", FuzzContent}, {"gltf", FuzzGltf},
        {"png", FuzzPng},   {"wav", FuzzWav},     {"ogg", FuzzOgg},       {"lobby", FuzzLobby}};
    return targets;
}

std::vector<std::string> FuzzSeeds(std::string_view target) {
    if (target == "gltf") return SmallestArt(".glb");
    if (target == "png" || target == "wav") return SmallestArt(fmt::format(".{}", target));
    if (target == "ogg") return OggTones();
    if (target == "lobby") return LobbyConversations();
    return {};
}

}  // namespace orvex
