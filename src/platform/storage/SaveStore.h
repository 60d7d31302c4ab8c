#pragma once
// The typed save file as an engine module, so that components reach it through the engine.
#include "platform/core/Module.h"
#include "platform/storage/SaveFile.h"

namespace engine {

class SaveStore : public Module {
public:
    explicit SaveStore(std::filesystem::path file) : file_(std::move(file)) {}
    // A save in memory only.
    SaveStore() : SaveStore(std::filesystem::path()) {}
    SaveFile& file() { return file_; }

private:
    SaveFile file_;
};

} // namespace engine
