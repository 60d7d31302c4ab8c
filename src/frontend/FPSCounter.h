#pragma once
// What the settings panel's two toggles change in a play scene: the frame-rate counter, shown
// and refreshed on real time when "FPSOn" is 1, and the left-handed layout when "Canhoto" is 1.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

class FPSCounter : public engine::Component {
public:
    engine::Text* _displayText = nullptr;         // the counter, hidden unless it is on
    float _hudRefreshRate = 1.0f;                 // real seconds between refreshes
    float _timer = 0.0f;                          // real time of the next refresh
    engine::GameObject* _buttonChute = nullptr;   // kick area of the normal layout
    engine::GameObject* _buttonChute2 = nullptr;  // kick area of the left-handed layout
    engine::GameObject* _imagemMoedas = nullptr;  // coin display of the normal layout
    engine::GameObject* _imagemMoedas2 = nullptr; // coin display of the left-handed layout

    static void reflect(engine::Reflect<FPSCounter>& r);
    void start() override;
    void update() override;
};

namespace settings_keys {

inline constexpr const char* kFpsOn = "FPSOn";
inline constexpr const char* kCanhoto = "Canhoto";

} // namespace settings_keys
