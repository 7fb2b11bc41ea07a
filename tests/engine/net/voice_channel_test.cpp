/*
 * Runs voice sessions of one host and two clients, in which a client's voice reaches the other
 * client by way of the host. Speech enters either as samples given to a speaker's channel, or as
 * hand-built messages sent straight through the runner, past the sender's own channel. The tests
 * then run the session on for a while, and compare the channels' statistics, their lists of
 * speakers and the energy of what was played. A session has to be started first, and `runners[0]`
 * is its host from then on.
 */
#include "engine/net/voice/voice_channel.h"

#include <cmath>
#include <tuple>

#include "engine/audio/capture/synthetic_microphone.h"
#include "session_fixture.h"

namespace engine::net {
namespace {

/// Beside a runner: notes the unreliable messages that it hands over.
class UnreliableRecorder : public Component, public INetworkRunnerCallbacks {
    DECLARE_TYPE(UnreliableRecorder, Component, INetworkRunnerCallbacks);

public:
    // Holds its own copy of the bytes, so a test can compare them long after the callback has
    // returned.
    struct Message {
        PlayerRef source;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Message> messages;

private:
    void OnUnreliableDataReceived(Runner& /*runner*/, PlayerRef player, std::span<const std::uint8_t> data) override {
        messages.push_back({player, {data.begin(), data.end()}});
    }
};

DESCRIBE_TYPE(UnreliableRecorder) {}

class Voices : public SessionTest {
protected:
    /// A host and two clients, each with a voice channel and a player object; the clients reach the host through
    /// `network`.
    void StartSession(const NetSimSettings& network = {}) {
        for (int i = 0; i < 3; ++i) {
            Runner& runner = MakeRunner();
            // The channel is added before the runner starts, so it is there from the session's
            // first moment.
            runner.Owner().AddComponent<VoiceChannel>();
            if (i == 0) runner.SimulateNetwork(network);
            ASSERT_TRUE(Start(runner, Args(i == 0 ? StartMode::Host : StartMode::Client)).ok);
        }
        // Time for the clients to join, since the next line asks each runner for its local player.
        Run(0.5);
        for (Runner* runner : runners) GivePlayerObject(runner->LocalPlayer());
    }
    // The object is spawned and assigned on the host whoever the player is. A test can call this
    // again to give back an object that it took away.
    void GivePlayerObject(PlayerRef player) {
        Runner& host = *runners[0];
        host.SetPlayerObject(player, &host.Spawn(ProbeTemplate(), {}, {}, player)->NetObject());
    }
    static VoiceChannel& ChannelOf(Runner& runner) { return *runner.GetComponent<VoiceChannel>(); }

    /// Speaks `speech` into `speaker`'s channel at the pace of the frames, while every other peer plays out what comes,
    /// 20 ms a turn. Returns what each peer played, by runner.
    std::vector<std::vector<float>> Talk(Runner& speaker, const std::vector<float>& speech, double seconds) {
        std::vector<std::vector<float>> played(runners.size());
        constexpr double kFrame = 1.0 / 50;
        std::size_t said = 0;
        for (double t = 0; t < seconds; t += kFrame) {
            // Once the speech is used up, `count` is 0 and the frame below is pure silence; a
            // last, partial frame is filled up with zeros. The speaker therefore transmits a full
            // frame each turn until `seconds` have passed.
            const std::size_t count = std::min(speech.size() - said, std::size_t{kVoiceFrameSamples});
            std::vector<float> samples(speech.begin() + static_cast<std::ptrdiff_t>(said),
                                       speech.begin() + static_cast<std::ptrdiff_t>(said + count));
            samples.resize(kVoiceFrameSamples, 0.0f);
            said += count;
            ChannelOf(speaker).Transmit(samples);
            Run(kFrame, kFrame);
            // The speaker's own runner is asked too, so `played` is indexed like `runners` and its
            // entries are equally long.
            for (std::size_t i = 0; i < runners.size(); ++i) {
                std::array<float, kVoiceFrameSamples> frame;
                ChannelOf(*runners[i]).Playout(speaker.LocalPlayer(), frame);
                played[i].insert(played[i].end(), frame.begin(), frame.end());
            }
        }
        return played;
    }

    // A sum, not a mean: {0.5, -0.5} gives 0.5, and silence after it adds nothing. Recordings of
    // different lengths can thus be compared, such as a speech and its playout with a silent tail.
    static float Energy(const std::vector<float>& samples) {
        float sum = 0;
        for (float sample : samples) sum += sample * sample;
        return sum;
    }
};

TEST_F(Voices, UnreliableMessagesGoBetweenTheHostAndEachClientFromTheirTrueSender) {
    StartSession();
    Runner& host = *runners[0];
    Runner& first = *runners[1];
    Runner& second = *runners[2];
    for (Runner* runner : runners) runner->AddCallbacks(runner->Owner().AddComponent<UnreliableRecorder>());
    const std::vector<std::uint8_t> hello{1, 2, 3};

    EXPECT_TRUE(first.SendUnreliableDataToServer(hello));
    EXPECT_TRUE(host.SendUnreliableData(second.LocalPlayer(), hello));
    EXPECT_FALSE(host.SendUnreliableDataToServer(hello)) << "the host is the server";
    EXPECT_FALSE(first.SendUnreliableData(second.LocalPlayer(), hello)) << "clients reach only the host";
    EXPECT_FALSE(host.SendUnreliableData(host.LocalPlayer(), hello));
    EXPECT_FALSE(host.SendUnreliableData(PlayerRef{9}, hello));
    // One byte over the limit.
    EXPECT_FALSE(first.SendUnreliableDataToServer(std::vector<std::uint8_t>(Runner::kMaxUnreliableBytes + 1)));
    Run(0.2);

    // Exactly one message at the host and one at the second client also shows that none of the
    // refused sends above got through.
    const auto& atHost = host.GetComponent<UnreliableRecorder>()->messages;
    ASSERT_EQ(atHost.size(), 1u);
    EXPECT_EQ(atHost[0].source, first.LocalPlayer());
    EXPECT_EQ(atHost[0].bytes, hello);
    const auto& atSecond = second.GetComponent<UnreliableRecorder>()->messages;
    ASSERT_EQ(atSecond.size(), 1u);
    EXPECT_EQ(atSecond[0].source, host.LocalPlayer());
    EXPECT_TRUE(first.GetComponent<UnreliableRecorder>()->messages.empty());
}

TEST_F(Voices, AClientsVoiceReachesEveryOtherPeerThroughTheHostUnderLoss) {
    StartSession({.latencyMs = 30, .jitterMs = 15, .loss = 0.2f, .duplicates = 0.05f, .seed = 3});
    Runner& speaker = *runners[1];
    const std::vector<std::vector<float>> played = Talk(speaker, SynthesiseSpeech(2, 5), 2.5);

    const auto sent = static_cast<double>(ChannelOf(speaker).Statistics().framesSent);
    // Without this floor, the shares below could be met by a handful of frames. The talk lasts
    // about 125 turns.
    EXPECT_GT(sent, 60);
    // Over seeds 1 to 6 the host plays from 63 % to 81 % of what was sent, the second client from 49 % to 69 %.
    for (auto [listener, share] : {std::pair(runners[0], 0.6), std::pair(runners[2], 0.45)}) {
        const VoiceChannel& channel = ChannelOf(*listener);
        EXPECT_EQ(channel.Speakers(), std::vector<PlayerRef>{speaker.LocalPlayer()});
        const JitterBuffer::Counts& counts = channel.BufferOf(speaker.LocalPlayer())->Statistics();
        EXPECT_GT(static_cast<double>(counts.played), share * sent) << "each lossy leg loses a fifth";
        EXPECT_GT(counts.concealed, 5u);
    }
    // Relies on the same arguments giving the same speech as the one spoken above.
    const float said = Energy(SynthesiseSpeech(2, 5));
    EXPECT_GT(Energy(played[0]), 0.5f * said);
    EXPECT_GT(Energy(played[2]), 0.3f * said) << "the second client hears it across two lossy legs";
    EXPECT_TRUE(ChannelOf(speaker).Speakers().empty()) << "nobody's voice comes back to them";
    EXPECT_GT(ChannelOf(speaker).Statistics().bytesSent, 4000u);
    EXPECT_EQ(ChannelOf(*runners[0]).Statistics().overRate, 0u) << "a jittery network's clumps are within the rate";
}

TEST_F(Voices, TheHostPassesOnNoMoreOfASpeakerThanTheCodecsRate) {
    StartSession();
    Runner& host = *runners[0];
    Runner& flooder = *runners[1];
    const VoiceChannel& listener = ChannelOf(*runners[2]);
    std::vector<float> tone(kVoiceFrameSamples);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.3f * std::sin(static_cast<float>(i) * 0.05f);
    std::vector<float> noise(kVoiceFrameSamples);
    // The phase grows with the square of `i`, which gives a noise-like signal that is nevertheless
    // the same in each run.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = std::sin(static_cast<float>(i * i) * 0.7f);

    // Real frames, each a new one: fair ones at twice the rate that speech comes, then the largest that a frame may be
    // (coded at a far higher rate than a voice is) at the rate that speech comes.
    constexpr double kSeconds = 3;
    std::uint32_t sequence = 0;
    std::uint64_t frames = 0, bytes = 0;
    for (const auto& [bitrate, samples, interval] : {std::tuple{kVoiceBitrate, &tone, 0.01}, {320000, &noise, 0.02}}) {
        SCOPED_TRACE(bitrate);
        VoiceEncoder encoder(bitrate);
        std::vector<std::uint8_t> packet;
        encoder.Encode(ConstVoiceFrame(*samples), packet);
        // The statistics run on through both passes, so each pass measures from where the last one
        // ended, as `frames` and `bytes` do for the listener.
        const std::uint64_t overRate = ChannelOf(host).Statistics().overRate;
        for (double t = 0; t < kSeconds; t += interval) {
            // Never restarted between the passes, so the second one's frames are new as well.
            // About 450 are sent in all, hence the second byte below: 300 goes out as 0x2C, 0x01.
            ++sequence;
            std::vector<std::uint8_t> message{1, static_cast<std::uint8_t>(sequence),
                                              static_cast<std::uint8_t>(sequence >> 8), 0, 0};
            message.insert(message.end(), packet.begin(), packet.end());
            EXPECT_TRUE(flooder.SendUnreliableDataToServer(message, true));
            Run(interval, interval);
        }
        // Lets the last messages arrive. The allowance for bytes goes on growing meanwhile, hence
        // the extra 0.5 in its bound.
        Run(0.5);
        const VoiceStatistics& heard = listener.Statistics();
        const double rate = VoiceChannel::kFramesPerSecond * kSeconds;
        EXPECT_LE(static_cast<double>(heard.framesReceived - frames), rate + VoiceChannel::kBurstFrames + 2);
        EXPECT_LE(static_cast<double>(heard.bytesReceived - bytes),
                  VoiceChannel::kBytesPerSecond * (kSeconds + 0.5) + VoiceChannel::kBurstBytes);
        // The lower bounds show that a flooder is throttled, not cut off. At 50 frames a second
        // `rate` is 150, so of some 300 fair frames more than 135 must still arrive.
        if (bitrate == kVoiceBitrate) {
            EXPECT_GT(static_cast<double>(heard.framesReceived - frames), 0.9 * rate);
        } else {
            // These frames come at the pace of speech, so only their size can put them over the
            // rate; this makes sure that they are large enough.
            EXPECT_GT(packet.size(), 6 * kVoiceBitrate / 8 / VoiceChannel::kFramesPerSecond)
                << "six times a fair frame";
            EXPECT_GT(static_cast<double>(heard.bytesReceived - bytes), 0.8 * VoiceChannel::kBytesPerSecond * kSeconds);
        }
        EXPECT_GT(ChannelOf(host).Statistics().overRate - overRate, 50u);
        frames = heard.framesReceived;
        bytes = heard.bytesReceived;
    }
}

TEST_F(Voices, AClientCannotSpeakInAnothersName) {
    StartSession();
    Runner& host = *runners[0];
    Runner& forger = *runners[1];
    const PlayerRef victim = runners[2]->LocalPlayer();
    // What the host sends on, naming the speaker, sent by a client instead.
    const std::vector<std::uint8_t> forged{2, static_cast<std::uint8_t>(victim.raw * 2), 1, 0, 0, 0, 0x08, 0x01};
    // True only says that the message was sent. The refusal happens at the host, and is counted
    // there.
    EXPECT_TRUE(forger.SendUnreliableDataToServer(forged));
    EXPECT_TRUE(forger.SendUnreliableDataToServer(std::vector<std::uint8_t>{1, 1, 0}));                    // cut short
    EXPECT_TRUE(forger.SendUnreliableDataToServer(std::vector<std::uint8_t>{1, 1, 0, 0, 0, 0x00, 0x01}));  // 10 ms
    Run(0.2);
    EXPECT_EQ(ChannelOf(host).Statistics().refused, 3u) << "nothing of it is passed on";
    EXPECT_TRUE(ChannelOf(host).Speakers().empty());
    EXPECT_TRUE(ChannelOf(*runners[2]).Speakers().empty());
}

TEST_F(Voices, TheHostPassesOnNoVoiceOfAPlayerWithoutAPlayerObject) {
    StartSession();
    Runner& host = *runners[0];
    Runner& speaker = *runners[1];
    host.SetPlayerObject(speaker.LocalPlayer(), nullptr);
    const std::vector<float> speech = SynthesiseSpeech(1, 7);
    Talk(speaker, speech, 1);
    // One second is about 50 frames, nearly all of which have to be refused.
    EXPECT_GT(ChannelOf(host).Statistics().refused, 40u);
    EXPECT_TRUE(ChannelOf(host).Speakers().empty());
    EXPECT_TRUE(ChannelOf(*runners[2]).Speakers().empty()) << "nobody hears one whom nobody can mute";

    // The same speaker is heard again once the object is back, so the earlier refusals have no
    // lasting effect.
    GivePlayerObject(speaker.LocalPlayer());
    const std::vector<std::vector<float>> played = Talk(speaker, speech, 1.2);
    EXPECT_GT(Energy(played[2]), 0.5f * Energy(speech));
}

TEST_F(Voices, SilenceIsNotSentAfterTheHangover) {
    StartSession();
    Runner& speaker = *runners[0];
    // Five loud frames, after which `Talk` fills the rest of the second with about 45 silent ones.
    // The exact count below needs that silence to outlast the hangover.
    Talk(speaker, std::vector<float>(kVoiceFrameSamples * 5, 0.2f), 1);
    EXPECT_EQ(ChannelOf(speaker).Statistics().framesSent, 5u + VoiceChannel::kHangoverFrames);
    EXPECT_EQ(ChannelOf(*runners[1]).Speakers(), std::vector<PlayerRef>{speaker.LocalPlayer()});
}

}  // namespace
}  // namespace engine::net
