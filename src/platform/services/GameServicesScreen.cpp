/*
 * Shows a screen as a list of rows cloned from a template. Each call of present destroys the rows
 * of the call before, then builds new ones and lets GameServicesRow fill them. Close only hides
 * the object, so the rows stay in rows_ until the next present.
 */
#include "platform/services/GameServicesScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GameServicesRow.h"
#include "platform/ui/Widget.h"

namespace engine {

void GameServicesScreen::reflect(Reflect<GameServicesScreen>& r) {
    r.field("kind", &GameServicesScreen::kind)
        .field("title", &GameServicesScreen::title)
        .field("list", &GameServicesScreen::list)
        .field("rowTemplate", &GameServicesScreen::rowTemplate)
        .field("rowHeight", &GameServicesScreen::rowHeight)
        .field("status", &GameServicesScreen::status)
        .op("Close", &GameServicesScreen::Close);
}

void GameServicesScreen::present(const std::string& heading, const std::vector<ScreenRow>& rows,
                                 const std::string& statusText) {
    gameObject().setActive(true);
    if (title) {
        title->setText(heading);
    }
    for (GameObject* row : rows_) {
        engine().destroy(row);
    }
    // Clears the pointers to the rows just destroyed, before the early return below can leave them
    // behind.
    rows_.clear();
    if (status) {
        status->setText(statusText);
    }
    if (!list || !rowTemplate) {
        Log::warning("GameServicesScreen: " + gameObject().name() + " has no list or row template");
        return;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = engine().instantiate(rowTemplate.target, list);
        if (!row) {
            continue;
        }
        if (auto* w = row->getComponent<Widget>()) {
            // Rows go downwards: at a rowHeight of 64 the first three sit at 0, -64 and -128.
            w->anchoredPosition.y = -rowHeight * static_cast<float>(i);
        }
        if (auto* fill = row->getComponent<GameServicesRow>()) {
            fill->fill(rows[i]);
        }
        rows_.push_back(row);
    }
}

void GameServicesScreen::Close() {
    gameObject().setActive(false);
}

} // namespace engine
