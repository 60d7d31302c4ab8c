/*
 * Builds a game from the test assets and drives it by hand: time moves only when a test asks for
 * frames, and pointer events wait in a queue until one runs. Addresses are resolved when the event
 * is queued, so the object must already exist.
 */
#include "support/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testing_support {

namespace {
std::unique_ptr<Game> makeGame(const std::filesystem::path& dir, uint32_t seed, float dt) {
    GameOptions options;
    options.assetsDir = KC_TEST_ASSETS;
    options.assetSearchDirs = {KC_TEST_DATA};
    options.dataDir = dir;
    options.seed = seed;
    options.frameSeconds = dt;
    // Whatever the build was configured with: the rate-us card and the share skin are on.
    options.storePageUrl = GameHarness::kStorePage;
    std::string error;
    // An ASSERT would not compile here, because it returns no value.
    auto game = Game::create(options, error);
    EXPECT_TRUE(game) << error;
    return game;
}
} // namespace

GameHarness::GameHarness(uint32_t seed, float frameSeconds)
    : ownDir_(std::make_unique<TempDir>()), dataDir_(ownDir_->path()) {
    engine::Log::setEchoToStderr(false);
    game_ = makeGame(dataDir_, seed, frameSeconds);
}

// ownDir_ stays null, so the caller's folder survives this harness and a later one can reopen it.
GameHarness::GameHarness(const std::filesystem::path& dataDir, uint32_t seed) : dataDir_(dataDir) {
    engine::Log::setEchoToStderr(false);
    game_ = makeGame(dataDir_, seed, 1.0f / 60.0f);
}

GameHarness::~GameHarness() {
    // Ended while the echo is still off, which keeps shutdown messages out of stderr.
    game_.reset();
    engine::Log::setEchoToStderr(true);
}

void GameHarness::load(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine().loadSceneNow(scene, &error)) << error;
}

void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine().runFrame();
    }
}

void GameHarness::seconds(float s) {
    // Rounded, not truncated: 1 second at 1/60 gives 60 frames even if the float quotient lands
    // just below.
    frames(static_cast<int>(std::lround(s / engine().config().headlessFrameSeconds)));
}

engine::GameObject* GameHarness::at(const std::string& address) {
    std::string error;
    engine::GameObject* o = engine::findByAddress(engine(), address, &error);
    EXPECT_TRUE(o) << error;
    return o;
}

void GameHarness::press(const std::string& address) {
    engine().input().queuePointer(engine::PointerPhase::Down, at(address));
}

void GameHarness::release(const std::string& address) {
    engine().input().queuePointer(engine::PointerPhase::Up, at(address));
}

void GameHarness::hold(const std::string& address, float s) {
    press(address);
    seconds(s);
    release(address);
    frames(1);
}

} // namespace testing_support
