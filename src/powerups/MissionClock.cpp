/*
 * Turns the mission controller's time record into a countdown text, polled each update.
 * shownSeconds_ remembers what is on show, so the text is rebuilt only when the whole second
 * changes.
 */
#include "powerups/MissionClock.h"

#include "frontend/TextTranslator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "powerups/MissoesController.h"

#include <cmath>
#include <string>

void MissionClock::reflect(engine::Reflect<MissionClock>& r) {
    r.field("text", &MissionClock::text);
}

void MissionClock::start() {
    missions_ = gameObject().getComponent<MissoesController>();
    if (text) {
        text->gameObject().setActive(false);
    }
}

void MissionClock::update() {
    if (!missions_ || !text) {
        return;
    }
    const std::vector<float>& record = missions_->dadosMissaoTempo;
    // The size test comes first because both record[0] and record[1], the limit, are read.
    bool on = record.size() > 1 && record[0] > 0.0f;
    if (text->gameObject().activeSelf() != on) {
        text->gameObject().setActive(on);
        // No computed value equals -2, so the text is written afresh when the clock reappears.
        shownSeconds_ = -2;
    }
    if (!on) {
        return;
    }
    // The mission passes strictly under its limit: a second is on show until it has all gone.
    float left = record[1] - missions_->tempoEntreChequepoint;
    // With 11.2 left this gives 12, with 0.3 it gives 1, and at exactly 0 it gives -1.
    int seconds = left > 0.0f ? static_cast<int>(std::ceil(left)) : -1;
    if (seconds == shownSeconds_) {
        return;
    }
    shownSeconds_ = seconds;
    text->setText(seconds < 0 ? TextTranslator::lookup(*this, "tempoesgotado")
                              : TextTranslator::lookup(*this, "temporestante") +
                                    std::to_string(seconds) + " s");
}
