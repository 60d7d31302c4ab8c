#pragma once
// The whole game headless on a fresh temporary data directory: scenes from the assets folder, the
// tests' data folder (tests/data) or built in the test, frames stepped at a fixed frame time,
// pointer and key events, log capture.
#include "app/GameSetup.h"
#include "platform/core/Address.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

namespace testing_support {

class GameHarness {
public:
    // The store page every harness game is built with.
    static constexpr const char* kStorePage = "https://kickchain.example.com/store";

    explicit GameHarness(uint32_t seed = 1, float frameSeconds = 1.0f / 60.0f);
    // A second game on the same data directory (after this one is gone): a new launch.
    GameHarness(const std::filesystem::path& dataDir, uint32_t seed = 1);
    ~GameHarness();

    Game& game() { return *game_; }
    engine::Engine& engine() { return game_->engine(); }
    engine::LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Loads a scene of the assets folder at once; fails the test when it cannot.
    void load(const std::string& scene);
    void frames(int n);
    void seconds(float s);
    engine::GameObject* at(const std::string& address);
    template <class T> T* component(const std::string& address) {
        engine::GameObject* o = at(address);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Pointer down/up on the object, delivered in the next frame that runs.
    void press(const std::string& address);
    void release(const std::string& address);
    // Presses, holds for `seconds` (frames run), releases and runs the release frame.
    void hold(const std::string& address, float seconds);

private:
    std::unique_ptr<TempDir> ownDir_;
    std::filesystem::path dataDir_;
    engine::LogCapture log_;
    std::unique_ptr<Game> game_;
};

} // namespace testing_support
