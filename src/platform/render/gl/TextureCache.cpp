#include "platform/render/gl/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/render/gl/TextureUpload.h"
#include "platform/ui/Sprite.h"

#include "stb_image.h"

namespace engine {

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
    unsigned char* pixels = stbi_load(key.c_str(), &w, &h, &channels, 4);
    GLuint texture = 0;
    if (!pixels) {
        Log::warning("Sprite " + sprite.path + ": " +
                     (stbi_failure_reason() ? stbi_failure_reason() : "unreadable") +
                     "; drawn as a plain rectangle");
    } else {
        texture = uploadMipmapped(pixels, w, h, 4);
        stbi_image_free(pixels);
    }
    textures_.emplace(key, texture);
    return texture;
}

} // namespace engine
