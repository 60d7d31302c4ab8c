/*
 * Looks a sprite up by its file path and, on a miss, reads, decodes and uploads the picture,
 * storing the result even when it is 0.
 */
#include "platform/render/gl/TextureCache.h"

#include "platform/core/DataLimits.h"
#include "platform/core/Log.h"
#include "platform/render/gl/TextureUpload.h"
#include "platform/ui/Sprite.h"

#include "stb_image.h"

#include <limits>
#include <optional>

namespace engine {

// Zero entries stand for pictures that failed to load and own no texture.
TextureCache::~TextureCache() {
    for (auto& [path, texture] : textures_) {
        if (texture) {
            gl::DeleteTextures(1, &texture);
        }
    }
}

GLuint TextureCache::get(const Sprite& sprite) {
    std::string key = sprite.file.string();
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second;
    }
    int w = 0, h = 0, channels = 0;
    std::string why;
    std::optional<std::string> file = readDataFile(sprite.file, why);
    // stb takes the length as an int, hence the size check; the final 4 asks for RGBA whatever the
    // file holds.
    unsigned char* pixels =
        file && file->size() <= static_cast<std::size_t>(std::numeric_limits<int>::max())
            ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file->data()),
                                    static_cast<int>(file->size()), &w, &h, &channels, 4)
            : nullptr;
    GLuint texture = 0;
    if (!pixels) {
        if (file) {
            why = stbi_failure_reason() ? stbi_failure_reason() : "unreadable";
        }
        Log::warning("Sprite " + sprite.path + ": " + why + "; drawn as a plain rectangle");
    } else {
        texture = uploadMipmapped(pixels, w, h, 4);
        stbi_image_free(pixels);
    }
    // Storing a 0 too keeps a bad file from being read and warned about again every frame.
    textures_.emplace(key, texture);
    return texture;
}

} // namespace engine
