#pragma once
// The run's screens around the game-over controller: pausing and resuming (the pause button,
// Esc, the window losing focus), restarting the run at its checkpoint, closing the rate-us
// screen, Space and Enter on the end screens, the hold hint, and the run's coins banked when the
// game is closed in the middle of a run, or for as long as it lies in the background. The rate-us
// card, put up over the game-over card on the first game over, hides it while it is up.
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"

class CoinController;
class GameOverController;
class MovimentPlayer;
class SceneLoadController;
class StatusGameplayController;
class ToqueGameplay;
namespace engine {
class KeyPointer;
}

class RunScreens : public engine::Component {
public:
    engine::Button* retryButton = nullptr;      // the game-over panel's retry: Space and Enter
    engine::Button* victoryButton = nullptr;    // the victory screen's continue: Space and Enter
    engine::GameObject* gameOverCard = nullptr; // hidden while the rate-us card is up
    bool paused = false;                        // the pause screen is up and game time stands still

    static void reflect(engine::Reflect<RunScreens>& r);
    void start() override;
    void update() override;
    void destroyed() override;
    void quitting() override;
    void suspended() override;
    void resumed() override;

    // The pause button, Esc and focus loss; only a live run pauses.
    void pause();
    // The pause screen's continue button, and Esc again.
    void resume();
    // Loads the run's scene again through the scene's loader, as every scene change: the run
    // starts over at the stored checkpoint (a completed area at its last container).
    void restartRun();
    // The rate-us screen's buttons.
    void closeRateUs();

private:
    bool live() const;
    void pressEndScreenKeys();

    GameOverController* gameOver_ = nullptr;
    StatusGameplayController* status_ = nullptr;
    CoinController* coins_ = nullptr;
    ToqueGameplay* touch_ = nullptr;
    engine::KeyPointer* touchKey_ = nullptr;
    MovimentPlayer* ball_ = nullptr;
    SceneLoadController* loader_ = nullptr;
    float timeScaleBeforePause_ = 1.0f;
};
