#pragma once
// The area-selection screen: one button per area, in scenario order. The first area is always
// open; each further one is bought with coins once the one before it is owned, so areas open
// strictly in order. The owned flags live in the save store under the areas' names. A purchase
// the wallet refuses says so through `_notice`.
#include "outcome/CoinsAndCash.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

class Notice;

class UnlockNewAreas : public engine::Component {
public:
    engine::GameObject* _levelSelectScreen = nullptr;                // the area selection
    std::vector<engine::Button*> _levelSelectBTNs;                   // the area buttons
    std::vector<std::shared_ptr<engine::Sprite>> _levelSelectSprite; // an owned area's picture
    std::vector<engine::Text*> _levelSelectTexts;                    // the buttons' captions
    std::vector<engine::GameObject*> _levelSelectlevels;             // each area's own screen
    std::vector<std::string> _levelSelectNames; // owned-flag keys and caption lookup keys
    std::vector<int> _levelSelectCosts;         // prices in coins
    CoinsAndCash* _coinsCashScript = nullptr;   // the wallet that pays
    std::vector<bool> _levelsBool;              // the owned flags as last read
    Notice* _notice = nullptr;                  // says why a purchase was refused

    static void reflect(engine::Reflect<UnlockNewAreas>& r);
    void start() override;

    // Reads the flags and dresses every button: open, for sale or locked.
    void attLevels();
    // An open area's button: its own screen replaces the area selection.
    void goToScreenLvl0();
    void goToScreenLvl1();
    void goToScreenLvl2();
    void goToScreenLvl3();
    // An area for sale: pay and open it.
    void buyLevel0();
    void buyLevel1();
    void buyLevel2();
    void buyLevel3();

private:
    void goToScreenLvl(std::size_t i);
    void buyLevel(std::size_t i);
    void showOpen(std::size_t i);
    void setCaption(std::size_t i, const std::string& text);
    std::string lookup(const std::string& key) const;
};
