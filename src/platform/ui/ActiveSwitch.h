#pragma once
// Lets widget actions show and hide its object (a screen, a panel): data binds a button's click
// to "ActiveSwitch.Show" on the screen to open.
#include "platform/core/Reflection.h"

namespace engine {

class ActiveSwitch : public Component {
public:
    static void reflect(Reflect<ActiveSwitch>& r);

    void Show();
    void Hide();
    void SetActive(bool active);
};

} // namespace engine
