#include "persistence/SaveController.h"

#include "outcome/GameOverController.h"
#include "persistence/CloudReports.h"
#include "persistence/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/Stores.h"
#include "run/Scenario.h"

using Quelvo::SaveSystem::DataManager;

namespace {

constexpr int kFlagCount = 250;

} // namespace

void SaveController::reflect(engine::Reflect<SaveController>& r) {
    r.field("nomeCenario", &SaveController::nomeCenario)
        .field("saveAtual", &SaveController::saveAtual)
        .field("saveGol", &SaveController::saveGol)
        .field("numberFase", &SaveController::numberFase)
        .field("_goController", &SaveController::_goController)
        .op("getAtualSave", &SaveController::getAtualSave)
        .op("setAtualSave", &SaveController::setAtualSave)
        .op("setSaveGol", &SaveController::setSaveGol)
        .op("getSaveGol", &SaveController::getSaveGol);
}

void SaveController::start() {
    auto& settings = engine::settingsStore(engine());
    saveGol.assign(kFlagCount, 0);
    if (settings.hasKey(nomeCenario)) {
        for (int i = 0; i < kFlagCount; ++i) {
            saveGol[static_cast<std::size_t>(i)] =
                settings.getInt(containerFlagKey(nomeCenario, i));
        }
        saveAtual = settings.getInt(nomeCenario);
    } else {
        settings.setInt(nomeCenario, DataManager::LoadData<int32_t>(nomeCenario));
        for (int i = 0; i < kFlagCount; ++i) {
            settings.setInt(containerFlagKey(nomeCenario, i), 0);
        }
    }
    settings.save();
}

int SaveController::getAtualSave() {
    auto& settings = engine::settingsStore(engine());
    if (!settings.hasKey(nomeCenario)) {
        settings.setInt(nomeCenario, DataManager::LoadData<int32_t>(nomeCenario));
    }
    saveAtual = settings.getInt(nomeCenario);
    return saveAtual;
}

void SaveController::setAtualSave(int newID, std::string namecenario) {
    auto& settings = engine::settingsStore(engine());
    // No run starts before the first container or past all completed.
    if (newID < 0 || newID > kContainersPerScenario) {
        engine::Log::warning("SaveController: checkpoint " + std::to_string(newID) + " of \"" +
                             namecenario + "\" is outside 0 to " +
                             std::to_string(kContainersPerScenario) + "; nothing saved");
        return;
    }
    saveAtual = newID;
    settings.setInt(namecenario, newID);
    DataManager::SaveData<int32_t>(namecenario, newID);
    saveAtual = settings.getInt(namecenario);
    engine::Log::info("O Save agora \xEF\xBF\xBD " + std::to_string(saveAtual));
    if (saveAtual == kContainersPerScenario) {
        completionStep();
    }
    // The next start reads the checkpoint from the settings store: it reaches the disk now, not
    // at the store's next periodic flush, so a crash or a power cut right after a checkpoint
    // does not send the player one container back. A checkpoint comes once in five goals.
    settings.save();
}

void SaveController::completionStep() {
    auto& settings = engine::settingsStore(engine());
    const Scenario& c = scenarioAt(numberFase);
    if (!settings.hasKey(c.goldKey)) {
        settings.setInt(c.goldKey, 0);
    }
    int alreadyPaid = settings.getInt(c.goldKey);
    // The victory screen pays the gold only when it is told it was not paid before.
    if (_goController) {
        _goController->vitoria(alreadyPaid, c.gold);
    }
    settings.setInt(c.goldKey, 1);
    // The run's time of the last container is already in the sum (the goal chain records it
    // before the progress).
    cloud_reports::areaCompleted(numberFase, settings.getFloat("TempoGlobal"));
}

void SaveController::setSaveGol(int id) {
    if (id < 0 || id >= static_cast<int>(saveGol.size()) || id >= kContainersPerScenario) {
        engine::Log::warning("SaveController: container " + std::to_string(id) +
                             " is not one of the scenario's " +
                             std::to_string(kContainersPerScenario) + "; nothing saved");
        return;
    }
    saveGol[static_cast<std::size_t>(id)] = 1;
    engine::settingsStore(engine()).setInt(containerFlagKey(nomeCenario, id), 1);
    setAtualSave(id + 1, nomeCenario);
    engine::Log::info("O Save Atual agora é " + std::to_string(id + 1));
}

int SaveController::getSaveGol(int id, std::string nomecenerio) {
    if (id < 0 || id >= kFlagCount) {
        engine::Log::warning("SaveController: container " + std::to_string(id) +
                             " is outside the flag table");
        return 0;
    }
    auto& settings = engine::settingsStore(engine());
    int flag = settings.getInt(containerFlagKey(nomecenerio, id));
    if (saveGol.size() < static_cast<std::size_t>(kFlagCount)) {
        saveGol.resize(kFlagCount, 0);
    }
    saveGol[static_cast<std::size_t>(id)] = flag;
    return flag;
}
