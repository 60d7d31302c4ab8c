/*
 * Follows a lane from its row settings to the walker that crosses it. A row origin makes a spawner
 * for each row that is on and has a kind, and on the next frame each spawner makes its walker, so
 * the tests count frames before they look for walkers. The walkers obey the run controller's play
 * flag and game speed. Their direct movement is held against a routine written out in full, and
 * further tests cover knock-downs and the separate lifetimes of lane and walker.
 */
#include "support/GameHarness.h"

#include "platform/core/Template.h"
#include "platform/render/MeshRenderer.h"
#include "run/MovimentPlayer.h"
#include "run/PlayerController.h"
#include "run/StatusGameplayController.h"
#include "world/DetectaColisao.h"
#include "world/GeraPedestre.h"
#include "world/InstanciaObstaculo.h"
#include "world/Transeunte.h"

#include <gtest/gtest.h>

using testing_support::GameHarness;

namespace {

// The walking routine exactly as the lanes describe it: every live frame starts a routine that
// turns to the destination, makes three steps each followed by the arrival check, then waits a
// frame and ends. Transeunte computes the same walk directly.
class LiteralWalker : public engine::Component {
public:
    StatusGameplayController* status = nullptr;
    engine::Transform* origem = nullptr;
    engine::Transform* destino = nullptr;
    float velocidade = 0.0f;

    static void reflect(engine::Reflect<LiteralWalker>&) {}
    void update() override {
        if (status->canPlay) {
            startRoutine(caminha());
        }
    }
    // The turn and all three steps come before the wait, so they belong to one frame, and the wait
    // only keeps the routine alive until the next one. Each step covers speed times frame time
    // times game speed, which gives three times the speed per second.
    engine::Routine caminha() {
        transform().lookAt(destino->position());
        for (int i = 0; i < 3; ++i) {
            transform().translateSelf(
                engine::Vec3(0, 0, velocidade * deltaTime() * status->velocidadeGame));
            // Checked after every step, so a walker can jump back in the middle of a frame. The
            // steps left in that frame then start from the origin but keep the old facing, because
            // the turn is made only once, before the loop.
            if (glm::distance(transform().position(), destino->position()) < 0.5f) {
                transform().setPosition(origem->position());
            }
        }
        co_await engine::nextFrame();
    }
};

// A run controller and a ball, with nothing else: lanes are built on objects made in the test.
class Lanes : public ::testing::Test {
protected:
    explicit Lanes(float dt = 1.0f / 60.0f) : h(1, dt) {
        // The registry is shared by the whole process and outlives the fixture, so the type is
        // registered by whichever test comes first and found by the others.
        if (!engine::Registry::instance().find("LiteralWalker")) {
            engine::registerComponent<LiteralWalker>("LiteralWalker", 0);
        }
        ball = h.engine().createObject("Ball");
        ball->setTag("Player");
        ball->addComponent<MovimentPlayer>();
        controller = h.engine().createObject("Controller");
        controller->setTag("Controller");
        status = controller->addComponent<StatusGameplayController>();
        controller->addComponent<PlayerController>();
        h.frames(1);
    }
    const engine::Template* lane(const std::string& kind) {
        return h.engine().resources().loadTemplate("Lanes/" + kind);
    }
    // A row origin at (1, 0, 40) with the shipped spawners, its rows set by `setUp`.
    template <class F> InstanciaObstaculo* rows(F setUp) {
        engine::GameObject* origin = h.engine().createObject("RowOrigin");
        origin->transform().setPosition(engine::Vec3(1, 0, 40));
        auto* rows = origin->addComponent<InstanciaObstaculo>();
        rows->pedestreNormalObj = {lane("PedestreNormal"), "Lanes/PedestreNormal"};
        rows->PedestreRobustoObj = {lane("PedestreRobusto"), "Lanes/PedestreRobusto"};
        rows->carroObj = {lane("Carro"), "Lanes/Carro"};
        rows->tremObj = {lane("Trem"), "Lanes/Trem"};
        setUp(*rows);
        return rows;
    }
    std::vector<engine::GameObject*> tagged(const std::string& tag) {
        return h.engine().findAllWithTag(tag);
    }

    GameHarness h;
    engine::GameObject* ball = nullptr;
    engine::GameObject* controller = nullptr;
    StatusGameplayController* status = nullptr;
};

} // namespace

TEST_F(Lanes, EachRowThatIsOnGetsASpawnerOfItsFirstKindAtItsDistance) {
    InstanciaObstaculo* r = rows([](InstanciaObstaculo& o) {
        o.FilaCima = true;
        o.velocidade = 1.5f;
        o.carro = true;
        o.trem = true; // the car comes first
        o.FilaCentro = true;
        o.velocidade1 = -2.0f; // on but no kind: nothing
        o.FilaBaixa = true;
        o.velocidade2 = 0.0f;
        o.pedestreRobusto2 = true;
    });
    h.frames(1);
    const auto& spawners = r->gameObject().children();
    ASSERT_EQ(spawners.size(), 2u);
    struct Want {
        float z;
        const char* path;
        float velocidade;
        bool direitaPraEsquerda;
    };
    // The rows lie 3.5 and 8.5 units before the origin: 40 - 3.5 = 36.5 and 40 - 8.5 = 31.5. The
    // middle row has no kind and leaves no gap in the list. A speed of 0 sets the same direction
    // flag as a negative one would.
    Want want[] = {{36.5f, "Lanes/Carro", 1.5f, false},
                   {31.5f, "Lanes/PedestreRobusto", 0.0f, true}};
    for (std::size_t i = 0; i < 2; ++i) {
        engine::GameObject* s = spawners[i];
        EXPECT_EQ(s->transform().position(), engine::Vec3(1, 0, want[i].z));
        EXPECT_EQ(s->sourceTemplate()->path, want[i].path);
        auto* g = s->getComponent<GeraPedestre>();
        EXPECT_EQ(g->velocidade, want[i].velocidade);
        EXPECT_EQ(g->direitaPraEsquerda, want[i].direitaPraEsquerda);
    }
    // The spawners exist after the first frame but start only in this one, which is when they log
    // their direction and make their walkers.
    h.frames(1);
    EXPECT_EQ(h.log().count("Direita par a esquerda: False"), 1);
    EXPECT_EQ(h.log().count("Direita par a esquerda: True"), 1);
    EXPECT_EQ(tagged("Pedestre").size(), 2u);
}

TEST_F(Lanes, WalkersCrossAtThreeTimesTheirSpeedInTheDirectionOfTheSign) {
    struct Case {
        float speed;
        float fromX; // lane ends at 1 - 7 (esquerda) and 1 + 7 (direita)
        float dir;
    };
    // A negative speed starts at the low x end and walks towards +x, a positive one does the
    // reverse, and 0 starts where a negative one does and stays there.
    for (Case c : {Case{-2.0f, -6.0f, 1.0f}, Case{2.0f, 8.0f, -1.0f}, Case{0.0f, -6.0f, 0.0f}}) {
        SCOPED_TRACE(c.speed);
        InstanciaObstaculo* r = rows([&](InstanciaObstaculo& o) {
            o.FilaCima = true;
            o.velocidade = c.speed;
            o.pedestreNormal = true;
        });
        // One frame for the row origin to make the spawner, one for the spawner to make the
        // walker.
        h.frames(2);
        auto* walker = tagged("Pedestre").back()->getComponent<Transeunte>();
        h.frames(1);
        float x0 = walker->transform().position().x;
        // Within a step of the start end (the first frame may carry it a little way).
        EXPECT_NEAR(x0, c.fromX, 0.2f);
        h.frames(60);
        // Speed 2 gives 2 x 3 = 6 units in the 60 frames that make a second. The lane is 14 units
        // long, so the walker does not reach its end and jump back during the measurement.
        EXPECT_NEAR(walker->transform().position().x - x0, 6.0f * c.dir, 1e-3f);
        // A walker that starts on its destination jumps back and makes its remaining steps of that
        // frame facing the way it stood: it walks a hair off the lane's line.
        EXPECT_NEAR(walker->transform().position().z, 36.5f, 0.1f);
        h.engine().destroy(&r->gameObject());
        // The walker is not removed with its lane, so it has to be destroyed separately or it
        // would still be found in the next case.
        h.engine().destroy(&walker->gameObject());
        h.frames(1);
    }
}

TEST_F(Lanes, GameOverStopsEveryWalkerAndAContinueStartsThemAgain) {
    rows([](InstanciaObstaculo& o) {
        o.FilaCima = o.FilaCentro = o.FilaBaixa = true;
        o.velocidade = 1.0f;
        o.velocidade1 = -1.5f;
        o.velocidade2 = 3.0f;
        o.pedestreNormal = o.pedestreRobusto1 = o.carro2 = true;
    });
    h.frames(4);
    auto walkers = tagged("Pedestre");
    ASSERT_EQ(walkers.size(), 3u);
    auto positions = [&] {
        std::vector<engine::Vec3> out;
        for (auto* w : walkers) {
            out.push_back(w->transform().position());
        }
        return out;
    };
    status->canPlay = false;
    // Read after the flag changes but before a frame runs. The exact comparison below means a
    // walker takes no partial step in the frame that stops it, unlike a keeper ring.
    auto stopped = positions();
    h.frames(30);
    EXPECT_EQ(positions(), stopped);
    status->canPlay = true;
    h.frames(1);
    auto moved = positions();
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        EXPECT_NE(moved[i], stopped[i]) << i;
    }
}

// The direct walk against the routine, frame by frame: at several frame times, through jumps
// back to the start, a stop and a game-speed change.
TEST(LanesWalk, TheDirectWalkMatchesTheRoutineFrameByFrame) {
    // The coarsest frame time makes long steps: 2.5 x 0.13 = 0.325 units each, and about 0.55 at
    // game speed 1.7. That is still short of the 1 unit across the arrival zone, so a walker
    // heading straight for its destination cannot step over it.
    for (float dt : {1.0f / 60.0f, 1.0f / 24.0f, 0.13f}) {
        SCOPED_TRACE(dt);
        GameHarness h(1, dt);
        if (!engine::Registry::instance().find("LiteralWalker")) {
            engine::registerComponent<LiteralWalker>("LiteralWalker", 0);
        }
        engine::GameObject* controller = h.engine().createObject("Controller");
        controller->setTag("Controller");
        auto* status = controller->addComponent<StatusGameplayController>();
        engine::GameObject* a = h.engine().createObject("A");
        a->transform().setPosition(engine::Vec3(-3, 0, 5));
        engine::GameObject* b = h.engine().createObject("B");
        b->transform().setPosition(engine::Vec3(4, 0.5f, 7));
        h.frames(1);

        engine::GameObject* direct = h.engine().createObject("Direct");
        // Both walkers start on the destination, where there is no direction to turn to. This
        // covers the awkward case of arriving on the first step and making the remaining ones with
        // the old facing.
        direct->transform().setPosition(b->transform().position());
        auto* t = direct->addComponent<Transeunte>();
        t->origem = &a->transform();
        t->destino = &b->transform();
        t->velocidade = 2.5f;
        engine::GameObject* literal = h.engine().createObject("Literal");
        literal->transform().setPosition(b->transform().position());
        auto* l = literal->addComponent<LiteralWalker>();
        l->status = status;
        l->origem = &a->transform();
        l->destino = &b->transform();
        l->velocidade = 2.5f;

        int jumps = 0;
        float last = 0.0f;
        for (int frame = 0; frame < 400; ++frame) {
            // Play stops for the 20 frames from 150 to 169, and the game speed rises at frame 250,
            // so the two walks are compared on both sides of each change.
            status->canPlay = frame < 150 || frame >= 170;
            status->velocidadeGame = frame < 250 ? 1.0f : 1.7f;
            h.frames(1);
            engine::Vec3 p = direct->transform().position();
            // Asserted, not just expected: once the walks part, every later frame would differ
            // too, and only the first difference is of use.
            ASSERT_NEAR(glm::distance(p, literal->transform().position()), 0.0f, 1e-4f) << frame;
            ASSERT_NEAR(glm::dot(direct->transform().rotation(), literal->transform().rotation()),
                        1.0f, 1e-4f)
                << frame;
            float toB = glm::distance(p, b->transform().position());
            // The distance to the destination shrinks on a normal frame and grows by about 7 on a
            // jump back. A rise of more than 1 therefore marks a jump and is not set off by
            // rounding.
            jumps += toB > last + 1.0f;
            last = toB;
        }
        EXPECT_GE(jumps, 3) << "the walk went back to its start several times";
    }
}

TEST_F(Lanes, ASpawnerWithNoKindMakesNoWalkerButStillLogs) {
    engine::GameObject* s = h.engine().instantiate(lane("PedestreNormal"), engine::Vec3(0, 0, 40),
                                                   engine::identityRotation());
    auto* g = s->getComponent<GeraPedestre>();
    // Changed before the spawner's first frame, which is when it decides what to make.
    g->tipoPedestre = false;
    g->direitaPraEsquerda = true;
    h.frames(2);
    EXPECT_TRUE(tagged("Pedestre").empty());
    EXPECT_EQ(h.log().count("Direita par a esquerda: True"), 1);
    // The marker mesh is hidden in play.
    EXPECT_FALSE(s->getComponent<engine::MeshRenderer>()->enabled());
}

TEST_F(Lanes, AKnockedDownWalkerLeavesItsRagdollAndIsNotReplaced) {
    struct Case {
        const char* lane;
        int strength;
        const char* ragdoll;
    };
    for (Case c :
         {Case{"PedestreNormal", 2, "Ragdolls/WalkerPedestre"},
          Case{"PedestreRobusto", 3, "Ragdolls/WalkerForte"},
          Case{"Carro", 4, "Ragdolls/CarroWreck"}, Case{"Trem", 4, "Ragdolls/TremWreck"}}) {
        SCOPED_TRACE(c.lane);
        engine::GameObject* s = h.engine().instantiate(lane(c.lane), engine::Vec3(0, 0, 40),
                                                       engine::identityRotation());
        h.frames(2);
        auto walkers = tagged("Pedestre");
        ASSERT_EQ(walkers.size(), 1u);
        auto* obstacle = walkers[0]->getComponent<DetectaColisao>();
        EXPECT_EQ(obstacle->powerLevelToDead, c.strength);
        ball->getComponent<MovimentPlayer>()->power = static_cast<float>(c.strength);
        obstacle->triggerEnter(*ball);
        // Long enough for a replacement to show itself if the lane made one; the wreck must also
        // still be there.
        h.frames(30);
        EXPECT_TRUE(tagged("Pedestre").empty());
        int ragdolls = 0;
        for (auto* o : h.engine().objects()) {
            // Objects made by hand, such as the ball, have no source template, so the pointer is
            // tested before its path is read. The four ragdoll paths differ, so wrecks left by
            // earlier cases are not counted.
            ragdolls += o->sourceTemplate() && o->sourceTemplate()->path == c.ragdoll;
        }
        EXPECT_EQ(ragdolls, 1);
        h.engine().destroy(s);
        h.frames(1);
    }
}

// A lane goes with its goal while its walker lives on, and a walker can go before its lane:
// neither is left pointing at the other.
TEST_F(Lanes, LaneAndWalkerEachOutliveTheOther) {
    engine::GameObject* first = h.engine().instantiate(
        lane("PedestreNormal"), engine::Vec3(0, 0, 40), engine::identityRotation());
    h.frames(2);
    engine::GameObject* walker = tagged("Pedestre").at(0);
    h.engine().destroy(first);
    h.frames(1);
    // Taken after the lane is gone. With the ends of its walk destroyed the walker must stand
    // still, even though play is still on.
    engine::Vec3 standing = walker->transform().position();
    h.frames(10);
    EXPECT_EQ(walker->transform().position(), standing);

    engine::GameObject* second =
        h.engine().instantiate(lane("Carro"), engine::Vec3(0, 0, 45), engine::identityRotation());
    h.frames(2);
    engine::GameObject* car = tagged("Pedestre").back();
    // Makes sure that the newest walker really is the car; if the second lane had made none, the
    // lines below would destroy the first walker instead.
    ASSERT_NE(car, walker);
    h.engine().destroy(car);
    h.frames(1);
    h.engine().destroy(second);
    h.frames(1);
    EXPECT_EQ(tagged("Pedestre").size(), 1u);
}
