#pragma once
// One Ogg Vorbis decoder reading from bytes held in memory: a streamed music track gives each
// playing voice its own decoder over the clip's shared bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stb_vorbis;

namespace engine {

class VorbisStream {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Walks every Ogg page and checks its checksum, so that a damaged file is refused at load
    // rather than handed to the decoder, which trusts what it reads. False and a reason in error.
    static bool checkPages(const Bytes& bytes, std::string& error);
    // The checksum an Ogg page of `size` bytes (header, segment table and body) should carry.
    static std::uint32_t pageChecksum(const std::uint8_t* page, std::size_t size);
    // Null and a reason in error when the bytes are not a Vorbis stream this decoder can read.
    static std::unique_ptr<VorbisStream> open(std::shared_ptr<const Bytes> bytes,
                                              std::string& error);
    ~VorbisStream();
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Frames in the whole stream as its last page tells; 0 when that cannot be read.
    std::int64_t lengthFrames() const;

    // Decodes up to maxFrames interleaved frames into out; fewer at the end, 0 when finished or
    // when the data is damaged past this point.
    int read(float* out, int maxFrames);
    // Moves so that the next read starts at frame; false when the data does not allow it.
    bool seek(std::int64_t frame);

private:
    bool seekByReading(std::int64_t frame);
    VorbisStream(std::shared_ptr<const Bytes> bytes, std::unique_ptr<char[]> arena,
                 stb_vorbis* decoder);

    std::shared_ptr<const Bytes> bytes_;
    // Every byte the decoder uses; it is freed with the stream, whatever the decoder did.
    std::unique_ptr<char[]> arena_;
    stb_vorbis* decoder_;
    int channels_ = 0;
    int sampleRate_ = 0;
};

} // namespace engine
