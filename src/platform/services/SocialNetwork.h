#pragma once
// The social network: initialisation with a completion, the activation report, sign-in with read
// permissions and sign-out, and sharing a link on the network's share page.
#include "platform/core/Module.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SocialNetwork : public Module {
public:
    virtual bool isInitialized() const = 0;
    // The completion runs on the main thread in a later frame, whether or not it worked; it asks
    // isInitialized() for the outcome.
    virtual void init(std::function<void()> onInitComplete) = 0;
    virtual void activateApp() = 0;
    // The result is not reported; isLoggedIn() tells afterwards.
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions) = 0;
    virtual void logOut() = 0;
    virtual bool isLoggedIn() const = 0;
    // Offers the link to the player on the network's share page; the outcome is not reported.
    virtual void shareLink(const std::string& url, const std::string& title,
                           const std::string& description, const std::string& photoUrl) = 0;
};

// Holds completions until the frame ends, so that they run on the main thread after the call
// that asked for them has returned.
class CompletionQueue {
public:
    void post(std::function<void()> f) {
        if (f) {
            queued_.push_back(std::move(f));
        }
    }
    void run() {
        std::vector<std::function<void()>> now = std::move(queued_);
        queued_.clear();
        for (auto& f : now) {
            f();
        }
    }

private:
    std::vector<std::function<void()>> queued_;
};

} // namespace engine
