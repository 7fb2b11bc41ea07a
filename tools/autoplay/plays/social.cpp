#include <chrono>
#include <cmath>

#include "autoplay/gestures/journey.h"
#include "autoplay/gestures/online.h"
#include "autoplay/play.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/capture/synthetic_microphone.h"
#include "engine/audio/output/voice.h"
#include "engine/net/voice/voice_channel.h"
#include "engine/physics/collider.h"
#include "engine/system/files.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/toggle.h"
#include "multiplayer/entry/local_invite_panel.h"
#include "multiplayer/entry/multiplayer_mode_selector.h"
#include "multiplayer/pad/network_pad.h"
#include "multiplayer/players/local_player.h"
#include "multiplayer/players/network_grabbable.h"
#include "multiplayer/players/network_hand.h"
#include "multiplayer/players/network_head.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/player_board_item.h"
#include "multiplayer/voice/session_voice_client.h"
#include "multiplayer/voice/voice_speaker.h"
#include "platform/session.h"
#include "player/locomotion/teleport_location.h"
#include "world/portals/teleport_portal.h"

// Three players share the Social Hall's vase and their voices. The first hosts a private room, the others come in by
// its invite. The first pulls the vase from afar and hands it on to the second, who throws it to the third, and every
// peer checks in its own scene who holds it at each step; each opens its pad and closes it again, and sees the others
// do so. Then the first speaks into a microphone that the play makes: the others must hear it from the side where the
// first stands, soon after it is said, and the third, once it has muted the first on the player board, not at all.

using namespace orvex;
using namespace orvex::autoplay;

namespace {

using enum AreaType;
using engine::net::PlayerRef;

constexpr float kSecondsToMeet = 180;
/// Of the wall's clock: the host walks through the garden first.
constexpr float kSecondsForTheRoom = 900;
/// Of the wall's clock, for another peer to come to the next step.
constexpr float kSecondsForAStep = 120;
constexpr float kRingRadius = 1.6f;    ///< Metres from the hall's arrival.
constexpr float kNearThePlace = 0.5f;  ///< Metres.
/// Metres a second that the vase must be seen to fly at after the throw.
constexpr float kThrowSpeed = 1.5f;
constexpr float kSpeechSeconds = 1.5f;
/// Of the mix, in seconds: the speech and what may come after it.
constexpr float kListenSeconds = 3;
/// From the microphone to the mix on a calm loopback network: the goal, which the report's figure is read against,
/// and the limit past which the voice is broken rather than slow (a busy machine's frames stretch the first).
constexpr double kLatencyGoal = 0.150;
constexpr double kLatencyLimit = 1.0;
/// Blocks of the mix for the level, in seconds.
constexpr double kBlockSeconds = 0.005;
/// Below this level (RMS), a block counts as silent.
constexpr double kSilentBlock = 1e-3;
/// By how much the ear on the speaker's side must hear more than the other.
constexpr double kLouderBy = 1.5;

/// The monotonic clock of this machine, in seconds: all peers read the same one.
double MachineSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

float FlatDistance(Vec3 a, Vec3 b) { return Length(ProjectOnPlane(a - b, kUp)); }

NetworkPlayer& OwnPlayer() {
    const Ref<LocalPlayer> local = FindComponent<LocalPlayer>();
    Require(local && local->NetworkPlayer(), "this peer has its networked player");
    return *local->NetworkPlayer();
}

/// The session's players as this peer sees them, by the peers' numbers.
class Players {
public:
    explicit Players(GameRun& run) : m_run(run) {}

    /// Tells the others who this peer's player is, and waits until this peer sees all of them where they stand.
    void Meet(Vec3 place) {
        const Peers& peers = m_run.Peer();
        peers.Tell("player", std::to_string(OwnPlayer().InputAuthority().raw));
        peers.Tell("place", fmt::format("{} {} {}", place.x, place.y, place.z));
        m_refs.assign(static_cast<size_t>(peers.Count()), PlayerRef::None());
        m_places.assign(static_cast<size_t>(peers.Count()), Vec3());
        for (int peer = 0; peer < peers.Count(); ++peer) {
            const std::string player = m_run.Hear(peer, "player", kSecondsToMeet);
            const std::string told = m_run.Hear(peer, "place", kSecondsToMeet);
            Vec3& there = m_places[static_cast<size_t>(peer)];
            Require(std::sscanf(told.c_str(), "%f %f %f", &there.x, &there.y, &there.z) == 3,
                    fmt::format("peer {} says where it stands", peer));
            m_refs[static_cast<size_t>(peer)] = PlayerRef{std::stoi(player)};
        }
        m_run.WaitUntil(
            "every other player stands where that player has stepped to",
            [&] {
                for (int peer = 0; peer < peers.Count(); ++peer) {
                    const Ref<NetworkPlayer> player = Of(peer);
                    if (!player || !player->NetworkHead() ||
                        FlatDistance(player->NetworkHead()->Owner().Position(), PlaceOf(peer)) > kNearThePlace)
                        return false;
                }
                return true;
            },
            kSecondsToMeet);
    }

    PlayerRef RefOf(int peer) const { return m_refs.at(static_cast<size_t>(peer)); }
    Vec3 PlaceOf(int peer) const { return m_places.at(static_cast<size_t>(peer)); }
    Ref<NetworkPlayer> Of(int peer) const {
        for (const Ref<NetworkPlayer>& player : FindComponents<NetworkPlayer>())
            if (player->InputAuthority() == RefOf(peer)) return player;
        return {};
    }
    /// The peer whose player owns that hand, or -1.
    int PeerOf(const NetworkHand* hand) const {
        if (!hand || !hand->NetworkPlayer()) return -1;
        for (size_t peer = 0; peer < m_refs.size(); ++peer)
            if (hand->NetworkPlayer()->InputAuthority() == m_refs[peer]) return static_cast<int>(peer);
        return -1;
    }

private:
    GameRun& m_run;
    std::vector<PlayerRef> m_refs;
    std::vector<Vec3> m_places;
};

/// Tells the others that this peer has come to a step, and waits until each of them has.
void Together(GameRun& run, std::string_view step) {
    run.Peer().Tell(step, "");
    for (int peer = 0; peer < run.Peer().Count(); ++peer) run.Hear(peer, step, kSecondsForAStep);
}

/// Where each peer stands: on a ring around the hall's arrival, facing its middle.
Vec3 PlaceInTheRing(const GameRun& run, int peer) {
    const std::optional<TeleportLocation::Data> arrival = TeleportLocation::FindTeleportLocation(SocialHubInterior);
    Require(arrival.has_value(), "the hall has a place of arrival");
    const float turn = 360.0f * static_cast<float>(peer) / static_cast<float>(run.Peer().Count());
    return arrival->m_locationTransform->Position() + AngleAxis(turn, kUp) * kForward * kRingRadius;
}

Vec3 MiddleOfTheRing() {
    const std::optional<TeleportLocation::Data> arrival = TeleportLocation::FindTeleportLocation(SocialHubInterior);
    Require(arrival.has_value(), "the hall has a place of arrival");
    return arrival->m_locationTransform->Position();
}

/// The hall's vase, once the host has spawned it and it has come to this peer.
Ref<NetworkGrabbable> Vase() {
    for (const Ref<NetworkGrabbable>& grabbable : FindComponents<NetworkGrabbable>())
        if (grabbable->IsSpawned() && grabbable->Owner().Name().starts_with("NetworkVase")) return grabbable;
    return {};
}

Vec3 CentreOf(const NetworkGrabbable& grabbable) {
    const Ref<Collider> shape = grabbable.GetComponentInChildren<Collider>();
    return shape ? shape->WorldBounds().center : grabbable.Owner().Position();
}

/// Which peer holds the vase in this peer's scene: -1 for nobody.
int Holder(const Players& players) {
    const Ref<NetworkGrabbable> vase = Vase();
    if (!vase || vase->CurrentState() != GrabbableState::Grabbed) return -1;
    return players.PeerOf(vase->CachedNetworkHand().Get());
}

/// Every peer waits until it sees `peer` hold the vase.
void AllSeeTheHolder(GameRun& run, const Players& players, int peer) {
    run.WaitUntil(
        fmt::format("peer {} is seen to hold the vase", peer), [&] { return Holder(players) == peer; },
        kSecondsForAStep);
    fmt::print("Peer {} sees peer {} hold the vase\n", run.Peer().Index(), peer);
    Together(run, fmt::format("saw-holder-{}", peer));
}

NetworkHand& OwnHand(HandSide side) {
    const Ref<NetworkHand> hand =
        side == HandSide::Left ? OwnPlayer().LeftNetworkHand() : OwnPlayer().RightNetworkHand();
    Require(static_cast<bool>(hand), "this peer's player has its networked hands");
    return *hand;
}

/// How fast this peer has seen the vase fly while nobody held or pulled it: a client's body stays kinematic, so this is
/// read from where it is shown.
struct FlightWatch {
    std::optional<Vec3> last;
    float fastest = 0;

    void Look() {
        const Ref<NetworkGrabbable> vase = Vase();
        if (!vase || vase->CurrentState() != GrabbableState::Resting) {
            last.reset();
            return;
        }
        const Vec3 position = vase->Owner().Position();
        if (last) fastest = std::max(fastest, Length(position - *last) / GameRun::kFrameTime);
        last = position;
    }
};

/// Aims the right hand at the vase wherever it is, from the time it is free until it is in that hand: a pull, or the
/// catch of one in flight.
void PullTheVase(GameRun& run, FlightWatch* watch = nullptr) {
    NetworkHand& hand = OwnHand(HandSide::Right);
    SetButton(run, HandSide::Right, ControllerButton::Grip, false);
    run.WaitUntil(
        "the vase is free to take",
        [] {
            const Ref<NetworkGrabbable> vase = Vase();
            return vase && vase->CurrentState() == GrabbableState::Resting && !vase->CachedNetworkHand();
        },
        kSecondsForAStep);
    bool squeezed = false;
    run.WaitUntil(
        "the vase is in the right hand",
        [&] {
            if (watch) watch->Look();
            const Ref<NetworkGrabbable> vase = Vase();
            if (!vase) return false;
            if (vase->CurrentState() == GrabbableState::Grabbed && vase->CachedNetworkHand().Get() == &hand)
                return true;
            const Vec3 from = RestPose(run, HandSide::Right).position;
            SetHandPose(run, HandSide::Right, {from, LookRotation(CentreOf(*vase) - from)});
            // A squeeze while the vase is in nobody's hand; again if a pull has been lost.
            if (!squeezed || vase->CurrentState() == GrabbableState::Resting) {
                SetButton(run, HandSide::Right, ControllerButton::Grip, !squeezed);
                squeezed = !squeezed;
            }
            return false;
        },
        10);
    SetButton(run, HandSide::Right, ControllerButton::Grip, true);
    MoveHand(run, HandSide::Right, RestPose(run, HandSide::Right));
}

/// Holds the vase out towards `peer`, and lets it drop there.
void HoldOutAndLetGo(GameRun& run, const Players& players, int peer) {
    const Vec3 head = HeadPose(run).position;
    const Vec3 towards = glm::normalize(ProjectOnPlane(players.PlaceOf(peer) - head, kUp));
    MoveHand(run, HandSide::Right, {head + towards * 0.6f - kUp * 0.3f, LookRotation(towards)}, 0.5f);
    run.Wait(0.3f);
    SetButton(run, HandSide::Right, ControllerButton::Grip, false);
    run.Step(2);
}

/// Swings the vase up and over towards `peer`, and lets go of it in the swing.
void ThrowTo(GameRun& run, const Players& players, int peer) {
    const Vec3 head = HeadPose(run).position;
    const Vec3 towards = glm::normalize(ProjectOnPlane(players.PlaceOf(peer) - head, kUp));
    const Quat facing = LookRotation(towards);
    MoveHand(run, HandSide::Right, {head - towards * 0.2f - kUp * 0.4f + Cross(kUp, towards) * 0.25f, facing}, 0.4f);
    run.Wait(0.2f);
    // About 5 m/s forward and 2.5 m/s up for the last frames of the swing.
    const TrackedPose from = autoplay::HandPose(run, HandSide::Right);
    constexpr int kFrames = 12;
    const Vec3 step = (towards * 5.0f + kUp * 2.5f) * GameRun::kFrameTime;
    for (int frame = 1; frame <= kFrames; ++frame) {
        SetHandPose(run, HandSide::Right, {from.position + step * static_cast<float>(frame), facing});
        if (frame == kFrames) SetButton(run, HandSide::Right, ControllerButton::Grip, false);
        run.Step();
    }
}

/// Waits until this peer has seen the vase fly after the throw.
void SeeItFly(GameRun& run, FlightWatch& watch) {
    run.WaitUntil(
        "the thrown vase is seen to fly",
        [&] {
            watch.Look();
            return watch.fastest > kThrowSpeed;
        },
        10);
}

void PassTheVase(GameRun& run, const Players& players) {
    const int self = run.Peer().Index();
    Together(run, "ready-for-the-vase");
    if (self == 0) {
        const Ref<NetworkGrabbable> vase = Vase();
        LookAt(run, CentreOf(*vase));
        PullTheVase(run);
    }
    AllSeeTheHolder(run, players, 0);

    if (self == 0) HoldOutAndLetGo(run, players, 1);
    if (self == 1) PullTheVase(run);
    AllSeeTheHolder(run, players, 1);

    Together(run, "ready-for-the-throw");
    FlightWatch watch;
    if (self == 1) ThrowTo(run, players, 2);
    if (self == 2) {
        PullTheVase(run, &watch);
    } else {
        SeeItFly(run, watch);
    }
    fmt::print("Peer {} sees the vase fly at {:.1f} m/s\n", self, watch.fastest);
    if (self == 2) Require(watch.fastest > kThrowSpeed, "the vase was seen to fly before it was caught");
    if (self == 1) MoveHand(run, HandSide::Right, RestPose(run, HandSide::Right));
    AllSeeTheHolder(run, players, 2);
    if (self == 2) {
        SetButton(run, HandSide::Right, ControllerButton::Grip, false);
        run.Wait(0.5f);
    }
    LookAt(run, MiddleOfTheRing() + kUp * 1.5f);
}

/// Each opens its pad and closes it again, and sees every other's open and then closed.
void OpenAndCloseThePads(GameRun& run, const Players& players) {
    const auto padOf = [&](int peer) -> Ref<NetworkPad> {
        const Ref<NetworkPlayer> player = players.Of(peer);
        return player ? player->Pad() : Ref<NetworkPad>();
    };
    const auto allAre = [&](bool open) {
        for (int peer = 0; peer < run.Peer().Count(); ++peer) {
            const Ref<NetworkPad> pad = padOf(peer);
            if (!pad || pad->IsOpened.Get() != open) return false;
        }
        return true;
    };
    const Ref<NetworkPad> own = padOf(run.Peer().Index());
    Require(static_cast<bool>(own), "this peer's player has a pad");
    // The other hand hangs at the side, away from the screen that opens, so that it neither pokes nor points at it.
    const TrackedPose rest = RestPose(run, HandSide::Right);
    MoveHand(run, HandSide::Right, {rest.position + Facing(run) * Vec3(0.25f, -0.2f, -0.25f), rest.rotation});
    Tap(run, HandSide::Left, ControllerButton::Menu);
    run.WaitUntil("the pad opens", [&] { return own->IsOpen(); }, 3);
    run.WaitUntil("every player's pad is seen open", [&] { return allAre(true); }, kSecondsForAStep);
    run.Screenshot("pads-open");
    Together(run, "saw-the-pads-open");
    Tap(run, HandSide::Left, ControllerButton::Menu);
    run.WaitUntil("the pad closes", [&] { return !own->IsOpen(); }, 3);
    run.WaitUntil("every player's pad is seen closed", [&] { return allAre(false); }, kSecondsForAStep);
    Together(run, "saw-the-pads-closed");
}

/// When each frame's audio clock was reached on the machine's clock, to tell when a sample was recorded or mixed.
class AudioTimes {
public:
    void Note() { m_frames.emplace_back(engine::AudioSystem::Clock(), MachineSeconds()); }
    /// On the machine's clock: when the frame that took the audio clock to `audioSeconds` or beyond began.
    double MachineSecondsAt(double audioSeconds) const {
        for (const auto& [audio, machine] : m_frames)
            if (audio >= audioSeconds) return machine;
        throw PlayFailure(fmt::format("expected that the audio clock reached {:.3f} s", audioSeconds));
    }

private:
    std::vector<std::pair<double, double>> m_frames;
};

/// What an ear of the mix heard, a level for each block.
struct Ear {
    std::vector<double> levels;

    double Energy(size_t from) const {
        double energy = 0;
        for (size_t block = from; block < levels.size(); ++block) energy += levels[block] * levels[block];
        return energy;
    }
};

std::pair<Ear, Ear> Ears(const std::vector<float>& mix) {
    const size_t blockFrames = static_cast<size_t>(kBlockSeconds * engine::kOutputRate);
    std::pair<Ear, Ear> ears;
    for (size_t start = 0; (start + blockFrames) * 2 <= mix.size(); start += blockFrames) {
        double left = 0, right = 0;
        for (size_t frame = start; frame < start + blockFrames; ++frame) {
            left += mix[2 * frame] * mix[2 * frame];
            right += mix[2 * frame + 1] * mix[2 * frame + 1];
        }
        ears.first.levels.push_back(std::sqrt(left / static_cast<double>(blockFrames)));
        ears.second.levels.push_back(std::sqrt(right / static_cast<double>(blockFrames)));
    }
    return ears;
}

/// What the voice channel has sent and taken in since it was made.
std::pair<std::uint64_t, std::uint64_t> VoiceBytes() {
    const Ref<SessionVoiceClient> client = SessionVoiceClient::Instance;
    Require(client && client->Channel(), "the session has its voice");
    const engine::net::VoiceStatistics& statistics = client->Channel()->Statistics();
    return {statistics.bytesSent, statistics.bytesReceived};
}

/// What a listener made of one stretch of the first peer's speech.
struct Heard {
    bool isSilent = true;
    double latency = 0;
    double left = 0;
    double right = 0;
    // What the voice channel sent and took in for each second of the speech, its hangover included.
    double upBytesPerSecond = 0;
    double downBytesPerSecond = 0;
};

/// The first peer speaks once into its microphone while the others listen to their mix. `round` names the stretch.
Heard SpeakOnce(GameRun& run, engine::SyntheticMicrophone& microphone, std::string_view round) {
    const int self = run.Peer().Index();
    const auto [sentBefore, receivedBefore] = VoiceBytes();
    AudioTimes times;
    engine::AudioSystem::StartRecording();
    engine::AudioSystem::TakeRecording();
    const double recordingStart = engine::AudioSystem::Clock();
    times.Note();
    // Every frame of the stretch is noted, to tell when each block of the mix was heard.
    const auto hear = [&](int from, const std::string& name) {
        std::optional<std::string> told;
        run.WaitUntil(
            fmt::format("peer {} tells its {}", from, name),
            [&] {
                times.Note();
                return (told = run.Peer().Heard(from, name)).has_value();
            },
            kSecondsForAStep);
        return *told;
    };
    const std::string listening = fmt::format("listening-{}", round);
    run.Peer().Tell(listening, "");
    for (int peer = 0; peer < run.Peer().Count(); ++peer) hear(peer, listening);

    if (self == 0) {
        const double saidAt = microphone.Say(engine::SynthesiseSpeech(kSpeechSeconds, 7));
        run.WaitUntil(
            "the microphone has recorded the speech",
            [&] {
                times.Note();
                return engine::AudioSystem::Clock() > saidAt + kSpeechSeconds;
            },
            10);
        run.Peer().Tell(fmt::format("said-{}", round), fmt::format("{:.6f}", times.MachineSecondsAt(saidAt)));
    }
    const double saidAtMachine = std::stod(hear(0, fmt::format("said-{}", round)));
    run.WaitUntil(
        "the speech has had the time to be heard",
        [&] {
            times.Note();
            return MachineSeconds() > saidAtMachine + kListenSeconds;
        },
        kListenSeconds + 10);
    const std::vector<float> mix = engine::AudioSystem::TakeRecording();
    Together(run, fmt::format("listened-{}", round));

    Heard heard;
    const auto [sentAfter, receivedAfter] = VoiceBytes();
    heard.upBytesPerSecond = static_cast<double>(sentAfter - sentBefore) / kSpeechSeconds;
    heard.downBytesPerSecond = static_cast<double>(receivedAfter - receivedBefore) / kSpeechSeconds;
    if (self == 0) return heard;
    const auto [left, right] = Ears(mix);
    // Blocks wholly mixed before the speech was said, whose level the room had without it.
    size_t said = 0;
    double quiet = 0;
    while (said < left.levels.size() &&
           times.MachineSecondsAt(recordingStart + static_cast<double>(said + 1) * kBlockSeconds) < saidAtMachine) {
        quiet = std::max({quiet, left.levels[said], right.levels[said]});
        ++said;
    }
    const double threshold = std::max(kSilentBlock, 4 * quiet);
    for (size_t block = said; block < left.levels.size(); ++block) {
        if (std::max(left.levels[block], right.levels[block]) < threshold) continue;
        heard.isSilent = false;
        heard.latency =
            times.MachineSecondsAt(recordingStart + static_cast<double>(block) * kBlockSeconds) - saidAtMachine;
        break;
    }
    heard.left = left.Energy(said);
    heard.right = right.Energy(said);
    return heard;
}

/// Whether the first peer stands on this listener's left.
bool SpeakerIsOnTheLeft(GameRun& run, const Players& players) {
    const Ref<NetworkPlayer> speaker = players.Of(0);
    Require(speaker && speaker->NetworkHead(), "the first player has a head");
    const TrackedPose head = HeadPose(run);
    const Vec3 right = head.rotation * Vec3(1, 0, 0);
    return glm::dot(speaker->NetworkHead()->Owner().Position() - head.position, right) < 0;
}

/// Walks to the player board and mutes the first player on it, as a player does, and comes back.
void MuteTheFirstOnTheBoard(GameRun& run, const Players& players) {
    const Vec3 place = HeadPose(run).position;
    const PlayerRef first = players.RefOf(0);
    const auto row = [&]() -> Ref<PlayerBoardItem> {
        for (const Ref<PlayerBoardItem>& item : FindComponents<PlayerBoardItem>())
            if (item->Player() == first) return item;
        return {};
    };
    run.WaitUntil("the player board lists the first player", [&] { return static_cast<bool>(row()); }, 30);
    Object& mute = *row()->Owner().Find("Mute");
    // The board is read from its -Z side.
    const Object& board = *row()->Owner().GetComponentInParent<Canvas>()->Owner().Parent();
    WalkTo(run, board.TransformPoint(kForward * -1.2f));
    LookAt(run, mute.Position());
    Click(run, mute);
    run.WaitUntil("the first player's row says it is muted", [&] { return mute.GetComponent<Toggle>()->IsOn(); }, 3);
    run.Screenshot("muted-on-the-board");
    const Ref<VoiceSpeaker> speaker = SessionVoiceClient::Instance->SpeakerOf(first);
    Require(speaker && !speaker->IsEnabled(), "the first player's speaker is silenced on this device");
    WalkTo(run, place);
    run.WaitUntil(
        "this player is back in the ring", [&] { return FlatDistance(HeadPose(run).position, place) < 1; }, 10);
    LookAt(run, MiddleOfTheRing() + kUp * 1.5f);
}

void TalkAndListen(GameRun& run, const Players& players, engine::SyntheticMicrophone& microphone) {
    const int self = run.Peer().Index();
    Require(static_cast<bool>(SessionVoiceClient::Instance), "the session has its voice client");
    if (self != 0) {
        run.WaitUntil(
            "the first player's speaker is ready",
            [&] { return static_cast<bool>(SessionVoiceClient::Instance->SpeakerOf(players.RefOf(0))); }, 30);
    }
    const Heard heard = SpeakOnce(run, microphone, "heard");
    run.PlayReport().figures["voiceUpBytesPerSecond"] = heard.upBytesPerSecond;
    run.PlayReport().figures["voiceDownBytesPerSecond"] = heard.downBytesPerSecond;
    if (self != 0) {
        const bool onTheLeft = SpeakerIsOnTheLeft(run, players);
        fmt::print("Peer {} hears the first after {:.0f} ms, left {:.3g}, right {:.3g}, speaker on the {}\n", self,
                   heard.latency * 1000, heard.left, heard.right, onTheLeft ? "left" : "right");
        Require(!heard.isSilent, "this player hears the first player speak");
        run.PlayReport().figures["voiceLatencyMs"] = heard.latency * 1000;
        if (heard.latency >= kLatencyGoal)
            fmt::print("Peer {} hears the first later than the {:.0f} ms that it should\n", self, kLatencyGoal * 1000);
        Require(heard.latency > 0 && heard.latency < kLatencyLimit,
                fmt::format("the voice is heard within {:.0f} ms of being said, not {:.0f} ms", kLatencyLimit * 1000,
                            heard.latency * 1000));
        const double near = onTheLeft ? heard.left : heard.right;
        const double far = onTheLeft ? heard.right : heard.left;
        Require(near > kLouderBy * far, "the voice is louder in the ear on the speaker's side");
    }

    // The last mutes the first on its board; the others still hear it.
    const int muting = run.Peer().Count() - 1;
    if (self == muting) MuteTheFirstOnTheBoard(run, players);
    Together(run, "muted");
    const Heard again = SpeakOnce(run, microphone, "muted");
    if (self == muting) {
        Require(again.isSilent, "the muted player is not heard at all");
    } else if (self != 0) {
        Require(!again.isSilent, "a player who has not muted the first still hears it");
    }
}

}  // namespace

PLAY_TOGETHER("social", 3, "In the Social Hall, pass the vase on and throw it, open the pads, and talk and mute") {
    run.MeasureEveryFrame(true);
    // The microphone that this player speaks into; the others' stay silent.
    engine::SyntheticMicrophone& microphone = engine::Microphone::Get().Use<engine::SyntheticMicrophone>();
    // Someone who turned the music and the effects down, so that the voices alone are heard in the mix.
    if (!FileExists(run.Options().dataFolder / "Settings.json"))
        run.PrepareSave("Settings", R"({ "m_version": 1, "m_musicVolume": -80, "m_sfxVolume": -80 })");
    if (run.Peer().IsHost()) {
        HostThroughThePortal(run);
    } else {
        JoinByInvite(run, kSecondsForTheRoom);
    }
    const Vec3 place = PlaceInTheRing(run, run.Peer().Index());
    StepTo(run, place);
    LookAt(run, MiddleOfTheRing() + kUp * 1.5f);
    Players players(run);
    players.Meet(place);
    run.Screenshot("the-ring");

    run.WaitUntil("the hall's vase has come", [] { return static_cast<bool>(Vase()); }, 30);
    PassTheVase(run, players);
    OpenAndCloseThePads(run, players);
    TalkAndListen(run, players, microphone);

    // The host stays until the others are done.
    Together(run, "done");
    HostStaysUntilTheOthersHaveEnded(run, kSecondsForAStep);
}
