#pragma once
// One row of the game-services screens: a title, a detail line, a progress bar for incremental
// achievements and a badge coloured when achieved.
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

struct ScreenRow;

class GameServicesRow : public Component {
public:
    Text* title = nullptr;
    Text* detail = nullptr;
    GameObject* barFrame = nullptr; // the progress bar with its background; hidden without one
    Image* bar = nullptr;           // its fill shows the progress
    Image* badge = nullptr;         // coloured by achievedColor or lockedColor
    Vec4 achievedColor{1.0f, 0.78f, 0.1f, 1.0f};
    Vec4 lockedColor{0.35f, 0.35f, 0.4f, 1.0f};

    static void reflect(Reflect<GameServicesRow>& r);
    void fill(const ScreenRow& row);
};

} // namespace engine
