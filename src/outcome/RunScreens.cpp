#include "outcome/RunScreens.h"

#include "frontend/SceneLoadController.h"
#include "outcome/CoinController.h"
#include "outcome/GameOverController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/KeyPointer.h"
#include "run/MovimentPlayer.h"
#include "run/StatusGameplayController.h"
#include "run/ToqueGameplay.h"

namespace {

void setActive(engine::GameObject* o, bool active) {
    if (o && o->activeSelf() != active) {
        o->setActive(active);
    }
}

bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}

} // namespace

void RunScreens::reflect(engine::Reflect<RunScreens>& r) {
    r.field("retryButton", &RunScreens::retryButton)
        .field("victoryButton", &RunScreens::victoryButton)
        .field("gameOverCard", &RunScreens::gameOverCard)
        .field("paused", &RunScreens::paused)
        .op("pause", &RunScreens::pause)
        .op("resume", &RunScreens::resume)
        .op("restartRun", &RunScreens::restartRun)
        .op("closeRateUs", &RunScreens::closeRateUs);
}

void RunScreens::start() {
    gameOver_ = gameObject().getComponent<GameOverController>();
    status_ = gameObject().getComponent<StatusGameplayController>();
    coins_ = gameObject().getComponent<CoinController>();
    if (gameOver_ && gameOver_->panelToque) {
        touch_ = gameOver_->panelToque->getComponent<ToqueGameplay>();
        touchKey_ = gameOver_->panelToque->getComponent<engine::KeyPointer>();
    }
    if (engine::GameObject* ball = findWithTag(kPlayerTag)) {
        ball_ = ball->getComponent<MovimentPlayer>();
    }
    loader_ = engine().findComponent<SceneLoadController>();
    if (!gameOver_) {
        engine::Log::warning("RunScreens: no GameOverController beside it; the run's screens do "
                             "nothing");
    }
}

bool RunScreens::live() const {
    return status_ && status_->canPlay;
}

void RunScreens::update() {
    engine::Input& input = engine().input();
    // A press held when an advertisement came up or the scene began to change never ends in
    // the game: it is let go without a kick.
    if (input.held() && touch_ && touch_->tocou) {
        touch_->cancelPress();
    }
    // A press held when the window lost focus is let go without a kick; a live run pauses.
    if (input.focusLost()) {
        if (touch_) {
            touch_->cancelPress();
        }
        pause();
    }
    if (input.getKeyDown("Escape")) {
        if (paused) {
            resume();
        } else {
            pause();
        }
    }
    pressEndScreenKeys();
    // The space bar stands in for the finger only while the run is live and not paused.
    if (touchKey_) {
        bool wanted = live() && !paused;
        if (touchKey_->enabled() != wanted) {
            touchKey_->setEnabled(wanted);
        }
    }
    if (gameOver_ && shown(gameOver_->holdScreen) && ball_ && ball_->canWalk) {
        setActive(gameOver_->holdScreen, false);
    }
    if (gameOver_ && gameOverCard) {
        setActive(gameOverCard,
                  !(gameOver_->_screenAvalie && gameOver_->_screenAvalie->activeSelf()));
    }
}

// The keys press the buttons themselves; once a button has begun the scene change, or while an
// advertisement is up, no key reaches the game.
void RunScreens::pressEndScreenKeys() {
    engine::Input& input = engine().input();
    if (!gameOver_ || !(input.getKeyDown("Space") || input.getKeyDown("Return"))) {
        return;
    }
    // Not through the rate-us screen.
    if (shown(gameOver_->_screenAvalie)) {
        return;
    }
    if (retryButton && shown(gameOver_->panelGameOver)) {
        retryButton->click();
    } else if (victoryButton && shown(gameOver_->_telaVitoria)) {
        victoryButton->click();
    }
}

void RunScreens::quitting() {
    // Closed in the middle of a run: the coins earned go to the wallet before the stores' last
    // flush, unless a button that ends the run has banked them already.
    if (coins_ && coins_->transfers() == 0) {
        coins_->addCoinsPlayerprefs();
    }
}

void RunScreens::suspended() {
    // A browser may discard a background tab without a word: the wallet holds the run's coins
    // while the game is away, as it would after quitting.
    if (coins_ && coins_->transfers() == 0) {
        coins_->bankForNow();
    }
}

void RunScreens::resumed() {
    if (coins_) {
        coins_->takeBackBanked();
    }
}

void RunScreens::destroyed() {
    // Left while paused (the menu button): the next scene runs at the speed the run had.
    if (paused) {
        engine().time().setTimeScale(timeScaleBeforePause_);
        paused = false;
    }
}

void RunScreens::pause() {
    if (paused || !live() || !gameOver_) {
        return;
    }
    paused = true;
    engine::Time& time = engine().time();
    timeScaleBeforePause_ = time.timeScale();
    time.setTimeScale(0.0f);
    if (touch_) {
        touch_->cancelPress();
    }
    setActive(gameOver_->pauseScreen, true);
    setActive(gameOver_->BTNPause, false);
    setActive(gameOver_->panelToque, false);
    gameOver_->pausePress();
}

void RunScreens::resume() {
    if (!paused || !gameOver_) {
        return;
    }
    paused = false;
    engine().time().setTimeScale(timeScaleBeforePause_);
    setActive(gameOver_->pauseScreen, false);
    setActive(gameOver_->BTNPause, true);
    setActive(gameOver_->panelToque, true);
    gameOver_->pauseOff();
}

void RunScreens::restartRun() {
    const std::string scene = engine().sceneName();
    // The loader turns a completed area's stored checkpoint back to its last container.
    if (loader_) {
        loader_->loadScene(scene);
        return;
    }
    // A scene without a loader (a test scene) loads at once; the goal chain still enters a
    // completed area at its last container.
    engine::Log::warning("RunScreens: no SceneLoadController in " + scene + "; loading it at once");
    engine().loadScene(scene);
}

void RunScreens::closeRateUs() {
    if (gameOver_) {
        setActive(gameOver_->_screenAvalie, false);
    }
}
