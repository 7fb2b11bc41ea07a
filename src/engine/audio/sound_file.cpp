#include "engine/audio/sound_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string_view>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {
namespace {

constexpr unsigned kIntegerEncoding = 1;
constexpr unsigned kFloatEncoding = 3;
constexpr unsigned kExtendedEncoding = 0xFFFE;
constexpr std::int64_t kMaxFrames = 1 << 27;
constexpr int kMaxSampleRate = 384000;

struct WavLayout {
    SoundFormat format;
    int bytesPerSample = 0;
    bool isFloat = false;
};

void Require(bool condition, const char* complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

SoundFormat CheckedFormat(std::int64_t channels, std::int64_t sampleRate, std::int64_t frames) {
    Require(channels == 1 || channels == 2, "only mono and stereo sounds can be played");
    Require(sampleRate > 0 && sampleRate <= kMaxSampleRate, "the sample rate is out of range");
    Require(frames <= kMaxFrames, "the sound is too long");
    return {static_cast<int>(channels), static_cast<int>(sampleRate), static_cast<int>(frames)};
}

std::uint32_t LittleEndian(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 8 * i;
    return value;
}

std::int64_t BytesLeft(std::istream& stream) {
    const auto here = stream.tellg();
    const auto end = stream.seekg(0, std::ios::end).tellg();
    stream.seekg(here);
    return end - here;
}

WavLayout ReadFormatChunk(std::istream& stream, std::uint32_t size) {
    std::array<char, 26> chunk{};
    Require(size >= 16 && stream.read(chunk.data(), std::min<std::size_t>(size, chunk.size())),
            "the format is cut short");
    unsigned encoding = LittleEndian(&chunk[0], 2);
    if (encoding == kExtendedEncoding) encoding = LittleEndian(&chunk[24], 2);
    const unsigned bits = LittleEndian(&chunk[14], 2);
    const bool isInteger = encoding == kIntegerEncoding && bits % 8 == 0 && bits >= 8 && bits <= 32;
    const bool isFloat = encoding == kFloatEncoding && bits == 32;
    Require(isInteger || isFloat, "the sample encoding is not supported");
    return {CheckedFormat(LittleEndian(&chunk[2], 2), LittleEndian(&chunk[4], 4), 0), static_cast<int>(bits / 8),
            isFloat};
}

/// Leaves the stream at the first sample.
WavLayout ReadWavLayout(std::istream& stream) {
    std::array<char, 12> header{};
    stream.read(header.data(), header.size());
    Require(std::string_view(&header[0], 4) == "RIFF" && std::string_view(&header[8], 4) == "WAVE", "not a WAV file");

    WavLayout layout;
    while (stream.read(header.data(), 8)) {
        const std::string_view name(header.data(), 4);
        const std::uint32_t size = LittleEndian(&header[4], 4);
        const auto next = stream.tellg() + static_cast<std::streamoff>(size) + std::streamoff{size % 2};
        if (name == "fmt ") layout = ReadFormatChunk(stream, size);
        if (name == "data") {
            Require(layout.bytesPerSample > 0, "the samples come before their format");
            // Tools that stream their output leave the size too large, so believe the file's end.
            const std::int64_t bytes = std::min<std::int64_t>(size, BytesLeft(stream));
            const SoundFormat& format = layout.format;
            layout.format =
                CheckedFormat(format.channels, format.sampleRate, bytes / layout.bytesPerSample / format.channels);
            return layout;
        }
        stream.seekg(next);
    }
    throw std::runtime_error("the file holds no samples");
}

std::int16_t ConvertSample(const char* bytes, const WavLayout& layout) {
    if (layout.isFloat) {
        const auto value = std::bit_cast<float>(LittleEndian(bytes, 4));
        return static_cast<std::int16_t>(std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f) * 32767);
    }
    if (layout.bytesPerSample == 1)
        return static_cast<std::int16_t>((static_cast<int>(LittleEndian(bytes, 1)) - 128) * 256);
    return static_cast<std::int16_t>(LittleEndian(bytes + layout.bytesPerSample - 2, 2));
}

std::ifstream Open(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    Require(stream.is_open(), "the file cannot be opened");
    return stream;
}

class OggFile {
public:
    explicit OggFile(const std::filesystem::path& file) {
        int error = 0;
        m_decoder.reset(stb_vorbis_open_filename(file.c_str(), &error, nullptr));
        Require(m_decoder != nullptr, "not an Ogg Vorbis file");
    }

    SoundFormat Format() const {
        const stb_vorbis_info info = stb_vorbis_get_info(m_decoder.get());
        return CheckedFormat(info.channels, info.sample_rate, stb_vorbis_stream_length_in_samples(m_decoder.get()));
    }

    /// What a damaged file fails to give stays silent, so the length is always the one its format told.
    SoundSamples Decode() {
        SoundSamples samples{Format()};
        const int count = samples.format.frames * samples.format.channels;
        samples.interleaved.resize(count);
        stb_vorbis_get_samples_short_interleaved(m_decoder.get(), samples.format.channels, samples.interleaved.data(),
                                                 count);
        return samples;
    }

private:
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> m_decoder{nullptr, stb_vorbis_close};
};

}  // namespace

SoundFormat ReadSoundFormat(const std::filesystem::path& file) {
    if (file.extension() == ".ogg") return OggFile(file).Format();
    std::ifstream stream = Open(file);
    return ReadWavLayout(stream).format;
}

SoundSamples DecodeSound(const std::filesystem::path& file) {
    if (file.extension() == ".ogg") return OggFile(file).Decode();
    std::ifstream stream = Open(file);
    return DecodeWav(stream);
}

SoundSamples DecodeWav(std::istream& stream) {
    const WavLayout layout = ReadWavLayout(stream);
    SoundSamples samples{layout.format};
    const auto count = static_cast<std::size_t>(layout.format.frames) * layout.format.channels;
    const auto size = static_cast<std::streamsize>(count * layout.bytesPerSample);
    samples.interleaved.resize(count);

    if (layout.bytesPerSample == 2 && std::endian::native == std::endian::little) {
        stream.read(reinterpret_cast<char*>(samples.interleaved.data()), size);
    } else {
        std::vector<char> bytes(size);
        stream.read(bytes.data(), size);
        for (std::size_t i = 0; i < count; ++i) {
            samples.interleaved[i] = ConvertSample(&bytes[i * layout.bytesPerSample], layout);
        }
    }
    Require(!stream.fail(), "the samples cannot be read");
    return samples;
}

}  // namespace engine
