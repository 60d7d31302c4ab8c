/*
 * Moves the equipped state from one skin card to another and stores the result. The cards are
 * addressed by their index in the list, which has to equal their numberSkin; start only logs the
 * ones that differ. chooseToEquip checks ownership first, then walks the owned cards, resetting
 * the others' status and storing the number at the chosen one.
 */
#include "store/SkinsManager.h"

#include "persistence/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "store/ItemSkin.h"

using Quelvo::SaveSystem::DataManager;

void SkinsManager::reflect(engine::Reflect<SkinsManager>& r) {
    r.field("skinsEquipStore", &SkinsManager::skinsEquipStore)
        .op("chooseToEquip", &SkinsManager::chooseToEquip);
}

// The cards are scene data: a card out of its place would equip the wrong look.
void SkinsManager::start() {
    for (std::size_t i = 0; i < skinsEquipStore.size(); ++i) {
        ItemSkin* card = skinsEquipStore[i];
        if (!card) {
            engine::Log::warning("SkinsManager: no skin card at " + std::to_string(i));
        } else if (card->numberSkin != static_cast<int>(i)) {
            engine::Log::warning("SkinsManager: the card at " + std::to_string(i) + " (" +
                                 card->nameOfItem + ") has number " +
                                 std::to_string(card->numberSkin));
        }
    }
}

// Also covers numbers outside the list and empty places, so chooseToEquip can pass on whatever
// number it is given.
bool SkinsManager::owned(int numberSkin, bool posted) const {
    if (numberSkin < 0 || numberSkin >= static_cast<int>(skinsEquipStore.size())) {
        return false;
    }
    const ItemSkin* card = skinsEquipStore[static_cast<std::size_t>(numberSkin)];
    // The share skin is the player's once the share has gone out.
    return card && card->bought && (!card->buyWithFacebook || posted);
}

void SkinsManager::chooseToEquip(int numberSkin) {
    // Read once and handed to each owned call, so the whole pass judges the share skin by the same
    // answer.
    bool posted = DataManager::LoadData<bool>("FacebookPosted");
    if (!owned(numberSkin, posted)) {
        engine::Log::warning("SkinsManager: skin " + std::to_string(numberSkin) +
                             " is not owned; the equipped skin stays");
        return;
    }
    for (std::size_t i = 0; i < skinsEquipStore.size(); ++i) {
        ItemSkin* card = skinsEquipStore[i];
        if (!card || !owned(static_cast<int>(i), posted)) {
            continue;
        }
        // With skins 0, 2 and 4 owned and 2 chosen, cards 0 and 4 say "equipar" and card 2
        // "equipado"; cards not owned keep their prices.
        bool chosen = static_cast<int>(i) == numberSkin;
        if (card->buyWithFacebook) {
            if (posted) {
                // The share card is reset first even when chosen; in that case it goes on to
                // "equipado" below.
                card->showStatus("equipar");
            }
            if (!chosen) {
                continue;
            }
        } else if (!chosen) {
            card->equipped = false;
            card->showStatus("equipar");
            continue;
        } else {
            card->equipped = true;
        }
        card->showStatus("equipado");
        auto& settings = engine::settingsStore(engine());
        // Only the chosen card gets this far, so the number is stored once per call.
        settings.setInt("SkinAtiva", numberSkin);
        settings.save();
    }
}
