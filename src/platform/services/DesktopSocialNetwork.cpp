#include "platform/services/DesktopSocialNetwork.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::string percentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

DesktopSocialNetwork::DesktopSocialNetwork(std::filesystem::path stateFile,
                                           std::string sharePageBase, UrlOpen openUrl)
    : stateFile_(std::move(stateFile)), sharePageBase_(std::move(sharePageBase)),
      openUrl_(std::move(openUrl)) {
    loadState();
}

void DesktopSocialNetwork::loadState() {
    std::ifstream in(stateFile_);
    if (!in) {
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.value("signedIn", false)) {
        if (!json.is_object()) {
            Log::warning("Social: " + stateFile_.string() + " is damaged; signed out");
        }
        return;
    }
    loggedIn_ = true;
    if (json.contains("permissions") && json["permissions"].is_array()) {
        for (const auto& p : json["permissions"]) {
            if (p.is_string()) {
                permissions_.push_back(p.get<std::string>());
            }
        }
    }
}

void DesktopSocialNetwork::storeState() const {
    nlohmann::json j = {{"signedIn", loggedIn_}, {"permissions", permissions_}};
    std::filesystem::path temp = stateFile_;
    temp += ".tmp";
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump() << '\n';
    out.close();
    std::error_code ec;
    if (!out) {
        std::filesystem::remove(temp, ec);
        Log::warning("Social: could not write " + temp.string());
        return;
    }
    std::filesystem::rename(temp, stateFile_, ec);
    if (ec) {
        Log::warning("Social: could not replace " + stateFile_.string() + ": " + ec.message());
    }
}

void DesktopSocialNetwork::init(std::function<void()> onInitComplete) {
    initialized_ = true;
    completions_.post(std::move(onInitComplete));
}

void DesktopSocialNetwork::activateApp() {
    Log::info("Social: activation reported");
}

void DesktopSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& permissions) {
    loggedIn_ = true;
    permissions_ = permissions;
    storeState();
    Log::info("Social: signed in");
}

void DesktopSocialNetwork::logOut() {
    loggedIn_ = false;
    permissions_.clear();
    storeState();
    Log::info("Social: signed out");
}

std::string DesktopSocialNetwork::sharePageUrl(const std::string& base, const std::string& url,
                                               const std::string& title) {
    std::string page = base + percentEncode(url);
    if (!title.empty()) {
        page += "&quote=" + percentEncode(title);
    }
    return page;
}

void DesktopSocialNetwork::shareLink(const std::string& url, const std::string& title,
                                     const std::string& /*description*/,
                                     const std::string& /*photoUrl*/) {
    if (url.empty()) {
        Log::warning("Social: no link to share");
        return;
    }
    if (!openUrl_ || !openUrl_(sharePageUrl(sharePageBase_, url, title))) {
        Log::warning("Social: the share page could not be opened");
    }
}

} // namespace engine
