// A headless run through all 40 containers, kicked by a scripted player at 60 frames per second:
// simulated seconds per wall-clock second, the frame cost early and late in the chain, and what
// is live (objects, per-frame components, physics bodies) at goals 10, 100 and 190. Campinho gets
// harder down the chain (more keepers and lanes, so more ragdolls and wrecks); the uniform run
// repeats its first goals in every container, so that its late/early ratio shows only what the
// passed goals cost. The player's three-second kick is given power 4, so that it knocks down
// everything in its way (cars and trains too) and never loses the run.
//
// The player goes on after a game over from the ball's last goal, as a watched advertisement
// lets it (the strong kick makes that rare). On Campinho it also plays the power-ups and
// missions: it presses every power-up button that a stored mark or a mission shows and holds to
// level 4 while max power runs; the run without them has both components switched off, for
// comparison.
//
// Simulated seconds are counted against the process's CPU time (user and system, every thread)
// as well as the wall clock, since a shared machine's wall time swings with its load.
//
// Instructions per timed frame: valgrind --tool=callgrind --toggle-collect='*TimedFrame*' gives
// the inclusive cost of earlyTimedFrame (from goal 10) and lateTimedFrame (from goal 190); divide
// each by its window's frames, printed as frames_goal10 and frames_goal190 (the run may end
// before the late window fills). The sounds are decoded before the run starts, so that no frame
// of a window decodes one and the counts repeat from run to run.
#include "support/GameHarness.h"

#include "outcome/GameOverController.h"
#include "platform/audio/BackgroundDecoder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "powerups/MissoesController.h"
#include "powerups/PowerUpController.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kHoldFrames = 180;    // three seconds: a level-3 kick
constexpr int kMaxHoldFrames = 240; // four seconds: level 4 while max power runs
constexpr int kWindowFrames = 240;
const char* const kPowerUpButtons[] = {"path:/Canvas/PowerUps/QuickButton",
                                       "path:/Canvas/PowerUps/MaxButton",
                                       "path:/Canvas/PowerUps/TripleButton"};

enum class PowerUps { None, Off, Played };

// User and system time of the whole process so far, in seconds.
double processCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Separate functions, never merged or inlined, so that callgrind can count each window.
__attribute__((noinline, noipa)) void earlyTimedFrame(engine::Engine& e) {
    e.runFrame();
}
__attribute__((noinline, noipa)) void lateTimedFrame(engine::Engine& e) {
    e.runFrame();
}

// Goes on after a game over: through the extra life when power-ups are played, else by hand with
// the same effects.
void continueAfterGameOver(engine::GameObject& controller, MovimentPlayer& ball, bool played) {
    auto* ups = controller.getComponent<PowerUpController>();
    if (played && ups) {
        ups->extraPower = true;
        ups->ExtraPower();
        return;
    }
    ball.returnToLastPosition();
    controller.getComponent<StatusGameplayController>()->canPlay = true;
    if (auto* gameOver = controller.getComponent<GameOverController>()) {
        if (gameOver->panelGameOver) {
            gameOver->panelGameOver->setActive(false);
        }
    }
}

// Presses the power-up buttons that are shown; true when a triple shot started.
bool pressPowerUps(testing_support::GameHarness& h, PowerUpController& ups) {
    for (const char* address : kPowerUpButtons) {
        engine::GameObject* b = h.at(address);
        if (b && b->activeInHierarchy()) {
            b->getComponent<engine::Button>()->click();
        }
    }
    return ups.triplePower;
}

void fortyContainerRun(benchmark::State& state, const char* scene, PowerUps powerUps) {
    for (auto _ : state) {
        testing_support::GameHarness h;
        if (powerUps == PowerUps::Played) {
            for (const char* mark : {"QuickPowerUp", "MaxPowerUp", "TriplePowerUp"}) {
                h.game().settings().setInt(mark, 1);
            }
        }
        h.load(scene);
        h.frames(2);
        engine::BackgroundDecoder::waitIdle();
        engine::GameObject* controller = h.at("tag:Controller");
        auto* idc = controller->getComponent<IDGoalController>();
        auto* status = controller->getComponent<StatusGameplayController>();
        auto* ups = controller->getComponent<PowerUpController>();
        if (powerUps == PowerUps::Off) {
            ups->setEnabled(false);
            controller->getComponent<MissoesController>()->setEnabled(false);
        }
        bool played = powerUps == PowerUps::Played && ups;
        auto* ball = h.component<MovimentPlayer>("tag:Player");
        h.component<PowerController>("tag:Controller")->powerLevel3 = 4.0f;
        auto* physics = h.engine().module<engine::PhysicsWorld>();
        const int countedGoals[] = {10, 100, 190};
        std::size_t counted = 0;
        engine::GameObject* touch = h.at("path:/Canvas/TouchArea");
        long frames = 0;
        int continues = 0, triples = 0;
        double early = 0, late = 0;
        int earlyFrames = 0, lateFrames = 0;
        auto start = Clock::now();
        double cpuStart = processCpuSeconds();
        while (idc->IdContainer < 40 && frames < 400000) {
            if (!status->canPlay) {
                continueAfterGameOver(*controller, *ball, played);
                ++continues;
            }
            bool triple = ups && ups->triplePower;
            if (!ball->canWalk && !triple && played && pressPowerUps(h, *ups)) {
                ++triples;
                triple = true;
            }
            if (!ball->canWalk && !triple) {
                int hold = ups && ups->maxPower ? kMaxHoldFrames : kHoldFrames;
                h.engine().input().queuePointer(engine::PointerPhase::Down, touch);
                for (int i = 0; i < hold && status->canPlay; ++i) {
                    h.engine().runFrame();
                    ++frames;
                }
                h.engine().input().queuePointer(engine::PointerPhase::Up, touch);
            }
            bool inEarly = idc->IdGlobal >= 10 && earlyFrames < kWindowFrames;
            bool inLate = idc->IdGlobal >= 190 && lateFrames < kWindowFrames;
            auto t0 = Clock::now();
            if (inLate) {
                lateTimedFrame(h.engine());
            } else if (inEarly) {
                earlyTimedFrame(h.engine());
            } else {
                h.engine().runFrame();
            }
            double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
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
        double cpu = processCpuSeconds() - cpuStart;
        double simulated = static_cast<double>(frames) / 60.0;
        state.counters["containers"] = idc->IdContainer;
        state.counters["continues"] = continues;
        state.counters["triple_shots"] = triples;
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["sim_s_per_wall_s"] = simulated / wall;
        state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0;
        state.counters["frames_goal10"] = earlyFrames;
        state.counters["frames_goal190"] = lateFrames;
        state.counters["frame_us_goal10"] = earlyFrames ? early / earlyFrames / 1000.0 : 0;
        state.counters["frame_us_goal190"] = lateFrames ? late / lateFrames / 1000.0 : 0;
        state.counters["late_over_early"] =
            earlyFrames && lateFrames ? (late / lateFrames) / (early / earlyFrames) : 0;
    }
}
void BM_FortyContainerRun(benchmark::State& state) {
    fortyContainerRun(state, "Campinho", PowerUps::Played);
}
void BM_FortyContainerRunWithoutPowerUps(benchmark::State& state) {
    fortyContainerRun(state, "Campinho", PowerUps::Off);
}
void BM_UniformFortyContainerRun(benchmark::State& state) {
    fortyContainerRun(state, "Tests/UniformRun", PowerUps::None);
}
BENCHMARK(BM_FortyContainerRun)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FortyContainerRunWithoutPowerUps)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UniformFortyContainerRun)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
