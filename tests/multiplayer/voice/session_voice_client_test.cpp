/*
 * Follows a voice through a session, from a synthetic microphone over the speaker's recorder and
 * channel to the audio source at the player's mouth on the other peer, and measures it in the
 * recorded mix. A test starts a session, calls AddVoices to fit the runners with voice components,
 * lets the microphone say something and runs frames until it can be heard. Mutes go through the
 * session's data, and the recording tests drive pause, permission and microphone through simulated
 * platform services. The last test needs no session and checks only which settings the voice
 * client ends up with.
 */
#include "multiplayer/voice/session_voice_client.h"

#include <cmath>

#include <gtest/gtest.h>

#include "../player_session.h"
#include "core/unlockables/unlockable_list.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/capture/synthetic_microphone.h"
#include "engine/audio/output/sample_stream.h"
#include "engine/audio/output/voice.h"
#include "engine/content/content.h"
#include "engine/net/network_object.h"
#include "engine/net/voice/voice_channel.h"
#include "multiplayer/players/network_player.h"
#include "multiplayer/session/network_session.h"
#include "multiplayer/voice/recorder.h"
#include "multiplayer/voice/voice_speaker.h"
#include "platform/application_state_manager.h"

namespace orvex {
namespace {

using engine::AudioSystem;
using engine::Microphone;
using engine::SyntheticMicrophone;
using engine::net::NetworkObject;
using engine::net::PlayerRef;
using engine::net::Runner;
using engine::net::VoiceChannel;
using Platform::LocalOnlineServices;

constexpr const char* kRecordAudio = "android.permission.RECORD_AUDIO";

class SessionVoiceTest : public PlayerSessionTest {
protected:
    SessionVoiceTest() {
        // Each player's mouth is two metres to the left of where the player stands.
        engine::Content::Define("test/mp/player", R"({ "name": "Player", "NetworkObject": {}, "NetworkTransform": {},
            "NetworkHead": { "m_voiceAudioSource": "Mouth:AudioSource" },
            "children": [{ "name": "Mouth", "position": [-2, 0, 0], "AudioSource": { "m_spatialBlend": 1 } }] })");
        engine::Content::Define("test/mp/session",
                                R"({ "name": "Session", "NetworkObject": {}, "NetworkSession": {} })");
        engine::Content::Define("resources/NetworkConfig", R"({ "type": "NetworkConfig", "m_tickRate": 30,
            "m_templates": ["@test/mp/player", "@test/mp/session"] })");
        voice = &Microphone::Get().Use<SyntheticMicrophone>();
        // The mix needs a listener. This one stays at the origin, so a mouth two metres to the
        // left is louder in the left ear.
        Object::Create("Ears").AddComponent<engine::AudioListener>();
    }

    /// Gives every peer a voice client, the session its object, and `speaker` alone a recorder.
    void AddVoices(Runner& speaker) {
        // The channel and the recorder are added before the voice client, so they are already
        // there when it is created.
        for (Runner* runner : runners) {
            Object& object = runner->Owner();
            object.AddComponent<VoiceChannel>();
            if (runner == &speaker) object.AddComponent<Recorder>();
            object.AddComponent<SessionVoiceClient>();
        }
        // Only the host spawns the session object. The half second after it lets the object reach
        // the clients, where DataOf looks for it.
        Host().Spawn(*engine::Content::Load<NetworkObject>("test/mp/session"));
        Run(0.5);
    }

    static SessionVoiceClient& ClientOf(Runner& runner) { return *runner.GetComponent<SessionVoiceClient>(); }
    static Recorder& RecorderOf(Runner& runner) { return *runner.GetComponent<Recorder>(); }
    static SessionData& DataOf(Runner& runner) {
        // Searches the runner's own objects, so each peer gets its own copy of the session's data,
        // and a mute set through it is that peer's.
        for (NetworkObject* object : runner.Objects()) {
            if (const Ref<NetworkSession> session = object->Owner().GetComponent<NetworkSession>()) {
                return session->Data();
            }
        }
        throw std::runtime_error("no session object");
    }

    /// The mix's energy in each ear.
    static std::pair<double, double> Ears(const std::vector<float>& mix) {
        double left = 0, right = 0;
        // Samples alternate between left and right, and the bound skips an unpaired last one.
        // Squaring keeps opposite signs from cancelling: 0.5 and -0.5 on the left add up to 0.5.
        for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
            left += mix[i] * mix[i];
            right += mix[i + 1] * mix[i + 1];
        }
        return {left, right};
    }

    SyntheticMicrophone* voice = nullptr;
};

TEST_F(SessionVoiceTest, AVoiceIsHeardFromTheSpeakersHeadSoonAfterItIsSaid) {
    StartSession(1);
    AddVoices(Client());
    ASSERT_TRUE(RecorderOf(Client()).IsRecording());
    ASSERT_TRUE(ClientOf(Host()).SpeakerOf(Client().LocalPlayer()));
    EXPECT_FALSE(ClientOf(Client()).SpeakerOf(Client().LocalPlayer())) << "nobody hears themself";

    AudioSystem::StartRecording();
    // Taken together with the start of the recording, so a position in the mix can be turned into
    // a time on the same clock as saidAt.
    const double recordingStart = AudioSystem::Clock();
    const double saidAt = voice->Say(engine::SynthesiseSpeech(1, 3));
    Run(1.5);
    const std::vector<float> mix = AudioSystem::TakeRecording();

    // Finds the first sample that is clearly not silence, in either ear; anything below 1e-3 is
    // passed over.
    std::size_t first = 0;
    while (first < mix.size() && std::abs(mix[first]) < 1e-3f) ++first;
    ASSERT_LT(first, mix.size()) << "the host heard nothing";
    // Two samples make one moment of the mix, so the index is halved: samples 9600 and 9601 both
    // belong to frame 4800.
    const double heardAt = recordingStart + static_cast<double>(first / 2) / engine::kOutputRate;
    const double latency = heardAt - saidAt;
    // A delay near zero would mean that the sound had not gone through capture, network and
    // playback at all.
    EXPECT_GT(latency, 0.02);
    EXPECT_LT(latency, 0.15) << "from the microphone to the mix on a calm loopback";
    RecordProperty("voiceLatencyMs", static_cast<int>(std::lround(latency * 1000)));
    std::printf("Voice from the microphone to the mix: %.0f ms\n", latency * 1000);

    const auto [left, right] = Ears(mix);
    EXPECT_GT(left, 2 * right) << "the speaker's mouth is on the left";
}

TEST_F(SessionVoiceTest, AMutedPlayerIsSilentAtOnceAndHeardAgainWhenUnmuted) {
    StartSession(1);
    AddVoices(Host());
    const PlayerRef speaker = Host().LocalPlayer();
    AudioSystem::StartRecording();
    voice->Say(engine::SynthesiseSpeech(3, 4));
    Run(0.5);
    // Proves that the voice is audible before the mute; otherwise the silence checked later would
    // say nothing.
    EXPECT_GT(Ears(AudioSystem::TakeRecording()).first, 1.0);

    DataOf(Client()).SetMuted(speaker, true);
    // Two frames are all that the mute gets to take effect, which is what the test's "at once"
    // amounts to.
    Run(2.0 / 60);
    AudioSystem::TakeRecording();  // what was mixed before the mute was seen, and its fade
    Run(1.0);
    // Exactly zero, not just quiet: a source that was merely turned down would still leave some
    // energy.
    EXPECT_EQ(Ears(AudioSystem::TakeRecording()).first, 0.0);
    EXPECT_FALSE(ClientOf(Client()).SpeakerOf(speaker)->IsEnabled());
    EXPECT_TRUE(RecorderOf(Host()).TransmitEnabled()) << "the mute is the listener's own";

    DataOf(Client()).SetMuted(speaker, false);
    Run(0.5);
    EXPECT_GT(Ears(AudioSystem::TakeRecording()).first, 1.0);
}

TEST_F(SessionVoiceTest, MutingOneselfStopsTheSendingButNotTheRecording) {
    StartSession(1);
    AddVoices(Client());
    const VoiceChannel& channel = *ClientOf(Client()).Channel();
    voice->Say(engine::SynthesiseSpeech(3, 5));
    Run(0.5);
    // Read directly before the mute with no frame in between, so the equality below means that not
    // one frame was sent in the whole second after it.
    const std::uint64_t sent = channel.Statistics().framesSent;
    EXPECT_GT(sent, 10u);

    DataOf(Client()).SetMuted(Client().LocalPlayer(), true);
    Run(1);
    EXPECT_EQ(channel.Statistics().framesSent, sent);
    EXPECT_TRUE(RecorderOf(Client()).IsRecording());
    // Recorder and microphone both run on while muted, so unmuting needs no new start of the
    // recording.
    EXPECT_TRUE(Microphone::Get().IsRecording());

    DataOf(Client()).SetMuted(Client().LocalPlayer(), false);
    Run(0.5);
    EXPECT_GT(channel.Statistics().framesSent, sent);
}

TEST_F(SessionVoiceTest, RecordingWaitsForTheMicrophoneAndAfterAPauseForThePermission) {
    // At the start the permission is asked for but not consulted, only whether there is a microphone.
    LocalOnlineServices::Simulated->deniedPermissions.insert(kRecordAudio);
    // The permission is both missing and refused when asked for, so the recording that starts
    // below cannot be due to a grant.
    LocalOnlineServices::Simulated->refusesPermissions = true;
    StartSession(0);
    Object& object = Host().Owner();
    object.AddComponent<VoiceChannel>();
    Recorder& recorder = object.AddComponent<Recorder>();
    object.AddComponent<SessionVoiceClient>();
    Step();
    // A single step has passed since the components were added; the 0.1 s that follows, six
    // frames, leaves room for the answer.
    EXPECT_FALSE(recorder.RecordingEnabled()) << "not before the platform has answered";
    Run(0.1);
    EXPECT_TRUE(recorder.IsRecording());
    EXPECT_GT(LocalOnlineServices::Simulated->permissionRequests, 0) << "the microphone is asked for";

    headset->Device().focused = false;
    Run(0.1);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(Microphone::Get().IsRecording());

    // Without the permission, a resume leaves the recording off, microphone or not.
    headset->Device().focused = true;
    // Focus is back and the microphone is present, so the missing permission is the only thing
    // left that can keep the recording off.
    Run(0.1);
    EXPECT_FALSE(recorder.IsRecording());

    LocalOnlineServices::Simulated->deniedPermissions.clear();  // given in the system's settings
    // The permission is looked at on a resume, not while the game runs on, so a full pause and
    // resume is needed to notice the change.
    for (bool focused : {false, true}) {
        headset->Device().focused = focused;
        Run(0.1);
    }
    EXPECT_TRUE(recorder.IsRecording());

    // An answer to a resume that comes after the next pause is too late to switch the recording on.
    auto& application = Find<Platform::ApplicationStateManagerBase>();
    // These three calls happen within one frame, so the answer to the resume in the middle arrives
    // when the game is paused again.
    application.SetPaused(true);
    application.SetPaused(false);  // asks, and the platform answers in the next frame
    application.SetPaused(true);
    Run(0.1);
    EXPECT_FALSE(recorder.RecordingEnabled()) << "else the next resume would record before the platform answers";
    application.SetPaused(false);
    Run(0.1);
    // The late answer is dropped for good, but this resume asks anew and records once it is
    // answered.
    EXPECT_TRUE(recorder.IsRecording());

    // A microphone that goes away is found missing at the next resume.
    voice->SetPresent(false);
    // The microphone is gone already, but it takes a pause and a resume to find out, as with the
    // permission.
    for (bool focused : {false, true}) {
        headset->Device().focused = focused;
        Run(0.1);
    }
    EXPECT_FALSE(recorder.RecordingEnabled());
}

TEST_F(SessionVoiceTest, TheGamesPlayerSpeaksThroughItsSpeaker) {
    // Replaces the fixture's simple player with the game's own before the session starts, so the
    // players spawned in it are made from this template.
    engine::Content::Define("test/mp/player", R"({ "from": "@templates/multiplayer/network_player" })");
    engine::Content::Load<UnlockableList>("items/lists#bows")->Unlock();  // A player brings some weapon.
    StartSession(1);
    AddVoices(Client());
    const NetworkPlayer& speaker = PlayerPart<NetworkPlayer>(Host(), Client());
    ASSERT_TRUE(speaker.Speaker());
    const Ref<VoiceSpeaker> voice = ClientOf(Host()).SpeakerOf(Client().LocalPlayer());
    ASSERT_TRUE(voice);
    // The voice plays through the very source that the network player names as its speaker, not
    // through one made for the voice.
    EXPECT_EQ(voice->Source(), speaker.Speaker());
    EXPECT_TRUE(speaker.Speaker()->IsPlaying());
}

class VoiceSettingsTest : public engine::SceneTest {};

// Uses a plain scene without a session, as the settings are worked out when the client is created
// and started, and no runner is needed to read them.
TEST_F(VoiceSettingsTest, TheVoiceTakesItsOverridesWhenTheGameOverridesTheNetworking) {
    engine::Content::Define("test/voice/overrides", R"({ "type": "NetworkAppSettingsOverrides",
        "m_override": { "m_appIdNetwork": "orvex-lan" },
        "m_overrideVoice": { "m_appIdVoice": "orvex-voice-lan", "m_server": "127.0.0.9", "m_port": 5055 } })");
    engine::Content::Define("resources/GameConfig",
                            R"({ "type": "GameConfig", "m_data": { "m_networkOverrides": "@test/voice/overrides" } })");
    const auto& client = Spawn<SessionVoiceClient>(R"({ "name": "Voice", "SessionVoiceClient": {} })");
    Step();
    EXPECT_EQ(client.Settings().m_appIdVoice, "orvex-voice-lan");
    EXPECT_EQ(client.Settings().m_server, "127.0.0.9");
    EXPECT_EQ(client.Settings().m_port, 5055);
    // The override sets no version, so this field shows that what it leaves out comes from the
    // global settings.
    EXPECT_EQ(client.Settings().m_appVersion, engine::net::AppSettings::Global().m_appVersion);
}

}  // namespace
}  // namespace orvex
