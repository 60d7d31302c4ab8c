#pragma once
// The charge's hum: while a finger holds the touch area, `sound` loops, its pitch and level
// climbing as the power slider fills; it stops when the finger lifts or the press is cancelled
// (a pause, the window losing focus, the touch area hidden by a game over, a scene change).
// Reads the touch area's ToqueGameplay and its slider; changes neither.
// Lives on an object that stays active: the hum must stop also when the touch area is hidden.
// Execution order 10: after ToqueGameplay (0) has filled the slider for the frame.
#include "platform/core/Reflection.h"

#include <string>

class AudioManager;
class ToqueGameplay;
struct Sound;

class ChargeSound : public engine::Component {
public:
    ToqueGameplay* touch = nullptr; // the touch area; the scene's first one when unset
    std::string sound = "Charge";   // the looping hum, played through the AudioManager
    float pitchEmpty = 0.8f;        // pitch at an empty slider
    float pitchFull = 1.7f;         // pitch at a full slider
    float levelEmpty = 0.45f;       // share of the entry's volume at an empty slider

    static void reflect(engine::Reflect<ChargeSound>& r);
    void start() override;
    void update() override;
    void destroyed() override;

    // How full the touch area's slider is, 0 to 1; 0 without one.
    float charge() const;
    bool humming() const { return humming_; }

private:
    Sound* entry() const;
    void stopHum();

    AudioManager* audio_ = nullptr;
    bool humming_ = false;
};
