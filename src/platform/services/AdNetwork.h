#pragma once
// The advertisement network: full-screen interstitial and rewarded advertisements, each shown
// from a named placement once the network has one ready. A back end must provide initialise,
// is-ready, show and the listener list; it reports to the listeners on the main thread, inside
// the frame loop, never from inside the call that caused the report.
#include "platform/core/Module.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How an advertisement closed.
enum class AdResult { Failed, Skipped, Finished };

const char* adResultName(AdResult result);

// Receives the network's reports while it is registered.
class AdListener {
public:
    virtual ~AdListener() = default;
    // A placement has an advertisement ready to show.
    virtual void adReady(const std::string& placement) = 0;
    // An advertisement of the placement has gone up.
    virtual void adStarted(const std::string& placement) = 0;
    // Something went wrong outside any one advertisement.
    virtual void adError(const std::string& message) = 0;
    // An advertisement of the placement has closed with `result`.
    virtual void adFinished(const std::string& placement, AdResult result) = 0;
};

class AdNetwork : public Module {
public:
    // Again with the same identifier is harmless; what is ready stays ready.
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // Puts up an advertisement of the placement; its result comes as a report. A placement that
    // is not ready reports Failed.
    virtual void show(const std::string& placement) = 0;
    // An advertisement is up and has not closed yet.
    virtual bool isShowing() const = 0;
    // An advertisement covers the game: nothing of the game plays under it.
    bool coversGame() const final { return isShowing(); }

    // A listener registered twice is held once; removing one that is not there does nothing.
    void addListener(AdListener* listener);
    void removeListener(AdListener* listener);
    bool hasListener(const AdListener* listener) const;
    std::size_t listenerCount() const { return listeners_.size(); }

    // Phase 7: the back end's own clock moves on, then the reports posted since the last frame
    // go out in the order posted.
    void frameEnd(float realDeltaSeconds) final;

protected:
    enum class ReportKind { Ready, Started, Error, Finished };
    struct Report {
        ReportKind kind;
        std::string text; // the placement, or the error message
        AdResult result = AdResult::Failed;
    };
    // Queued for the end of the frame.
    void post(Report report);
    // Delivers what is queued now: for reports that come from outside the game's own calls
    // (a script command), which may go out at once.
    void deliverPosted();
    virtual void advance(float /*realDeltaSeconds*/) {}

private:
    void deliver(const Report& report);
    std::vector<AdListener*> listeners_;
    std::vector<Report> posted_;
};

} // namespace engine
