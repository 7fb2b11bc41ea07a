/*
 * Checks the decoding of WAV and Ogg Vorbis sound, from bare streams up to AudioClip and the
 * content check. WAV files are put together byte by byte, so that one header field can be wrong or
 * missing at a time, while Ogg files come from the test encoder. Tests of clips write into a
 * temporary folder, and those that load by name give that folder to a Runtime first.
 */
#include "engine/audio/sound_file.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/audio/audio_clip.h"
#include "engine/content/content.h"
#include "engine/scene/runtime.h"
#include "ogg_writer.h"
#include "support/expected_errors.h"
#include "support/temporary_folder.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Writes the lowest byte first, as WAV does: Number(0x4000, 2) gives the bytes 00 40.
std::string Number(unsigned value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

/// With a chunk of odd length before the format, as tagging tools leave.
std::string Wav(unsigned encoding, unsigned channels, unsigned bits, const std::string& data, unsigned rate = 8000) {
    // The three bytes of the LIST chunk are followed by a padding zero, since RIFF chunks start at
    // even offsets. The s suffix keeps that zero and the text after it, where a plain literal
    // would end. The RIFF size, byte rate and block size stay 0, so decoding must manage without
    // them.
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
             // Both samples are half of full scale, up and down. Eight-bit WAV is unsigned around
             // 128, so 0xC0 gives (192 - 128) / 128 = 0.5 and 0x40 gives -0.5. The wider integers
             // are signed, and 0x3F000000 is the bit pattern of 0.5f.
             Wav(1, 1, 8, "\xC0\x40"),
             Wav(1, 1, 16, Number(0x4000, 2) + Number(0xC000, 2)),
             Wav(1, 1, 24, Number(0x400000, 3) + Number(0xC00000, 3)),
             Wav(1, 1, 32, Number(0x40000000, 4) + Number(0xC0000000, 4)),
             Wav(3, 1, 32, Number(0x3F000000, 4) + Number(0xBF000000, 4)),
         }) {
        const SoundSamples samples = Decode(file);
        ASSERT_EQ(samples.format.frames, 2);
        EXPECT_NEAR(samples.At(0, 0), 0.5f, 1e-4f);
        // The file is mono, so asking for channel 1 must give its only channel.
        EXPECT_NEAR(samples.At(1, 1), -0.5f, 1e-4f);
    }
}

TEST(SoundFile, DecodesOggVorbisWithItsExactLengthAndItsChannelsInPlace) {
    constexpr int kRate = 44100;
    constexpr int kFrames = 22'050;
    std::vector<float> interleaved;
    // The left channel is a sine of 100 frames a cycle and the right is silent, so swapped or
    // mixed channels would show in the loudness below.
    for (int frame = 0; frame < kFrames; ++frame) {
        interleaved.push_back(0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 441 * frame / kRate)));
        interleaved.push_back(0);
    }
    const TemporaryFolder folder;
    std::ofstream(folder / "tone.ogg", std::ios::binary) << EncodeOggVorbis(2, kRate, interleaved);

    const SoundFormat format = ReadSoundFormat(folder / "tone.ogg");
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.sampleRate, kRate);
    // The encoder gets 21 chunks of 1024 frames and one of 546, so a length rounded up to whole
    // blocks would fail here.
    EXPECT_EQ(format.frames, kFrames);
    const SoundSamples samples = DecodeSound(folder / "tone.ogg");
    ASSERT_EQ(samples.format.frames, kFrames);
    double left = 0;
    double right = 0;
    int rises = 0;
    for (int frame = 1; frame < kFrames; ++frame) {
        left += samples.At(frame, 0) * samples.At(frame, 0);
        right += samples.At(frame, 1) * samples.At(frame, 1);
        // Counts upward zero crossings, which come every 100 frames from frame 100 to 22,000, so
        // 220. The start at frame 0 is not counted, and the margin allows for lossy coding.
        rises += samples.At(frame - 1, 0) < 0 && samples.At(frame, 0) >= 0;
    }
    // The root mean square of a sine is its peak divided by the square root of 2, here about
    // 0.354.
    EXPECT_NEAR(std::sqrt(left / kFrames), 0.5 / std::numbers::sqrt2, 0.01);
    EXPECT_LT(std::sqrt(right / kFrames), 0.01);
    EXPECT_NEAR(rises, 220, 2);
}

TEST(SoundFile, AFileCutShortGivesItsWholeFramesAndCountsTheRestOrIsRefused) {
    const std::string data = Number(1, 2) + Number(2, 2) + Number(3, 2) + Number(4, 2) + Number(5, 2) + Number(6, 2);
    const std::string file = Wav(1, 2, 16, data);
    // The data is three frames of four bytes. Without the last five bytes, seven remain: one whole
    // frame, and three bytes that must not become a second.
    const SoundSamples cut = Decode(file.substr(0, file.size() - 5));
    EXPECT_THAT(cut.interleaved, ElementsAre(1, 2));
    EXPECT_EQ(cut.format.missingFrames, 2);
    EXPECT_EQ(Decode(file).format.missingFrames, 0);
    // Every cut before the first data byte leaves the header incomplete, and must throw.
    for (std::size_t size = 0; size < file.size() - data.size(); ++size) {
        EXPECT_THROW(Decode(file.substr(0, size)), std::runtime_error) << size;
    }

    // A tool that streams its output writes the largest size, and the file's end tells the length.
    std::string streamed = file;
    // The size of the data is the four bytes just before it.
    streamed.replace(streamed.size() - data.size() - 4, 4, Number(0xFFFFFFFF, 4));
    EXPECT_EQ(Decode(streamed).format.frames, 3);
    EXPECT_EQ(Decode(streamed).format.missingFrames, 0);
}

TEST(AudioClip, AFileCutShortPlaysWhatThereIsAndTheContentCheckNamesIt) {
    const TemporaryFolder folder;
    const std::string file = Wav(1, 1, 8, std::string(4000, 'a'));
    // A mono 8-bit frame is one byte, so 1000 bytes fewer are 1000 frames fewer.
    std::ofstream(folder / "cut.wav", std::ios::binary) << file.substr(0, file.size() - 1000);
    const Runtime runtime({.contentFolders = {folder.Path()}});

    const ExpectedErrors errors{"cut: cut.wav is cut short: 1000 of its 4000 frames are missing"};
    EXPECT_EQ(CheckContent(), 1);
    EXPECT_EQ(Content::Load<AudioClip>("cut")->Samples()->interleaved.size(), 3000U);
}

TEST(SoundFile, ADamagedOggFileIsAnErrorOrPlaysAtItsLength) {
    std::vector<float> tone(8000);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(static_cast<float>(i) * 0.05f);
    const std::string whole = EncodeOggVorbis(1, 8000, tone);
    std::vector<std::string> damaged;
    for (std::size_t size = 0; size < whole.size(); size += 37) damaged.push_back(whole.substr(0, size));
    // The fixed seed makes the same damage on every run, so a failure can be repeated.
    std::minstd_rand random(7);
    for (int i = 0; i < 2000; ++i) {
        std::string changed = whole;
        for (int flips = 1 + i % 8; flips > 0; --flips)
            changed[random() % changed.size()] = static_cast<char>(random());
        damaged.push_back(changed);
    }

    const TemporaryFolder folder;
    for (const std::string& bytes : damaged) {
        std::ofstream(folder / "damaged.ogg", std::ios::binary | std::ios::trunc) << bytes;
        // Either outcome is fine for a damaged file, but a format that reads well must agree with
        // the samples decoded after it. An exception of another type still fails the test.
        try {
            const SoundFormat format = ReadSoundFormat(folder / "damaged.ogg");
            const SoundSamples samples = DecodeSound(folder / "damaged.ogg");
            EXPECT_EQ(samples.interleaved.size(), static_cast<std::size_t>(format.frames * format.channels));
        } catch (const std::runtime_error&) {
        }
    }

    std::ofstream(folder / "damaged.ogg", std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
    const Runtime runtime({.contentFolders = {folder.Path()}});
    const ExpectedErrors errors{"damaged.ogg"};
    // Through Content the damage must not throw: the error is reported and the reference stays
    // empty.
    EXPECT_FALSE(Content::Load<AudioClip>("damaged"));
}

TEST(SoundFile, RefusesFormatsThatItCannotPlay) {
    // In turn: encoding 2, no channels, six channels, samples of no bits, and a rate of 0, which
    // would leave the clip without a length.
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
    // 4000 frames at 8000 a second. The next check shows that no samples were decoded to learn
    // this.
    EXPECT_EQ(clip.Length(), 0.5f);
    EXPECT_FALSE(clip.IsLoaded());
    EXPECT_EQ(clip.Samples()->interleaved.size(), 4000U);

    // Dropping the samples makes the next Samples() go back to the file, which is gone by then. It
    // must still return something to read, with no frames, and report the error.
    clip.UnloadAudioData();
    std::filesystem::remove(file);
    const ExpectedErrors errors{"hum.wav"};
    EXPECT_EQ(clip.Samples()->format.frames, 0);
}

}  // namespace
}  // namespace engine
