/*
 * Keeps a best time per container slot and their sum in the settings store, mirrored in memory and
 * on up to three texts. start() sizes the slots and then either writes zeros to a store that has
 * no sum yet or loads what is there. setTime() takes a time only if it beats the stored one and
 * corrects the sum by the difference. It checks the index against the slots start() made, so
 * start() has to run first.
 */
#include "persistence/SaveTimeController.h"

#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"

#include <algorithm>
#include <string>

namespace {
// Changing this key would make start() take a filled store for a new one and overwrite the saved
// slots with zeros.
const char* const kGlobalKey = "TempoGlobal";
std::string slotKey(int i) {
    return "TempoCheckPoint" + std::to_string(i);
}
void show(engine::Text* text, const std::string& label, float value) {
    if (text) {
        text->setText(label + engine::formatFloat(value));
    }
}
} // namespace

void SaveTimeController::reflect(engine::Reflect<SaveTimeController>& r) {
    r.field("quantidadeDeTempos", &SaveTimeController::quantidadeDeTempos, 0, kMaxTimeSlots)
        .field("tempos", &SaveTimeController::tempos)
        .field("tempoGlobal", &SaveTimeController::tempoGlobal)
        .field("tempo1", &SaveTimeController::tempo1)
        .field("tempo2", &SaveTimeController::tempo2)
        .field("tempoTot", &SaveTimeController::tempoTot)
        .field("deleteData", &SaveTimeController::deleteData)
        .op("setTime", &SaveTimeController::setTime);
}

void SaveTimeController::start() {
    tempos.assign(static_cast<std::size_t>(std::max(0, quantidadeDeTempos)), 0.0f);
    auto& settings = engine::settingsStore(engine());
    // Has to come before the key test below: the emptied store then takes the first-run branch and
    // gets its zeros.
    if (deleteData) {
        settings.deleteAll();
    }
    if (!settings.hasKey(kGlobalKey)) {
        settings.setFloat(kGlobalKey, 0.0f);
        tempoGlobal = 0.0f;
        for (int i = 0; i < quantidadeDeTempos; ++i) {
            settings.setFloat(slotKey(i), 0.0f);
            tempos[static_cast<std::size_t>(i)] = 0.0f;
        }
        return;
    }
    tempoGlobal = settings.getFloat(kGlobalKey);
    for (int i = 0; i < quantidadeDeTempos; ++i) {
        float t = settings.getFloat(slotKey(i));
        tempos[static_cast<std::size_t>(i)] = t;
        // 0 means no time yet, so such a slot leaves the texts as they are.
        if (t != 0.0f) {
            show(tempoTot, "Tempo Total: ", tempoGlobal);
            if (i == 1) {
                show(tempo2, "Tempo2: ", tempos[1]);
            }
            if (i == 0) {
                show(tempo1, "Tempo1: ", tempos[0]);
            }
        }
    }
}

void SaveTimeController::setTime(float tempo, int i) {
    if (i < 0 || i >= static_cast<int>(tempos.size())) {
        engine::Log::warning("SaveTimeController: container " + std::to_string(i) +
                             " has no time slot; nothing saved");
        return;
    }
    auto& settings = engine::settingsStore(engine());
    float saved = settings.getFloat(slotKey(i));
    // A stored 0 lets the first time in whatever its length; an equal time is no improvement.
    if (tempo < saved || saved == 0.0f) {
        float& slot = tempos[static_cast<std::size_t>(i)];
        // Swaps the slot's old share of the sum for the new one, so it must run before the slot
        // changes. With a sum of 50, going from 20 to 15 gives 50 - 5 = 45, and a first time of 15
        // gives 50 + 15 = 65.
        tempoGlobal = tempoGlobal - (slot - tempo);
        slot = tempo;
        settings.setFloat(kGlobalKey, tempoGlobal);
        settings.setFloat(slotKey(i), tempo);
        engine::Log::info("O Jogador atingiu um tempo de " + engine::formatFloat(tempo) +
                          "Segundos, seu tempo global está em " + engine::formatFloat(tempoGlobal) +
                          "Segundos");
        if (i == 1) {
            show(tempo2, "Tempo2: ", tempo);
        }
        if (i == 0) {
            show(tempo1, "Tempo1: ", tempo);
        }
        show(tempoTot, "Tempo Total: ", tempoGlobal);
        return;
    }
    engine::Log::info("O Jogador não conseguiu melhorar seu tempo");
    engine::Log::info("Tempo parametrado: " + engine::formatFloat(tempo));
    engine::Log::info("tempo salvo: " + engine::formatFloat(saved));
}
