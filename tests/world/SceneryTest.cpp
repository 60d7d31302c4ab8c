/*
 * Checks how scenery appears ahead of the ball and disappears behind it. The streamer on the run
 * controller places one block at a time from its template list, wherever the ball stands, and a
 * separate component removes an object once the ball has passed it. The tests move the ball by
 * hand and step single frames, because both rules depend only on its z position at each frame. No
 * frame runs in the fixture, so a test can still change the list before the streamer starts.
 */
#include "support/GameHarness.h"

#include "platform/core/Template.h"
#include "run/PlayerController.h"
#include "run/StatusGameplayController.h"
#include "world/DestroyItSelf.h"
#include "world/InstaciaCenarioController.h"

#include <gtest/gtest.h>

#include <array>

using testing_support::GameHarness;

namespace {

// A run controller with the scenery streamer and a ball, nothing else; the block templates are
// bare objects made in the test.
class Scenery : public ::testing::Test {
protected:
    Scenery() {
        ball = h.engine().createObject("Ball");
        ball->setTag("Player");
        engine::GameObject* controller = h.engine().createObject("Controller");
        controller->setTag("Controller");
        status = controller->addComponent<StatusGameplayController>();
        controller->addComponent<PlayerController>();
        streamer = controller->addComponent<InstaciaCenarioController>();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i].path = "Block" + std::to_string(i);
            engine::NodeData root;
            root.name = blocks[i].path;
            blocks[i].roots.push_back(root);
            // The streamer keeps pointers into the fixture's array. A fixed-size array never moves
            // its elements, so these addresses hold for the whole test.
            streamer->cenarios.push_back({&blocks[i], blocks[i].path});
        }
        streamer->distanciaEntreBlocos = 50.0f;
    }
    // The blocks placed so far: (z, template index), in scene order.
    std::vector<std::pair<float, int>> placed() {
        std::vector<std::pair<float, int>> out;
        for (auto* o : h.engine().objects()) {
            for (std::size_t i = 0; i < blocks.size(); ++i) {
                // Compared by address, so an object counts only if it was made from this very
                // template, whatever its name.
                if (o->sourceTemplate() == &blocks[i]) {
                    out.emplace_back(o->transform().position().z, static_cast<int>(i));
                }
            }
        }
        return out;
    }
    void ballAt(float z) { ball->transform().setPosition(engine::Vec3(0, 0, z)); }

    GameHarness h;
    std::array<engine::Template, 3> blocks;
    engine::GameObject* ball = nullptr;
    StatusGameplayController* status = nullptr;
    InstaciaCenarioController* streamer = nullptr;
};

using Placed = std::vector<std::pair<float, int>>;

} // namespace

TEST_F(Scenery, BlocksArePlacedThirtyFiveUnitsAheadInTheOrderOfTheTemplates) {
    h.frames(1);
    // Block n goes to z = n x 50, and the count begins at -1, so the first one lies behind the
    // ball.
    EXPECT_EQ(placed(), (Placed{{-50.0f, 0}}));
    h.frames(1);
    EXPECT_EQ(placed(), (Placed{{-50.0f, 0}, {0.0f, 1}}));
    h.frames(3);
    // The next block belongs at 50, beyond the reach of 35 from a ball at 0, so further frames add
    // nothing.
    EXPECT_EQ(placed().size(), 2u);
    // The test looks only at the ball: a stopped run keeps placing.
    status->canPlay = false;
    ballAt(15.0f);
    h.frames(1);
    EXPECT_EQ(placed().size(), 2u) << "at exactly 35 units nothing is placed";
    ballAt(15.01f);
    // Three frames but one block: it goes to 50, and the next at 100 is out of reach from here.
    h.frames(3);
    ballAt(65.01f);
    h.frames(1);
    ballAt(200.0f); // far ahead: one block a frame
    h.frames(2);
    EXPECT_EQ(placed(),
              (Placed{{-50.0f, 0}, {0.0f, 1}, {50.0f, 2}, {100.0f, 0}, {150.0f, 1}, {200.0f, 2}}));
    EXPECT_EQ(streamer->idInstancia, 5);
    // Six blocks have used the three templates twice. The index rests one past the last template,
    // and it goes back to 0 only when another block is due.
    EXPECT_EQ(streamer->idVetor, 3);
}

TEST_F(Scenery, AnEmptyListPlacesNothingAndSaysSoOnce) {
    streamer->cenarios.clear();
    std::size_t before = h.engine().objects().size();
    h.frames(5);
    EXPECT_EQ(h.engine().objects().size(), before);
    int warnings = 0;
    for (const auto& line : h.log().lines()) {
        warnings += line.level == engine::LogLevel::Warning;
    }
    // One warning over five frames, so the empty list is not reported again on every update.
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(
        h.log().contains("InstaciaCenarioController: no scenery blocks (cenarios is empty)"));
}

TEST_F(Scenery, AnObjectGoesOnceTheBallIsMoreThanTwelvePastIt) {
    streamer->cenarios.clear();
    struct Case {
        float objectZ;
        float ballZ;
        bool gone;
    };
    // The limit itself does not count: at 22 - 10 = 12 the object stays, at 12.001 it goes. The
    // last two cases show an object only 5 behind the ball and one still ahead of it.
    for (Case c : {Case{10.0f, 22.0f, false}, Case{10.0f, 22.001f, true}, Case{10.0f, 30.0f, true},
                   Case{-5.0f, 0.0f, false}, Case{40.0f, 0.0f, false}}) {
        SCOPED_TRACE(c.ballZ);
        // Put back before the object is made; with the ball still at 30 from the case before, the
        // next object at -5 would go in its first frame.
        ballAt(0.0f);
        engine::GameObject* o = h.engine().createObject("Passed");
        o->transform().setPosition(engine::Vec3(3, 1, c.objectZ));
        engine::GameObject* child = h.engine().createObject("Part", o);
        o->addComponent<DestroyItSelf>();
        h.frames(1);
        ballAt(c.ballZ);
        h.frames(1);
        bool exists = false;
        for (auto* x : h.engine().objects()) {
            // Only the addresses are compared. Both objects may already be freed, so neither
            // pointer may be followed here. Finding the child alone also counts as existing, so it
            // has to go with its parent.
            exists |= x == o || x == child;
        }
        EXPECT_EQ(exists, !c.gone);
        if (exists) {
            h.engine().destroy(o);
            h.frames(1);
        }
    }
}
