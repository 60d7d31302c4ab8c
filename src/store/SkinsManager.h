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

    void chooseToEquip(int numberSkin);
};
