#include "support/GameHarness.h"

#include "platform/physics/Collider.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using testing_support::GameHarness;

namespace {

constexpr int kFlights = 7; // through the first checkpoint and two goals beyond

struct Flights {
    std::vector<int> arrivalFrames; // frame of each arrival, counted from the first kick
    uint64_t positionHash = 0;      // every frame's ball position, bit for bit
    int goalsReached = 0;
};

uint64_t mix(uint64_t h, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) {
        h ^= (bits >> (8 * i)) & 0xffu;
        h *= 1099511628211ull;
    }
    return h;
}

// Kicks at `power` again as soon as the ball rests, `flights` times, with the ball's collider off
// so that nothing on the way stops the run and only the flight decides where the ball goes.
Flights fly(float frameSeconds, float power, int flights = kFlights, int frameLimit = 20000) {
    GameHarness h(1, frameSeconds);
    h.load("Campinho");
    h.frames(2);
    auto* ball = h.component<MovimentPlayer>("tag:Player");
    auto* idc = h.component<IDGoalController>("tag:Controller");
    ball->gameObject().getComponent<engine::Collider>()->setEnabled(false);
    Flights out;
    out.positionHash = 1469598103934665603ull;
    int frame = 0;
    for (int f = 0; f < flights && frame < frameLimit; ++f) {
        ball->power = power;
        ball->canWalk = true;
        while (ball->canWalk && frame < frameLimit) {
            h.frames(1);
            ++frame;
            engine::Vec3 p = ball->transform().position();
            out.positionHash = mix(mix(mix(out.positionHash, p.x), p.y), p.z);
        }
        if (!ball->canWalk) {
            out.arrivalFrames.push_back(frame);
        }
    }
    out.goalsReached = idc->IdGlobal;
    return out;
}

} // namespace

// The flights at the frame rates the game is played at, as they have always been.
TEST(BallFlight, PositionsAndArrivalFramesAtSixtyAndOneHundredTwentyFramesPerSecond) {
    struct Case {
        int fps;
        float power;
        std::vector<int> arrivals;
        uint64_t hash;
    };
    const Case cases[] = {
        {60, 1, {53, 122, 190, 258, 326, 395, 463}, 6973188518362729713ull},
        {60, 2, {27, 61, 96, 130, 164, 199, 233}, 15823375186854930234ull},
        {60, 3, {18, 41, 64, 87, 110, 133, 156}, 16604788830161550870ull},
        {60, 4, {14, 31, 49, 66, 83, 101, 118}, 5509830633961167384ull},
        {120, 1, {106, 242, 378, 514, 650, 786, 923}, 4341760381547554530ull},
        {120, 2, {53, 122, 190, 258, 326, 395, 463}, 6973188518362729713ull},
        {120, 3, {36, 81, 127, 173, 218, 264, 310}, 221570909514305935ull},
        {120, 4, {27, 61, 96, 130, 164, 199, 233}, 15823375186854930234ull},
    };
    for (const Case& c : cases) {
        Flights got = fly(1.0f / static_cast<float>(c.fps), c.power);
        std::string frames;
        for (int f : got.arrivalFrames) {
            frames += std::to_string(f) + ", ";
        }
        EXPECT_EQ(got.arrivalFrames, c.arrivals)
            << c.fps << " fps power " << c.power << ": {" << frames << "}";
        EXPECT_EQ(got.positionHash, c.hash)
            << c.fps << " fps power " << c.power << ": " << got.positionHash << "ull";
    }
}

// A slow machine's frame time: one sub-step at power 3 or 4 is longer than the arrival zone is
// wide, and the ball used to pass over its goal on every sub-step and circle it for ever.
TEST(BallFlight, ArrivesAtEveryGoalAtTwentyFramesPerSecond) {
    for (float power : {3.0f, 4.0f}) {
        Flights got = fly(0.05f, power, kFlights, 2000);
        ASSERT_EQ(got.arrivalFrames.size(), static_cast<std::size_t>(kFlights)) << power;
        EXPECT_EQ(got.goalsReached, kFlights) << power;
        // About 10.2 units from goal to goal, at 9 units a second per power level.
        float expected = 10.2f / (9.0f * power) / 0.05f;
        for (std::size_t i = 1; i < got.arrivalFrames.size(); ++i) {
            float frames = static_cast<float>(got.arrivalFrames[i] - got.arrivalFrames[i - 1]);
            EXPECT_NEAR(frames, expected, 2.5f) << power;
        }
    }
}
