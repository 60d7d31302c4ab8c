/*
 * Pays cash for newly completed checkpoint containers. start() takes a snapshot of the container
 * index and the completion flags; update() waits for the index to change, compares the flags with
 * the snapshot, then pays through the wallet and flushes the settings.
 */
#include "outcome/CheckpointCash.h"

#include "outcome/CoinsAndCash.h"
#include "persistence/SaveController.h"
#include "platform/core/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "run/IDGoalController.h"

void CheckpointCash::reflect(engine::Reflect<CheckpointCash>& r) {
    r.field("cashPerCheckpoint", &CheckpointCash::cashPerCheckpoint)
        .field("wallet", &CheckpointCash::wallet)
        .field("note", &CheckpointCash::note);
}

void CheckpointCash::start() {
    chain_ = gameObject().getComponent<IDGoalController>();
    progress_ = gameObject().getComponent<SaveController>();
    if (!wallet) {
        wallet = engine().findComponent<CoinsAndCash>();
    }
    if (chain_) {
        container_ = chain_->IdContainer;
    }
    // Flags already 1 at this point count as seen, so containers finished before this run pay
    // nothing.
    if (progress_) {
        completed_ = progress_->saveGol;
    }
    if (note) {
        note->setActive(false);
    }
}

void CheckpointCash::update() {
    if (!chain_ || !progress_ || chain_->IdContainer == container_) {
        return;
    }
    container_ = chain_->IdContainer;
    int firstTimes = 0;
    const std::vector<int>& now = progress_->saveGol;
    for (std::size_t i = 0; i < now.size(); ++i) {
        // An index past the end of the old snapshot counts as not completed, so the list may grow
        // between checks.
        bool before = i < completed_.size() && completed_[i] == 1;
        if (now[i] == 1 && !before) {
            ++firstTimes;
        }
    }
    // Replaced before the early return below, so completions found without a wallet are not paid
    // later.
    completed_ = now;
    if (note) {
        note->setActive(firstTimes > 0);
    }
    if (firstTimes == 0 || cashPerCheckpoint <= 0 || !wallet) {
        return;
    }
    wallet->addCashPlayerprefs(firstTimes * cashPerCheckpoint);
    // Earned: on the device at once, as a purchase is.
    engine::settingsStore(engine()).save();
}
