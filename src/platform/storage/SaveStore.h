#pragma once
// The typed save file as an engine module, so that components reach it through the engine. Saves
// that could not reach the file (a full disk, a read-only folder) are tried again at the
// platform's flushes: quit, focus loss, and every five seconds of real time while any is left.
#include "platform/core/Module.h"
#include "platform/storage/SaveFile.h"

namespace engine {

class SaveStore : public Module {
public:
    explicit SaveStore(std::filesystem::path file) : file_(std::move(file)) {}
    // A save in memory only.
    SaveStore() : SaveStore(std::filesystem::path()) {}
    SaveFile& file() { return file_; }

    void frameEnd(float realDeltaSeconds) override {
        if (!file_.hasUnsaved()) {
            retryRealSeconds_ = 0.0;
            return;
        }
        retryRealSeconds_ += realDeltaSeconds;
        if (retryRealSeconds_ >= kRetryAfterRealSeconds) {
            retryRealSeconds_ = 0.0;
            file_.flush();
        }
    }
    void focusLost() override { file_.flush(); }
    void quitting() override { file_.flush(); }

private:
    static constexpr double kRetryAfterRealSeconds = 5.0;
    SaveFile file_;
    double retryRealSeconds_ = 0.0;
};

} // namespace engine
