/*
 * Reads WAV data chunk by chunk and Ogg Vorbis through vorbisfile, and gives either as interleaved
 * 16-bit samples. For WAV, `ReadWavLayout` finds the format and leaves the stream at the first
 * sample, and `DecodeWav` must read on from that very place. For Ogg, `OggFile` holds the
 * library's handle while one call needs it. Both ways pass through `CheckedFormat` before a buffer
 * is sized from numbers in the file.
 */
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

#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

constexpr unsigned kIntegerEncoding = 1;
constexpr unsigned kFloatEncoding = 3;
constexpr unsigned kExtendedEncoding = 0xFFFE;
// About 46 minutes at 48000 Hz. Twice this number still fits an `int`, which `SoundSamples::At`
// needs for its index into a stereo sound.
constexpr std::int64_t kMaxFrames = 1 << 27;
constexpr int kMaxSampleRate = 384000;
constexpr std::uint32_t kUnknownSize = 0xFFFFFFFF;

// Zero bytes a sample means that no format chunk has been met yet.
struct WavLayout {
    SoundFormat format;
    int bytesPerSample = 0;
    bool isFloat = false;
};

void Require(bool condition, const char* complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

// Takes 64-bit numbers so that a large value from the file is compared before it is narrowed to
// `int`.
SoundFormat CheckedFormat(std::int64_t channels, std::int64_t sampleRate, std::int64_t frames) {
    Require(channels == 1 || channels == 2, "only mono and stereo sounds can be played");
    Require(sampleRate > 0 && sampleRate <= kMaxSampleRate, "the sample rate is out of range");
    Require(frames <= kMaxFrames, "the sound is too long");
    return {static_cast<int>(channels), static_cast<int>(sampleRate), static_cast<int>(frames)};
}

// The bytes go through `unsigned char` because a negative `char` would fill the upper bits with
// ones. The bytes 80 BB (hexadecimal) give 0xBB80, which is 48000.
std::uint32_t LittleEndian(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 8 * i;
    return value;
}

// Moves to the end to measure, then back, so the caller's place in the stream is kept.
std::int64_t BytesLeft(std::istream& stream) {
    const auto here = stream.tellg();
    const auto end = stream.seekg(0, std::ios::end).tellg();
    stream.seekg(here);
    return end - here;
}

WavLayout ReadFormatChunk(std::istream& stream, std::uint32_t size) {
    // A plain format takes 16 bytes; the extended one has its real encoding at byte 24. The array
    // starts as zeros, so an extended format that stops early yields encoding 0 and is refused
    // below.
    std::array<char, 26> chunk{};
    Require(size >= 16 && stream.read(chunk.data(), std::min<std::size_t>(size, chunk.size())),
            "the format is cut short");
    unsigned encoding = LittleEndian(&chunk[0], 2);
    if (encoding == kExtendedEncoding) encoding = LittleEndian(&chunk[24], 2);
    const unsigned bits = LittleEndian(&chunk[14], 2);
    const bool isInteger = encoding == kIntegerEncoding && bits % 8 == 0 && bits >= 8 && bits <= 32;
    const bool isFloat = encoding == kFloatEncoding && bits == 32;
    Require(isInteger || isFloat, "the sample encoding is not supported");
    // The number of frames is not known before the data chunk, so 0 stands here until then.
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
        // Chunks are padded to an even length: one of 5 bytes is followed by a sixth to skip. The
        // place is worked out before the format is read, since that may take only part of its
        // chunk.
        const auto next = stream.tellg() + static_cast<std::streamoff>(size) + std::streamoff{size % 2};
        if (name == "fmt ") layout = ReadFormatChunk(stream, size);
        if (name == "data") {
            Require(layout.bytesPerSample > 0, "the samples come before their format");
            // Tools that stream their output cannot know the size, so they write the largest, and the file's end tells.
            // Any other size beyond the end is that of a file cut short, which plays as far as it goes.
            const bool isSizeUnknown = size == kUnknownSize;
            const std::int64_t bytes = std::min<std::int64_t>(size, BytesLeft(stream));
            const std::int64_t frameBytes = std::int64_t{layout.bytesPerSample} * layout.format.channels;
            const SoundFormat& format = layout.format;
            // With 16-bit stereo a frame has 4 bytes. If the chunk claims 1000 bytes and 600 are
            // left, 250 frames are promised, 150 are there and 100 are missing. With an unknown
            // size, nothing counts as missing.
            const std::int64_t promised = (isSizeUnknown ? bytes : std::int64_t{size}) / frameBytes;
            layout.format = CheckedFormat(format.channels, format.sampleRate, bytes / frameBytes);
            // The promise is capped at `kMaxFrames` so that the difference fits an `int`. It
            // cannot be negative, since the frames present are no more than either number.
            layout.format.missingFrames = static_cast<int>(std::min(promised, kMaxFrames) - layout.format.frames);
            return layout;
        }
        stream.seekg(next);
    }
    throw std::runtime_error("the file holds no samples");
}

std::int16_t ConvertSample(const char* bytes, const WavLayout& layout) {
    if (layout.isFloat) {
        const auto value = std::bit_cast<float>(LittleEndian(bytes, 4));
        // NaN would pass through the clamp, and turning it into an integer is undefined, so it
        // becomes silence. Full scale maps to 32767 on both sides.
        return static_cast<std::int16_t>(std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f) * 32767);
    }
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
    if (layout.bytesPerSample == 1)
        return static_cast<std::int16_t>((static_cast<int>(LittleEndian(bytes, 1)) - 128) * 256);
    // Keeps the two most significant bytes, which come last: for 24 bits those at offsets 1 and 2.
    // The finer bits are dropped.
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
        // The library closes the file itself when it fails to open it.
        Require(ov_fopen(file.c_str(), &m_file) == 0, "not an Ogg Vorbis file");
        m_isOpen = true;
    }

    ~OggFile() {
        if (m_isOpen) ov_clear(&m_file);
    }

    // A copy would hold the same library handle, and both destructors would clear it.
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;

    /// Every stream of a chained file must agree, since the samples go into one buffer.
    SoundFormat Format() {
        const vorbis_info* first = ov_info(&m_file, 0);
        Require(first != nullptr && ov_seekable(&m_file), "the file is damaged");
        // Link 0 is the one compared against. A file that is not chained has no other, so the loop
        // does not run.
        for (int link = 1; link < ov_streams(&m_file); ++link) {
            const vorbis_info* info = ov_info(&m_file, link);
            Require(info && info->channels == first->channels && info->rate == first->rate,
                    "the file's streams differ in their channels or their rate");
        }
        // Link -1 asks for the sum over the whole file; a negative answer is an error code.
        const ogg_int64_t frames = ov_pcm_total(&m_file, -1);
        Require(frames >= 0, "the file is damaged");
        return CheckedFormat(first->channels, first->rate, frames);
    }

    /// The length is always the one that the format told, even if the last frames do not come.
    SoundSamples Decode() {
        SoundSamples samples{Format()};
        // The new samples are zero, so frames that never come are silent.
        samples.interleaved.resize(static_cast<std::size_t>(samples.format.frames) * samples.format.channels);
        auto* bytes = reinterpret_cast<char*>(samples.interleaved.data());
        const auto size = static_cast<std::int64_t>(samples.interleaved.size() * sizeof(std::int16_t));
        constexpr int kBigEndian = std::endian::native == std::endian::big;
        constexpr int kBytesPerSample = 2;
        constexpr int kSigned = 1;
        for (std::int64_t done = 0; done < size;) {
            int stream = 0;
            // `ov_read` takes an `int`, which the cap ensures, and often gives less than was
            // asked, hence the loop. Zero means the end, a negative count an error, and a gap in
            // the data is one of those.
            const int wanted = static_cast<int>(std::min<std::int64_t>(size - done, 1 << 16));
            const long count = ov_read(&m_file, bytes + done, wanted, kBigEndian, kBytesPerSample, kSigned, &stream);
            Require(count >= 0, "the file is damaged");
            if (count == 0) break;
            done += count;
        }
        return samples;
    }

private:
    OggVorbis_File m_file{};
    bool m_isOpen = false;
};

}  // namespace

SoundFormat ReadSoundFormat(const std::filesystem::path& file) {
    // The comparison is exact: a file with another extension, ".OGG" included, is read as WAV.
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

    // Here the file's bytes already are what memory holds, so they are read straight into place.
    // Other encodings, and big-endian machines, go through `ConvertSample` one sample at a time.
    if (layout.bytesPerSample == 2 && std::endian::native == std::endian::little) {
        stream.read(reinterpret_cast<char*>(samples.interleaved.data()), size);
    } else {
        std::vector<char> bytes(size);
        stream.read(bytes.data(), size);
        for (std::size_t i = 0; i < count; ++i) {
            samples.interleaved[i] = ConvertSample(&bytes[i * layout.bytesPerSample], layout);
        }
    }
    // A file cut short does not fail here, because the layout counts only the frames that are
    // present. What remains is a read that gave less than the stream's own length told.
    Require(!stream.fail(), "the samples cannot be read");
    return samples;
}

}  // namespace engine
