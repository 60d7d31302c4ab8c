/*
 * Runs a skin card through its states: for sale or for sharing, owned, and equipped. On start the
 * saved flags choose the state; a click then equips an owned skin, starts the share, or opens the
 * buy dialog. Each way of getting the skin sets bought before calling equip, because SkinsManager
 * refuses a card that is not owned. Ownership is saved through DataManager, while the equipped
 * number lives in the settings under "SkinAtiva".
 */
#include "store/ItemSkin.h"

#include "outcome/CoinsAndCash.h"
#include "outcome/StorePage.h"
#include "persistence/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/SocialNetwork.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "store/BtnStoreActions.h"
#include "store/SkinsManager.h"

using Quelvo::SaveSystem::DataManager;

namespace {

constexpr float kShareGrantSeconds = 2.0f;
constexpr const char* kFacebookPostedKey = "FacebookPosted";
// The skin with this name counts as owned on every start, with no saved purchase needed.
constexpr const char* kAlwaysOwned = "Boleta1";

} // namespace

void ItemSkin::reflect(engine::Reflect<ItemSkin>& r) {
    reflectBase(r);
    r.field("numberSkin", &ItemSkin::numberSkin)
        .field("_coinsCost", &ItemSkin::_coinsCost)
        .field("_cashCost", &ItemSkin::_cashCost)
        .field("bought", &ItemSkin::bought)
        .field("equipped", &ItemSkin::equipped)
        .field("onlyCash", &ItemSkin::onlyCash)
        .field("buyWithFacebook", &ItemSkin::buyWithFacebook)
        .field("_skinsMan", &ItemSkin::_skinsMan)
        .op("testToBuyWithCoins", &ItemSkin::testToBuyWithCoins)
        .op("testToBuyWithCash", &ItemSkin::testToBuyWithCash);
}

void ItemSkin::showStatus(const std::string& key) {
    if (btnActions) {
        store::setText(btnActions->boughtEquipped, lookup(key));
    }
}

// First settles whether the skin is owned, then gives owned cards their status. A card still for
// sale or for sharing returns before that last part and keeps what it was given above.
void ItemSkin::start() {
    BtnStoreActions* a = btnActions;
    if (!a) {
        return;
    }
    // Purchases are saved under the item's own name by granted, so renaming an item would lose its
    // owners' purchase.
    bought = DataManager::LoadData<bool>(nameOfItem);
    if (!buyWithFacebook) {
        store::setText(a->coinsCostText, std::to_string(_coinsCost));
        store::setText(a->cashCostText, std::to_string(_cashCost));
        store::setText(a->nameText, lookup(nameOfItem));
    } else if (DataManager::LoadData<bool>(kFacebookPostedKey)) {
        bought = true;
        // The earned skin keeps its name on the card.
        store::setText(a->nameText, lookup(nameOfItem));
    } else if (!bought && StorePage::of(engine()).empty()) {
        // Nothing to share in a build without a store page: the card is not offered.
        gameObject().setActive(false);
        return;
    } else if (!bought) {
        store::show(a->pricesOB, false);
        store::show(a->boughtEquipped, true);
        showStatus("compartilheface");
        store::setText(a->nameText, lookup(nameOfItem));
    }
    if (nameOfItem == kAlwaysOwned) {
        bought = true;
    } else if (!bought) {
        return;
    }
    auto& settings = engine::settingsStore(engine());
    int active = settings.getInt("SkinAtiva");
    store::show(a->pricesOB, false);
    store::show(a->boughtEquipped, true);
    // With "SkinAtiva" at 3, the card numbered 3 says "equipado" and any other owned card
    // "equipar".
    showStatus(numberSkin == active ? "equipado" : "equipar");
}

// Leaves the ownership check, the status texts of the cards and the storing of the choice to
// SkinsManager.
void ItemSkin::equip() {
    if (_skinsMan) {
        _skinsMan->chooseToEquip(numberSkin);
    } else {
        engine::Log::warning("Store: " + nameOfItem + " has no skins manager to equip it");
    }
}

void ItemSkin::ClickOnitem() {
    // Ownership is tested before the share, so an earned skin is equipped by a click and not
    // shared again.
    if (bought) {
        equip();
        return;
    }
    if (buyWithFacebook) {
        startRoutine(testToBuyWithFace());
        return;
    }
    if (!openBuyDialog(_coinsCost, _cashCost)) {
        return;
    }
    // A cash-only skin passes false, which hides the coins button and leaves it without a
    // listener.
    listenToDialog(
        !onlyCash, [this] { testToBuyWithCoins(); }, [this] { testToBuyWithCash(); });
}

void ItemSkin::testToBuyWithCoins() {
    if (payCoins(_coinsCost)) {
        granted();
    }
}

void ItemSkin::testToBuyWithCash() {
    if (payCash(_cashCost)) {
        granted();
    }
}

// The flag has to be set before the grant runs: equip goes through SkinsManager, which looks at
// this card's bought and would otherwise keep the old skin.
void ItemSkin::granted() {
    bought = true;
    completePurchase([this] {
        // A bought skin is equipped at once.
        equip();
        DataManager::SaveData<bool>(nameOfItem, true);
    });
}

// Runs as a routine because of the wait between granting and equipping. Without a social network
// it ends before anything is granted or saved.
engine::Routine ItemSkin::testToBuyWithFace() {
    auto* social = engine().module<engine::SocialNetwork>();
    if (!social) {
        engine::Log::warning("Store: no social network to share on; " + nameOfItem +
                             " is not granted");
        co_return;
    }
    social->shareLink(StorePage::of(engine()), lookup("jogueagora"), "", "");
    // The share went out: the skin is the player's from now on, whatever comes next (the store
    // closed before the wait is over stops this routine), and a click during the wait equips
    // instead of sharing again.
    bought = true;
    // Saved before the wait because chooseToEquip reads this key: without it neither a click
    // during the wait nor the equip call at the end would be accepted. On later starts the same
    // key marks the skin as owned.
    DataManager::SaveData<bool>(kFacebookPostedKey, true);
    if (btnActions) {
        store::show(btnActions->pricesOB, false);
        store::show(btnActions->boughtEquipped, true);
    }
    showStatus("equipar");
    co_await engine::waitSeconds(kShareGrantSeconds);
    // chooseToEquip sets this flag only on cards that are sold, so the share card sets its own.
    equipped = true;
    engine::settingsStore(engine()).setInt("SkinAtiva", numberSkin);
    showStatus("equipado");
    equip();
}
