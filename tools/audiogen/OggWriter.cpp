/*
 * Feeds a clip's samples through libvorbis and writes the resulting Ogg pages to disk. Data goes
 * from the per-channel float arrays into analysis blocks, then packets, then pages, and a page is
 * the unit written to the file. The three header packets have to go in before any audio. After a
 * failed page write no further page is written, but encoding runs on, so the library state is
 * released in one place at the end.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace audiogen {

namespace {

constexpr int kStreamSerial = 0x4B43; // "KC"
constexpr long kChunkFrames = 1024;

// The page points into memory owned by the stream, so it has to be written before the next call on
// that stream.
bool writePage(std::ofstream& file, const ogg_page& page) {
    file.write(reinterpret_cast<const char*>(page.header), page.header_len);
    file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    return static_cast<bool>(file);
}

} // namespace

bool writeOgg(const std::filesystem::path& path, const Clip& clip) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        std::cerr << path.string() << ": cannot open for writing\n";
        return false;
    }
    const int channels = static_cast<int>(clip.channels.size());
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, kSampleRate, clip.quality) != 0) {
        std::cerr << path.string() << ": encoder refused the settings\n";
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", clip.name.c_str());
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kStreamSerial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    bool ok = true;
    // The headers sit on pages of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) {
        ok = ok && writePage(file, page);
    }

    const long frames = static_cast<long>(clip.channels.front().size());
    long written = 0;
    bool finished = false;
    bool endSignalled = false;
    while (!finished) {
        // For 2500 frames the counts are 1024, 1024 and 452, then 0, which moves on to the end
        // signal.
        const long count = std::min(kChunkFrames, frames - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (int c = 0; c < channels; ++c) {
                const float* source = clip.channels[static_cast<size_t>(c)].data() + written;
                std::copy(source, source + count, buffer[c]);
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            written += count;
        } else if (!endSignalled) {
            // A count of zero tells the encoder that the input has ended, so it drains what it
            // holds and marks the last packet.
            vorbis_analysis_wrote(&dsp, 0);
            endSignalled = true;
        } else {
            // The encoder had everything and produced no end page: nothing more will come.
            break;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is taken here because the bitrate manager hands them out below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // Pages come out once they are full or the stream ends; the end mark on a page
                // stops the outer loop.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    ok = ok && writePage(file, page);
                    finished = finished || ogg_page_eos(&page) != 0;
                }
            }
        }
    }

    // Cleared in reverse order of set-up; the info goes last because the analysis state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!ok) {
        std::cerr << path.string() << ": write failed\n";
    }
    return ok;
}

} // namespace audiogen
