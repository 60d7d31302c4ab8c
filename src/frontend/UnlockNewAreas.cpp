/*
 * Turns the saved owned flags into the state of the area buttons and handles their clicks.
 * attLevels() walks the areas in order and makes each one open, for sale or locked, with a
 * listener that shows the area's screen or buys the area. A purchase goes through the wallet,
 * saves the flag and runs attLevels() again, which puts the next area up for sale. The lists are
 * parallel, with one index per area, and the pictures, captions, screens and prices may be shorter
 * than the button list.
 */
#include "frontend/UnlockNewAreas.h"

#include "frontend/Notice.h"
#include "frontend/TextTranslator.h"
#include "persistence/DataManager.h"
#include "platform/core/Log.h"

using Quelvo::SaveSystem::DataManager;

namespace {

// An index past the end gives null, the same as an entry left unset, so callers need a single
// check for both.
template <class T> T* entry(const std::vector<T*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

} // namespace

void UnlockNewAreas::reflect(engine::Reflect<UnlockNewAreas>& r) {
    r.field("_levelSelectScreen", &UnlockNewAreas::_levelSelectScreen)
        .field("_levelSelectBTNs", &UnlockNewAreas::_levelSelectBTNs)
        .field("_levelSelectSprite", &UnlockNewAreas::_levelSelectSprite)
        .field("_levelSelectTexts", &UnlockNewAreas::_levelSelectTexts)
        .field("_levelSelectlevels", &UnlockNewAreas::_levelSelectlevels)
        .field("_levelSelectNames", &UnlockNewAreas::_levelSelectNames)
        .field("_levelSelectCosts", &UnlockNewAreas::_levelSelectCosts)
        .field("_coinsCashScript", &UnlockNewAreas::_coinsCashScript)
        .field("_levelsBool", &UnlockNewAreas::_levelsBool)
        .field("_notice", &UnlockNewAreas::_notice)
        .op("attLevels", &UnlockNewAreas::attLevels)
        .op("goToScreenLvl0", &UnlockNewAreas::goToScreenLvl0)
        .op("goToScreenLvl1", &UnlockNewAreas::goToScreenLvl1)
        .op("goToScreenLvl2", &UnlockNewAreas::goToScreenLvl2)
        .op("goToScreenLvl3", &UnlockNewAreas::goToScreenLvl3)
        .op("buyLevel0", &UnlockNewAreas::buyLevel0)
        .op("buyLevel1", &UnlockNewAreas::buyLevel1)
        .op("buyLevel2", &UnlockNewAreas::buyLevel2)
        .op("buyLevel3", &UnlockNewAreas::buyLevel3);
}

void UnlockNewAreas::start() {
    for (engine::Button* b : _levelSelectBTNs) {
        if (b) {
            // attLevels() changes only how a button looks and reacts, so buttons laid out as
            // inactive have to be switched on here.
            b->gameObject().setActive(true);
        }
    }
    attLevels();
}

std::string UnlockNewAreas::lookup(const std::string& key) const {
    return TextTranslator::lookup(*this, key);
}

void UnlockNewAreas::setCaption(std::size_t i, const std::string& text) {
    if (engine::Text* t = entry(_levelSelectTexts, i)) {
        t->setText(text);
    }
}

void UnlockNewAreas::showOpen(std::size_t i) {
    engine::Button* b = entry(_levelSelectBTNs, i);
    if (b && i < _levelSelectSprite.size()) {
        b->setSprite(_levelSelectSprite[i]);
    }
    // The name is indexed without a check: callers must pass an `i` below the number of names,
    // which attLevels() and buyLevel() both test beforehand.
    setCaption(i, lookup(_levelSelectNames[i]));
}

void UnlockNewAreas::attLevels() {
    const std::size_t count = _levelSelectBTNs.size();
    if (count == 0) {
        return;
    }
    // Every area needs a name: it is the key of its flag.
    if (_levelSelectNames.size() < count) {
        engine::Log::warning("UnlockNewAreas on " + gameObject().name() + ": " +
                             std::to_string(count) + " area buttons but " +
                             std::to_string(_levelSelectNames.size()) +
                             " area names; the buttons are left as laid out");
        return;
    }
    _levelsBool.resize(count, false);
    _levelsBool[0] = true;
    // Saved before the loop reads it back: area 0 has to load as owned, because the locked test
    // looks at index i - 1, which does not exist for it.
    DataManager::SaveData<bool>(_levelSelectNames[0], true);
    for (std::size_t i = 0; i < count; ++i) {
        _levelsBool[i] = DataManager::LoadData<bool>(_levelSelectNames[i]);
        engine::Button* b = _levelSelectBTNs[i];
        std::function<void()> action;
        // With saved flags true, false, false, area 0 opens its screen, area 1 shows its price and
        // area 2 is locked. The flag of the area before was already read in this same pass, so the
        // order of the loop matters.
        if (_levelsBool[i]) {
            showOpen(i);
            action = [this, i] { goToScreenLvl(i); };
        } else if (!_levelsBool[i - 1]) {
            if (b) {
                b->interactable = false;
            }
            setCaption(i, lookup("bloqueado"));
            continue;
        } else {
            // A missing price counts as 0. buyLevel() works out the cost in the same way, and the
            // two must agree for the caption to show what is charged.
            int cost = i < _levelSelectCosts.size() ? _levelSelectCosts[i] : 0;
            setCaption(i, std::to_string(cost) + " " + lookup("moedas"));
            action = [this, i] { buyLevel(i); };
        }
        if (b) {
            b->interactable = true;
            // This method runs again after each purchase; without the removal a button would
            // gather listeners, and one click could both buy an area and open it.
            b->removeAllListeners();
            b->addListener(std::move(action));
        }
    }
}

void UnlockNewAreas::goToScreenLvl(std::size_t i) {
    if (_levelSelectScreen) {
        _levelSelectScreen->setActive(false);
    }
    if (engine::GameObject* screen = entry(_levelSelectlevels, i)) {
        screen->setActive(true);
    }
}

void UnlockNewAreas::buyLevel(std::size_t i) {
    // The bound operations pass fixed indices from 0 to 3, which can lie beyond a screen with
    // fewer areas or arrive before attLevels() has sized the flags.
    if (i >= _levelSelectNames.size() || i >= _levelsBool.size()) {
        return;
    }
    int cost = i < _levelSelectCosts.size() ? _levelSelectCosts[i] : 0;
    if (!_coinsCashScript) {
        engine::Log::warning("UnlockNewAreas on " + gameObject().name() +
                             ": no wallet to pay for " + _levelSelectNames[i]);
        return;
    }
    // Payment comes before any change to the area: a refusal returns here with the button and the
    // saved flag as they were.
    if (!_coinsCashScript->removeCoinsPlayerprefs(cost)) {
        if (_notice) {
            _notice->show("moedasinsuficientes");
        }
        return;
    }
    showOpen(i);
    if (engine::Button* b = entry(_levelSelectBTNs, i)) {
        b->removeAllListeners();
        b->addListener([this, i] { goToScreenLvl(i); });
    }
    _levelsBool[i] = true;
    DataManager::SaveData<bool>(_levelSelectNames[i], true);
    // This has to follow the save, since it reads the flags back from the store. After area 1 is
    // bought, this pass turns area 2 from locked to for sale.
    attLevels();
}

void UnlockNewAreas::goToScreenLvl0() {
    goToScreenLvl(0);
}
void UnlockNewAreas::goToScreenLvl1() {
    goToScreenLvl(1);
}
void UnlockNewAreas::goToScreenLvl2() {
    goToScreenLvl(2);
}
void UnlockNewAreas::goToScreenLvl3() {
    goToScreenLvl(3);
}
void UnlockNewAreas::buyLevel0() {
    buyLevel(0);
}
void UnlockNewAreas::buyLevel1() {
    buyLevel(1);
}
void UnlockNewAreas::buyLevel2() {
    buyLevel(2);
}
void UnlockNewAreas::buyLevel3() {
    buyLevel(3);
}
