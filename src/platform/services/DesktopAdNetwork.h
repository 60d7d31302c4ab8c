#pragma once
// The advertisement network of the desktop game: no real network, a test advertisement the game
// draws itself. Placements become ready a short while after the first initialisation; showing one
// puts up a full-window overlay with a line saying what watching it gives, a countdown and a close
// button that reports Skipped before the countdown ends and Finished after it. Only a rewarded
// placement promises a reward. Its texts come from the text lookup (keys "anunciotitulo",
// "anunciorecompensado" / "anunciointersticial", "anunciorecompensaem" / "anunciotermina",
// "anuncioassistido" / "anunciofim", "pular", "fechar"); without a lookup they are English. The
// overlay hangs under the shared object so that a scene load does not take it down.
#include "platform/services/AdNetwork.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Text;

struct DesktopAdOptions {
    std::vector<std::string> placements; // the only ones that ever become ready
    std::vector<std::string> rewarded;   // those of them that reward the player for watching
    float readySeconds = 1.5f;           // real seconds from the first initialisation
    float adSeconds = 5.0f;              // real seconds until closing counts as watched
};

class DesktopAdNetwork : public AdNetwork {
public:
    explicit DesktopAdNetwork(DesktopAdOptions options);

    void attached(Engine& engine) override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(std::string_view placement) const override;
    void show(const std::string& placement) override;

    // The overlay's close button; also what a test presses.
    void closeOverlay();
    bool isShowing() const override { return showing_.has_value(); }
    // Its close button is the one thing that can be pressed while it is up.
    const GameObject* coverRoot() const override;
    GameObject* overlay() const { return overlay_; }

protected:
    void advance(float realDeltaSeconds) override;

private:
    bool known(std::string_view placement) const;
    bool rewards(std::string_view placement) const;
    // The text of `key` in the player's language; `english` when there is no text lookup.
    std::string text(const char* key, const char* english) const;
    bool buildOverlay(const std::string& placement);
    bool overlayAlive() const;
    void refreshCountdown();

    DesktopAdOptions options_;
    Engine* engine_ = nullptr;
    bool initialized_ = false;
    bool readyReported_ = false;
    float sinceInitSeconds_ = 0.0f;
    std::optional<std::string> showing_;
    float shownSeconds_ = 0.0f;
    GameObject* overlay_ = nullptr;
    Text* countdown_ = nullptr;
    Text* closeLabel_ = nullptr;
};

} // namespace engine
