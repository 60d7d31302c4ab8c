#pragma once
// A picture for images and buttons: a PNG under assets/ by path. The pixels are read by the
// renderer when it first draws the sprite; headless runs only check that the file is there.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string path;           // as written in data, under assets/
    std::filesystem::path file; // where it lies on disk

    static std::shared_ptr<Sprite> load(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
