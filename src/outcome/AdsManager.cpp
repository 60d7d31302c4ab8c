/*
 * Runs advertisement requests as routines that check once a frame whether their placement is
 * ready. Interstitial requests are paced by `_timesCalled`. A rewarded request registers this
 * component as a listener, and the network's report of a finished advertisement leads to
 * continueRun(), which continues the run and unregisters. The network is looked up again on each
 * pass of the wait, so a waiting routine ends if the network is gone.
 */
#include "outcome/AdsManager.h"

#include "BuildSettings.h"
#include "outcome/GameOverController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "powerups/PowerUpController.h"
#include "run/IDGoalController.h"

namespace {
// The counter value at which the next interstitial request shows one.
constexpr int kShowNext = 2;
} // namespace

void AdsManager::reflect(engine::Reflect<AdsManager>& r) {
    r.field("_timesCalled", &AdsManager::_timesCalled)
        .op("StartAdNow", &AdsManager::startInterstitialRequest);
}

void AdsManager::startInterstitialRequest() {
    startRoutine(StartAdNow());
}

engine::AdNetwork* AdsManager::network() const {
    return engine().module<engine::AdNetwork>();
}

void AdsManager::initializeNetwork() {
    if (auto* ads = network()) {
        ads->initialize(build_settings::kAdGameId, build_settings::kAdTestMode);
    }
}

void AdsManager::start() {
    initializeNetwork();
}

void AdsManager::destroyed() {
    if (auto* ads = network()) {
        // A rewarded request that was never watched to the end leaves this component registered,
        // and the network must not keep a pointer to it once it is destroyed.
        ads->removeListener(this);
    }
}

engine::Routine AdsManager::StartAdNow() {
    // Requests alternate, starting with none: only every second one shows an interstitial.
    if (_timesCalled != kShowNext) {
        // From 0, the first request sets 2 and ends, the second finds 2, shows and goes back to 0,
        // and the third sets 2 again.
        _timesCalled = kShowNext;
        co_return;
    }
    initializeNetwork();
    while (true) {
        engine::AdNetwork* ads = network();
        if (!ads) {
            engine::Log::warning("AdsManager: no advertisement network");
            co_return;
        }
        if (ads->isReady(kInterstitialPlacement)) {
            ads->show(kInterstitialPlacement);
            // Reset only once an advertisement was shown: if the network is missing, the counter
            // stays at 2 and the next request tries again.
            _timesCalled = 0;
            engine::Log::info("Chamou AD");
            co_return;
        }
        co_await engine::nextFrame();
    }
}

engine::Routine AdsManager::StartAdRewardNow() {
    engine::AdNetwork* ads = network();
    if (!ads) {
        engine::Log::warning("AdsManager: no advertisement network");
        co_return;
    }
    // Registered before the advertisement can be shown, so that its finish report reaches
    // adFinished().
    ads->addListener(this);
    initializeNetwork();
    while (true) {
        ads = network();
        if (!ads) {
            co_return;
        }
        if (ads->isReady(kRewardedPlacement)) {
            ads->show(kRewardedPlacement);
            engine::Log::info("Chamou AD");
            co_return;
        }
        co_await engine::nextFrame();
    }
}

void AdsManager::adReady(const std::string& /*placement*/) {}

void AdsManager::adStarted(const std::string& /*placement*/) {}

void AdsManager::adError(const std::string& /*message*/) {}

void AdsManager::adFinished(const std::string& placement, engine::AdResult result) {
    switch (result) {
    case engine::AdResult::Failed:
        engine::Log::info("DeuRui");
        return;
    // As after a failure, the run is not continued and this component stays registered.
    case engine::AdResult::Skipped:
        engine::Log::info("Skipouzis");
        return;
    case engine::AdResult::Finished:
        // Only a rewarded advertisement pays a continue: an interstitial that closes while the
        // manager still listens (after a skipped rewarded one) must not use up a run's extra life.
        if (placement == kRewardedPlacement) {
            continueRun();
        }
        return;
    }
}

void AdsManager::continueRun() {
    engine::GameObject* controller = findWithTag(kControllerTag);
    if (!controller) {
        return;
    }
    // The two components are looked up independently, so a controller that carries just one of
    // them still gets its part of the continue.
    if (auto* gameOver = controller->getComponent<GameOverController>()) {
        gameOver->AdWorked();
    }
    if (auto* powerUps = controller->getComponent<PowerUpController>()) {
        powerUps->extraPower = true;
        powerUps->ExtraPower();
    }
    engine::Log::info("DeuBom");
    if (auto* ads = network()) {
        // Unregistering closes this reward: further finish reports do not arrive until
        // StartAdRewardNow() registers again.
        ads->removeListener(this);
    }
}
