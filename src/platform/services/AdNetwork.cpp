#include "platform/services/AdNetwork.h"

#include <algorithm>

namespace engine {

const char* adResultName(AdResult result) {
    switch (result) {
    case AdResult::Failed:
        return "failed";
    case AdResult::Skipped:
        return "skipped";
    case AdResult::Finished:
        return "finished";
    }
    return "failed";
}

void AdNetwork::addListener(AdListener* listener) {
    if (listener && !hasListener(listener)) {
        listeners_.push_back(listener);
    }
}

void AdNetwork::removeListener(AdListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

bool AdNetwork::hasListener(const AdListener* listener) const {
    return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

void AdNetwork::frameEnd(float realDeltaSeconds) {
    advance(realDeltaSeconds);
    deliverPosted();
}

void AdNetwork::post(Report report) {
    posted_.push_back(std::move(report));
}

void AdNetwork::deliverPosted() {
    // A listener may post again while it is told; that goes out in the same pass.
    for (std::size_t i = 0; i < posted_.size(); ++i) {
        Report report = posted_[i];
        deliver(report);
    }
    posted_.clear();
}

void AdNetwork::deliver(const Report& report) {
    // To every listener registered when the report goes out, skipping any that a listener
    // removes on the way.
    std::vector<AdListener*> snapshot = listeners_;
    for (AdListener* l : snapshot) {
        if (!hasListener(l)) {
            continue;
        }
        switch (report.kind) {
        case ReportKind::Ready:
            l->adReady(report.text);
            break;
        case ReportKind::Started:
            l->adStarted(report.text);
            break;
        case ReportKind::Error:
            l->adError(report.text);
            break;
        case ReportKind::Finished:
            l->adFinished(report.text, report.result);
            break;
        }
    }
}

} // namespace engine
