/*
 * Goes through four scenarios once, at start, and matches each button against its flag in the
 * SaveController on the same object. It only switches buttons off and notices on, so a button laid
 * out hidden stays hidden.
 */
#include "frontend/BotoesController.h"

#include "persistence/SaveController.h"
#include "platform/core/Log.h"

void BotoesController::reflect(engine::Reflect<BotoesController>& r) {
    r.field("botoes1", &BotoesController::botoes1)
        .field("botoes2", &BotoesController::botoes2)
        .field("botoes3", &BotoesController::botoes3)
        .field("botoes4", &BotoesController::botoes4)
        .field("noCheckpointsText", &BotoesController::noCheckpointsText)
        .field("nomeCenario1", &BotoesController::nomeCenario1)
        .field("nomeCenario2", &BotoesController::nomeCenario2)
        .field("nomeCenario3", &BotoesController::nomeCenario3)
        .field("nomeCenario4", &BotoesController::nomeCenario4);
}

void BotoesController::start() {
    auto* save = gameObject().getComponent<SaveController>();
    if (!save) {
        engine::Log::warning(
            "BotoesController on " + gameObject().name() +
            ": no SaveController beside it; the checkpoint buttons stay as laid out");
        return;
    }
    // Both arrays must keep the same order, since k indexes them and the notices together: k = 1
    // takes botoes2, nomeCenario2 and noCheckpointsText[1].
    const std::vector<engine::GameObject*>* buttons[] = {&botoes1, &botoes2, &botoes3, &botoes4};
    const std::string* names[] = {&nomeCenario1, &nomeCenario2, &nomeCenario3, &nomeCenario4};
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& row = *buttons[k];
        for (std::size_t id = 0; id < row.size(); ++id) {
            int container = static_cast<int>(id);
            // A button's position in its row is its container number, so an empty slot has to stay
            // in place to keep the later ones aligned.
            if (save->getSaveGol(container, *names[k]) == 0 && row[id]) {
                row[id]->setActive(false);
            }
            // Container 0 alone decides the notice. The test does not depend on id, so repeating
            // it along the row changes nothing.
            if (save->getSaveGol(0, *names[k]) == 0 && k < noCheckpointsText.size() &&
                noCheckpointsText[k]) {
                noCheckpointsText[k]->setActive(true);
            }
        }
    }
}
