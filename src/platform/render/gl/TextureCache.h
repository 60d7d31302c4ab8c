#pragma once
// Sprite pictures uploaded as textures, read from their PNG files on first use. A picture that
// cannot be read is reported once and drawn as a plain rectangle.
#include "platform/render/gl/GlFunctions.h"

#include <map>
#include <string>

namespace engine {

struct Sprite;

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // 0 when the picture could not be read.
    GLuint get(const Sprite& sprite);

private:
    std::map<std::string, GLuint> textures_;
};

} // namespace engine
