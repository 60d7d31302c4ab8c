#include "support/GameHarness.h"

#include "platform/physics/Collider.h"
#include "run/IDGoalController.h"
#include "run/MovimentPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The flights at the frame rates the game is played at, each ending in the arrival zone of its
// goal.
TEST(BallFlight, PositionsAndArrivalFramesAtSixtyAndOneHundredTwentyFramesPerSecond) {
    struct Case {
        int fps;
        float power;
        std::vector<int> arrivals;
        uint64_t hash;
    };
    const Case cases[] = {
        {60, 1, {53, 122, 190, 259, 328, 396, 465}, 12471688186406579845ull},
        {60, 2, {27, 62, 97, 132, 167, 202, 236}, 9975982543623119572ull},
        {60, 3, {18, 41, 64, 87, 110, 133, 156}, 16604788830161550870ull},
        {60, 4, {14, 32, 50, 68, 86, 104, 122}, 5970515320988492087ull},
        {120, 1, {106, 243, 379, 515, 652, 788, 924}, 2588909369957108862ull},
        {120, 2, {53, 122, 190, 259, 328, 396, 465}, 12471688186406579845ull},
        {120, 3, {36, 82, 128, 174, 220, 266, 312}, 7546178127432987431ull},
        {120, 4, {27, 62, 97, 132, 167, 202, 236}, 9975982543623119572ull},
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

// Far past the speeds the data allows (a power value of 300, a base speed of 1000, the sim's
// longest frame): one sub-step is longer than the way between two goals. The flight still ends at
// its goal, and the next goal the ball flies to is still there: a ball carried on past it would
// have it cleared away behind the ball while still flying to it.
TEST(BallFlight, EndsAtItsGoalAndKeepsTheNextOneAtAnySpeed) {
    struct Case {
        float frameSeconds;
        float velocidade;
        float power;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 3.0f, 300.0f}, {1.0f / 60.0f, 1000.0f, 1.0f}, {1.0f, 3.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frameSeconds) + " s, speed " +
                     std::to_string(c.velocidade) + ", power " + std::to_string(c.power));
        GameHarness h(1, c.frameSeconds);
        h.load("Campinho");
        h.frames(2);
        auto* ball = h.component<MovimentPlayer>("tag:Player");
        auto* idc = h.component<IDGoalController>("tag:Controller");
        ball->gameObject().getComponent<engine::Collider>()->setEnabled(false);
        ball->velocidade = c.velocidade;
        for (int flight = 1; flight <= kFlights; ++flight) {
            ball->power = c.power;
            ball->canWalk = true;
            for (int frame = 0; frame < 100 && ball->canWalk; ++frame) {
                h.frames(1);
            }
            ASSERT_FALSE(ball->canWalk) << "flight " << flight;
            EXPECT_EQ(idc->IdGlobal, flight);
            EXPECT_LE(glm::distance(ball->transform().position(), ball->ultimaPosicao), 0.2f)
                << "flight " << flight << " ended away from its goal";
            // Compared by address only: a target that was cleared away must not be read.
            const auto& live = h.engine().objects();
            bool targetLives = std::any_of(live.begin(), live.end(), [&](engine::GameObject* o) {
                return &o->transform() == ball->target && !o->destroyPending();
            });
            ASSERT_TRUE(targetLives) << "after flight " << flight << " the next goal is gone";
        }
    }
}

// The flight is built for power values and speeds within their stated ranges: data outside them
// is refused by the loader, naming the file, the place and the range, and nothing of it is used.
TEST(BallFlightData, PowersAndSpeedsOutsideTheirRangesAreRefusedNamingTheFileAndThePlace) {
    GameHarness h;
    struct Case {
        const char* type;
        const char* field;
        double value;
        bool loads;
    };
    const Case cases[] = {
        {"PowerController", "powerLevel3", 3, true},
        {"PowerController", "powerLevel4", 10, true},
        {"PowerController", "powerLevel1", 0, true},
        {"PowerController", "powerLevel3", 300, false},
        {"PowerController", "powerLevel2", 10.5, false},
        {"PowerController", "powerLevel1", -1, false},
        {"MovimentPlayer", "power", 1, true},
        {"MovimentPlayer", "power", 300, false},
        {"MovimentPlayer", "velocidade", 3, true},
        {"MovimentPlayer", "velocidade", 1e38, false},
        {"MovimentPlayer", "velocidade", -3, false},
        {"StatusGameplayController", "velocidadeGame", 1, true},
        {"StatusGameplayController", "velocidadeGame", 1e38, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string name = "Tests/Range" + std::to_string(++n) + ".json";
        engine::Json node = {{"components", {{{"type", c.type}, {c.field, c.value}}}}};
        std::string error;
        const engine::Template* t =
            h.engine().resources().loadTemplateFromJson(name, node, false, &error);
        EXPECT_EQ(t != nullptr, c.loads) << c.field << " " << c.value << ": " << error;
        if (!c.loads) {
            std::string place =
                "/components/0/" + std::string(c.field) + ": expected a number from 0 to 10, not ";
            EXPECT_NE(error.find(name), std::string::npos) << error;
            EXPECT_NE(error.find(place), std::string::npos) << error;
        }
    }
}
