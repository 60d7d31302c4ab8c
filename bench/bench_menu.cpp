// The menu's waits a player feels: from launch to the menu's first frame (the game set up on a
// fresh data directory, the menu scene read and built, its first frame run), from a checkpoint
// button's click to the play scene's first frame, without the transition's one second of real
// time, and from the settings' "load from cloud" click to the merged local copy. Headless: what
// is measured is the game's own work, not the window or the driver.
#include "support/GameHarness.h"

#include "platform/services/ScriptedGameServices.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using testing_support::GameHarness;

void launchToMenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto h = std::make_unique<GameHarness>();
        h->load("Menu");
        h->frames(1);
        benchmark::DoNotOptimize(h->engine().objects().size());
        // Tearing the game down is not part of the launch.
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
}

// The menu up and the checkpoint's loading routine past its one second: the next frame loads.
void clickAndWait(GameHarness& h) {
    auto* button = h.component<engine::Button>("path:/Canvas/Area0Screen/Checkpoints/Checkpoint0");
    button->invokeClick();
    while (!h.engine().pendingScene()) {
        h.frames(1);
    }
}

// `cold`: a new game every time, so the play scene's data is read for the first time.
void checkpointClickToFirstFrame(benchmark::State& state, bool cold) {
    auto h = std::make_unique<GameHarness>();
    h->game().settings().setInt("GolSalvoCampinho0", 1);
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) {
            h = std::make_unique<GameHarness>();
            h->game().settings().setInt("GolSalvoCampinho0", 1);
        }
        h->load("Menu");
        h->frames(1);
        clickAndWait(*h);
        state.ResumeTiming();
        h->frames(1); // the scene load, the starts and the first frame of the run
        benchmark::DoNotOptimize(h->engine().objects().size());
    }
}

// The cloud copy (25) ahead of a first start's local copy (0): the click opens the saved game, the
// open's end of frame asks for its data, the read's end of the next frame merges it. The two
// frames are the whole round trip; each iteration starts again from a first start.
void cloudLoadAndMergeRoundTrip(benchmark::State& state) {
    GameHarness h;
    h.load("Menu");
    h.frames(1);
    if (!h.engine().module<engine::ScriptedGameServices>()->writeCloud("SavePower", "25")) {
        state.SkipWithError("the cloud copy could not be written");
        return;
    }
    auto* load = h.component<engine::Button>("path:/Canvas/Settings/Box/Cloud/Load");
    engine::SettingsStore& settings = h.game().settings();
    for (auto _ : state) {
        state.PauseTiming();
        settings.setString("SavePower", "0");
        settings.setInt("IsFirstTime", 1);
        state.ResumeTiming();
        load->invokeClick();
        h.frames(2);
        if (settings.getString("SavePower") != "25") {
            state.SkipWithError("the merge did not finish within two frames");
            break;
        }
    }
}

} // namespace

BENCHMARK(launchToMenuFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(checkpointClickToFirstFrame, cold, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(checkpointClickToFirstFrame, warm, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(cloudLoadAndMergeRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
