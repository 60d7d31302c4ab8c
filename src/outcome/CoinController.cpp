/*
 * Counts the run's coins and moves them into the stored balance. adicionaMoeda() raises the count
 * and both texts. addCoinsPlayerprefs() makes the lasting transfer, while bankForNow() and
 * takeBackBanked() put the same coins in and out provisionally, with bankedForNow_ remembering the
 * amount between them.
 */
#include "outcome/CoinController.h"

#include "outcome/Wallet.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

#include <string>

void CoinController::reflect(engine::Reflect<CoinController>& r) {
    r.field("moedasAtuais", &CoinController::moedasAtuais)
        .field("textoMoeda", &CoinController::textoMoeda)
        .field("textoMoeda2", &CoinController::textoMoeda2)
        .op("adicionaMoeda", &CoinController::adicionaMoeda)
        .op("addCoinsPlayerprefs", &CoinController::addCoinsPlayerprefs);
}

void CoinController::adicionaMoeda(int valor) {
    if (valor < 1) {
        return;
    }
    moedasAtuais = wallet::saturatingAdd(moedasAtuais, valor);
    std::string shown = std::to_string(moedasAtuais);
    if (textoMoeda) {
        textoMoeda->setText(shown);
    }
    if (textoMoeda2) {
        textoMoeda2->setText(shown);
    }
}

void CoinController::addCoinsPlayerprefs() {
    auto& settings = engine::settingsStore(engine());
    // Provisional coins come out first: 100 stored and 30 banked make 130, which drops to 100 and
    // becomes 130 again, not 160.
    takeBackBanked();
    ++transfers_;
    settings.setInt(wallet::kCoinsKey,
                    wallet::saturatingAdd(settings.getInt(wallet::kCoinsKey), moedasAtuais));
    settings.save();
}

void CoinController::bankForNow() {
    if (bankedForNow_ != 0 || moedasAtuais <= 0) {
        return;
    }
    auto& settings = engine::settingsStore(engine());
    const int before = settings.getInt(wallet::kCoinsKey);
    const int after = wallet::saturatingAdd(before, moedasAtuais);
    // The amount really added, which saturation can make smaller: 2147483640 plus 10 stores
    // 2147483647 and remembers 7.
    bankedForNow_ = after - before;
    settings.setInt(wallet::kCoinsKey, after);
    settings.save();
}

void CoinController::takeBackBanked() {
    if (bankedForNow_ == 0) {
        return;
    }
    auto& settings = engine::settingsStore(engine());
    const int now = settings.getInt(wallet::kCoinsKey);
    // Stops at 0 when the balance has meanwhile fallen below the banked amount.
    settings.setInt(wallet::kCoinsKey, now > bankedForNow_ ? now - bankedForNow_ : 0);
    bankedForNow_ = 0;
    settings.save();
}
