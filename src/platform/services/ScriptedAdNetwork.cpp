/*
 * Plays an advertisement network by bookkeeping alone: a set of ready placements, at most one
 * advertisement showing, and lists of what was initialized, shown and finished. Script commands
 * are parsed into the same calls a test makes directly, and scriptState dumps the lists as JSON.
 * Every change a listener should hear of is posted as a report. setReady, finish and sendError
 * also deliver at once, while show and advance only post and leave the delivery to others.
 */
#include "platform/services/ScriptedAdNetwork.h"

namespace engine {

bool parseAdResult(const std::string& text, AdResult& out) {
    for (AdResult r : {AdResult::Failed, AdResult::Skipped, AdResult::Finished}) {
        if (text == adResultName(r)) {
            out = r;
            return true;
        }
    }
    return false;
}

void ScriptedAdNetwork::initialize(const std::string& gameId, bool testMode) {
    inits_.push_back({gameId, testMode});
}

bool ScriptedAdNetwork::isReady(std::string_view placement) const {
    // While one advertisement is up no placement is ready, not even another in the set. Showing
    // does not remove a placement from ready_, so it is ready again as soon as the advertisement
    // closes.
    return !showing_ && ready_.find(placement) != ready_.end();
}

void ScriptedAdNetwork::show(const std::string& placement) {
    // A refused show still leaves a Failed entry in results_ and a Finished report, but nothing in
    // shown_, so the two lists can differ in length.
    if (!isReady(placement)) {
        results_.emplace_back(placement, AdResult::Failed);
        post({ReportKind::Finished, placement, AdResult::Failed});
        return;
    }
    showing_ = placement;
    shown_.push_back(placement);
    post({ReportKind::Started, placement});
}

void ScriptedAdNetwork::setReady(const std::string& placement, bool ready) {
    if (!ready) {
        ready_.erase(placement);
        return;
    }
    // insert tells whether the placement is new, so marking a ready one ready again sends no
    // second report.
    if (ready_.insert(placement).second) {
        post({ReportKind::Ready, placement});
        deliverPosted();
    }
}

bool ScriptedAdNetwork::finish(AdResult result) {
    if (!showing_) {
        return false;
    }
    // The name is copied because reset destroys it. showing_ is cleared before the delivery, so a
    // listener that asks during it finds the screen free.
    std::string placement = *showing_;
    showing_.reset();
    results_.emplace_back(placement, result);
    post({ReportKind::Finished, placement, result});
    deliverPosted();
    return true;
}

void ScriptedAdNetwork::sendError(const std::string& message) {
    post({ReportKind::Error, message});
    deliverPosted();
}

void ScriptedAdNetwork::advance(float /*realDeltaSeconds*/) {
    // The setting outlasts the advertisement it closes and also applies to one that was already up
    // when it was set. The elapsed time plays no part.
    if (showing_ && autoFinish_) {
        std::string placement = *showing_;
        showing_.reset();
        results_.emplace_back(placement, *autoFinish_);
        post({ReportKind::Finished, placement, *autoFinish_});
    }
}

namespace {

// A placement name or an array of them.
bool placementsOf(const nlohmann::json& v, std::vector<std::string>& out, std::string& error) {
    if (v.is_string()) {
        out.push_back(v.get<std::string>());
        return true;
    }
    if (v.is_array()) {
        for (const auto& e : v) {
            if (!e.is_string()) {
                error = "placements are texts";
                return false;
            }
            out.push_back(e.get<std::string>());
        }
        return true;
    }
    error = "expected a placement name or an array of them";
    return false;
}

} // namespace

bool ScriptedAdNetwork::runScriptCommand(const nlohmann::json& command, std::string& error) {
    if (!command.is_object() || command.size() != 1) {
        error = "an ads command is an object with one key";
        return false;
    }
    const std::string& key = command.begin().key();
    const nlohmann::json& value = command.begin().value();
    if (key == "ready" || key == "unready") {
        std::vector<std::string> placements;
        // The whole list is read before any placement changes: ["a", 5] is refused without making
        // "a" ready.
        if (!placementsOf(value, placements, error)) {
            return false;
        }
        for (const std::string& p : placements) {
            setReady(p, key == "ready");
        }
        return true;
    }
    if (key == "finish" || key == "autoFinish") {
        AdResult result = AdResult::Failed;
        // null is handled ahead of the text check, which would refuse it. Only autoFinish takes
        // it, to turn the setting off; {"finish": null} is an error.
        if (key == "autoFinish" && value.is_null()) {
            setAutoFinish(std::nullopt);
            return true;
        }
        if (!value.is_string() || !parseAdResult(value.get<std::string>(), result)) {
            error = "expected \"finished\", \"skipped\" or \"failed\"";
            return false;
        }
        if (key == "autoFinish") {
            setAutoFinish(result);
            return true;
        }
        if (!finish(result)) {
            error = "no advertisement is showing";
            return false;
        }
        return true;
    }
    if (key == "error") {
        if (!value.is_string()) {
            error = "expected an error message";
            return false;
        }
        sendError(value.get<std::string>());
        return true;
    }
    error = "unknown ads command \"" + key + "\"";
    return false;
}

nlohmann::json ScriptedAdNetwork::scriptState() const {
    nlohmann::json state;
    // The count covers all initialize calls, but the game id and test mode are those of the latest
    // one, or null before the first.
    state["initialized"] = inits_.size();
    state["gameId"] =
        inits_.empty() ? nlohmann::json(nullptr) : nlohmann::json(inits_.back().gameId);
    state["testMode"] =
        inits_.empty() ? nlohmann::json(nullptr) : nlohmann::json(inits_.back().testMode);
    state["ready"] = nlohmann::json::array();
    for (const std::string& p : ready_) {
        state["ready"].push_back(p);
    }
    state["showing"] = showing_ ? nlohmann::json(*showing_) : nlohmann::json(nullptr);
    state["shown"] = shown_;
    state["results"] = nlohmann::json::array();
    for (const auto& [placement, result] : results_) {
        // Each entry becomes a pair in an array, such as ["video", "skipped"], in the order the
        // advertisements ended.
        state["results"].push_back({placement, adResultName(result)});
    }
    state["listeners"] = listenerCount();
    return state;
}

} // namespace engine
