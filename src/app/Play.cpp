#include "app/Play.h"

#include <iostream>

#if KC_HAS_WINDOW

#include "app/GameSetup.h"
#include "app/PlayOptions.h"
#include "app/SimScript.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/Screenshot.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
// A script that cannot be read or run exits as the sim does.
constexpr int kExitScriptError = 2;

// What one windowed run holds, torn down in the order OpenGL and SDL need: the sound device
// first, then the game (its renderer frees GL objects while the context lives), then the
// window, then SDL.
struct PlaySession {
    std::unique_ptr<Game> game;
    std::unique_ptr<engine::Window> window;
    engine::AudioDevice audioDevice;
    bool sdlStarted = false;

    ~PlaySession() {
        audioDevice.close();
        game.reset();
        window.reset();
        if (sdlStarted) {
            SDL_Quit();
        }
    }
};

struct BenchReport {
    std::vector<double> frameSeconds;
    double startupSeconds = 0.0;
    int drawCalls = 0;
    int widgetDrawCalls = 0;

    void print() const {
        if (frameSeconds.empty()) {
            return;
        }
        std::vector<double> sorted = frameSeconds;
        std::sort(sorted.begin(), sorted.end());
        double total = 0.0;
        for (double s : sorted) {
            total += s;
        }
        std::size_t p99 = std::min(sorted.size() - 1, sorted.size() * 99 / 100);
        std::printf("bench: %zu frames, %.1f fps, p99 %.2f ms, mean %.2f ms, startup %.0f ms, "
                    "%d scene draw calls, %d widget draw calls\n",
                    sorted.size(), static_cast<double>(sorted.size()) / total, sorted[p99] * 1000.0,
                    total * 1000.0 / static_cast<double>(sorted.size()), startupSeconds * 1000.0,
                    drawCalls, widgetDrawCalls);
    }
};

int fail(const std::string& message) {
    std::cerr << "kickchain: " << message << "\n";
    return 1;
}

// `play --script`: the sim's steps drive the window, one drawn frame per frame step. A frame is
// shown when the next one starts, so that a screenshot step reads the frame just drawn.
int runScriptInWindow(PlaySession& session, engine::SdlInput& input, const sim::Json& script) {
    engine::Engine& eng = session.game->engine();
    bool drawn = false;
    engine::LogCapture log;
    sim::SimContext ctx(*session.game, std::cout, log);
    ctx.screen = engine::Vec2(session.window->drawableSize());
    ctx.runFrame = [&] {
        if (drawn) {
            session.window->swap();
        }
        input.pumpEvents(false);
        eng.runFrame();
        drawn = true;
    };
    ctx.screenshot = [&](const std::filesystem::path& file, std::string& error) {
        if (!drawn) {
            error = "no frame drawn yet: run a frame step first";
            return false;
        }
        std::error_code ec;
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path(), ec);
        }
        return engine::writeScreenshot(file, session.window->drawableSize(), error);
    };
    int code = 0;
    engine::Log::setEchoToStderr(false);
    try {
        sim::runScript(ctx, script);
    } catch (const sim::SimError& e) {
        std::cerr << "kickchain play: " << e.message << "\n";
        code = kExitScriptError;
    }
    engine::Log::setEchoToStderr(true);
    if (drawn) {
        session.window->swap();
    }
    return code;
}

bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
}

} // namespace

int runPlay(int argc, char** argv) {
    const double launched = engine::FramePacer::now();
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    if (!args.empty() && args.front() == "play") {
        args.erase(args.begin());
    }
    std::string error;
    auto options = PlayOptions::parse(args, error);
    if (!options) {
        std::cerr << "kickchain: " << error << "\n" << PlayOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << PlayOptions::usage();
        return 0;
    }
    engine::Log::setTerminalLevel(options->verbose ? engine::LogLevel::Info
                                                   : engine::Log::terminalLevelFromEnvironment());
    const bool fixed = options->fixedFrames();
    sim::Json script;
    // A script that cannot be read stops play as it stops the sim.
    if (!options->script.empty() && !sim::readScript(options->script, script, error)) {
        std::cerr << "kickchain play: " << error << "\n";
        return kExitScriptError;
    }

    PlaySession session;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return fail(std::string("no video: ") + SDL_GetError());
    }
    session.sdlStarted = true;
    // Without a display SDL falls back to drawing off screen: a player would see nothing and
    // the game would run until killed. Only the unattended renders may run that way.
    if (!fixed && !hasDisplay()) {
        return fail("no display to open the game window on; play it in a desktop session (or "
                    "under xvfb-run), or render unattended with --screenshot FILE or "
                    "--bench-frames N");
    }

    GameOptions gameOptions;
    gameOptions.assetsDir = options->assetsDir.empty() ? defaultAssetsDir() : options->assetsDir;
    gameOptions.assetSearchDirs = options->assetSearchDirs;
    gameOptions.dataDir = options->dataDir.empty() ? defaultDataDir() : options->dataDir;
    gameOptions.seed = options->seed;
    gameOptions.frameSeconds = kFixedFrameSeconds;
    // A script plays on the sim's service doubles, which its steps drive: no real user timer,
    // browser or cloud folder is touched, and nothing leaves the machine.
    gameOptions.desktopServices = options->script.empty();
    session.game = Game::create(gameOptions, error);
    if (!session.game) {
        return fail(error);
    }
    engine::Engine& eng = session.game->engine();
    if (!eng.resources().hasScene(options->scene)) {
        return fail(unknownSceneMessage(eng.resources(), options->scene));
    }

    engine::WindowOptions windowOptions{options->width, options->height, !fixed};
    windowOptions.samples = options->samples;
    // Developers check the OpenGL ES path of the shaders with KICKCHAIN_GLES=1.
    const char* gles = std::getenv("KICKCHAIN_GLES");
    windowOptions.gles = gles && std::string(gles) == "1";
    session.window = engine::Window::open(windowOptions, error);
    if (!session.window || !engine::gl::initContext(SDL_GL_GetProcAddress, error)) {
        return fail(error);
    }
    engine::Window& window = *session.window;
    auto* renderer = eng.addModule<engine::GlRenderer>(
        window.isGles(), [&window] { return window.drawableSize(); }, gameOptions.assetsDir,
        window.samples());
    engine::SdlInput input(eng, *session.window);
    if (!fixed) {
        session.audioDevice.open(session.game->audio());
    }
    if (!options->script.empty()) {
        return runScriptInWindow(session, input, script);
    }
    if (!eng.loadSceneNow(options->scene, &error)) {
        return fail(error.empty() ? "no scene " + options->scene : error);
    }

    engine::FramePacer pacer;
    BenchReport bench;
    double frameStart = engine::FramePacer::now();
    int frame = 0;
    bool shotFailed = false;
    while (!eng.quitRequested()) {
        input.pumpEvents(!fixed);
        float dt = fixed ? kFixedFrameSeconds : pacer.nextFrame(eng.time().targetFrameRate());
        eng.runFrame(dt);
        ++frame;
        if (options->lastFrame() > 0 && frame >= options->lastFrame()) {
            if (!options->screenshot.empty() &&
                !engine::writeScreenshot(options->screenshot, session.window->drawableSize(),
                                         error)) {
                shotFailed = true;
            }
            eng.requestQuit();
        }
        session.window->swap();
        double now = engine::FramePacer::now();
        if (frame == 1) {
            bench.startupSeconds = now - launched;
        } else {
            bench.frameSeconds.push_back(now - frameStart);
        }
        frameStart = now;
        if (options->benchFrames > 0 && frame >= options->benchFrames + 1) {
            bench.drawCalls = renderer->drawCalls();
            bench.widgetDrawCalls = renderer->widgetDrawCalls();
            eng.requestQuit();
        }
    }
    if (options->benchFrames > 0) {
        bench.print();
    }
    if (shotFailed) {
        return fail("cannot write the screenshot: " + error);
    }
    return 0;
}

#else

int runPlay(int /*argc*/, char** /*argv*/) {
    std::cerr << "kickchain: this build has no window\n";
    return 2;
}

#endif
