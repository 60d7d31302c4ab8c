#pragma once
// The end of a run and the screens around it: the game-over panel with its offer to continue by
// watching a rewarded advertisement, the one-time request to rate the game, the pause screen's
// sound, the way back to the menu, and the victory screen that pays an area's gold the first
// time its last checkpoint is reached.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

class AdsManager;
class CoinController;
class MixLevels;
class StatusGameplayController;

class GameOverController : public engine::Component {
public:
    engine::GameObject* panelGameOver = nullptr; // the game-over panel
    engine::GameObject* BTNPause = nullptr;      // the play screen's pause button
    engine::GameObject* pauseScreen = nullptr;   // the pause screen
    engine::GameObject* holdScreen = nullptr;    // the play screen's hold hint
    engine::GameObject* panelToque = nullptr;    // the touch area of the play screen
    engine::GameObject* botaoAD = nullptr;       // the panel's rewarded-advertisement button
    MixLevels* levelMix = nullptr;               // the pause muffling; may be left out
    int numberUsesExtraPower = 0;  // extra lives won or used this run; while not 0, no ad offer
    AdsManager* _adsMan = nullptr; // found at start on the "GameController" object
    engine::GameObject* _screenAvalie = nullptr; // the rate-us screen
    engine::GameObject* _telaVitoria = nullptr;  // the victory screen
    engine::Text* _goldText = nullptr;           // the victory screen's gold amount
    engine::GameObject* _goldOB = nullptr;       // the victory screen's gold display
    CoinController* _coinCont = nullptr;         // the run's coin count

    static void reflect(engine::Reflect<GameOverController>& r);
    void start() override;

    // The run is lost (the knock-down test).
    void GameOver();
    // The advertisement button: asks for a rewarded advertisement; a press while one is still
    // being waited for or is on screen is ignored.
    void TryToWatchAd();
    // A rewarded advertisement was watched to the end: the pause button and touch area return.
    void AdWorked();
    void pausePress();
    void pauseOff();
    void goToMenu();
    // The rate-us button: the store page opens in the desktop's browser.
    void RateUs();
    // The last checkpoint of the area was saved; `aparecerCoins` not 0 means its gold was paid
    // at an earlier victory.
    void vitoria(int aparecerCoins, int gold);

    // One of the run's own screens is up (pause, game over, rate-us, victory): the call-outs of
    // the run give way to it, their cards would show through it.
    bool screenUp() const;

private:
    StatusGameplayController* status_ = nullptr;
};
