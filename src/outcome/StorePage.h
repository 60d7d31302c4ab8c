#pragma once
// The game's page in the app store: the rate-us card sends the player there and the store's share
// skin shares its link. It is a build setting (KC_STORE_PAGE_URL); a build without one offers
// neither, rather than a button that opens a page that does not exist.
#include "platform/core/Module.h"

#include <string>

namespace engine {
class Engine;
}

class StorePage : public engine::Module {
public:
    explicit StorePage(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }

    // The page the engine's game was built with; empty when none (or no such module).
    static const std::string& of(const engine::Engine& engine);

private:
    std::string url_;
};
