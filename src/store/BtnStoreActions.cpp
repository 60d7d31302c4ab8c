/*
 * Binds a card's widget pointers to scene data and gives the item code its null-tolerant widget
 * calls. The items decide what is shown and when; nothing here keeps state or reacts to a click.
 */
#include "store/BtnStoreActions.h"

#include "frontend/Notice.h"

void BtnStoreActions::reflect(engine::Reflect<BtnStoreActions>& r) {
    r.field("coinsCostText", &BtnStoreActions::coinsCostText)
        .field("cashCostText", &BtnStoreActions::cashCostText)
        .field("boughtEquipped", &BtnStoreActions::boughtEquipped)
        .field("nameText", &BtnStoreActions::nameText)
        .field("screenBuy", &BtnStoreActions::screenBuy)
        .field("textToBuy", &BtnStoreActions::textToBuy)
        .field("coinsCostBtnText", &BtnStoreActions::coinsCostBtnText)
        .field("coinsCostBtn", &BtnStoreActions::coinsCostBtn)
        .field("cashCostBtnText", &BtnStoreActions::cashCostBtnText)
        .field("cashCostBtn", &BtnStoreActions::cashCostBtn)
        .field("backBtn", &BtnStoreActions::backBtn)
        .field("pricesOB", &BtnStoreActions::pricesOB)
        .field("tabsOB", &BtnStoreActions::tabsOB)
        .field("notice", &BtnStoreActions::notice);
}

namespace store {

void show(engine::GameObject* o, bool on) {
    if (o) {
        o->setActive(on);
    }
}

// Switches the whole game object that carries the component, so whatever else sits on that object
// appears or disappears with it.
void show(engine::Component* c, bool on) {
    if (c) {
        c->gameObject().setActive(on);
    }
}

// The string is taken by value and moved on, so callers can pass a temporary.
void setText(engine::Text* t, std::string text) {
    if (t) {
        t->setText(std::move(text));
    }
}

} // namespace store
