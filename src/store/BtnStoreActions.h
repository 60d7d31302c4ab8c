#pragma once
// The widgets of one store card and the store's shared buy dialog, tabs and back button, that
// the card's item changes. Every card has one; the dialog and navigation fields of all of them
// name the same widgets.
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <vector>

class Notice;

class BtnStoreActions : public engine::Component {
public:
    engine::Text* coinsCostText = nullptr;    // the card's coin price
    engine::Text* cashCostText = nullptr;     // the card's cash price
    engine::Text* boughtEquipped = nullptr;   // the card's status: owned, equipped, equip, share
    engine::Text* nameText = nullptr;         // the card's item name
    engine::GameObject* screenBuy = nullptr;  // the buy dialog
    engine::Text* textToBuy = nullptr;        // the dialog's question
    engine::Text* coinsCostBtnText = nullptr; // the price on the dialog's coins button
    engine::Button* coinsCostBtn = nullptr;   // the dialog's pay-with-coins button
    engine::Text* cashCostBtnText = nullptr;  // the price on the dialog's cash button
    engine::Button* cashCostBtn = nullptr;    // the dialog's pay-with-cash button
    engine::GameObject* backBtn = nullptr;    // the store's back button, hidden with the dialog
    engine::GameObject* pricesOB = nullptr;   // the card's prices, hidden once it is owned
    std::vector<engine::GameObject*> tabsOB;  // the store's tabs, hidden with the dialog
    Notice* notice = nullptr;                 // says why a purchase was refused

    static void reflect(engine::Reflect<BtnStoreActions>& r);
};

namespace store {

// Null-safe widget steps: a card with a widget left out of its data still works.
void show(engine::GameObject* o, bool on);
void show(engine::Component* c, bool on);
void setText(engine::Text* t, std::string text);

} // namespace store
