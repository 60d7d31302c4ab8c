#include "outcome/CoinsAndCash.h"

#include "outcome/Wallet.h"
#include "persistence/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

#include <algorithm>
#include <string>

using Quelvo::SaveSystem::DataManager;

namespace {
constexpr int kFreeGrant = 1000;
}

int CoinsAndCash::_muchCoins = 0;
int CoinsAndCash::_muchCash = 0;

void CoinsAndCash::reflect(engine::Reflect<CoinsAndCash>& r) {
    r.field("_coinsText", &CoinsAndCash::_coinsText)
        .field("_cashText", &CoinsAndCash::_cashText)
        .field("dindin", &CoinsAndCash::dindin)
        .op("addCoinsPlayerprefs", &CoinsAndCash::addCoinsPlayerprefs)
        .op("addCashPlayerprefs", &CoinsAndCash::addCashPlayerprefs)
        .op("removeCoinsPlayerprefs", &CoinsAndCash::removeCoinsPlayerprefs)
        .op("removeCashPlayerprefs", &CoinsAndCash::removeCashPlayerprefs)
        .op("ResetData", &CoinsAndCash::ResetData)
        .op("AddCashAndCoinsFree", &CoinsAndCash::AddCashAndCoinsFree);
}

void CoinsAndCash::showCoins(int value) {
    if (_coinsText) {
        _coinsText->setText(std::to_string(value));
    }
    coinsShown_ = value;
}

// The larger of a balance and its save-file copy: what the texts show, and so what a purchase
// may spend.
int CoinsAndCash::coinBalance() const {
    int coins = engine::settingsStore(engine()).getInt(wallet::kCoinsKey);
    return std::max(coins, static_cast<int>(DataManager::LoadData<int32_t>(wallet::kCoinsCopyKey)));
}

int CoinsAndCash::cashBalance() const {
    int cash = engine::settingsStore(engine()).getInt(wallet::kCashKey);
    return std::max(cash, static_cast<int>(DataManager::LoadData<int32_t>(wallet::kCashCopyKey)));
}

void CoinsAndCash::start() {
    showCoins(coinBalance());
    if (_cashText) {
        _cashText->setText(std::to_string(cashBalance()));
    }
}

// Every wallet on screen follows a change made through any of them (the store's and the menu's)
// or by the run, by the next frame.
void CoinsAndCash::update() {
    int coins = coinBalance();
    if (coins != coinsShown_) {
        showCoins(coins);
    }
    int cash = cashBalance();
    if (cash != dindin) {
        if (_cashText) {
            _cashText->setText(std::to_string(cash));
        }
        dindin = cash;
    }
}

void CoinsAndCash::addCoinsPlayerprefs(int coinsToAdd) {
    auto& settings = engine::settingsStore(engine());
    int coins = wallet::saturatingAdd(settings.getInt(wallet::kCoinsKey), coinsToAdd);
    settings.setInt(wallet::kCoinsKey, coins);
    DataManager::SaveData<int32_t>(wallet::kCoinsCopyKey, coins);
    showCoins(coins);
}

void CoinsAndCash::addCashPlayerprefs(int cashToAdd) {
    auto& settings = engine::settingsStore(engine());
    int cash = wallet::saturatingAdd(settings.getInt(wallet::kCashKey), cashToAdd);
    settings.setInt(wallet::kCashKey, cash);
    // No text set here, unlike coins: update() shows any change of the cash by the next frame,
    // whoever made it, while the coin text has no per-frame refresh.
    DataManager::SaveData<int32_t>(wallet::kCashCopyKey, cash);
}

bool CoinsAndCash::removeCoinsPlayerprefs(int coinsToRemove) {
    auto& settings = engine::settingsStore(engine());
    if (coinsToRemove < 0) {
        return false;
    }
    int64_t left = static_cast<int64_t>(coinBalance()) - coinsToRemove;
    if (left < 0) {
        return false;
    }
    settings.setInt(wallet::kCoinsKey, static_cast<int32_t>(left));
    settings.save();
    DataManager::SaveData<int32_t>(wallet::kCoinsCopyKey, static_cast<int32_t>(left));
    showCoins(static_cast<int32_t>(left));
    return true;
}

bool CoinsAndCash::removeCashPlayerprefs(int cashToRemove) {
    auto& settings = engine::settingsStore(engine());
    if (cashToRemove < 0) {
        return false;
    }
    int64_t left = static_cast<int64_t>(cashBalance()) - cashToRemove;
    if (left < 0) {
        return false;
    }
    // No flush, unlike coins: a cash purchase is followed by the item's grant, which flushes the
    // settings, so the price and the item reach the file together.
    settings.setInt(wallet::kCashKey, static_cast<int32_t>(left));
    if (_cashText) {
        _cashText->setText(std::to_string(left));
    }
    DataManager::SaveData<int32_t>(wallet::kCashCopyKey, static_cast<int32_t>(left));
    return true;
}

void CoinsAndCash::ResetData() {
    DataManager::ResetAllSaveData();
}

void CoinsAndCash::AddCashAndCoinsFree() {
    addCoinsPlayerprefs(kFreeGrant);
    addCashPlayerprefs(kFreeGrant);
}
