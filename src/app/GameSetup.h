#pragma once
// Builds the game on the engine: the engine with its modules (stores, audio, physics), every
// component type registered, asset loaders in place, and the data directory locked. Used by the
// windowed game, the headless sim and the tests.
#include "platform/core/Engine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioSystem;
class DataDirLock;
class PhysicsWorld;
class SaveFile;
class SettingsStore;
} // namespace engine

struct GameOptions {
    std::filesystem::path assetsDir; // the assets folder
    // Folders searched after it for scenes, templates and assets: the tests' data.
    std::vector<std::filesystem::path> assetSearchDirs;
    std::filesystem::path dataDir; // player data (stores); created when missing
    uint32_t seed = 1;
    float frameSeconds = 1.0f / 60.0f; // headless frame time
    // Platform services (ads, game services, social network, notifications, URL opening):
    // the desktop implementations for the windowed game, the scripted test doubles for the sim
    // and the tests.
    bool desktopServices = false;
    // With desktopServices: installs the platform's own URL opener in place of the desktop's
    // (the browser build opens a tab). Empty on the desktop.
    std::function<void(engine::Engine&)> installUrlOpener;
    // The language of the texts ("pt", "en"); empty follows the system locale.
    std::string language;
    // Stores in memory only, with no data directory: the level checker plays copies of one run
    // side by side, and none of them may write the player's files.
    bool inMemoryStores = false;
    // The game's store page; unset: the build's own (BuildSettings.h), empty when it has none.
    std::optional<std::string> storePageUrl;
};

class Game {
public:
    ~Game();
    engine::Engine& engine() { return *engine_; }
    engine::SettingsStore& settings() { return *settings_; }
    engine::SaveFile& saveFile() { return *save_; }
    engine::AudioSystem& audio() { return *audio_; }
    const GameOptions& options() const { return options_; }

    // Null and `error` set when the data directory is in use by another running game.
    static std::unique_ptr<Game> create(const GameOptions& options, std::string& error);

private:
    Game() = default;
    GameOptions options_;
    std::unique_ptr<engine::DataDirLock> lock_;
    std::unique_ptr<engine::Engine> engine_;
    engine::SettingsStore* settings_ = nullptr;
    engine::SaveFile* save_ = nullptr;
    engine::AudioSystem* audio_ = nullptr;
};

// Every component type of the engine and the game, registered once.
void registerAllComponents();

// "no scene "X" (the scenes: Menu, Campinho, ...)": the one report of a scene name that
// does not exist, for the command line and scripts.
std::string unknownSceneMessage(const engine::Resources& resources, const std::string& name);

// The player data directory: $KICKCHAIN_DATA_DIR, else $XDG_DATA_HOME/kickchain, else
// ~/.local/share/kickchain.
std::filesystem::path defaultDataDir();
// The cloud folder of the game-services account: $KICKCHAIN_CLOUD_DIR, else DATA_DIR/cloud.
std::filesystem::path cloudDir(const std::filesystem::path& dataDir);
// The assets folder: $KICKCHAIN_ASSETS, else the one beside the executable's source tree.
std::filesystem::path defaultAssetsDir();
