#include "engine/audio/sound_file.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "ogg_writer.h"
#include "support/expected_errors.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

std::string Number(unsigned value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

/// With a chunk of odd length before the format, as tagging tools leave.
std::string Wav(unsigned encoding, unsigned channels, unsigned bits, const std::string& data, unsigned rate = 8000) {
    return "RIFF" + Number(0, 4) + "WAVELIST" + Number(3, 4) + "abc\0fmt "s + Number(16, 4) + Number(encoding, 2) +
           Number(channels, 2) + Number(rate, 4) + Number(0, 4) + Number(0, 2) + Number(bits, 2) + "data" +
           Number(static_cast<unsigned>(data.size()), 4) + data;
}

SoundSamples Decode(const std::string& bytes) {
    std::istringstream stream(bytes);
    return DecodeWav(stream);
}

TEST(SoundFile, DecodesEveryWavEncodingToTheSameSamples) {
    for (const std::string& file : {
             Wav(1, 1, 8, "\xC0\x40"),
             Wav(1, 1, 16, Number(0x4000, 2) + Number(0xC000, 2)),
             Wav(1, 1, 24, Number(0x400000, 3) + Number(0xC00000, 3)),
             Wav(1, 1, 32, Number(0x40000000, 4) + Number(0xC0000000, 4)),
             Wav(3, 1, 32, Number(0x3F000000, 4) + Number(0xBF000000, 4)),
         }) {
        const SoundSamples samples = Decode(file);
        ASSERT_EQ(samples.format.frames, 2);
        EXPECT_NEAR(samples.At(0, 0), 0.5f, 1e-4f);
        EXPECT_NEAR(samples.At(1, 1), -0.5f, 1e-4f);
    }
}

TEST(SoundFile, DecodesOggVorbisWithItsExactLengthAndItsChannelsInPlace) {
    constexpr int kRate = 44100;
    constexpr int kFrames = 22'050;
    std::vector<float> interleaved;
    for (int frame = 0; frame < kFrames; ++frame) {
        interleaved.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 441 * frame / kRate)));
        interleaved.push_back(0);
    }
    const TemporaryFolder folder;
    std::ofstream(folder / "tone.ogg", std::ios::binary) << EncodeOggVorbis(2, kRate, interleaved);

    const SoundFormat format = ReadSoundFormat(folder / "tone.ogg");
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.sampleRate, kRate);
    EXPECT_EQ(format.frames, kFrames);
    const SoundSamples samples = DecodeSound(folder / "tone.ogg");
    ASSERT_EQ(samples.format.frames, kFrames);
    double left = 0;
    double right = 0;
    int rises = 0;
    for (int frame = 1; frame < kFrames; ++frame) {
        left += samples.At(frame, 0) * samples.At(frame, 0);
        right += samples.At(frame, 1) * samples.At(frame, 1);
        rises += samples.At(frame - 1, 0) < 0 && samples.At(frame, 0) >= 0;
    }
    EXPECT_NEAR(std::sqrt(left / kFrames), 0.5 / std::numbers::sqrt2, 0.01);
    EXPECT_LT(std::sqrt(right / kFrames), 0.01);
    EXPECT_NEAR(rises, 220, 2);
}

TEST(SoundFile, AFileCutShortGivesItsWholeFramesOrIsRefused) {
    const std::string data = Number(1, 2) + Number(2, 2) + Number(3, 2) + Number(4, 2);
    const std::string file = Wav(1, 2, 16, data);
    EXPECT_THAT(Decode(file.substr(0, file.size() - 1)).interleaved, ElementsAre(1, 2));
    for (std::size_t size = 0; size < file.size() - data.size(); ++size) {
        EXPECT_THROW(Decode(file.substr(0, size)), std::runtime_error) << size;
    }
}

TEST(SoundFile, RefusesFormatsThatItCannotPlay) {
    for (const std::string& file :
         {Wav(2, 1, 4, "ab"), Wav(1, 0, 16, "ab"), Wav(1, 6, 16, "ab"), Wav(1, 1, 0, "ab"), Wav(1, 1, 16, "ab", 0)}) {
        EXPECT_THROW(Decode(file), std::runtime_error);
    }
    const TemporaryFolder folder;
    std::ofstream(folder.Path() / "noise.ogg") << "OggS but not really";
    EXPECT_THROW(ReadSoundFormat(folder.Path() / "noise.ogg"), std::runtime_error);
}

TEST(AudioClip, KnowsItsLengthBeforeDecodingAndIsSilentIfTheFileGoes) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "hum.wav";
    std::ofstream(file, std::ios::binary) << Wav(1, 1, 8, std::string(4000, 'a'));

    AudioClip clip(file);
    EXPECT_EQ(clip.Length(), 0.5f);
    EXPECT_FALSE(clip.IsLoaded());
    EXPECT_EQ(clip.Samples()->interleaved.size(), 4000U);

    clip.UnloadAudioData();
    std::filesystem::remove(file);
    const ExpectedErrors errors{"hum.wav"};
    EXPECT_EQ(clip.Samples()->format.frames, 0);
}

}  // namespace
}  // namespace engine
