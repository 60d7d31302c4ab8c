/*
 * Sells a power-up that is held as a mark in the settings until a run takes it. On start the mark
 * decides whether the card shows prices or the owned status; a click opens the dialog, whose
 * buttons pay and then pass to granted, which writes the mark. The bought flag mirrors the mark
 * while the store is open and blocks a second purchase.
 */
#include "store/ItemConsumable.h"

#include "outcome/CoinsAndCash.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "store/BtnStoreActions.h"

namespace {

// A power-up mark: 1 bought and waiting for a run, 2 taken by a run.
constexpr int kMarkBought = 1;

// Pairs an item's name with the settings key of its mark; a new power-up needs a row here for its
// purchase to be remembered.
struct PowerUpName {
    const char* name;
    const char* key;
};
constexpr PowerUpName kPowerUps[] = {{"QuickPower", "QuickPowerUp"},
                                     {"MaxPower", "MaxPowerUp"},
                                     {"TriplePower", "TriplePowerUp"},
                                     {"ExtraPower", "ExtraPowerUp"}};

} // namespace

void ItemConsumable::reflect(engine::Reflect<ItemConsumable>& r) {
    reflectBase(r);
    r.field("_coinsCost", &ItemConsumable::_coinsCost)
        .field("_cashCost", &ItemConsumable::_cashCost)
        .field("bought", &ItemConsumable::bought)
        .op("testToBuyWithCoins", &ItemConsumable::testToBuyWithCoins)
        .op("testToBuyWithCash", &ItemConsumable::testToBuyWithCash);
}

// Matches the whole name, case included. The result points at a constant string, so callers may
// keep it.
const char* ItemConsumable::markKey(const std::string& nameOfItem) {
    for (const auto& p : kPowerUps) {
        if (nameOfItem == p.name) {
            return p.key;
        }
    }
    return nullptr;
}

void ItemConsumable::start() {
    BtnStoreActions* a = btnActions;
    if (!a) {
        return;
    }
    store::setText(a->coinsCostText, std::to_string(_coinsCost));
    store::setText(a->cashCostText, std::to_string(_cashCost));
    store::setText(a->nameText, lookup(nameOfItem));
    auto& settings = engine::settingsStore(engine());
    const char* key = markKey(nameOfItem);
    // Only a warning: the card still shows its name and prices and can be bought, but nothing is
    // stored for it.
    if (!key) {
        engine::Log::warning("Store: \"" + nameOfItem +
                             "\" is not a power-up; a purchase keeps "
                             "no mark");
    }
    // Just the value 1 counts as owned. With 2, taken by a run, the card keeps its prices and can
    // be bought again.
    if (key && settings.getInt(key) == kMarkBought) {
        bought = true;
        store::show(a->pricesOB, false);
        store::show(a->boughtEquipped, true);
        store::setText(a->boughtEquipped, lookup("obtido"));
    }
}

void ItemConsumable::ClickOnitem() {
    // The bought test comes first, so a power-up still waiting for its run never opens the dialog.
    if (bought || !openBuyDialog(_coinsCost, _cashCost)) {
        return;
    }
    // Coins are offered for every power-up, hence the constant true. The listeners hold a plain
    // pointer to this item.
    listenToDialog(
        true, [this] { testToBuyWithCoins(); }, [this] { testToBuyWithCash(); });
}

void ItemConsumable::testToBuyWithCoins() {
    if (payCoins(_coinsCost)) {
        granted();
    }
}

void ItemConsumable::testToBuyWithCash() {
    if (payCash(_cashCost)) {
        granted();
    }
}

// Reached only after a payment went through, so btnActions is present for the grant below.
void ItemConsumable::granted() {
    bought = true;
    completePurchase([this] {
        store::setText(btnActions->boughtEquipped, lookup("obtido"));
        if (const char* key = markKey(nameOfItem)) {
            auto& settings = engine::settingsStore(engine());
            settings.setInt(key, kMarkBought);
            // Paid for: written to the device at once.
            settings.save();
        }
    });
}
