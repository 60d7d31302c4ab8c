/*
 * Keeps a local signed-in flag with its permissions and builds the share address handed to an
 * injected opener. The constructor loads the saved state once; after that, signing in or out
 * changes the members first and then writes them to the state file. A damaged file is moved aside
 * and the player starts signed out. Initialisation touches no file: it sets a flag and queues its
 * handler for frameEnd.
 */
#include "platform/services/DesktopSocialNetwork.h"

#include "platform/core/DataLimits.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

namespace engine {

// Works on bytes, so a UTF-8 "é" becomes "%C3%A9" and a space "%20". The loop variable is unsigned
// because a negative char shifted right by 4 would index outside kHex.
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
    // One game at a time uses the data folder: a temporary file of ours is a write cut short.
    removeTemporariesOf(stateFile_);
    // symlink_status does not follow links, so only a name with nothing under it counts as a first
    // start. A dangling link goes on to the read and is reported there.
    std::error_code ec;
    if (std::filesystem::symlink_status(stateFile_, ec).type() ==
        std::filesystem::file_type::not_found) {
        return;
    }
    std::string error;
    nlohmann::json json = readDataJson(stateFile_, error);
    if (!json.is_discarded()) {
        // Both keys may be absent, but one that is present must have the right type: value() and
        // get() below throw on a mismatch.
        const bool shaped = json.is_object() &&
                            (!json.contains("signedIn") || json["signedIn"].is_boolean()) &&
                            (!json.contains("permissions") ||
                             (json["permissions"].is_array() &&
                              std::all_of(json["permissions"].begin(), json["permissions"].end(),
                                          [](const nlohmann::json& p) { return p.is_string(); })));
        if (shaped) {
            loggedIn_ = json.value("signedIn", false);
            // Permissions listed beside a false flag are ignored, so a signed-out player holds
            // none.
            if (loggedIn_ && json.contains("permissions")) {
                permissions_ = json["permissions"].get<std::vector<std::string>>();
            }
            return;
        }
        error = stateFile_.string() +
                ": expected {\"signedIn\": true or false, \"permissions\": [texts]}";
    }
    // Reached for unreadable and misshapen files alike. The members still have their signed-out
    // defaults, since nothing is assigned before the shape check passes.
    std::string moveError;
    std::filesystem::path aside = moveAsideDamaged(stateFile_, moveError);
    Log::warning("Social: " + error + "; " +
                 (aside.empty() ? moveError : "moved it to " + aside.string()) + "; signed out");
}

void DesktopSocialNetwork::storeState() const {
    nlohmann::json j = {{"signedIn", loggedIn_}, {"permissions", permissions_}};
    // Written through a temporary file of its own and renamed: a crash leaves the previous file
    // whole, and a link planted under either name is never written through.
    std::string text = j.dump() + "\n";
    std::string error;
    // A failed write is only logged: the new state holds for this run, and the next start reads
    // whatever the file held before.
    if (!writeFileAtomically(stateFile_, std::vector<uint8_t>(text.begin(), text.end()), error)) {
        Log::warning("Social: could not save the signed-in state: " + error);
    }
}

void DesktopSocialNetwork::init(std::function<void()> onInitComplete) {
    initialized_ = true;
    // Queued, not called here, so the handler runs from frameEnd, when isInitialized() is already
    // true.
    completions_.post(std::move(onInitComplete));
}

void DesktopSocialNetwork::activateApp() {
    Log::info("Social: activation reported");
}

void DesktopSocialNetwork::logInWithReadPermissions(const std::vector<std::string>& permissions) {
    loggedIn_ = true;
    // Replaces the earlier list; permissions from two sign-ins do not add up.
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
    // Encoding the link keeps its own "?" and "&" from being read as part of the share address:
    // "a?b=1" with the title "Hi all" gives base + "a%3Fb%3D1&quote=Hi%20all".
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
    // An empty std::function throws when called, so a missing opener is tested first and ends in
    // the same warning as a failed one.
    if (!openUrl_ || !openUrl_(sharePageUrl(sharePageBase_, url, title))) {
        Log::warning("Social: the share page could not be opened");
    }
}

} // namespace engine
