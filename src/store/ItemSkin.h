#pragma once
// A ball-skin card of the store: bought with coins or cash (or cash only), or earned by sharing
// the game's store page; once owned it stays owned and can be equipped.
#include "store/ItemBasic.h"

class SkinsManager;

class ItemSkin : public ItemBasic {
public:
    int numberSkin = 0;                // index in SkinsManager.skinsEquipStore; "SkinAtiva" value
    int _coinsCost = 0;                // price in coins
    int _cashCost = 0;                 // price in cash
    bool bought = false;               // owned
    bool equipped = false;             // equipped through the store, until another skin is
    bool onlyCash = false;             // sold for cash only: the dialog hides its coins button
    bool buyWithFacebook = false;      // earned by the social share instead of sold
    SkinsManager* _skinsMan = nullptr; // the equip manager

    static void reflect(engine::Reflect<ItemSkin>& r);
    void start() override;

    void ClickOnitem() override;
    void testToBuyWithCoins();
    void testToBuyWithCash();
    // Shares the store page and grants the skin at once, whatever the outcome of the share;
    // 2 s of game time later it is equipped.
    engine::Routine testToBuyWithFace();

    // The status text of the card (the equip steps set it).
    void showStatus(const std::string& key);

private:
    void granted();
    void equip();
};
