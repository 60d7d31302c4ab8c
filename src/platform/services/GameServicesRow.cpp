/*
 * Copies one ScreenRow into the widgets of a list row, skipping each widget that is not set, so a
 * template may leave parts out.
 */
#include "platform/services/GameServicesRow.h"

#include "platform/core/GameObject.h"
#include "platform/services/GameServicesScreen.h"

#include <algorithm>

namespace engine {

void GameServicesRow::reflect(Reflect<GameServicesRow>& r) {
    r.field("title", &GameServicesRow::title)
        .field("detail", &GameServicesRow::detail)
        .field("barFrame", &GameServicesRow::barFrame)
        .field("bar", &GameServicesRow::bar)
        .field("badge", &GameServicesRow::badge)
        .field("achievedColor", &GameServicesRow::achievedColor)
        .field("lockedColor", &GameServicesRow::lockedColor);
}

void GameServicesRow::fill(const ScreenRow& row) {
    if (title) {
        title->setText(row.title);
    }
    if (detail) {
        detail->setText(row.detail);
    }
    if (barFrame) {
        // A progress of 0 keeps the frame with an empty bar; the default of -1 hides it.
        barFrame->setActive(row.progress >= 0.0f);
    }
    if (bar) {
        // The -1 of a row without a bar becomes 0 here.
        bar->setFillAmount(std::clamp(row.progress, 0.0f, 1.0f));
    }
    if (badge) {
        badge->color = row.achieved ? achievedColor : lockedColor;
    }
}

} // namespace engine
