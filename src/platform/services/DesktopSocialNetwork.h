#pragma once
// The social network on the desktop. There is no account here: initialisation always works, the
// signed-in state is a local flag kept in the data directory (with the permissions asked for, and
// never a credential), and sharing opens the network's share page for the link in the default
// browser.
#include "platform/services/SocialNetwork.h"

#include <filesystem>

namespace engine {

class DesktopSocialNetwork : public SocialNetwork {
public:
    // Opens a web address; false when it could not.
    using UrlOpen = std::function<bool(const std::string& url)>;

    // Reads the signed-in state of `stateFile`. `sharePageBase` is the share page's address up to
    // the encoded link ("...?u=").
    DesktopSocialNetwork(std::filesystem::path stateFile, std::string sharePageBase,
                         UrlOpen openUrl);

    void frameEnd(float /*realDeltaSeconds*/) override { completions_.run(); }

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> onInitComplete) override;
    void activateApp() override;
    void logInWithReadPermissions(const std::vector<std::string>& permissions) override;
    void logOut() override;
    bool isLoggedIn() const override { return loggedIn_; }
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   const std::string& photoUrl) override;

    // The share page for a link: the base, the percent-encoded link and, when there is one, the
    // encoded title as the quote.
    static std::string sharePageUrl(const std::string& base, const std::string& url,
                                    const std::string& title);

private:
    void loadState();
    void storeState() const;

    std::filesystem::path stateFile_;
    std::string sharePageBase_;
    UrlOpen openUrl_;
    CompletionQueue completions_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    std::vector<std::string> permissions_;
};

// Percent-encodes everything but the unreserved characters of a URL.
std::string percentEncode(const std::string& text);

} // namespace engine
