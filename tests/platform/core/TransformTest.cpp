/*
 * Checks that the world poses objects report stay exact through moves, turns, scalings and changes
 * of parent. The fixture builds root over mid over leaf, with other as a second child of root, and
 * reads the poses once so that later changes meet poses already worked out. The test applies one
 * change after another to these same objects, compares what each reports with what walk computes
 * from local values, and uses moves() to tell whether leaf and other were touched.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

struct Pose {
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
};

// The world pose worked out from the local transforms alone, up to the root.
Pose walk(const GameObject& o) {
    const Transform& t = o.transform();
    if (!o.parent()) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }
    // The recursion ends at the object without a parent, whose local pose is its world pose.
    Pose p = walk(*o.parent());
    // The parent's scale applies first, then its rotation, then its position. In the fixture, root
    // at (1, 2, 3) with scale 2 puts mid, at local (0, 1, 0), at (1, 4, 3). The test compares
    // exactly, so regrouping these products could change the last bits and make it fail.
    return {p.position + p.rotation * (p.scale * t.localPosition()), p.rotation * t.localRotation(),
            p.scale * t.localScale()};
}

class TransformTest : public ::testing::Test {
public:
    TransformTest() : eng(EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}) {
        root = eng.createObject("Root");
        mid = eng.createObject("Mid", root);
        leaf = eng.createObject("Leaf", mid);
        other = eng.createObject("Other", root);
        root->transform().setLocalPosition(Vec3(1, 2, 3));
        root->transform().setLocalScale(Vec3(2, 2, 2));
        mid->transform().setLocalPosition(Vec3(0, 1, 0));
        mid->transform().rotateAboutUp(30.0f);
        leaf->transform().setLocalPosition(Vec3(0.5f, 0, -1));
        other->transform().setLocalPosition(Vec3(-4, 0, 0));
        // Without this read the first case would start from poses never asked for, and a stale one
        // could not show up.
        readAll();
    }
    void readAll() {
        for (GameObject* o : {root, mid, leaf, other}) {
            (void)o->transform().position();
        }
    }
    Engine eng;
    GameObject* root;
    GameObject* mid;
    GameObject* leaf;
    GameObject* other;
};

// Poses are kept between reads: after each kind of change every object's pose is the one a walk
// to the root gives, exactly, and a count of moves tells who may have moved.
TEST_F(TransformTest, KeptPosesFollowEveryChangeOfTheObjectOrAnAncestor) {
    struct Case {
        const char* what;
        std::function<void(TransformTest&)> change;
        // Whether leaf's count must change. It must even when leaf changes parent and keeps its
        // world pose.
        bool leafMoves;
        bool otherMoves;
    };
    // The cases build on each other, so their order matters. Once mid is made a root, a change to
    // root no longer reaches leaf, and the last two cases need mid and other as separate trees.
    const Case cases[] = {
        {"root moved",
         [](TransformTest& t) { t.root->transform().setLocalPosition(Vec3(5, 0, 0)); }, true, true},
        {"root scaled", [](TransformTest& t) { t.root->transform().setLocalScale(Vec3(1, 3, 1)); },
         true, true},
        {"root translated",
         [](TransformTest& t) { t.root->transform().translateSelf(Vec3(0, 0, 2)); }, true, true},
        {"mid turned",
         [](TransformTest& t) { t.mid->transform().rotateSelf(Vec3(1, 0, 0), 45.0f); }, true,
         false},
        {"mid turned in the world",
         [](TransformTest& t) {
             t.mid->transform().setRotation(glm::angleAxis(0.3f, Vec3(0, 0, 1)));
         },
         true, false},
        {"leaf placed in the world",
         [](TransformTest& t) { t.leaf->transform().setPosition(Vec3(7, 7, 7)); }, true, false},
        {"leaf looks at a point",
         [](TransformTest& t) { t.leaf->transform().lookAt(Vec3(0, 0, 9)); }, true, false},
        {"other moved",
         [](TransformTest& t) { t.other->transform().setLocalPosition(Vec3(1, 1, 1)); }, false,
         true},
        {"mid made a root", [](TransformTest& t) { t.mid->setParent(nullptr, false); }, true,
         false},
        {"leaf moved under other, keeping its world pose",
         [](TransformTest& t) { t.leaf->setParent(t.other, true); }, true, false},
        {"leaf moved back under mid, keeping its local pose",
         [](TransformTest& t) { t.leaf->setParent(t.mid, false); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TransformTest& t = *this;
        uint64_t leafBefore = leaf->transform().moves();
        uint64_t otherBefore = other->transform().moves();
        c.change(t);
        // Only a difference is asked for, not an amount, since one change may count as several
        // moves.
        EXPECT_EQ(leaf->transform().moves() != leafBefore, c.leafMoves);
        EXPECT_EQ(other->transform().moves() != otherBefore, c.otherMoves);
        // Read in an order that leaves ancestors to the last, then again.
        for (int pass = 0; pass < 2; ++pass) {
            for (GameObject* o : {leaf, other, mid, root}) {
                // The expected pose is worked out afresh from the local values, so it cannot share
                // a stale result with the object under test.
                Pose want = walk(*o);
                EXPECT_EQ(o->transform().position(), want.position) << o->name();
                EXPECT_EQ(o->transform().rotation(), want.rotation) << o->name();
                EXPECT_EQ(o->transform().lossyScale(), want.scale) << o->name();
            }
        }
        // Reading changes nothing.
        uint64_t read = leaf->transform().moves();
        readAll();
        EXPECT_EQ(leaf->transform().moves(), read);
    }
}

} // namespace
