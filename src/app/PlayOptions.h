#pragma once
// The command line of `kickchain play`.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct PlayOptions {
    std::string scene = "Menu"; // the menu, build index 0
    int width = 1280;           // window size in points
    int height = 720;
    std::filesystem::path screenshot; // empty = play normally
    int frames = 0;                   // > 0: quit after this many frames (the screenshot's frame)
    int benchFrames = 0;              // > 0: render this many frames unpaced and report
    std::filesystem::path script;     // a sim script driving the window (docs/sim.md)
    int samples = kAutoSamples;       // multisample anti-aliasing asked of the driver; 0 = off
    // --samples auto, the default: multisampling on graphics hardware, none on a software renderer.
    static constexpr int kAutoSamples = -1;
    std::filesystem::path dataDir;                      // empty = the default data directory
    std::filesystem::path assetsDir;                    // empty = the default assets folder
    std::vector<std::filesystem::path> assetSearchDirs; // further --assets: searched after it
    uint32_t seed = 1;
    bool help = false;    // --help / -h: print the usage and exit
    bool verbose = false; // --verbose: the terminal shows the info lines of the log too

    // Frames before the screenshot when --frames is not given: five seconds, past the run's
    // fade-in and the menu's title and buttons sliding in.
    static constexpr int kDefaultScreenshotFrames = 300;
    // The frame after which the game quits; 0 = when the player quits.
    int lastFrame() const {
        return frames > 0 ? frames : (screenshot.empty() ? 0 : kDefaultScreenshotFrames);
    }

    // Runs with a fixed frame time of 1/60 s, no player input and no sound device.
    bool fixedFrames() const { return !screenshot.empty() || benchFrames > 0 || !script.empty(); }

    // Empty with `error` set on a bad option.
    static std::optional<PlayOptions> parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* usage();
};
