#pragma once
// Says why a button that cannot be clicked does nothing: a tap on its button while it is not
// clickable (a locked area) shows the notice of `key`.
#include "platform/core/Reflection.h"

#include <string>

class Notice;

class DisabledButtonNotice : public engine::Component {
public:
    Notice* notice = nullptr; // shows the message
    std::string key;          // lookup key of the message

    static void reflect(engine::Reflect<DisabledButtonNotice>& r);
    void pointerDown() override;
    void pointerUp() override;

private:
    bool pressed_ = false;
};
