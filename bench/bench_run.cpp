// A headless run through all 40 containers, kicked by a scripted player at 60 frames per second:
// simulated seconds per wall-clock second, the frame cost early and late in the chain, and what
// is live (objects, per-frame components, physics bodies) at goals 10, 100 and 190. Campinho gets
// harder down the chain (more keepers and lanes, so more ragdolls and wrecks); the uniform run
// repeats its first goals in every container, so that its late/early ratio shows only what the
// passed goals cost. The player's three-second kick is given power 4, so that it knocks down
// everything in its way (cars and trains too) and never loses the run.
#include "support/GameHarness.h"

#include "platform/physics/PhysicsWorld.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/PowerController.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kHoldFrames = 180; // three seconds: a level-3 kick
constexpr int kWindowFrames = 240;

void fortyContainerRun(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        testing_support::GameHarness h;
        h.load(scene);
        h.frames(2);
        auto* idc = h.component<IDGoalController>("tag:Controller");
        auto* ball = h.component<MovimentPlayer>("tag:Player");
        h.component<PowerController>("tag:Controller")->powerLevel3 = 4.0f;
        auto* physics = h.engine().module<engine::PhysicsWorld>();
        const int countedGoals[] = {10, 100, 190};
        std::size_t counted = 0;
        engine::GameObject* touch = h.at("path:/Canvas/TouchArea");
        long frames = 0;
        double early = 0, late = 0;
        int earlyFrames = 0, lateFrames = 0;
        auto start = Clock::now();
        while (idc->IdContainer < 40 && frames < 400000) {
            if (!ball->canWalk) {
                h.engine().input().queuePointer(engine::PointerPhase::Down, touch);
                for (int i = 0; i < kHoldFrames; ++i) {
                    h.engine().runFrame();
                }
                frames += kHoldFrames;
                h.engine().input().queuePointer(engine::PointerPhase::Up, touch);
            }
            // Under callgrind (--collect-atstart=no) the two windows' frames are counted apart:
            // one dump each, of instructions over kWindowFrames frames.
            bool inEarly = idc->IdGlobal >= 10 && earlyFrames < kWindowFrames;
            bool inLate = idc->IdGlobal >= 190 && lateFrames < kWindowFrames;
            if (inEarly || inLate) {
                CALLGRIND_TOGGLE_COLLECT;
            }
            auto t0 = Clock::now();
            h.engine().runFrame();
            double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
            if (inEarly || inLate) {
                CALLGRIND_TOGGLE_COLLECT;
            }
            if ((inEarly && earlyFrames == kWindowFrames - 1) ||
                (inLate && lateFrames == kWindowFrames - 1)) {
                CALLGRIND_DUMP_STATS_AT(inEarly ? "goal10" : "goal190");
            }
            ++frames;
            if (inEarly) {
                early += ns;
                ++earlyFrames;
            }
            if (counted < 3 && idc->IdGlobal >= countedGoals[counted]) {
                std::string at = "_g" + std::to_string(countedGoals[counted]);
                state.counters["objects" + at] = static_cast<double>(h.engine().objects().size());
                state.counters["perFrame" + at] =
                    static_cast<double>(h.engine().perFrameComponents());
                state.counters["bodies" + at] = static_cast<double>(physics->bodiesInWorld());
                ++counted;
            }
            if (inLate) {
                late += ns;
                ++lateFrames;
            }
        }
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        double simulated = static_cast<double>(frames) / 60.0;
        state.counters["containers"] = idc->IdContainer;
        state.counters["sim_s_per_wall_s"] = simulated / wall;
        state.counters["frame_us_goal10"] = earlyFrames ? early / earlyFrames / 1000.0 : 0;
        state.counters["frame_us_goal190"] = lateFrames ? late / lateFrames / 1000.0 : 0;
        state.counters["late_over_early"] =
            earlyFrames && lateFrames ? (late / lateFrames) / (early / earlyFrames) : 0;
    }
}
void BM_FortyContainerRun(benchmark::State& state) {
    fortyContainerRun(state, "Campinho");
}
void BM_UniformFortyContainerRun(benchmark::State& state) {
    fortyContainerRun(state, "Tests/UniformRun");
}
BENCHMARK(BM_FortyContainerRun)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UniformFortyContainerRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
