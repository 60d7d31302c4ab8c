#include "platform/render/gl/TextureCache.h"

#include "platform/core/Log.h"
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
        gl::GenTextures(1, &texture);
        gl::BindTexture(GL_TEXTURE_2D, texture);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl::GenerateMipmap(GL_TEXTURE_2D);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stbi_image_free(pixels);
    }
    textures_.emplace(key, texture);
    return texture;
}

} // namespace engine
