#pragma once
// Lets a key stand in for the finger: while the play area carries one with key "Space", the
// space bar going down and up presses and releases the play area like a touch.
#include "platform/core/Reflection.h"

#include <string>

namespace engine {

class KeyPointer : public Component {
public:
    std::string key = "Space"; // a key name of Input.h

    static void reflect(Reflect<KeyPointer>& r);
    void update() override;
};

} // namespace engine
