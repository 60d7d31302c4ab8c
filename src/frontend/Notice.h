#pragma once
// A short message saying why a tap did nothing ("Not enough coins", "Buy the area before it
// first"): `panel` shows the text of a lookup key for `seconds` of real time while `sound` plays
// through the shared AudioManager. A second message replaces the first. Lives beside the panel,
// on an object that stays active: a hidden object runs nothing.
#include "platform/core/Reflection.h"

#include <string>

namespace engine {
class Text;
}

class Notice : public engine::Component {
public:
    engine::GameObject* panel = nullptr; // shown with the message
    engine::Text* text = nullptr;        // the message
    float seconds = 2.0f;                // real seconds it stays up
    std::string sound = "Negado";        // played through the AudioManager; empty for none

    static void reflect(engine::Reflect<Notice>& r);
    void start() override;
    void update() override;

    // Shows the text of `key` in the player's language and plays the sound.
    void show(const std::string& key);
    // Takes the message down now (what it explained is over).
    void hide();
    // The key of the message up now; empty when none is.
    const std::string& showing() const { return key_; }

private:
    std::string key_;
    double hideAt_ = 0.0; // real time
};
