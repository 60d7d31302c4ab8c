/*
 * Creates a sprite from a file path without reading any pixels.
 */
#include "platform/ui/Sprite.h"

#include <system_error>

namespace engine {

std::shared_ptr<Sprite> Sprite::load(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // With the error code passed in, a failed file query yields false instead of throwing, and so
    // ends in the same null result and message.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no picture at " + file.string();
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->file = file;
    s->path = file.filename().string();
    return s;
}

} // namespace engine
