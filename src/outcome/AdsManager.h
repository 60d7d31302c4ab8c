#pragma once
// The game's only contact with the advertisement network: an interstitial on every second scene
// load, and the rewarded advertisement of the game-over panel, which continues the lost run when
// it is watched to the end. Lives on the shared "GameController" object, so its counter carries
// across scene loads.
#include "platform/core/Reflection.h"
#include "platform/services/AdNetwork.h"

inline constexpr const char* kInterstitialPlacement = "Interstitial_Android";
inline constexpr const char* kRewardedPlacement = "Rewarded_Android";

class AdsManager : public engine::Component, public engine::AdListener {
public:
    int _timesCalled = 0; // interstitial requests: 0 arms the next one, 2 makes it show

    static void reflect(engine::Reflect<AdsManager>& r);
    void start() override;
    void destroyed() override;

    // Routines, started by their callers: one interstitial request (the scene loader, on this
    // component) and one rewarded request (the game-over panel). Each waits, frame after frame,
    // until its placement is ready.
    engine::Routine StartAdNow();
    engine::Routine StartAdRewardNow();
    // StartAdNow started on this component: what a data binding or a sim call reaches as
    // "StartAdNow".
    void startInterstitialRequest();

    // The network's reports, received while registered.
    void adReady(const std::string& placement) override;
    void adStarted(const std::string& placement) override;
    void adError(const std::string& message) override;
    void adFinished(const std::string& placement, engine::AdResult result) override;

private:
    engine::AdNetwork* network() const;
    void initializeNetwork();
    void continueRun();
};
