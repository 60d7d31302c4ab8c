#include "platform/audio/VorbisStream.h"

#include <algorithm>
#include <alloca.h>
#include <array>
#include <assert.h>
#include <climits>
#include <cstddef>
#include <cstring>
#include <limits.h>
#include <math.h>
#include <mutex>
#include <stdlib.h>
#include <string.h>

namespace {

// The decoder sizes its tables from the file's headers; a damaged header can ask for any amount
// (even a negative size, which arrives here as a huge one). No real stream needs this much.
constexpr size_t kMaxDecoderAllocationBytes = 64u * 1024u * 1024u;

// The first buffer a decoder gets; the game's tracks need less than half of it.
constexpr size_t kFirstArenaBytes = 512u * 1024u;

void* boundedMalloc(size_t bytes) {
    return bytes > kMaxDecoderAllocationBytes ? nullptr : malloc(bytes);
}

// The decoder's codebook set-up turns powers of counts read from the file into ints through
// floor(); damaged counts make them far larger than an int holds. Clamped to the int range (and a
// NaN to its top), the comparisons it makes with them refuse the codebook as they should.
double saturatingFloor(double x) {
    if (!(x < static_cast<double>(INT_MAX))) {
        return static_cast<double>(INT_MAX);
    }
    return x < static_cast<double>(INT_MIN) ? static_cast<double>(INT_MIN) : floor(x);
}

// The decoder fills its checksum table again at every open. Decoders are opened on several
// threads (the background decoder, the main thread, the device thread for streamed music), so
// the table is filled once, before the first open returns.
void crcTableOnce();

} // namespace

// The decoder's implementation lives in this file alone, reading from memory only, with every
// allocation it makes going through boundedMalloc and every floor() through saturatingFloor (its C
// headers are included above, so the macros reach only the decoder's own calls). Its table
// filler is renamed fillCrcTable_void by its definition `crc32_init(void)`, and its one call,
// `crc32_init()`, becomes crcTableOnce.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#define malloc(bytes) boundedMalloc(bytes)
#define floor(x) saturatingFloor(x)
#define crc32_init(x) fillCrcTable_##x()
#define fillCrcTable_() crcTableOnce()
#include "stb_vorbis.h"
#undef fillCrcTable_
#undef crc32_init
#undef floor
#undef malloc

namespace {

void crcTableOnce() {
    static std::once_flag filled;
    std::call_once(filled, fillCrcTable_void);
}

} // namespace

namespace engine {

namespace {

constexpr std::size_t kOggPageHeaderBytes = 27;
// A seek that reads its way to the frame decodes this many frames at a time.
constexpr int kSkipChunkFrames = 4096;
constexpr std::size_t kOggChecksumOffset = 22;
constexpr std::size_t kOggSegmentCountOffset = 26;
constexpr std::uint32_t kOggCrcPolynomial = 0x04c11db7u;

std::string describeError(int code) {
    switch (code) {
    case VORBIS_outofmem:
        return "out of memory";
    case VORBIS_unexpected_eof:
        return "the stream ends early";
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page:
    case VORBIS_bad_packet_type:
        return "not an Ogg Vorbis stream";
    case VORBIS_invalid_setup:
    case VORBIS_invalid_stream:
    case VORBIS_invalid_stream_structure_version:
        return "damaged Vorbis headers";
    case VORBIS_feature_not_supported:
        return "a Vorbis feature this decoder does not support";
    default:
        return "damaged Ogg Vorbis data (decoder error " + std::to_string(code) + ")";
    }
}

// The stream's second packet, the comment header, joined from its segments across pages; empty
// when the bytes end first.
std::vector<std::uint8_t> commentPacket(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint8_t> packet;
    int packetIndex = 0;
    std::size_t at = 0;
    while (at + kOggPageHeaderBytes <= bytes.size()) {
        const std::size_t segments = bytes[at + kOggSegmentCountOffset];
        std::size_t body = at + kOggPageHeaderBytes + segments;
        if (body > bytes.size()) {
            break;
        }
        for (std::size_t i = 0; i < segments; ++i) {
            const std::size_t lacing = bytes[at + kOggPageHeaderBytes + i];
            if (body + lacing > bytes.size()) {
                return {};
            }
            if (packetIndex == 1) {
                packet.insert(packet.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body),
                              bytes.begin() + static_cast<std::ptrdiff_t>(body + lacing));
            }
            body += lacing;
            if (lacing < 255 && ++packetIndex == 2) {
                return packet;
            }
        }
        at = body;
    }
    return {};
}

// The decoder takes the comment header's counts and lengths as they stand and, when one cannot
// be, fails in a way that reads memory it never set (a count of comments it had no room for).
// Every length is checked against the bytes that are really there before the decoder sees them.
bool commentHeaderFits(const std::vector<std::uint8_t>& bytes, std::string& error) {
    const std::vector<std::uint8_t> packet = commentPacket(bytes);
    constexpr std::size_t kCommonHeader = 7; // packet type and "vorbis"
    std::size_t at = kCommonHeader;
    auto word = [&](std::uint64_t& out) {
        if (packet.size() - at < 4) {
            return false;
        }
        out = static_cast<std::uint64_t>(packet[at]) | std::uint64_t{packet[at + 1]} << 8 |
              std::uint64_t{packet[at + 2]} << 16 | std::uint64_t{packet[at + 3]} << 24;
        at += 4;
        return true;
    };
    if (packet.size() < kCommonHeader) {
        return true; // Nothing the decoder would read as counts.
    }
    std::uint64_t vendor = 0;
    std::uint64_t count = 0;
    bool fits = word(vendor) && vendor <= packet.size() - at;
    if (fits) {
        at += static_cast<std::size_t>(vendor);
        fits = word(count) && count <= (packet.size() - at) / 4;
    }
    for (std::uint64_t i = 0; fits && i < count; ++i) {
        std::uint64_t length = 0;
        fits = word(length) && length <= packet.size() - at;
        at += fits ? static_cast<std::size_t>(length) : 0;
    }
    if (!fits) {
        error = "damaged Vorbis comment header";
    }
    return fits;
}

} // namespace

std::uint32_t VorbisStream::pageChecksum(const std::uint8_t* page, std::size_t size) {
    // CRC-32 with polynomial 0x04c11db7, no reflection, starting at 0, taken over the page with
    // its own checksum field as zeros.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                r = (r << 1) ^ ((r & 0x80000000u) ? kOggCrcPolynomial : 0u);
            }
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const bool checksumField = i >= kOggChecksumOffset && i < kOggChecksumOffset + 4;
        const std::uint8_t byte = checksumField ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

bool VorbisStream::checkPages(const Bytes& bytes, std::string& error) {
    std::size_t at = 0;
    int pages = 0;
    while (at < bytes.size()) {
        const std::string where = " at byte " + std::to_string(at);
        if (bytes.size() - at < kOggPageHeaderBytes || std::memcmp(&bytes[at], "OggS", 4) != 0) {
            error = "damaged Ogg page" + where;
            return false;
        }
        const std::size_t segments = bytes[at + kOggSegmentCountOffset];
        std::size_t size = kOggPageHeaderBytes + segments;
        if (bytes.size() - at < size) {
            error = "Ogg page cut short" + where;
            return false;
        }
        for (std::size_t i = 0; i < segments; ++i) {
            size += bytes[at + kOggPageHeaderBytes + i];
        }
        if (bytes.size() - at < size) {
            error = "Ogg page cut short" + where;
            return false;
        }
        std::uint32_t stored = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            stored |= static_cast<std::uint32_t>(bytes[at + kOggChecksumOffset + i]) << (8 * i);
        }
        if (pageChecksum(&bytes[at], size) != stored) {
            error = "damaged Ogg page (checksum)" + where;
            return false;
        }
        at += size;
        ++pages;
    }
    if (pages == 0) {
        error = "no Ogg pages";
        return false;
    }
    return true;
}

std::unique_ptr<VorbisStream> VorbisStream::open(std::shared_ptr<const Bytes> bytes,
                                                 std::string& error) {
    // The decoder takes an int length.
    if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT_MAX)) {
        error = "no Ogg data";
        return nullptr;
    }
    if (!commentHeaderFits(*bytes, error)) {
        return nullptr;
    }
    // The decoder works inside one buffer of ours and allocates nothing else, so a set-up that
    // fails half-way (a damaged header) leaves nothing behind once the buffer goes. A stream
    // that needs more than the buffer holds fails for want of memory; it is tried again in one
    // twice the size, up to the bound above.
    int code = 0;
    for (std::size_t size = kFirstArenaBytes;; size *= 2) {
        std::unique_ptr<char[]> arena(new char[size]);
        const stb_vorbis_alloc alloc{arena.get(), static_cast<int>(size)};
        stb_vorbis* decoder =
            stb_vorbis_open_memory(bytes->data(), static_cast<int>(bytes->size()), &code, &alloc);
        if (decoder) {
            return std::unique_ptr<VorbisStream>(
                new VorbisStream(std::move(bytes), std::move(arena), decoder));
        }
        if (code != VORBIS_outofmem || size * 2 > kMaxDecoderAllocationBytes) {
            break;
        }
    }
    error = describeError(code);
    return nullptr;
}

VorbisStream::VorbisStream(std::shared_ptr<const Bytes> bytes, std::unique_ptr<char[]> arena,
                           stb_vorbis* decoder)
    : bytes_(std::move(bytes)), arena_(std::move(arena)), decoder_(decoder) {
    const stb_vorbis_info info = stb_vorbis_get_info(decoder_);
    channels_ = info.channels;
    sampleRate_ = static_cast<int>(info.sample_rate);
}

VorbisStream::~VorbisStream() {
    stb_vorbis_close(decoder_);
}

std::int64_t VorbisStream::lengthFrames() const {
    return stb_vorbis_stream_length_in_samples(decoder_);
}

int VorbisStream::read(float* out, int maxFrames) {
    if (maxFrames <= 0) {
        return 0;
    }
    return stb_vorbis_get_samples_float_interleaved(decoder_, channels_, out,
                                                    maxFrames * channels_);
}

bool VorbisStream::seek(std::int64_t frame) {
    if (frame <= 0) {
        return stb_vorbis_seek_start(decoder_) != 0;
    }
    if (frame > UINT_MAX || stb_vorbis_stream_length_in_samples(decoder_) == 0) {
        return false;
    }
    // The decoder finds a frame by searching the pages between its first audio page and its
    // last, which it takes to lie after the first with a known position. A stream whose pages
    // say otherwise (one audio page claiming a length it does not hold, found by the fuzz
    // program) would send the search out of the data: it is read from the start instead.
    const ProbedPage& first = decoder_->p_first;
    const ProbedPage& last = decoder_->p_last;
    if (first.last_decoded_sample == ~0U || first.page_end > last.page_start) {
        return seekByReading(frame);
    }
    return stb_vorbis_seek(decoder_, static_cast<unsigned int>(frame)) != 0;
}

bool VorbisStream::seekByReading(std::int64_t frame) {
    if (!stb_vorbis_seek_start(decoder_)) {
        return false;
    }
    std::vector<float> skipped(static_cast<std::size_t>(kSkipChunkFrames) * channels_);
    for (std::int64_t left = frame; left > 0;) {
        const int want = static_cast<int>(std::min<std::int64_t>(left, kSkipChunkFrames));
        const int got = read(skipped.data(), want);
        if (got <= 0) {
            return false;
        }
        left -= got;
    }
    return true;
}

} // namespace engine
