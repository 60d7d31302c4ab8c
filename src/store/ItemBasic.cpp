/*
 * Carries the purchase steps that the store's items share. An item opens the dialog with
 * openBuyDialog, hooks its own payment calls up with listenToDialog, charges through payCoins or
 * payCash when a button is pressed, and ends with completePurchase. Since the cards share one
 * dialog, its listeners are cleared both on opening and after a purchase, so that a button pays
 * for one item only.
 */
#include "store/ItemBasic.h"

#include "frontend/Notice.h"
#include "outcome/CoinsAndCash.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "store/BtnStoreActions.h"

void ItemBasic::reflect(engine::Reflect<ItemBasic>& r) {
    reflectBase(r);
}

std::string ItemBasic::lookup(const std::string& key) const {
    auto* texts = engine().module<engine::Localization>();
    return texts ? texts->text(key) : std::string();
}

// The wallet and the widgets are both checked before any coins are taken, because
// completePurchase, which follows a successful payment, uses btnActions without a check.
bool ItemBasic::payCoins(int cost) {
    if (!coinsCashScript) {
        engine::Log::warning("Store: " + nameOfItem + " has no wallet to pay through");
        return false;
    }
    if (!btnActions) {
        return false;
    }
    if (!coinsCashScript->removeCoinsPlayerprefs(cost)) {
        refused("moedasinsuficientes");
        return false;
    }
    return true;
}

bool ItemBasic::payCash(int cost) {
    if (!coinsCashScript) {
        engine::Log::warning("Store: " + nameOfItem + " has no wallet to pay through");
        return false;
    }
    if (!btnActions) {
        return false;
    }
    if (!coinsCashScript->removeCashPlayerprefs(cost)) {
        refused("dinheiroinsuficiente");
        return false;
    }
    return true;
}

void ItemBasic::refused(const char* key) {
    if (btnActions && btnActions->notice) {
        btnActions->notice->show(key);
    }
}

// Hides the tabs and the back button while the dialog is up. Callers must stop on false, since
// listenToDialog relies on the widgets being there.
bool ItemBasic::openBuyDialog(int coinsCost, int cashCost) {
    BtnStoreActions* a = btnActions;
    if (!a) {
        engine::Log::warning("Store: " + nameOfItem + " has no card widgets");
        return false;
    }
    for (engine::GameObject* tab : a->tabsOB) {
        store::show(tab, false);
    }
    // An item whose dialog was left without buying still has its listeners here; kept, they would
    // charge for that item as well.
    if (a->coinsCostBtn) {
        a->coinsCostBtn->removeAllListeners();
    }
    if (a->cashCostBtn) {
        a->cashCostBtn->removeAllListeners();
    }
    store::show(a->screenBuy, true);
    store::show(a->backBtn, false);
    store::setText(a->coinsCostBtnText, std::to_string(coinsCost));
    store::setText(a->cashCostBtnText, std::to_string(cashCost));
    // Any space belongs to the looked-up texts.
    store::setText(a->textToBuy, lookup("comprarespaco") + lookup(nameOfItem) + "?");
    return true;
}

void ItemBasic::listenToDialog(bool coinsOffered, std::function<void()> onCoins,
                               std::function<void()> onCash) {
    BtnStoreActions* a = btnActions;
    if (a->coinsCostBtn && coinsOffered) {
        a->coinsCostBtn->addListener(std::move(onCoins));
    }
    if (a->cashCostBtn) {
        a->cashCostBtn->addListener(std::move(onCash));
    }
    // Set both ways on each opening: a cash-only item hides the coins button, and the next item
    // that takes coins has to bring it back.
    store::show(a->coinsCostBtn, coinsOffered);
}

// Needs btnActions, which a successful payCoins or payCash has already proved present.
void ItemBasic::completePurchase(const std::function<void()>& grant) {
    BtnStoreActions* a = btnActions;
    // A refusal a moment ago no longer holds.
    if (a->notice) {
        a->notice->hide();
    }
    store::show(a->screenBuy, false);
    store::show(a->backBtn, true);
    store::show(a->boughtEquipped, true);
    store::show(a->pricesOB, false);
    // Runs once the status label is active and the prices are gone, so the grant only has to fill
    // in the label's text and store the item.
    grant();
    for (engine::GameObject* tab : a->tabsOB) {
        store::show(tab, true);
    }
    if (a->coinsCostBtn) {
        a->coinsCostBtn->removeAllListeners();
    }
    if (a->cashCostBtn) {
        a->cashCostBtn->removeAllListeners();
    }
}
