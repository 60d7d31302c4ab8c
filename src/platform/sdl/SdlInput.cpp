#include "platform/sdl/SdlInput.h"

#include "platform/core/Engine.h"
#include "platform/sdl/Window.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Slider.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::string keyName(int32_t key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    }
    switch (key) {
    case SDLK_SPACE:
        return "Space";
    case SDLK_ESCAPE:
        return "Escape";
    case SDLK_F11:
        return "F11";
    case SDLK_RETURN:
        return "Return";
    default:
        return SDL_GetKeyName(key);
    }
}

SdlInput::SdlInput(Engine& engine, Window& window) : engine_(engine), window_(window) {
    // Touches are read as fingers; the mouse copies SDL makes of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInput::pumpEvents(bool playerInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine_.requestQuit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // What was held goes with the focus: its release, seen later or never, is not
            // delivered, so nothing stays pressed and nothing is let go behind the game's back.
            presses_.clear();
            keysHeld_.clear();
            engine_.notifyFocusLost();
        } else if (playerInput) {
            handle(e);
        }
    }
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.repeat) {
            break;
        }
        if (e.key.keysym.sym == SDLK_F11) {
            window_.toggleFullscreen();
        }
        keysHeld_.insert(keyName(e.key.keysym.sym));
        engine_.input().queueKeyDown(keyName(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        if (keysHeld_.erase(keyName(e.key.keysym.sym)) > 0) {
            engine_.input().queueKeyUp(keyName(e.key.keysym.sym));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            pressed(kMouseKey, fromWindowPoints(e.button.x, e.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            released(kMouseKey);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            moved(kMouseKey, fromWindowPoints(e.motion.x, e.motion.y));
        }
        break;
    case SDL_FINGERDOWN:
        pressed(e.tfinger.fingerId, fromTouch(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        moved(e.tfinger.fingerId, fromTouch(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        released(e.tfinger.fingerId);
        break;
    default:
        break;
    }
}

void SdlInput::pressed(int64_t key, Vec2 point) {
    if (presses_.count(key)) {
        return;
    }
    // The first pointer is finger 0; others count only with multi-touch on.
    int fingerId = 0;
    if (!presses_.empty()) {
        if (!engine_.input().multiTouchEnabled()) {
            return;
        }
        while (std::any_of(presses_.begin(), presses_.end(),
                           [&](const auto& p) { return p.second.fingerId == fingerId; })) {
            ++fingerId;
        }
    }
    GameObject* target = widgetAt(engine_, point, screenSize());
    Slider* slider = target ? target->getComponent<Slider>() : nullptr;
    bool drags = slider && slider->interactable && slider->isActiveAndEnabled();
    presses_[key] = {fingerId, target, drags};
    if (drags) {
        dragSlider(target, point);
    }
    engine_.input().queuePointer(PointerPhase::Down, target, fingerId);
}

void SdlInput::moved(int64_t key, Vec2 point) {
    auto it = presses_.find(key);
    if (it != presses_.end() && it->second.dragsSlider && alive(it->second.target)) {
        dragSlider(it->second.target, point);
    }
}

void SdlInput::released(int64_t key) {
    auto it = presses_.find(key);
    if (it == presses_.end()) {
        return;
    }
    Press p = it->second;
    presses_.erase(it);
    engine_.input().queuePointer(PointerPhase::Up, alive(p.target) ? p.target : nullptr,
                                 p.fingerId);
}

bool SdlInput::alive(const GameObject* o) const {
    if (!o) {
        return false;
    }
    const auto& all = engine_.objects();
    return std::find(all.begin(), all.end(), o) != all.end() && !o->destroyPending();
}

void SdlInput::dragSlider(GameObject* target, Vec2 point) {
    auto* slider = target->getComponent<Slider>();
    if (!slider || !slider->interactable) {
        return;
    }
    slider->setValue(sliderValueAt(*slider, point, screenSize()));
}

Vec2 SdlInput::screenSize() const {
    return Vec2(window_.drawableSize());
}

Vec2 SdlInput::fromWindowPoints(int x, int y) const {
    // Mouse positions are in window points, top down; layout is in pixels, bottom up.
    Vec2 pixels = screenSize();
    Vec2 points = Vec2(window_.windowSize());
    if (points.x <= 0.0f || points.y <= 0.0f) {
        return Vec2(0.0f);
    }
    return {(static_cast<float>(x) + 0.5f) * pixels.x / points.x,
            pixels.y - (static_cast<float>(y) + 0.5f) * pixels.y / points.y};
}

Vec2 SdlInput::fromTouch(float x, float y) const {
    Vec2 pixels = screenSize();
    return {x * pixels.x, (1.0f - y) * pixels.y};
}

} // namespace engine
