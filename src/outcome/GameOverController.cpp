/*
 * Switches a run between play and its end screens by turning scene objects on and off. GameOver()
 * and vitoria() both clear canPlay on the status component beside it, which RunScreens reads to
 * decide whether the run is live, and then put up their own panel. The advertisement offer depends
 * on stored settings and on the extra lives of this run, and victory gold goes through the run's
 * CoinController rather than straight to the stored balance. start() must have run first, as it
 * finds the components the other methods use.
 */
#include "outcome/GameOverController.h"

#include "audio/AudioManager.h"
#include "audio/MixLevels.h"
#include "outcome/AdsManager.h"
#include "outcome/CoinController.h"
#include "outcome/StorePage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/UrlOpener.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "run/StatusGameplayController.h"

#include <string>

namespace {

constexpr const char* kExtraPowerKey = "ExtraPowerUp";
// Holds whether the rating request has been shown, not whether the player rated; any value but 1
// means it has not.
constexpr const char* kRatedKey = "AvalieAPP";
// "ExtraPowerUp" 1: an extra life bought in the store is held.
constexpr int kExtraLifeHeld = 1;
constexpr int kRateUsShown = 1;

// Screen references may be left unset in a scene, and a null one is skipped.
void setActive(engine::GameObject* o, bool active) {
    if (o) {
        o->setActive(active);
    }
}

} // namespace

void GameOverController::reflect(engine::Reflect<GameOverController>& r) {
    r.field("panelGameOver", &GameOverController::panelGameOver)
        .field("BTNPause", &GameOverController::BTNPause)
        .field("pauseScreen", &GameOverController::pauseScreen)
        .field("holdScreen", &GameOverController::holdScreen)
        .field("panelToque", &GameOverController::panelToque)
        .field("botaoAD", &GameOverController::botaoAD)
        .field("levelMix", &GameOverController::levelMix)
        .field("numberUsesExtraPower", &GameOverController::numberUsesExtraPower)
        .field("_adsMan", &GameOverController::_adsMan)
        .field("_screenAvalie", &GameOverController::_screenAvalie)
        .field("_telaVitoria", &GameOverController::_telaVitoria)
        .field("_goldText", &GameOverController::_goldText)
        .field("_goldOB", &GameOverController::_goldOB)
        .field("_coinCont", &GameOverController::_coinCont)
        .op("GameOver", &GameOverController::GameOver)
        .op("TryToWatchAd", &GameOverController::TryToWatchAd)
        .op("AdWorked", &GameOverController::AdWorked)
        .op("pausePress", &GameOverController::pausePress)
        .op("pauseOff", &GameOverController::pauseOff)
        .op("goToMenu", &GameOverController::goToMenu)
        .op("RateUs", &GameOverController::RateUs)
        .op("vitoria", &GameOverController::vitoria);
}

void GameOverController::start() {
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    // Overwrites whatever the reflected field held, with null when the shared object or its
    // AdsManager is absent.
    _adsMan = shared ? shared->getComponent<AdsManager>() : nullptr;
    status_ = gameObject().getComponent<StatusGameplayController>();
    // Here a reference set through reflection is kept, and the component on the same object is
    // only the fallback.
    if (!_coinCont) {
        _coinCont = gameObject().getComponent<CoinController>();
    }
}

void GameOverController::GameOver() {
    auto& settings = engine::settingsStore(engine());
    bool extraLifeHeld = settings.getInt(kExtraPowerKey) == kExtraLifeHeld;
    // Offered only with no extra life held and none counted this run: a stored 1 hides the button,
    // and so does numberUsesExtraPower at 1.
    setActive(botaoAD, !extraLifeHeld && numberUsesExtraPower == 0);
    if (status_) {
        // With canPlay false RunScreens refuses to pause and turns off the key that stands in for
        // touch.
        status_->canPlay = false;
    }
    setActive(panelGameOver, true);
    setActive(BTNPause, false);
    setActive(pauseScreen, false);
    setActive(holdScreen, false);
    // The first game over on this device asks for a rating instead of offering an advertisement;
    // a build with no store page has nowhere to rate it and does not ask.
    if (settings.getInt(kRatedKey) != kRateUsShown && !StorePage::of(engine()).empty()) {
        setActive(_screenAvalie, true);
        settings.setInt(kRatedKey, kRateUsShown);
        // Has to come after the offer was decided above, since it overrides a button that was just
        // shown.
        setActive(botaoAD, false);
    }
}

void GameOverController::TryToWatchAd() {
    if (!_adsMan) {
        engine::Log::warning("GameOverController: no AdsManager on the shared object; no "
                             "advertisement can be shown");
        return;
    }
    // One request at a time: a press while one waits for its placement or is on screen would
    // put up a second advertisement after the first.
    auto* ads = engine().module<engine::AdNetwork>();
    // A running routine covers the wait before the advertisement appears, and isShowing() the time
    // it is on screen. Any other routine started on this component would block the button as well.
    if (runningRoutines() > 0 || (ads && ads->isShowing())) {
        return;
    }
    startRoutine(_adsMan->StartAdRewardNow());
}

void GameOverController::AdWorked() {
    // Restores the controls only; canPlay and the game-over panel are left as they are here.
    setActive(BTNPause, true);
    setActive(panelToque, true);
}

void GameOverController::pausePress() {
    if (levelMix) {
        levelMix->changeMuffle();
    }
}

void GameOverController::pauseOff() {
    if (levelMix) {
        levelMix->backToNormal();
    }
}

void GameOverController::goToMenu() {
    // Takes the pause muffling off first, so it is not left on when the menu is reached from the
    // pause screen.
    pauseOff();
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    if (auto* audio = shared ? shared->getComponent<AudioManager>() : nullptr) {
        audio->StopAllMusic();
    }
}

void GameOverController::RateUs() {
    auto* opener = engine().module<engine::UrlOpener>();
    if (!opener) {
        engine::Log::warning("GameOverController: no way to open web addresses here; the store "
                             "page was not opened");
        return;
    }
    if (StorePage::of(engine()).empty()) {
        engine::Log::warning("GameOverController: this build has no store page to open");
        return;
    }
    opener->openUrl(StorePage::of(engine()));
}

bool GameOverController::screenUp() const {
    // Tests each object's own active flag, not its parents', and skips references that are unset.
    for (const engine::GameObject* screen :
         {pauseScreen, panelGameOver, _screenAvalie, _telaVitoria}) {
        if (screen && screen->activeSelf()) {
            return true;
        }
    }
    return false;
}

void GameOverController::vitoria(int aparecerCoins, int gold) {
    if (status_) {
        status_->canPlay = false;
    }
    setActive(BTNPause, false);
    setActive(pauseScreen, false);
    setActive(holdScreen, false);
    // Victory replaces a game-over panel that is already up, so the two are not shown together.
    setActive(panelGameOver, false);
    if (aparecerCoins != 0) {
        setActive(_goldOB, false);
    } else {
        setActive(_goldOB, true);
        // Paid only when aparecerCoins is 0. This raises the run count, and the stored balance
        // changes only once CoinController transfers or banks it. A gold of 0 adds nothing but is
        // still shown as "0".
        if (_coinCont) {
            _coinCont->adicionaMoeda(gold);
        }
        if (_goldText) {
            _goldText->setText(std::to_string(gold));
        }
    }
    setActive(_telaVitoria, true);
}
