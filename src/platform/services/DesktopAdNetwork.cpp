/*
 * Stands in for an advertisement network with an overlay built from the engine's own UI objects.
 * initialize starts a clock that advance runs; once it reaches readySeconds the placements are
 * reported ready and show may put up the overlay. From then on showing_ holds the placement,
 * advance counts the time watched, and closeOverlay or the loss of the overlay ends the showing
 * with a Finished report. The overlay and its labels belong to the engine, so the pointers kept
 * here must be checked or cleared before use.
 */
#include "platform/services/DesktopAdNetwork.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Above every canvas a scene draws.
constexpr int kOverlaySortOrder = 1000;
constexpr const char* kOverlayName = "TestAdvertisement";

// Both anchors sit at one point, so sizeDelta is the full size of the text box and does not grow
// with the window.
Text* addText(Engine& engine, GameObject* parent, const char* name, std::string text,
              float fontSize, Vec2 anchor, Vec2 size, bool bold) {
    GameObject* o = engine.createObject(name, parent);
    auto* t = o->addComponent<Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->bold = bold;
    t->anchorMin = anchor;
    t->anchorMax = anchor;
    t->sizeDelta = size;
    return t;
}

} // namespace

DesktopAdNetwork::DesktopAdNetwork(DesktopAdOptions options) : options_(std::move(options)) {}

void DesktopAdNetwork::attached(Engine& engine) {
    engine_ = &engine;
}

// Later calls are ignored, so they neither restart the wait for readiness nor cause a second round
// of Ready reports.
void DesktopAdNetwork::initialize(const std::string& gameId, bool testMode) {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    Log::info("Test advertisements for game " + gameId + (testMode ? " (test mode)" : ""));
}

bool DesktopAdNetwork::known(std::string_view placement) const {
    return std::find(options_.placements.begin(), options_.placements.end(), placement) !=
           options_.placements.end();
}

bool DesktopAdNetwork::rewards(std::string_view placement) const {
    return std::find(options_.rewarded.begin(), options_.rewarded.end(), placement) !=
           options_.rewarded.end();
}

std::string DesktopAdNetwork::text(const char* key, const char* english) const {
    Localization* texts = engine_ ? engine_->module<Localization>() : nullptr;
    return texts ? texts->text(key) : english;
}

bool DesktopAdNetwork::isReady(std::string_view placement) const {
    return initialized_ && sinceInitSeconds_ >= options_.readySeconds && !showing_ &&
           known(placement);
}

// A showing that cannot start is still answered with a Finished report carrying Failed, so a
// caller waiting for the end is not left hanging. That includes a call made while another
// advertisement is up.
void DesktopAdNetwork::show(const std::string& placement) {
    if (!isReady(placement)) {
        Log::warning("Test advertisement: " + placement + " is not ready");
        post({ReportKind::Finished, placement, AdResult::Failed});
        return;
    }
    if (!buildOverlay(placement)) {
        Log::warning("Test advertisement: no shared object to show " + placement + " on");
        post({ReportKind::Finished, placement, AdResult::Failed});
        return;
    }
    showing_ = placement;
    shownSeconds_ = 0.0f;
    // Needs the labels from buildOverlay and showing_ from above, which decides between the reward
    // wording and the plain one.
    refreshCountdown();
    post({ReportKind::Started, placement});
}

bool DesktopAdNetwork::buildOverlay(const std::string& placement) {
    GameObject* shared = engine_ ? engine_->findWithTag(kSharedObjectTag) : nullptr;
    if (!shared) {
        return false;
    }
    Engine& eng = *engine_;
    overlay_ = eng.createObject(kOverlayName, shared);
    auto* canvas = overlay_->addComponent<Canvas>();
    canvas->sortOrder = kOverlaySortOrder;

    // The backdrop takes every touch, so nothing under the advertisement can be pressed.
    GameObject* backdrop = eng.createObject("Backdrop", overlay_);
    auto* image = backdrop->addComponent<Image>();
    // Anchors from 0 to 1 with no extra size stretch the backdrop over its whole parent.
    image->anchorMin = Vec2(0.0f);
    image->anchorMax = Vec2(1.0f);
    image->sizeDelta = Vec2(0.0f);
    image->color = Vec4(0.07f, 0.08f, 0.13f, 0.97f);

    addText(eng, backdrop, "Title", text("anunciotitulo", "Test advertisement"), 60.0f,
            {0.5f, 0.62f}, {1000.0f, 80.0f}, true);
    // What watching gives: a reward only where there is one.
    std::string what = rewards(placement)
                           ? text("anunciorecompensado", "Watch it to the end to carry on your run")
                           : text("anunciointersticial", "A short break, with no reward");
    addText(eng, backdrop, "Placement", std::move(what), 30.0f, {0.5f, 0.5f}, {1000.0f, 44.0f},
            false);
    countdown_ =
        addText(eng, backdrop, "Countdown", "", 30.0f, {0.5f, 0.38f}, {1000.0f, 44.0f}, false);

    GameObject* close = eng.createObject("Close", backdrop);
    auto* button = close->addComponent<Button>();
    // Anchor and pivot share the corner at (1, 1), so the offset of -30 sets the button 30 units
    // in from both edges.
    button->anchorMin = button->anchorMax = Vec2(1.0f);
    button->pivot = Vec2(1.0f);
    button->anchoredPosition = Vec2(-30.0f, -30.0f);
    button->sizeDelta = Vec2(180.0f, 64.0f);
    button->cornerRadius = 12.0f;
    button->color = Vec4(0.92f, 0.92f, 0.95f, 1.0f);
    button->addListener([this] { closeOverlay(); });
    closeLabel_ = addText(eng, close, "Label", "", 28.0f, {0.5f, 0.5f}, {180.0f, 64.0f}, true);
    // The label covers the whole button; if it took touches itself, they would not reach the
    // button under it.
    closeLabel_->raycastTarget = false;
    closeLabel_->color = Vec4(0.1f, 0.1f, 0.15f, 1.0f);
    return true;
}

bool DesktopAdNetwork::overlayAlive() const {
    if (!overlay_ || !engine_) {
        return false;
    }
    // The pointer is looked up in the engine's list before it is followed, because the object may
    // have been destroyed elsewhere. The order of the two tests matters.
    const auto& all = engine_->objects();
    return std::find(all.begin(), all.end(), overlay_) != all.end() && !overlay_->destroyPending();
}

const GameObject* DesktopAdNetwork::coverRoot() const {
    return overlayAlive() ? overlay_ : nullptr;
}

void DesktopAdNetwork::refreshCountdown() {
    if (!countdown_ || !closeLabel_) {
        return;
    }
    // With 5 s to run and 0.2 s shown, 4.8 is left and rounds up to "5 s"; the last second reads
    // "1 s", not "0 s". At zero the label turns to Close, the same point from which closeOverlay
    // reports Finished.
    float left = options_.adSeconds - shownSeconds_;
    bool rewarded = showing_ && rewards(*showing_);
    if (left > 0.0f) {
        std::string lead = rewarded ? text("anunciorecompensaem", "Reward in ")
                                    : text("anunciotermina", "Ends in ");
        countdown_->setText(lead + std::to_string(static_cast<int>(std::ceil(left))) + " s");
        closeLabel_->setText(text("pular", "Skip"));
    } else {
        countdown_->setText(rewarded ? text("anuncioassistido", "Watched: close to carry on")
                                     : text("anunciofim", "Over: close to go on"));
        closeLabel_->setText(text("fechar", "Close"));
    }
}

void DesktopAdNetwork::closeOverlay() {
    if (!showing_) {
        return;
    }
    AdResult result = shownSeconds_ >= options_.adSeconds ? AdResult::Finished : AdResult::Skipped;
    std::string placement = *showing_;
    // Cleared before the overlay is destroyed and the report posted, so a second press returns at
    // the top and one showing gives one result. The name was copied first because this ends its
    // life.
    showing_.reset();
    if (overlayAlive()) {
        engine_->destroy(overlay_);
    }
    overlay_ = nullptr;
    countdown_ = nullptr;
    closeLabel_ = nullptr;
    post({ReportKind::Finished, placement, result});
}

void DesktopAdNetwork::advance(float realDeltaSeconds) {
    if (initialized_ && sinceInitSeconds_ < options_.readySeconds) {
        sinceInitSeconds_ += realDeltaSeconds;
    }
    // readyReported_ keeps this to one round of reports; with readySeconds at 1.5 it comes in the
    // first frame whose sum reaches 1.5.
    if (initialized_ && !readyReported_ && sinceInitSeconds_ >= options_.readySeconds) {
        readyReported_ = true;
        for (const std::string& p : options_.placements) {
            post({ReportKind::Ready, p});
        }
    }
    if (!showing_) {
        return;
    }
    // Taken down with the shared object (the game is closing): it was not watched.
    if (!overlayAlive()) {
        // The labels went with the overlay, so they are cleared here, before refreshCountdown
        // could write to them.
        overlay_ = nullptr;
        countdown_ = nullptr;
        closeLabel_ = nullptr;
        std::string placement = *showing_;
        showing_.reset();
        post({ReportKind::Finished, placement, AdResult::Skipped});
        return;
    }
    shownSeconds_ += realDeltaSeconds;
    refreshCountdown();
}

} // namespace engine
