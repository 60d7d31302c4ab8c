/*
 * Empties SDL's event queue and turns it into presses and key names for the game. Quit and focus
 * loss go to the engine at once; the rest passes through one switch into the PressTracker. Mouse
 * and finger positions are first converted to framebuffer pixels counted from the bottom left, so
 * both share one coordinate system.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/core/Engine.h"
#include "platform/sdl/Window.h"

#include <SDL.h>

namespace engine {

// The range tests work because SDL's codes for letters and digits are their ASCII codes: SDLK_c is
// SDLK_a + 2, which gives 'A' + 2, "C". Key down and key up both take their names from here, so a
// release matches its press.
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

SdlInput::SdlInput(Engine& engine, Window& window)
    : engine_(engine), window_(window), presses_(engine) {
    // Touches are read as fingers; the mouse copies SDL makes of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Without player input the queue is still emptied, so skipped events are dropped rather than kept
// for a later call.
void SdlInput::pumpEvents(bool playerInput) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            engine_.requestQuit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // What was held goes with the focus: its release, seen later or never, is not
            // delivered, so nothing stays pressed and nothing is let go behind the game's back.
            presses_.clear();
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
        presses_.keyDown(keyName(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        presses_.keyUp(keyName(e.key.keysym.sym));
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The touch check backs up the hints set in the constructor: a finger's mouse copy would
        // arrive as a second press under kMouseKey.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            presses_.pressed(kMouseKey, fromWindowPoints(e.button.x, e.button.y), screenSize());
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            presses_.released(kMouseKey);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            presses_.moved(kMouseKey, fromWindowPoints(e.motion.x, e.motion.y), screenSize());
        }
        break;
    case SDL_FINGERDOWN:
        presses_.pressed(e.tfinger.fingerId, fromTouch(e.tfinger.x, e.tfinger.y), screenSize());
        break;
    case SDL_FINGERMOTION:
        presses_.moved(e.tfinger.fingerId, fromTouch(e.tfinger.x, e.tfinger.y), screenSize());
        break;
    case SDL_FINGERUP:
        presses_.released(e.tfinger.fingerId);
        break;
    default:
        break;
    }
}

Vec2 SdlInput::screenSize() const {
    return Vec2(window_.drawableSize());
}

Vec2 SdlInput::fromWindowPoints(int x, int y) const {
    // Mouse positions are in window points, top down; layout is in pixels, bottom up.
    Vec2 pixels = screenSize();
    Vec2 points = Vec2(window_.windowSize());
    // A window without an area would divide by zero below.
    if (points.x <= 0.0f || points.y <= 0.0f) {
        return Vec2(0.0f);
    }
    // The half aims at the centre of the point. With 1280x720 points over 2560x1440 pixels, point
    // (0, 0) becomes (1, 1439).
    return {(static_cast<float>(x) + 0.5f) * pixels.x / points.x,
            pixels.y - (static_cast<float>(y) + 0.5f) * pixels.y / points.y};
}

Vec2 SdlInput::fromTouch(float x, float y) const {
    Vec2 pixels = screenSize();
    // SDL gives touches as fractions of the window, so no point size is needed: y 0.25 on 1440
    // pixels becomes 1080.
    return {x * pixels.x, (1.0f - y) * pixels.y};
}

} // namespace engine
