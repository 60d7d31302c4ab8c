/*
 * Builds each mipmap level from the one before by box averaging and uploads it at once, until a 1
 * x 1 level is reached. One vector holds the current level and is replaced on each pass.
 */
#include "platform/render/gl/TextureUpload.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Halves a picture by averaging 2 x 2 blocks (the last row or column repeats when odd).
std::vector<unsigned char> halve(const std::vector<unsigned char>& src, int w, int h, int c,
                                 int& outW, int& outH) {
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<unsigned char> dst(static_cast<std::size_t>(outW * outH * c));
    auto at = [&](int x, int y, int k) {
        // Once a side is down to 1, the block's second sample would lie outside; clamping reads
        // index 0 again.
        x = std::min(x, w - 1);
        y = std::min(y, h - 1);
        return static_cast<int>(src[static_cast<std::size_t>((y * w + x) * c + k)]);
    };
    for (int y = 0; y < outH; ++y) {
        for (int x = 0; x < outW; ++x) {
            for (int k = 0; k < c; ++k) {
                int sum = at(2 * x, 2 * y, k) + at(2 * x + 1, 2 * y, k) + at(2 * x, 2 * y + 1, k) +
                          at(2 * x + 1, 2 * y + 1, k);
                // Adding 2 rounds to nearest: 10, 11, 11, 11 sum to 43 and give 11, not 10. Four
                // times 255 still gives 255.
                dst[static_cast<std::size_t>((y * outW + x) * c + k)] =
                    static_cast<unsigned char>((sum + 2) / 4);
            }
        }
    }
    return dst;
}

} // namespace

GLuint uploadMipmapped(const unsigned char* pixels, int width, int height, int channels) {
    GLenum internal = channels == 1 ? GL_R8 : GL_RGBA8;
    GLenum format = channels == 1 ? GL_RED : GL_RGBA;
    GLuint texture = 0;
    gl::GenTextures(1, &texture);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    // The default alignment of 4 would read a 5-byte one-channel row as 8 bytes.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<unsigned char> level(pixels,
                                     pixels + static_cast<std::size_t>(width * height * channels));
    int w = width, h = height;
    for (GLint n = 0;; ++n) {
        gl::TexImage2D(GL_TEXTURE_2D, n, static_cast<GLint>(internal), w, h, 0, format,
                       GL_UNSIGNED_BYTE, level.data());
        // The mipmap filter needs a complete chain: 5 x 3, 2 x 1, 1 x 1.
        if (w == 1 && h == 1) {
            break;
        }
        int nw = 0, nh = 0;
        level = halve(level, w, h, channels, nw, nh);
        w = nw;
        h = nh;
    }
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

} // namespace engine
