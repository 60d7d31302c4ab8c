#include "platform/render/gl/Screenshot.h"

#include "platform/render/gl/GlFunctions.h"

#include "stb_image_write.h"

#include <vector>

namespace engine {

bool writeScreenshot(const std::filesystem::path& file, IVec2 size, std::string& error) {
    if (size.x <= 0 || size.y <= 0) {
        error = "screenshot: the window has no pixels";
        return false;
    }
    auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
    // RGBA is the one read format every driver (OpenGL ES too) must offer.
    std::vector<unsigned char> pixels(w * h * 4);
    gl::ReadBuffer(GL_BACK);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl::ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom, a picture's at the top; the alpha is dropped.
    std::vector<unsigned char> flipped(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        const unsigned char* from = &pixels[(h - 1 - y) * w * 4];
        unsigned char* to = &flipped[y * w * 3];
        for (std::size_t x = 0; x < w; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 3, flipped.data(), size.x * 3)) {
        error = "screenshot: cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace engine
