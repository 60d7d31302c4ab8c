#pragma once
// The game-services account's own screen of achievements or of leaderboards, drawn over the
// scene: a list of rows built from a row template, a line of status (signed out, nothing yet)
// and a close button bound to Close. The account fills it when the game asks to show it.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace engine {

// One line of the list: an achievement, a leaderboard's heading, or one of its scores.
struct ScreenRow {
    std::string title;
    std::string detail;
    float progress = -1.0f; // 0..1 for a progress bar; negative: no bar
    bool achieved = false;  // unlocked, or the best score
};

class GameServicesScreen : public Component {
public:
    static constexpr int kAchievements = 0;
    static constexpr int kLeaderboards = 1;

    int kind = kAchievements;   // which of the account's screens this is
    Text* title = nullptr;      // the screen's heading, in the player's language
    GameObject* list = nullptr; // the rows are made below it, top down
    TemplateRef rowTemplate;    // one row, with a GameServicesRow
    float rowHeight = 64.0f;    // reference pixels from one row to the next
    Text* status = nullptr;     // signed out, nothing yet; empty otherwise

    static void reflect(Reflect<GameServicesScreen>& r);

    // Shows the screen with these rows in place of the old ones.
    void present(const std::string& heading, const std::vector<ScreenRow>& rows,
                 const std::string& statusText);
    void Close();
    int rowCount() const { return static_cast<int>(rows_.size()); }

private:
    std::vector<GameObject*> rows_;
};

} // namespace engine
