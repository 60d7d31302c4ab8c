#pragma once
// A power-up card of the store: bought with coins or cash, it waits for the next run, which
// takes it (Part of the power-ups); once taken it is offered again.
#include "store/ItemBasic.h"

class ItemConsumable : public ItemBasic {
public:
    int _coinsCost = 0;  // price in coins
    int _cashCost = 0;   // price in cash
    bool bought = false; // owned and not yet taken by a run

    static void reflect(engine::Reflect<ItemConsumable>& r);
    void start() override;

    void ClickOnitem() override;
    void testToBuyWithCoins();
    void testToBuyWithCash();

    // The settings key of a power-up name ("QuickPower" -> "QuickPowerUp"); null for others.
    static const char* markKey(const std::string& nameOfItem);

private:
    void granted();
};
