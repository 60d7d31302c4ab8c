/*
 * Turns stored marks into buttons when a run starts and carries out the power-ups behind them.
 * Quick and max power are flags with a countdown: their set methods raise the flag, update runs
 * the time down and lowers it again. The triple ball is a routine spread over several frames that
 * holds the real ball back while the extra ones leave. The extra life changes the ball, the run
 * state, the game-over panel and the stored mark together. The ball and the run state are reached
 * through sibling components, which are looked up at each use and may be absent.
 */
#include "powerups/PowerUpController.h"

#include "outcome/GameOverController.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "powerups/TriplePower.h"
#include "run/MovimentPlayer.h"
#include "run/PlayerController.h"
#include "run/PowerController.h"
#include "run/StatusGameplayController.h"

#include <cmath>
#include <string>

namespace {

// Keys of the settings store. What is stored under them outlives a run, so changing a key would
// lose the power-ups already bought.
constexpr const char* kQuickMark = "QuickPowerUp";
constexpr const char* kMaxMark = "MaxPowerUp";
constexpr const char* kTripleMark = "TriplePowerUp";
constexpr const char* kExtraMark = "ExtraPowerUp";
// Stored marks: bought and waiting for a run, then taken (or, for the extra life, used).
constexpr int kMarkBought = 1;
constexpr int kMarkTaken = 2;

constexpr int kExtraBalls = 2;
constexpr float kExtraBallGapRealSeconds = 0.5f;
// The slider's background covers the reachable range: three of its four units, all with max power.
constexpr float kSliderBackNormal = 0.75f;
constexpr float kSliderBackMax = 1.0f;
constexpr float kSliderNormalTop = 3.0f;

// Does nothing for a button or panel that is not set.
void show(engine::GameObject* o, bool on) {
    if (o) {
        o->setActive(on);
    }
}

// Whole seconds left, cut towards zero, then "s": "7s", and "0s" through the last second.
std::string countdownText(float secondsLeft) {
    // 7.9 gives "7s" and 0.4 gives "0s". The frame that ends the countdown may pass slightly below
    // zero, and -0.01 still gives "0s" because the sign is lost in the conversion to int.
    return std::to_string(static_cast<int>(std::trunc(secondsLeft))) + "s";
}

} // namespace

void PowerUpController::reflect(engine::Reflect<PowerUpController>& r) {
    r.field("botaoVida", &PowerUpController::botaoVida)
        .field("botaoMax", &PowerUpController::botaoMax)
        .field("botaoQuick", &PowerUpController::botaoQuick)
        .field("botaotriple", &PowerUpController::botaotriple)
        .field("quickPower", &PowerUpController::quickPower)
        .field("maxPower", &PowerUpController::maxPower)
        .field("triplePower", &PowerUpController::triplePower)
        .field("extraPower", &PowerUpController::extraPower)
        .field("bolaTriplePower", &PowerUpController::bolaTriplePower)
        .field("quickPowerTimeGoing", &PowerUpController::quickPowerTimeGoing)
        .field("quickPoweT", &PowerUpController::quickPoweT)
        .field("maxPowerTimeGoing", &PowerUpController::maxPowerTimeGoing)
        .field("maxPowerT", &PowerUpController::maxPowerT)
        .field("timePowerText", &PowerUpController::timePowerText)
        .field("timePowerText2", &PowerUpController::timePowerText2)
        .field("timePowerGO", &PowerUpController::timePowerGO)
        .field("timePowerGO2", &PowerUpController::timePowerGO2)
        .field("powerSlider", &PowerUpController::powerSlider)
        .field("powerSliderBack", &PowerUpController::powerSliderBack)
        .field("audioMan", &PowerUpController::audioMan)
        .op("getQuickPower", &PowerUpController::getQuickPower)
        .op("getMaxPower", &PowerUpController::getMaxPower)
        .op("getTriplePower", &PowerUpController::getTriplePower)
        .op("getExtraPower", &PowerUpController::getExtraPower)
        .op("setQuickPower", &PowerUpController::setQuickPower)
        .op("setMaxPower", &PowerUpController::setMaxPower)
        .op("setTriplePower", &PowerUpController::setTriplePower)
        .op("setExtraPower", &PowerUpController::setExtraPower)
        .op("ExtraPower", &PowerUpController::ExtraPower);
}

// Fills both countdowns before any button can use them, then reads the marks. A mark other than
// kMarkBought leaves its button as it is.
void PowerUpController::start() {
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    audioMan = shared ? shared->getComponent<AudioManager>() : nullptr;
    quickPowerTimeGoing = quickPoweT;
    maxPowerTimeGoing = maxPowerT;
    auto& settings = engine::settingsStore(engine());
    // A bought quick, max or triple power-up is spent by the first run that starts after it.
    const std::pair<const char*, engine::GameObject*> taken[] = {
        {kMaxMark, botaoMax}, {kQuickMark, botaoQuick}, {kTripleMark, botaotriple}};
    for (const auto& [mark, button] : taken) {
        if (settings.getInt(mark) == kMarkBought) {
            show(button, true);
            // Written as soon as the button is shown, not when it is pressed, so a later run does
            // not offer the same purchase again even if it stayed unused.
            settings.setInt(mark, kMarkTaken);
        }
    }
    // A bought extra life is held from run to run until it is used.
    if (settings.getInt(kExtraMark) == kMarkBought) {
        // The mark is left at kMarkBought here; only ExtraPower changes it, so a run that ends
        // without using the life hands it on to the next one.
        show(botaoVida, true);
        extraPower = true;
    }
}

// The two countdowns are independent and can run at the same time, each with its own text and
// panel.
void PowerUpController::update() {
    float dt = deltaTime();
    if (quickPower) {
        quickPowerTimeGoing -= dt;
        if (timePowerText2) {
            timePowerText2->setText(countdownText(quickPowerTimeGoing));
        }
        if (quickPowerTimeGoing <= 0.0f) {
            quickPower = false;
            // Refilled at the end of a use, because setQuickPower does not touch the time: the
            // next use starts from the full duration.
            quickPowerTimeGoing = quickPoweT;
            show(timePowerGO2, false);
        }
    }
    if (maxPower) {
        if (powerSliderBack) {
            // Set on every frame of max power, and put back once in the frame that ends it.
            powerSliderBack->setFillAmount(kSliderBackMax);
        }
        maxPowerTimeGoing -= dt;
        if (timePowerText) {
            timePowerText->setText(countdownText(maxPowerTimeGoing));
        }
        if (maxPowerTimeGoing <= 0.0f) {
            if (powerSliderBack) {
                powerSliderBack->setFillAmount(kSliderBackNormal);
            }
            show(timePowerGO, false);
            maxPower = false;
            maxPowerTimeGoing = maxPowerT;
            // A value above the normal top would no longer be reachable once max power ends: 3.6
            // drops to 3, while 2.5 is kept.
            if (powerSlider && powerSlider->getValue() > kSliderNormalTop) {
                powerSlider->setValue(kSliderNormalTop);
            }
        }
    }
}

// Leaves quickPowerTimeGoing alone, so calling it again during quick power does not add time; the
// remaining seconds simply go on.
void PowerUpController::setQuickPower(bool b) {
    show(botaoQuick, false);
    quickPower = b;
    show(timePowerGO2, true);
}

// Works as setQuickPower does, with the max power button, panel and countdown.
void PowerUpController::setMaxPower(bool b) {
    show(botaoMax, false);
    maxPower = b;
    show(timePowerGO, true);
}

// The ball must exist and be at rest. The check comes before the button is hidden, so a press at
// the wrong moment does not cost the power-up.
void PowerUpController::setTriplePower(bool b) {
    auto* players = gameObject().getComponent<PlayerController>();
    engine::GameObject* ball = players ? players->getPlayer() : nullptr;
    auto* flight = ball ? ball->getComponent<MovimentPlayer>() : nullptr;
    // While the ball flies nothing happens and the button stays.
    if (!flight || flight->canWalk) {
        return;
    }
    show(botaotriple, false);
    startRoutine(tripleLaunch());
    // The routine clears this flag itself when it ends. It waits twice on the way, so its end
    // comes well after this assignment.
    triplePower = b;
}

// With two extra balls and a gap of 0.5 s, they leave at 0 s and 0.5 s and the real ball at 1 s,
// since the routine also waits after the last extra ball.
engine::Routine PowerUpController::tripleLaunch() {
    auto* players = gameObject().getComponent<PlayerController>();
    engine::GameObject* ball = players ? players->getPlayer() : nullptr;
    auto* flight = ball ? ball->getComponent<MovimentPlayer>() : nullptr;
    if (!flight) {
        co_return;
    }
    // Keeps the real ball in place during the launch, so both extra balls start from the same
    // spot.
    flight->canWalk = false;
    for (int i = 0; i < kExtraBalls; ++i) {
        engine::GameObject* extra = engine().instantiate(
            bolaTriplePower.target, ball->transform().position(), transform().rotation());
        if (auto* triple = extra ? extra->getComponent<TriplePower>() : nullptr) {
            // Must be set before the routine waits: TriplePower::update removes an extra ball that
            // has no goal. If the real ball has no target, the extra one is removed that way.
            triple->alvo = flight->target ? &flight->target->gameObject() : nullptr;
        }
        play("Kick1");
        co_await engine::waitRealSeconds(kExtraBallGapRealSeconds);
    }
    // The ball itself goes at power level 1, whatever its last kick was: as fast as the extra
    // balls and behind them, so that the first one to reach the goal puts it there.
    if (auto* powers = gameObject().getComponent<PowerController>()) {
        flight->power = powers->powerLevel1;
    }
    play("Kick2");
    // Releases the real ball, and only after its power has been set, so that it does not set off
    // with the power of its last kick.
    flight->canWalk = true;
    triplePower = false;
    show(botaotriple, false);
}

// Does nothing unless a life is held, so a stray call can neither revive the run nor raise the use
// counter.
void PowerUpController::ExtraPower() {
    if (!extraPower) {
        return;
    }
    auto* players = gameObject().getComponent<PlayerController>();
    engine::GameObject* ball = players ? players->getPlayer() : nullptr;
    if (auto* flight = ball ? ball->getComponent<MovimentPlayer>() : nullptr) {
        // The ball is moved back before canPlay is set, so the run does not resume with the ball
        // where it was lost.
        flight->returnToLastPosition();
    }
    if (auto* status = gameObject().getComponent<StatusGameplayController>()) {
        status->canPlay = true;
    }
    auto* gameOver = gameObject().getComponent<GameOverController>();
    if (gameOver) {
        show(gameOver->panelGameOver, false);
    }
    extraPower = false;
    // Without this a bought life would still read as kMarkBought, and start would hand it out
    // again in the next run.
    engine::settingsStore(engine()).setInt(kExtraMark, kMarkTaken);
    if (gameOver) {
        // A count other than 0 also stops missions from granting another life in this run, through
        // MissoesController::ganhaVidaExtra.
        gameOver->numberUsesExtraPower++;
    }
    show(botaoVida, false);
}

// Stays silent when start found no shared object or no AudioManager on it.
void PowerUpController::play(const char* sound) {
    if (audioMan) {
        audioMan->Play(sound);
    }
}
