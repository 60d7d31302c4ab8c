#include "support/GameHarness.h"

#include "platform/core/Template.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/IDGoalController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using testing_support::GameHarness;

// The first ten Campinho containers kicked at power 3 by a player who never waits: the walkers
// of the early lanes (strength 2 and 3) go down when the ball meets them, and what the ball has
// passed clears itself away, so the run costs about the same at the tenth container as at the
// second.
TEST(CampinhoLanes, TenContainersKnockWalkersDownAndStayBounded) {
    GameHarness h;
    h.load("Campinho");
    h.frames(2);
    auto* chain = h.component<IDGoalController>("tag:Controller");
    auto* physics = h.engine().module<engine::PhysicsWorld>();
    std::set<uint64_t> walkerRagdolls;
    struct Cost {
        std::size_t objects, perFrame, bodies;
    };
    std::vector<Cost> perContainer;
    std::size_t mostBodies = 0;
    while (chain->IdContainer < 10 && h.engine().time().frameCount() < 20000) {
        h.press("type:ToqueGameplay");
        for (int i = 0; i < 180; ++i) {
            h.frames(1);
            for (auto* o : h.engine().objects()) {
                const engine::Template* t = o->sourceTemplate();
                if (t && t->path.rfind("Ragdolls/Walker", 0) == 0) {
                    walkerRagdolls.insert(o->sequence());
                }
            }
            mostBodies = std::max(mostBodies, physics->bodiesInWorld());
        }
        int container = chain->IdContainer;
        h.release("type:ToqueGameplay");
        h.seconds(1.0f);
        if (chain->IdContainer != container) {
            perContainer.push_back({h.engine().objects().size(), h.engine().perFrameComponents(),
                                    physics->bodiesInWorld()});
        }
    }
    ASSERT_EQ(chain->IdContainer, 10);
    EXPECT_FALSE(h.log().contains("Game Over"));
    EXPECT_GE(walkerRagdolls.size(), 3u);
    // Later containers hold more lanes and keepers, not the goals already passed.
    for (std::size_t c = 2; c < perContainer.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_LT(perContainer[c].objects, perContainer[1].objects * 3 / 2);
        EXPECT_LT(perContainer[c].perFrame, perContainer[1].perFrame * 2);
    }
    // At most a few ragdolls lie about at once.
    EXPECT_LE(mostBodies, 40u);
}
