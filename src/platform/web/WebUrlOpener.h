#pragma once
// Opens web addresses (the store page of the rate-us screen, a share page) in a new browser tab.
// Only the addresses the desktop opener would open are opened. Browsers allow a new tab shortly
// after the player's touch or click, which is when the game's buttons ask for one; a refused
// tab (a pop-up blocker) gets a log line.
#include "platform/services/UrlOpener.h"

namespace engine {

class WebUrlOpener : public UrlOpener {
public:
    bool openUrl(const std::string& url) override;
};

} // namespace engine
