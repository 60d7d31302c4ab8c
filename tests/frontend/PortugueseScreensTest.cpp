// A player with a Portuguese system reads Portuguese on every screen: the menu, the area list and
// the areas' screens, the store with its tabs, dialog and notices, the settings, the achievements,
// the run's HUD, pause, game over, rate-us, victory, the checkpoint banner, the mission call-out
// and the test advertisements. Each visible text must be made of the Portuguese table's texts (or
// the account's own Portuguese), numbers and signs; English left in a scene or in code fails.
#include "frontend/UnlockNewAreas.h"
#include "outcome/GameOverController.h"
#include "outcome/RunScreens.h"
#include "persistence/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/services/Localization.h"
#include "platform/services/ScriptedService.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "powerups/MissoesController.h"
#include "run/PowerController.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

Json readJson(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// Every text of the Portuguese table, and the account's Portuguese names and texts.
std::vector<std::string> portugueseTexts() {
    std::vector<std::string> out;
    const Json pt = readJson(fs::path(KC_TEST_ASSETS) / "Languages/pt.json");
    for (const auto& [key, text] : pt.items()) {
        out.push_back(text.get<std::string>());
    }
    Json account = readJson(fs::path(KC_TEST_ASSETS) / "GameServices/Account.json");
    auto addPt = [&](const Json& localized) {
        if (localized.is_object() && localized.contains("pt")) {
            out.push_back(localized["pt"].get<std::string>());
        }
    };
    for (const char* list : {"achievements", "leaderboards"}) {
        for (const Json& entry : account[list]) {
            addPt(entry.value("name", Json()));
            addPt(entry.value("description", Json()));
        }
    }
    for (const auto& [key, text] : account["texts"].items()) {
        addPt(text);
    }
    // The longest first, so that a text is never eaten by a shorter one inside it.
    std::sort(out.begin(), out.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    out.erase(std::remove(out.begin(), out.end(), std::string()), out.end());
    return out;
}

// A letter of the texts' alphabet: ASCII and Latin-1 letters (the font's range), read as UTF-8.
bool isLetter(char32_t c) {
    return (c < 0x80 && std::isalpha(static_cast<int>(c))) ||
           (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
}

std::vector<char32_t> decode(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return out;
}

// What is left of `shown` once every table text is taken out: a word there (two letters or more
// in a row) was not looked up. A unit of measure the game writes in every language is let through.
std::string leftOver(std::string shown, const std::vector<std::string>& table) {
    for (const std::string& t : table) {
        std::string rest;
        std::size_t from = 0;
        for (std::size_t at = shown.find(t); at != std::string::npos; at = shown.find(t, from)) {
            rest.append(shown, from, at - from).push_back(' ');
            from = at + t.size();
        }
        rest.append(shown, from, std::string::npos);
        shown = std::move(rest);
    }
    std::vector<char32_t> word;
    std::vector<std::string> words;
    auto flush = [&] {
        if (word.size() >= 2 && word != std::vector<char32_t>{U'F', U'P', U'S'}) {
            std::string w;
            for (char32_t c : word) {
                w.push_back(c < 0x80 ? static_cast<char>(c) : '?');
            }
            words.push_back(w);
        }
        word.clear();
    };
    for (char32_t c : decode(shown)) {
        if (isLetter(c)) {
            word.push_back(c);
        } else {
            flush();
        }
    }
    flush();
    std::string out;
    for (const std::string& w : words) {
        out.append(out.empty() ? "" : " ").append(w);
    }
    return out;
}

std::string pathOf(const engine::GameObject* o) {
    std::string path;
    for (; o; o = o->parent()) {
        path = "/" + o->name() + path;
    }
    return path;
}

class PortugueseScreensTest : public ::testing::Test {
protected:
    PortugueseScreensTest() { h.engine().module<engine::Localization>()->setLanguage("pt"); }

    // Fails with every text on screen that is not Portuguese.
    void expectPortuguese(const std::string& screen) {
        int looked = 0;
        for (engine::GameObject* o : h.engine().objects()) {
            if (!o->activeInHierarchy()) {
                continue;
            }
            for (engine::Text* t : o->getComponents<engine::Text>()) {
                std::string shown = t->shown();
                if (!t->enabled() || shown.empty()) {
                    continue;
                }
                ++looked;
                std::string words = leftOver(shown, table);
                EXPECT_TRUE(words.empty()) << screen << ": " << pathOf(o) << " shows \"" << shown
                                           << "\" (not Portuguese: " << words << ")";
            }
        }
        EXPECT_GT(looked, 0) << screen << ": no text on screen";
    }

    void click(const std::string& address) {
        auto* b = h.component<engine::Button>(address);
        ASSERT_TRUE(b) << address;
        EXPECT_TRUE(b->click()) << address << " is not clickable";
        h.frames(1);
    }

    testing_support::GameHarness h;
    std::vector<std::string> table = portugueseTexts();
};

} // namespace

TEST(Languages, PortugueseAndEnglishHaveTheSameKeys) {
    Json pt = readJson(fs::path(KC_TEST_ASSETS) / "Languages/pt.json");
    Json en = readJson(fs::path(KC_TEST_ASSETS) / "Languages/en.json");
    std::set<std::string> ptKeys, enKeys;
    for (const auto& [k, v] : pt.items()) {
        ptKeys.insert(k);
        EXPECT_FALSE(v.get<std::string>().empty()) << "pt " << k;
    }
    for (const auto& [k, v] : en.items()) {
        enKeys.insert(k);
        EXPECT_FALSE(v.get<std::string>().empty()) << "en " << k;
    }
    EXPECT_EQ(ptKeys, enKeys);
}

TEST_F(PortugueseScreensTest, TheMenuItsAreasTheStoreTheSettingsAndTheAchievements) {
    h.load("Menu");
    h.seconds(1.0f);
    expectPortuguese("the makers' splash");
    h.seconds(3.5f);
    expectPortuguese("menu");

    click("path:/Canvas/MenuButtons/PlayButton");
    expectPortuguese("area list");
    // A locked area says why it does not open; a purchase without the coins says so too.
    h.press("path:/Canvas/AreaSelect/Area2");
    h.release("path:/Canvas/AreaSelect/Area2");
    h.frames(2);
    expectPortuguese("area list, locked area tapped");
    click("path:/Canvas/AreaSelect/Area1");
    expectPortuguese("area list, too few coins");

    auto* areas = h.component<UnlockNewAreas>("name:Menu");
    ASSERT_TRUE(areas);
    for (const char* key : {"AreaPraia", "AreaSuburbio", "AreaCidade"}) {
        Quelvo::SaveSystem::DataManager::SaveData<bool>(key, true);
    }
    engine::settingsStore(h.engine()).setInt("Beach", 3);
    areas->attLevels();
    for (int i = 0; i < 4; ++i) {
        click("path:/Canvas/AreaSelect/Area" + std::to_string(i));
        expectPortuguese("area screen " + std::to_string(i));
        click("path:/Canvas/Area" + std::to_string(i) + "Screen/Back");
    }
    click("path:/Canvas/AreaSelect/Back");

    click("path:/Canvas/MenuButtons/StoreButton");
    expectPortuguese("store, power-ups");
    click("path:/StoreScreen/PowerUpsPage/QuickPowerCard");
    expectPortuguese("store, buy dialog");
    click("path:/StoreScreen/BuyDialog/Panel/CoinsButton");
    expectPortuguese("store, too few coins");
    click("path:/StoreScreen/BuyDialog/Panel/CloseButton");
    click("path:/StoreScreen/TabSkins");
    expectPortuguese("store, balls");
    click("path:/StoreScreen/BackButton");

    click("path:/Canvas/SettingsButton");
    expectPortuguese("settings");
    click("path:/Canvas/Settings/Box/Close");

    click("path:/Canvas/MenuButtons/AchievementsButton");
    expectPortuguese("achievements");
    click("path:/AchievementsScreen/Panel/Close");
    click("path:/Canvas/AccountLeaderboards");
    expectPortuguese("leaderboards");
}

TEST_F(PortugueseScreensTest, TheRunItsScreensAndTheTestAdvertisements) {
    auto& settings = engine::settingsStore(h.engine());
    for (const char* mark : {"QuickPowerUp", "MaxPowerUp", "TriplePowerUp"}) {
        settings.setInt(mark, 1);
    }
    settings.setInt("FPSOn", 1);
    h.load("Campinho");
    h.seconds(1.5f);
    expectPortuguese("the run's start, with its hint and power-ups");

    // Five kicks to the first checkpoint: the keeper hint on the way, then the banner.
    h.component<PowerController>("tag:Controller")->powerLevel3 = 4;
    bool keeperHintSeen = false;
    for (int kick = 0; kick < 5; ++kick) {
        h.hold("type:ToqueGameplay", 3.0f);
        h.seconds(kick == 4 ? 0.5f : 1.0f);
        if (h.at("path:/Canvas/KeeperHint")->activeInHierarchy()) {
            keeperHintSeen = true;
            expectPortuguese("the keeper hint");
        }
    }
    EXPECT_TRUE(keeperHintSeen);
    ASSERT_TRUE(h.at("path:/Canvas/Checkpoint/Banner")->activeInHierarchy());
    expectPortuguese("checkpoint banner and missions");

    // The missions of a stretch, all completed at once: the call-out names them and what they paid.
    auto* missions = h.component<MissoesController>("tag:Controller");
    missions->guardaMissaoTempo({1, 60, 30, 1, 0, 0, 0, 1});
    missions->guardaMissaoDerruba({1, 0, 20, 0, 1, 0, 0, 0});
    missions->guardaMissaoSemCharger({1, 10, 0, 0, 1, 0, 0});
    h.frames(1);
    expectPortuguese("missions and the time left");
    missions->verificaMissoes();
    h.frames(1);
    ASSERT_TRUE(h.at("path:/Canvas/PowerUps/MissionCallout")->activeInHierarchy());
    expectPortuguese("mission call-out");

    auto* screens = h.component<RunScreens>("tag:Controller");
    auto* outcome = h.component<GameOverController>("tag:Controller");
    screens->pause();
    h.frames(1);
    expectPortuguese("pause");
    screens->resume();
    h.frames(1);

    outcome->GameOver();
    h.frames(1);
    ASSERT_TRUE(h.at("name:RateUsScreen")->activeInHierarchy());
    expectPortuguese("rate-us");
    click("name:LaterButton");
    h.at("name:ExtraLifeButton")->setActive(true);
    h.frames(1);
    expectPortuguese("game over");

    outcome->vitoria(0, 4000);
    h.frames(1);
    expectPortuguese("victory");

    // The desktop's test advertisements, one of each placement, counting down and watched.
    engine::DesktopAdOptions options;
    options.placements = {"Interstitial_Android", "Rewarded_Android"};
    options.rewarded = {"Rewarded_Android"};
    options.readySeconds = 0.0f;
    auto* ads = h.engine().addModule<engine::DesktopAdNetwork>(options);
    ads->initialize("test", true);
    h.frames(1);
    for (const char* placement : {"Interstitial_Android", "Rewarded_Android"}) {
        ads->show(placement);
        h.frames(1);
        ASSERT_TRUE(ads->isShowing()) << placement;
        expectPortuguese(std::string("test advertisement ") + placement);
        h.seconds(5.5f);
        expectPortuguese(std::string("test advertisement ") + placement + ", watched");
        ads->closeOverlay();
        h.frames(1);
    }

    // Nothing was looked up that the Portuguese table lacks.
    for (auto* s : h.engine().modulesOf<engine::ScriptedService>()) {
        if (s->scriptName() == "text") {
            EXPECT_EQ(s->scriptState()["unknownKeys"], Json::array());
        }
    }
}
