// The game in a browser page: the same game as the window's (kickchain play), on the web back end
// (src/platform/web): a WebGL 2 canvas, the page's touch, mouse and keys, Web Audio, the data
// folder kept in IndexedDB and frames paced by the browser's animation frames. The page
// (kickchain-page.js) passes the options of `kickchain play` it takes from its address
// (?scene=NAME&seed=N) and calls the hooks below.
#include "app/GameSetup.h"
#include "app/PlayOptions.h"
#include "app/SimScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/FrameClock.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/web/WebAudioOutput.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebDataFolder.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebUrlOpener.h"
#include "run/MovimentPlayer.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Json;

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kDataFolder = "/kickchain";
constexpr const char* kMusicFolder = "Audio/Music";
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// An animation frame this much sooner than the target frame rate's period is still taken: the
// browser's frame times jitter around the display's refresh.
constexpr double kPacingSlackSeconds = 0.002;
// Frame times kept for the page's statistics: five minutes at 60 frames a second.
constexpr std::size_t kKeptFrames = 18000;

// JavaScript: clang-format would break its operators.
// clang-format off
EM_JS(void, kc_page_ready, (), { Module.kcPage && Module.kcPage.ready(); });
EM_JS(void, kc_page_ended, (), { Module.kcPage && Module.kcPage.ended(); });
EM_JS(void, kc_page_failed, (const char* why), {
    const text = UTF8ToString(why);
    if (Module.kcPage) {
        Module.kcPage.failed(text);
    } else {
        console.error(text);
    }
});
// clang-format on

// What the page holds for as long as it lives.
struct WebSession {
    std::unique_ptr<Game> game;
    engine::GlRenderer* renderer = nullptr;
    std::unique_ptr<engine::WebCanvas> canvas;
    std::unique_ptr<engine::WebAudioOutput> audio;
    std::unique_ptr<engine::WebInput> input;
    std::unique_ptr<engine::WebDataFolder> folder;
    engine::FrameClock clock;
    double lastFrameSeconds = -1.0;
    bool ended = false;
    // The page hook's view of the game, made at its first call (its log starts there).
    std::unique_ptr<engine::LogCapture> hookLog;
    std::unique_ptr<sim::SimContext> hook;
    // Statistics: page time of the first frame, animation-frame intervals and the time the
    // game's work took in each frame, in milliseconds.
    double firstFrameMs = 0.0;
    std::vector<float> intervalsMs;
    std::vector<float> workMs;
};

WebSession* session = nullptr;

void keep(std::vector<float>& samples, double ms) {
    if (samples.size() < kKeptFrames) {
        samples.push_back(static_cast<float>(ms));
    }
}

// The engine asked to quit (the data reset does): the page says so and frames stop.
void end(WebSession& s) {
    s.ended = true;
    s.folder->persist();
    kc_page_ended();
}

// A widget's rectangle in CSS pixels from the page's top left: [x, y, width, height].
Json pageRect(const engine::Rect& r, const engine::WebCanvas& canvas) {
    const float k = canvas.cssPerPixel();
    const float height = static_cast<float>(canvas.drawableSize().y);
    const engine::Vec2 at = canvas.pageOffset();
    return Json::array(
        {at.x + r.x * k, at.y + (height - r.y - r.height) * k, r.width * k, r.height * k});
}

const char* controlKind(engine::Widget& w) {
    if (auto* b = dynamic_cast<engine::Button*>(&w)) {
        return b->interactable ? "button" : nullptr;
    }
    if (auto* sl = dynamic_cast<engine::Slider*>(&w)) {
        return sl->interactable ? "slider" : nullptr;
    }
    if (auto* t = dynamic_cast<engine::Toggle*>(&w)) {
        return t->interactable ? "toggle" : nullptr;
    }
    return nullptr;
}

EM_BOOL frame(double nowMs, void*) {
    WebSession& s = *session;
    if (s.ended) {
        return EM_FALSE;
    }
    engine::Engine& eng = s.game->engine();
    const double now = nowMs / 1000.0;
    const int target = eng.time().targetFrameRate();
    if (target > 0 && s.lastFrameSeconds >= 0.0 &&
        now - s.lastFrameSeconds < 1.0 / target - kPacingSlackSeconds) {
        return EM_TRUE;
    }
    if (s.lastFrameSeconds >= 0.0) {
        keep(s.intervalsMs, (now - s.lastFrameSeconds) * 1000.0);
    }
    s.lastFrameSeconds = now;

    const double begun = emscripten_get_now();
    s.canvas->fitToPage();
    eng.setPixelsPerPoint(1.0f / s.canvas->cssPerPixel());
    eng.runFrame(s.clock.tick(now));
    s.audio->pump();
    s.folder->persist();
    keep(s.workMs, emscripten_get_now() - begun);
    if (s.firstFrameMs == 0.0) {
        s.firstFrameMs = emscripten_get_now();
        kc_page_ready();
    }
    if (eng.quitRequested()) {
        end(s);
        return EM_FALSE;
    }
    return EM_TRUE;
}

int fail(const std::string& message) {
    engine::Log::warning(message);
    kc_page_failed(message.c_str());
    return 1;
}

} // namespace

extern "C" {

// The page is being left (closed, reloaded, navigated away): as closing the window on the
// desktop, the game quits (a run's coins reach the wallet, the stores flush), and the data
// folder is written out. A page kept for the back button (`persisted`) only writes it out.
EMSCRIPTEN_KEEPALIVE void kc_leave_page(int persisted) {
    if (!session || session->ended) {
        return;
    }
    if (persisted) {
        session->input->focusLost();
        return;
    }
    engine::Engine& eng = session->game->engine();
    eng.requestQuit();
    eng.runFrame(0.0f);
    end(*session);
}

// The page hook: a JSON array of sim dump items (docs/sim.md) in, a JSON object of their values
// out. An item that cannot be read gets {"error": why}.
EMSCRIPTEN_KEEPALIVE const char* kc_dump(const char* itemsJson) {
    static std::string out;
    Json items = Json::parse(itemsJson ? itemsJson : "", nullptr, false);
    if (!session || !items.is_array()) {
        out = Json{{"error", "expected a JSON array of dump items"}}.dump();
        return out.c_str();
    }
    if (!session->hook) {
        session->hookLog = std::make_unique<engine::LogCapture>();
        session->hook =
            std::make_unique<sim::SimContext>(*session->game, std::cout, *session->hookLog);
    }
    Json values = Json::object();
    for (const Json& item : items) {
        std::string name = item.is_string() ? item.get<std::string>() : item.dump();
        try {
            values[name] = sim::dumpItem(*session->hook, name);
        } catch (const sim::SimError& e) {
            values[name] = Json{{"error", e.message}};
        }
    }
    out = values.dump();
    return out.c_str();
}

// The page lost the game to another tab: frames stop at once, and nothing more is written or
// banked (the other tab keeps the player's data from here on).
EMSCRIPTEN_KEEPALIVE void kc_stop_page() {
    if (!session || session->ended) {
        return;
    }
    session->ended = true;
    engine::Log::warning("Another tab plays the game now; this page stops");
}

// What the player sees of the widgets, in CSS pixels: the controls that take a touch (buttons,
// sliders, toggles) with their rectangles, every text with its letters' size, and the plain
// images ("Parent/Name") with their colours.
EMSCRIPTEN_KEEPALIVE const char* kc_widgets() {
    static std::string out;
    if (!session) {
        return "{}";
    }
    engine::Engine& eng = session->game->engine();
    const engine::WebCanvas& canvas = *session->canvas;
    const engine::Vec2 screen(canvas.drawableSize());
    Json controls = Json::array();
    Json texts = Json::array();
    Json images = Json::array();
    for (engine::Canvas* c : engine::canvasesInDrawOrder(eng)) {
        for (engine::Widget* w : engine::widgetsOf(eng, *c)) {
            engine::Rect r = w->screenRect(screen);
            if (r.width <= 0.0f || r.height <= 0.0f || r.x >= screen.x || r.y >= screen.y ||
                r.x + r.width <= 0.0f || r.y + r.height <= 0.0f) {
                continue;
            }
            const std::string name = w->gameObject().name();
            if (const char* kind = controlKind(*w); kind && w->raycastTarget) {
                controls.push_back({{"name", name}, {"kind", kind}, {"rect", pageRect(r, canvas)}});
            } else if (auto* t = dynamic_cast<engine::Text*>(w); t && !t->text.empty()) {
                texts.push_back(
                    {{"name", name},
                     {"text", t->shown()},
                     {"px", t->fontSize * w->canvasScale(screen) * canvas.cssPerPixel()},
                     {"rect", pageRect(r, canvas)}});
            } else if (auto* image = dynamic_cast<engine::Image*>(w);
                       image && !dynamic_cast<engine::Button*>(w) && image->color.w > 0.0f) {
                engine::GameObject* parent = w->gameObject().parent();
                const engine::Vec4 c4 = image->color;
                images.push_back({{"name", (parent ? parent->name() + "/" : "") + name},
                                  {"color", {c4.x, c4.y, c4.z, c4.w}},
                                  {"rect", pageRect(r, canvas)}});
            }
        }
    }
    out = Json{{"controls", controls}, {"texts", texts}, {"images", images}}.dump();
    return out.c_str();
}

// Where the goal the ball flies to next lies in the last picture drawn: the corners of its
// goal mouth in normalised device coordinates ([-1, 1] across and up),
// {"box": [x0, y0, x1, y1], "behind": any corner behind the camera}; {} without one.
EMSCRIPTEN_KEEPALIVE const char* kc_next_goal_on_screen() {
    static std::string out;
    out = "{}";
    if (!session) {
        return out.c_str();
    }
    engine::Engine& eng = session->game->engine();
    engine::GameObject* ball = eng.findWithTag(kPlayerTag);
    auto* flight = ball ? ball->getComponent<MovimentPlayer>() : nullptr;
    engine::Mat4 viewProj;
    if (!flight || !flight->target || !session->renderer->lastViewProjection(viewProj)) {
        return out.c_str();
    }
    engine::GameObject& goal = flight->target->gameObject();
    auto* mouth = goal.getComponent<engine::BoxCollider>();
    const engine::Vec3 center = mouth ? mouth->center : engine::Vec3(0.0f);
    const engine::Vec3 half = mouth ? mouth->size * 0.5f : engine::Vec3(0.0f);
    const engine::Mat4 world = goal.transform().localToWorld();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool behind = false;
    for (int i = 0; i < 8; ++i) {
        engine::Vec3 corner =
            center + engine::Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                  i & 4 ? half.z : -half.z);
        engine::Vec4 clip = viewProj * (world * engine::Vec4(corner, 1.0f));
        if (clip.w <= 0.0f) {
            behind = true;
            continue;
        }
        x0 = std::min(x0, clip.x / clip.w);
        x1 = std::max(x1, clip.x / clip.w);
        y0 = std::min(y0, clip.y / clip.w);
        y1 = std::max(y1, clip.y / clip.w);
    }
    out = Json{{"box", {x0, y0, x1, y1}}, {"behind", behind}}.dump();
    return out.c_str();
}

// The frame statistics so far; `reset` starts them again (a benchmark's stretch of play).
EMSCRIPTEN_KEEPALIVE const char* kc_frame_stats(int reset) {
    static std::string out;
    if (!session) {
        return "{}";
    }
    out = Json{{"firstFrameMs", session->firstFrameMs},
               {"intervalsMs", session->intervalsMs},
               {"workMs", session->workMs}}
              .dump();
    if (reset) {
        session->intervalsMs.clear();
        session->workMs.clear();
    }
    return out.c_str();
}

} // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    std::string error;
    auto options = PlayOptions::parse(args, error);
    if (!options) {
        return fail("The page's options: " + error);
    }
    GameOptions gameOptions;
    gameOptions.assetsDir = options->assetsDir.empty() ? kAssetsFolder : options->assetsDir;
    gameOptions.assetSearchDirs = options->assetSearchDirs;
    gameOptions.dataDir = options->dataDir.empty() ? kDataFolder : options->dataDir;
    gameOptions.seed = options->seed;
    gameOptions.frameSeconds = kHeadlessFrameSeconds;
    gameOptions.desktopServices = true;
    gameOptions.installUrlOpener = [](engine::Engine& eng) {
        eng.addModule<engine::WebUrlOpener>();
    };

    session = new WebSession();
    WebSession& s = *session;
    s.game = Game::create(gameOptions, error);
    if (!s.game) {
        return fail(error);
    }
    engine::Engine& eng = s.game->engine();
    // The page downloads the music after the first frame: a track still to come is silent.
    s.game->audio().setArrivingLater(std::filesystem::path(gameOptions.assetsDir) / kMusicFolder);
    s.canvas = engine::WebCanvas::open(kCanvas, error);
    if (!s.canvas || !engine::gl::initContext(engine::WebCanvas::procAddress, error)) {
        return fail(error);
    }
    engine::WebCanvas* canvas = s.canvas.get();
    s.renderer = eng.addModule<engine::GlRenderer>(
        true, [canvas] { return canvas->drawableSize(); }, gameOptions.assetsDir);
    s.folder = std::make_unique<engine::WebDataFolder>(gameOptions.dataDir);
    s.audio = std::make_unique<engine::WebAudioOutput>(s.game->audio());
    s.input = std::make_unique<engine::WebInput>(eng, *s.canvas, kCanvas);
    s.input->onGesture = [&s] { s.audio->start(); };
    s.input->onFocusLost = [&s] { s.folder->persist(); };
    s.input->onPageHidden = [&s] { s.audio->setPageVisible(false); };
    s.input->onPageShown = [&s] { s.audio->setPageVisible(true); };
    // Without a picture the run pauses, as when focus goes; a context given back draws again.
    s.canvas->onContextLost = [&s] {
        s.renderer->contextLost();
        s.input->focusLost();
    };
    s.canvas->onContextRestored = [&s] { s.renderer->contextRestored(); };
    if (!eng.loadSceneNow(options->scene, &error)) {
        return fail(error.empty() ? "no scene " + options->scene : error);
    }
    emscripten_request_animation_frame_loop(frame, nullptr);
    return 0;
}
