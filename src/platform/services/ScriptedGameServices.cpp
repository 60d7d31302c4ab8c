/*
 * Puts a scripted layer over the desktop game services, working on the same cloud folder. Script
 * commands and tests set up state ahead of time: a signed-out flag, one failure per kind of
 * request, and files written straight into the folder. The base class meets that state through the
 * overrides isSignedIn and plantedFailure, and passes its calls to recordCall. scriptState then
 * reads the folder afresh, so it reports what is really on disk next to the recorded calls.
 */
#include "platform/services/ScriptedGameServices.h"

#include "platform/core/DataLimits.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/CloudFolder.h"

#include <chrono>
#include <system_error>

namespace engine {

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The oldest calls go first beyond this many, so that a long script stays small.
constexpr std::size_t kCallsKept = 500;
constexpr std::size_t kDumpedBytes = 200;
constexpr const char* kDefaultName = "SavePower";

const std::map<std::string, SavedGameRequestStatus>& statusNames() {
    static const std::map<std::string, SavedGameRequestStatus> names = {
        {"timeout", SavedGameRequestStatus::TimeoutError},
        {"internal", SavedGameRequestStatus::InternalError},
        {"authentication", SavedGameRequestStatus::AuthenticationError},
        {"badInput", SavedGameRequestStatus::BadInputError},
    };
    return names;
}

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

ScriptedGameServices::ScriptedGameServices(DesktopGameServicesOptions options)
    : DesktopGameServices(std::move(options)) {}

bool ScriptedGameServices::isSignedIn() const {
    // The flag can only take the sign-in away: with it cleared, the answer is still the desktop
    // account's own.
    return !signedOut_ && DesktopGameServices::isSignedIn();
}

// Each kind of request holds one planted failure, so a second one before the request replaces the
// first. Any other request name is ignored here; the script command refuses it beforehand.
void ScriptedGameServices::failNext(const std::string& request, SavedGameRequestStatus status) {
    if (request == "open") {
        failures_[Request::Open] = status;
    } else if (request == "read") {
        failures_[Request::Read] = status;
    } else if (request == "commit") {
        failures_[Request::Commit] = status;
    }
}

std::optional<SavedGameRequestStatus> ScriptedGameServices::plantedFailure(Request request) {
    auto it = failures_.find(request);
    if (it == failures_.end()) {
        return std::nullopt;
    }
    SavedGameRequestStatus status = it->second;
    // Taking the failure out makes it strike once: the next request of this kind goes through
    // unless another is planted.
    failures_.erase(it);
    return status;
}

void ScriptedGameServices::recordCall(const std::string& call, const std::string& detail) {
    calls_.push_back(detail.empty() ? call : call + " " + detail);
    // One call is added at a time, so dropping one is enough to keep the limit.
    if (calls_.size() > kCallsKept) {
        calls_.pop_front();
    }
}

int ScriptedGameServices::callCount(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls_) {
        // The space after the prefix makes it match whole words: "open" counts "open" and "open
        // SavePower" but not "opened". Calls already dropped from the list are not counted.
        n += c == prefix || c.rfind(prefix + " ", 0) == 0;
    }
    return n;
}

bool ScriptedGameServices::writeCloud(const std::string& name, const std::string& text) {
    std::error_code ec;
    // The error code only keeps this from throwing; the result of the write below decides.
    fs::create_directories(folder(), ec);
    std::string error;
    return writeFileAtomically(folder() / (name + kSaveExtension), Bytes(text.begin(), text.end()),
                               error);
}

bool ScriptedGameServices::plantConflict(const std::string& name, const std::string& text,
                                         bool syncthing, bool newer) {
    fs::path game = folder() / (name + kSaveExtension);
    std::error_code ec;
    fs::create_directories(folder(), ec);
    // The copy is dated relative to the saved game it conflicts with, or to the present when there
    // is no such file.
    int64_t base = fs::exists(game, ec) ? modifiedMs(game) : nowMs();
    // The counter runs across all saved games and goes into both the file name and the time below,
    // so a later copy does not overwrite an earlier one.
    ++planted_;
    std::string copy = syncthing ? name + ".sync-conflict-20240501-10150" +
                                       std::to_string(planted_) + "-TESTDEV" + kSaveExtension
                                 : name + " (test machine's conflicted copy " +
                                       std::to_string(planted_) + ")" + kSaveExtension;
    std::string error;
    if (!writeFileAtomically(folder() / copy, Bytes(text.begin(), text.end()), error)) {
        return false;
    }
    // Set after the write, which gives the file a fresh time of its own. The distance grows with
    // the counter so that copies of an unchanged game do not tie: the third copy, if newer, lies
    // 3000 ms after the base, and a fourth, if older, 4000 ms before it.
    setModifiedMs(folder() / copy, base + (newer ? 1000 : -1000) * planted_);
    return true;
}

bool ScriptedGameServices::runScriptCommand(const Json& command, std::string& error) {
    if (!command.is_object() || command.empty()) {
        error = "a gameservices command is an object";
        return false;
    }
    // Only the cloud and conflict commands use the name. The keys are tried in the order below and
    // the first one present decides, so a command with both "signedIn" and "fail" only changes the
    // sign-in.
    std::string name = command.value("name", std::string(kDefaultName));
    if (command.contains("signedIn")) {
        if (!command["signedIn"].is_boolean()) {
            error = "signedIn: expected true or false";
            return false;
        }
        signedOut_ = !command["signedIn"].get<bool>();
        return true;
    }
    if (command.contains("fail")) {
        std::string request = command["fail"].is_string() ? command["fail"].get<std::string>() : "";
        std::string status = command.value("status", std::string("internal"));
        auto it = statusNames().find(status);
        if ((request != "open" && request != "read" && request != "commit") ||
            it == statusNames().end()) {
            error = "fail: expected \"open\", \"read\" or \"commit\" and a status of timeout, "
                    "internal, authentication or badInput";
            return false;
        }
        failNext(request, it->second);
        return true;
    }
    if (command.contains("cloud")) {
        const Json& text = command["cloud"];
        if (text.is_null()) {
            std::error_code ec;
            // Removing a file that is not there also counts as success, so a script can clear a
            // save without knowing whether it exists.
            fs::remove(folder() / (name + kSaveExtension), ec);
            return true;
        }
        if (!text.is_string() || !writeCloud(name, text.get<std::string>())) {
            error = "cloud: expected a text that can be written to the cloud folder";
            return false;
        }
        return true;
    }
    if (command.contains("conflict")) {
        std::string tool = command.value("tool", std::string("syncthing"));
        if (!command["conflict"].is_string() || (tool != "syncthing" && tool != "dropbox") ||
            !plantConflict(name, command["conflict"].get<std::string>(), tool == "syncthing",
                           command.value("newer", true))) {
            error = "conflict: expected a text, a tool of syncthing or dropbox, and a usable "
                    "cloud folder";
            return false;
        }
        return true;
    }
    error = "unknown gameservices command " + command.dump();
    return false;
}

Json ScriptedGameServices::scriptState() const {
    Json files = Json::object();
    std::error_code ec;
    // A folder that is missing or cannot be listed sets ec, which ends the loop and leaves "files"
    // an empty object.
    for (fs::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string fileName = it->path().filename().string();
        std::string why;
        auto bytes = readWholeFile(it->path(), kMaxSaveBytes, why);
        if (!bytes) {
            // A file that cannot be read within the size limit is listed as null, so its name
            // still shows up in the state.
            files[fileName] = nullptr;
            continue;
        }
        std::string text(bytes->begin(), bytes->end());
        Json parsed = it->path().extension() == ".json" ? parseDataJson(text, why) : Json();
        // Only .json files are shown parsed. Other files, and .json ones that do not parse or hold
        // just null, appear as their first 200 bytes of text, which keeps the state short.
        files[fileName] =
            parsed.is_discarded() || parsed.is_null() ? Json(text.substr(0, kDumpedBytes)) : parsed;
    }
    return {{"signedIn", isSignedIn()},
            {"calls", Json(std::vector<std::string>(calls_.begin(), calls_.end()))},
            {"files", files}};
}

} // namespace engine
