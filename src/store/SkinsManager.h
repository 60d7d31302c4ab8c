#pragma once
// Equips ball skins from the store: the chosen skin's card says "equipado", every other owned
// card "equipar", and the choice is stored under "SkinAtiva" for the next play scene's ball.
#include "platform/core/Reflection.h"

#include <vector>

class ItemSkin;

class SkinsManager : public engine::Component {
public:
    std::vector<ItemSkin*> skinsEquipStore; // every skin card; the one at index i has numberSkin i

    static void reflect(engine::Reflect<SkinsManager>& r);
    void start() override;

    // Only an owned skin can be equipped: for any other number (one not bought, the share skin
    // before the share, one without a card) nothing changes but a log line.
    void chooseToEquip(int numberSkin);

private:
    bool owned(int numberSkin, bool posted) const;
};
