#pragma once
// Base of the store's items: one per card, bound to the card's button through ClickOnitem.
#include "platform/core/Reflection.h"

#include <functional>
#include <string>

class BtnStoreActions;
class CoinsAndCash;

class ItemBasic : public engine::Component {
public:
    std::string nameOfItem;                  // lookup key of the name; the stored key of the item
    BtnStoreActions* btnActions = nullptr;   // the widgets this item drives
    CoinsAndCash* coinsCashScript = nullptr; // the wallet it pays through

    static void reflect(engine::Reflect<ItemBasic>& r);
    // Shared with the items' reflect, so that their fields come after these.
    template <class T> static void reflectBase(engine::Reflect<T>& r);

    // The card's button: opens the buy dialog, equips or shares. The base does nothing.
    virtual void ClickOnitem() {}

protected:
    // The text of a lookup key in the current language ("" when there is no lookup).
    std::string lookup(const std::string& key) const;
    // The dialog's steps shared by both kinds of item, up to the question; false (and one log
    // line) when the card has no widgets to drive.
    bool openBuyDialog(int coinsCost, int cashCost);
    // The dialog's buttons pay for this item: coins (when offered) and cash.
    void listenToDialog(bool coinsOffered, std::function<void()> onCoins,
                        std::function<void()> onCash);
    // Pays through the wallet; false, and nothing changed, when it refuses (the card's notice
    // says why) or there is none.
    bool payCoins(int cost);
    bool payCash(int cost);
    void refused(const char* key);
    // After a payment: the dialog closes and the card shows it owned, `grant` gives the item,
    // then the tabs come back and the dialog's buttons forget this item.
    void completePurchase(const std::function<void()>& grant);
};

template <class T> void ItemBasic::reflectBase(engine::Reflect<T>& r) {
    r.field("nameOfItem", &T::nameOfItem)
        .field("btnActions", &T::btnActions)
        .field("coinsCashScript", &T::coinsCashScript)
        .op("ClickOnitem", &T::ClickOnitem);
}
