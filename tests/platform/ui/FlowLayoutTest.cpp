#include "platform/ui/FlowLayout.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PortraitLayout.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Cells of a given size in a box laid out by a flow, on a canvas at scale 1 on a 1280 x 720 screen
// (and on a 720 x 1280 one).
class FlowLayoutTest : public ::testing::Test {
protected:
    FlowLayoutTest() : eng(EngineConfig{KC_TEST_ASSETS, 1, 1.0f / 60.0f}) {
        root = eng.createObject("Canvas");
        auto* canvas = root->addComponent<Canvas>();
        canvas->fitInside = true;
        canvas->turnInPortrait = true;
        makeBox();
    }
    void makeBox() {
        GameObject* o = eng.createObject("Cards", root);
        box = o->addComponent<Image>();
        flow = o->addComponent<FlowLayout>();
        flow->spacing = Vec2(20.0f, 10.0f);
        cells.clear();
    }
    void fill(int count, Vec2 cell) {
        for (int i = 0; i < count; ++i) {
            auto* w = eng.createObject("Cell" + std::to_string(i), &box->gameObject())
                          ->addComponent<Image>();
            w->sizeDelta = cell;
            // Where it would go on its own: ignored under the flow.
            w->anchoredPosition = Vec2(999.0f, 999.0f);
            cells.push_back(w);
        }
    }
    // How many cells start each line, top line first.
    std::vector<int> lineCounts(Vec2 screen = {1280, 720}) {
        std::vector<int> counts;
        float lastTop = 1e9f;
        for (Image* c : cells) {
            if (!c->gameObject().activeSelf()) {
                continue;
            }
            Rect r = c->screenRect(screen);
            float top = r.y + r.height;
            if (top < lastTop - 0.5f) {
                counts.push_back(0);
                lastTop = top;
            }
            counts.back() += 1;
        }
        return counts;
    }
    Engine eng;
    GameObject* root = nullptr;
    Image* box = nullptr;
    FlowLayout* flow = nullptr;
    std::vector<Image*> cells;
};

} // namespace

TEST_F(FlowLayoutTest, LinesTakeWhatTheWidthHoldsAndShareTheRestEvenly) {
    struct Case {
        int count;
        float cell, width;
        int maxPerLine;
        std::vector<int> lines;
    };
    for (const Case& c :
         {Case{4, 200, 900, 0, {4}},
          // Three would fit in a line: two lines of two, not three and one.
          Case{4, 200, 700, 0, {2, 2}}, Case{4, 200, 300, 0, {1, 1, 1, 1}},
          // The checkpoint buttons: ten to a line where they fit, else five.
          Case{40, 64, 900, 10, {10, 10, 10, 10}}, Case{40, 64, 440, 10, {5, 5, 5, 5, 5, 5, 5, 5}},
          Case{40, 64, 760, 0, {8, 8, 8, 8, 8}},
          // Eight skins, three fit: three, three, two.
          Case{8, 200, 660, 0, {3, 3, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.count << " of " << c.cell << " in " << c.width);
        box->gameObject().setActive(false);
        makeBox();
        fill(c.count, {c.cell, c.cell});
        box->sizeDelta = Vec2(c.width, 700.0f);
        flow->maxPerLine = c.maxPerLine;
        EXPECT_EQ(lineCounts(), c.lines);
    }
}

TEST_F(FlowLayoutTest, TheBlockAndItsLinesSitWhereAlignSays) {
    fill(3, {200, 100});
    box->sizeDelta = Vec2(500.0f, 400.0f); // x 390..890, y 160..560 on the screen
    // Top centre: two in the first line, one centred under them.
    flow->align = Vec2(0.5f, 1.0f);
    Rect a = cells[0]->screenRect({1280, 720}), b = cells[1]->screenRect({1280, 720}),
         c = cells[2]->screenRect({1280, 720});
    EXPECT_NEAR(a.x, 640.0f - 210.0f, 1e-3f);
    EXPECT_NEAR(b.x, 640.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(a.y + a.height, 560.0f, 1e-3f);
    EXPECT_NEAR(c.x, 540.0f, 1e-3f);
    EXPECT_NEAR(c.y + c.height, 560.0f - 110.0f, 1e-3f);
    // Bottom left.
    flow->align = Vec2(0.0f, 0.0f);
    EXPECT_NEAR(cells[0]->screenRect({1280, 720}).x, 390.0f, 1e-3f);
    EXPECT_NEAR(cells[2]->screenRect({1280, 720}).y, 160.0f, 1e-3f);
}

TEST_F(FlowLayoutTest, HiddenCellsTakeNoPlaceAndPortraitSizesCount) {
    fill(4, {200, 100});
    box->sizeDelta = Vec2(900.0f, 400.0f);
    // A checkpoint not reached yet is hidden: the others close up.
    cells[1]->gameObject().setActive(false);
    EXPECT_EQ(lineCounts(), (std::vector<int>{3}));
    EXPECT_NEAR(cells[2]->screenRect({1280, 720}).x, 640.0f - 320.0f + 220.0f, 1e-3f);
    cells[1]->gameObject().setActive(true);
    // In a portrait window each cell takes its portrait size: wider cells, two to a line.
    for (Image* c : cells) {
        c->gameObject().addComponent<PortraitLayout>()->sizeDelta = Vec2(400.0f, 120.0f);
    }
    EXPECT_EQ(lineCounts({720, 1280}), (std::vector<int>{2, 2}));
    EXPECT_NEAR(cells[0]->screenRect({720, 1280}).width, 400.0f, 1e-3f);
}
