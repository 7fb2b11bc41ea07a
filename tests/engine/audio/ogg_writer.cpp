/*
 * Feeds interleaved floats through libvorbis and libogg and collects the finished Ogg pages in a
 * string. Samples become blocks, blocks become packets and packets become pages, which one lambda
 * appends to the file. The three header packets go first, then the audio in chunks, then the end
 * mark and whatever is left.
 */
#include "ogg_writer.h"

#include <algorithm>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace engine {

std::string EncodeOggVorbis(int channels, int sampleRate, std::span<const float> interleaved) {
    constexpr int kChunk = 1024;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, 0.5f) != 0) throw std::runtime_error("no Vorbis encoder");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state encoder;
    vorbis_analysis_init(&encoder, &info);
    vorbis_block block;
    vorbis_block_init(&encoder, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string file;
    ogg_page page;
    // The page function is a parameter because pageout gives up a page only once enough data has
    // gathered, while flush forces out what is there.
    const auto write = [&](int (*next)(ogg_stream_state*, ogg_page*)) {
        while (next(&stream, &page) != 0) {
            file.append(reinterpret_cast<const char*>(page.header), page.header_len);
            file.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    // Vorbis audio must begin on a new page, so the headers are flushed before the first audio
    // packet goes in.
    write(ogg_stream_flush);

    const auto encode = [&](int frames, int first) {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&encoder, frames);
            for (int frame = 0; frame < frames; ++frame)
                for (int channel = 0; channel < channels; ++channel)
                    buffer[channel][frame] = interleaved[(first + frame) * channels + channel];
        }
        // A count of 0 tells the encoder that the stream has ended, so it must come once, after
        // the last samples.
        vorbis_analysis_wrote(&encoder, frames);
        while (vorbis_analysis_blockout(&encoder, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&encoder, &packet) != 0;) {
                ogg_stream_packetin(&stream, &packet);
                write(ogg_stream_pageout);
            }
        }
    };
    const int frames = static_cast<int>(interleaved.size()) / channels;
    for (int first = 0; first < frames; first += kChunk) encode(std::min(kChunk, frames - first), first);
    encode(0, frames);  // The end of the stream.
    write(ogg_stream_flush);

    // The states are cleared in the reverse order of their setup, since the encoder still points
    // to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

}  // namespace engine
