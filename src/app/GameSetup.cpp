/*
 * Assembles a playable game. Game::create takes the data directory's lock, registers the component
 * types, builds the engine and then adds modules in an order that later steps rely on: stores,
 * audio, physics and texts, then the store page, and last the platform services, which GameOptions
 * switches between desktop implementations and scripted doubles. The Game owns the lock and the
 * engine, while its settings, save file and audio pointers lead into engine modules and are good
 * only while that engine lives. The folder defaults come from environment variables, where an
 * empty value counts as unset.
 */
#include "app/GameSetup.h"

#include "BuildSettings.h"

#include "app/GameTypes.h"
#include "outcome/AdsManager.h"
#include "outcome/StorePage.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/Clock.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/DesktopSocialNetwork.h"
#include "platform/services/JsonLocalization.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/ScriptedClock.h"
#include "platform/services/ScriptedGameServices.h"
#include "platform/services/ScriptedNotifications.h"
#include "platform/services/ScriptedSocialNetwork.h"
#include "platform/services/ScriptedUrlOpener.h"
#include "platform/services/ServicesTypes.h"
#include "platform/services/UrlOpener.h"
#include "platform/services/XdgUrlOpener.h"
#include "platform/storage/DataDirLock.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiTypes.h"

#include <cstdlib>

namespace {

// The first five names are joined to the data directory, the last two to the assets folder.
// Renaming one of the five would leave a player's existing file behind unread.
constexpr const char* kSettingsFile = "settings.db";
constexpr const char* kSaveFile = "save.db";
constexpr const char* kNotificationsFile = "notifications.json";
constexpr const char* kSocialFile = "social.json";
constexpr const char* kCloudPendingFile = "cloud-pending.json";
constexpr const char* kLanguageFolder = "Languages";
constexpr const char* kAccountFile = "GameServices/Account.json";

// The game-services account: the cloud folder on the desktop; in the sim and the tests a folder
// of the fresh data directory, which scripts drive. A folder named by KICKCHAIN_CLOUD_DIR (one a
// sync tool keeps) must exist; the default one is made when the player signs in.
void installGameServices(engine::Engine& eng, const GameOptions& options) {
    engine::DesktopGameServicesOptions account;
    account.accountFile = options.assetsDir / kAccountFile;
    // With stores in memory the pending file keeps its default, so no path in the data directory
    // is handed over for it.
    if (!options.inMemoryStores) {
        account.pendingFile = options.dataDir / kCloudPendingFile;
    }
    if (options.desktopServices) {
        account.folder = cloudDir(options.dataDir);
        // Paths compare by their spelling, not by the folder they resolve to. With a data
        // directory of /d, the default /d/cloud may be created, while a chosen /mnt/sync may not.
        account.createFolder = account.folder == options.dataDir / "cloud";
        eng.addModule<engine::DesktopGameServices>(account);
    } else {
        // cloudDir() is bypassed here, so a KICKCHAIN_CLOUD_DIR in the environment cannot point a
        // scripted run at the player's synced folder.
        account.folder = options.dataDir / "cloud";
        account.createFolder = true;
        eng.addModule<engine::ScriptedGameServices>(account);
    }
}

// Advertisements and web addresses: the desktop's own, or the doubles a script drives.
void installOutcomeServices(engine::Engine& eng, bool desktop, const GameOptions& options) {
    if (desktop) {
        engine::DesktopAdOptions ads;
        ads.placements = {kInterstitialPlacement, kRewardedPlacement};
        ads.rewarded = {kRewardedPlacement};
        eng.addModule<engine::DesktopAdNetwork>(ads);
        // The hook has to add a module that can be found as engine::UrlOpener, or the share page
        // below has nothing to open it with.
        if (options.installUrlOpener) {
            options.installUrlOpener(eng);
        } else {
            eng.addModule<engine::XdgUrlOpener>();
        }
    } else {
        eng.addModule<engine::ScriptedAdNetwork>();
        eng.addModule<engine::ScriptedUrlOpener>();
    }
}

// The clock comes first: the notifications read it when they are attached. The social network
// opens its share page through the URL opener installed before it.
void installNotificationServices(engine::Engine& eng, bool desktop, const GameOptions& options) {
    if (desktop) {
        eng.addModule<engine::DeviceClock>();
        eng.addModule<engine::DesktopNotifications>(options.dataDir / kNotificationsFile,
                                                    engine::DesktopSession::fromEnvironment());
        eng.addModule<engine::DesktopSocialNetwork>(
            options.dataDir / kSocialFile, build_settings::kSharePageBase,
            [&eng](const std::string& url) {
                // The opener is looked up at each share instead of being captured, so whichever
                // implementation was installed is used; without one the share reports false.
                auto* opener = eng.module<engine::UrlOpener>();
                return opener && opener->openUrl(url);
            });
    } else {
        eng.addModule<engine::ScriptedClock>();
        eng.addModule<engine::ScriptedNotifications>();
        eng.addModule<engine::ScriptedSocialNetwork>();
    }
}

} // namespace

void registerAllComponents() {
    engine::registerAnimComponents();
    engine::registerUiComponents();
    engine::registerAudioComponents();
    engine::registerRenderComponents();
    engine::registerPhysicsComponents();
    engine::registerServicesComponents();
    registerGameComponents();
}

std::string unknownSceneMessage(const engine::Resources& resources, const std::string& name) {
    std::string list;
    for (const std::string& scene : resources.buildScenes()) {
        // The separator is chosen while the list is still without the new name, so the first scene
        // gets no comma: "Menu", then "Menu, Campinho".
        list += (list.empty() ? "" : ", ") + scene;
    }
    return "no scene \"" + name + "\" (the scenes: " + (list.empty() ? "none" : list) + ")";
}

// KICKCHAIN_DATA_DIR is used exactly as given, while XDG_DATA_HOME gets a kickchain subfolder.
// Without a usable HOME the result is ./.local/share/kickchain, relative to the working directory.
std::filesystem::path defaultDataDir() {
    if (const char* d = std::getenv("KICKCHAIN_DATA_DIR"); d && *d) {
        return d;
    }
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
        return std::filesystem::path(x) / "kickchain";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "kickchain";
}

std::filesystem::path cloudDir(const std::filesystem::path& dataDir) {
    if (const char* c = std::getenv("KICKCHAIN_CLOUD_DIR"); c && *c) {
        return c;
    }
    return dataDir / "cloud";
}

// The environment wins over the path compiled in through KC_DEFAULT_ASSETS. A build without that
// macro falls back to a path relative to the working directory.
std::filesystem::path defaultAssetsDir() {
    if (const char* a = std::getenv("KICKCHAIN_ASSETS"); a && *a) {
        return a;
    }
#ifdef KC_DEFAULT_ASSETS
    return KC_DEFAULT_ASSETS;
#else
    return "assets";
#endif
}

// Releasing the lock first would let another game open the directory while this one is still
// writing to it.
Game::~Game() {
    // The engine flushes the stores through its quitting hook before the lock is released.
    engine_.reset();
    lock_.reset();
}

std::unique_ptr<Game> Game::create(const GameOptions& options, std::string& error) {
    std::unique_ptr<engine::DataDirLock> lock;
    if (!options.inMemoryStores) {
        // Makes the directory too; one that cannot be written to plays on without a lock.
        lock = engine::DataDirLock::acquire(options.dataDir, error);
        // A null lock refuses the start, with the reason already in `error`; a lock object that is
        // merely not held lets the game go on.
        if (!lock) {
            return nullptr;
        }
    }
    if (lock && !lock->held()) {
        // The stores say, once each, that progress cannot be saved and why.
        engine::Log::info("Data directory " + options.dataDir.string() +
                          ": playing without a lock (" + lock->unheldReason() + ")");
    }
    registerAllComponents();
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Game> game(new Game());
    game->options_ = options;
    game->lock_ = std::move(lock);
    game->engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{
        options.assetsDir, options.seed, options.frameSeconds, options.assetSearchDirs});
    engine::Engine& eng = *game->engine_;
    if (options.inMemoryStores) {
        // Without a path argument the stores get no file to write to; the rest of the setup uses
        // them the same way in both branches.
        game->settings_ = eng.addModule<engine::SettingsStore>();
        game->save_ = &eng.addModule<engine::SaveStore>()->file();
    } else {
        game->settings_ = eng.addModule<engine::SettingsStore>(options.dataDir / kSettingsFile);
        game->save_ = &eng.addModule<engine::SaveStore>(options.dataDir / kSaveFile)->file();
    }
    game->audio_ = eng.addModule<engine::AudioSystem>();
    eng.addModule<engine::PhysicsWorld>();
    // The texts serve every run, headless too: the same tables in the game, the sim and tests.
    eng.addModule<engine::JsonLocalization>(
        options.assetsDir / kLanguageFolder,
        options.language.empty() ? engine::JsonLocalization::languageFromEnvironment()
                                 : options.language);
    // The audio loaders need the AudioSystem by reference, so that module must have been added by
    // now. Loaders are registered here so that they are in place before a caller of create() can
    // load a scene.
    engine::registerAudioLoaders(eng.resources(), *game->audio_);
    engine::registerUiLoaders(eng.resources());
    engine::registerAnimLoaders(eng.resources());
    // The option is tested for presence, not content: an address given as empty still replaces the
    // build's own.
    eng.addModule<StorePage>(options.storePageUrl ? *options.storePageUrl
                                                  : build_settings::kStorePageUrl);
    installOutcomeServices(eng, options.desktopServices, options);
    installNotificationServices(eng, options.desktopServices, options);
    installGameServices(eng, options);
    return game;
}
