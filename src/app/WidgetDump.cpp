/*
 * Builds a JSON picture of the widgets, and of the labels the view drew, for checking a layout.
 * One pass goes over the canvases in draw order; each widget becomes an entry, and entries name
 * their parent by its index in the array. Rectangles are measured from the bottom of the screen
 * and flipped only on their way into the JSON, while hit testing uses them unflipped.
 */
#include "app/WidgetDump.h"

#include "platform/core/Address.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiView.h"

#include <unordered_map>

namespace {

using engine::Json;
using engine::Rect;
using engine::Vec2;

// Top-left origin, as the screenshots are read.
Json box(const Rect& r, Vec2 screen) {
    // The rectangle's y is its lower edge, so its top edge is y + height: on a screen 1000 high, y
    // 100 and height 50 give 850.
    return Json::array({r.x, screen.y - (r.y + r.height), r.width, r.height});
}

// A control is what a press works: a button, toggle or slider that takes the pointer now.
bool isControl(const engine::Widget& w) {
    if (!w.raycastTarget) {
        return false;
    }
    if (const auto* b = dynamic_cast<const engine::Button*>(&w)) {
        return b->interactable;
    }
    if (const auto* t = dynamic_cast<const engine::Toggle*>(&w)) {
        return t->interactable;
    }
    if (const auto* s = dynamic_cast<const engine::Slider*>(&w)) {
        return s->interactable;
    }
    return false;
}

// The object counts as inside itself, and a null object is inside nothing.
bool isInside(const engine::GameObject* object, const engine::GameObject* ancestor) {
    for (; object; object = object->parent()) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

Json dumpWidgets(engine::Engine& engine, const engine::UiView& view) {
    const Vec2 screen = view.screenPixels();
    Json widgets = Json::array();
    std::unordered_map<const engine::GameObject*, int> indexOf;
    for (engine::Canvas* canvas : engine::canvasesInDrawOrder(engine)) {
        for (engine::Widget* w : engine::widgetsOf(engine, *canvas)) {
            const engine::GameObject& object = w->gameObject();
            int parent = -1;
            // Ancestors without an entry are skipped, so this finds the nearest one already
            // listed; -1 stays when there is none.
            for (const engine::GameObject* p = object.parent(); p; p = p->parent()) {
                if (auto it = indexOf.find(p); it != indexOf.end()) {
                    parent = it->second;
                    break;
                }
            }
            const Rect r = w->screenRect(screen);
            Json entry{{"path", engine::objectPath(object)},
                       {"type", w->type().name},
                       {"rect", box(r, screen)},
                       {"alpha", w->color.w},
                       {"parent", parent},
                       {"raycast", w->raycastTarget},
                       {"scale", w->canvasScale(screen)}};
            if (isControl(*w)) {
                const Rect touch = w->touchRect(screen);
                const Vec2 centre(touch.x + touch.width * 0.5f, touch.y + touch.height * 0.5f);
                entry["control"] = true;
                entry["touch"] = box(touch, screen);
                // A hit on a child of the control still counts as reaching it; a hit on an object
                // outside it gives false.
                entry["reachable"] = isInside(engine::widgetAt(engine, centre, screen), &object);
            }
            if (const auto* image = dynamic_cast<const engine::Image*>(w)) {
                // An image filled to nothing shows nothing, so its colour's alpha would mislead.
                if (image->fillAmount <= 0.0f) {
                    entry["alpha"] = 0.0f;
                }
            }
            if (const auto* text = dynamic_cast<const engine::Text*>(w)) {
                const engine::DrawnText drawn = view.drawnText(*text, screen);
                entry["text"] = text->shown();
                entry["px"] = drawn.pixels;
                entry["lines"] = drawn.lines;
                if (drawn.ink.width > 0.0f) {
                    entry["ink"] = box(drawn.ink, screen);
                }
            }
            // Taken before the push, the size is the new entry's own index. With two widgets on
            // one object, emplace keeps the first, so children point to that one.
            indexOf.emplace(&object, static_cast<int>(widgets.size()));
            widgets.push_back(std::move(entry));
        }
    }
    Json labels = Json::array();
    for (const engine::DrawnLabel& l : view.drawnLabels()) {
        labels.push_back(Json{{"name", l.name}, {"text", l.text}, {"ink", box(l.ink, screen)}});
    }
    return Json{{"screen", Json::array({screen.x, screen.y})},
                {"widgets", std::move(widgets)},
                {"labels", std::move(labels)}};
}
