#include "persistence/SaveController.h"

#include "outcome/GameOverController.h"
#include "persistence/CloudReports.h"
#include "persistence/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/SettingsStore.h"

using Quelvo::SaveSystem::DataManager;

namespace {

constexpr int kFlagCount = 250;
constexpr int kAllCompleted = 40;

struct Completion {
    const char* key;
    int gold;
};
// By scenario index; any other index pays as the city.
constexpr Completion kCompletion[] = {
    {"CampinhoNumberGold", 1000},
    {"PraiaNumberGold", 4000},
    {"SuburbioNumberGold", 10000},
    {"CidadeNumberGold", 10000},
};

std::string flagKey(const std::string& scenario, int id) {
    return "GolSalvo" + scenario + std::to_string(id);
}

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
    auto* settings = engine().module<engine::SettingsStore>();
    saveGol.assign(kFlagCount, 0);
    if (!settings) {
        return;
    }
    if (settings->hasKey(nomeCenario)) {
        for (int i = 0; i < kFlagCount; ++i) {
            saveGol[static_cast<std::size_t>(i)] = settings->getInt(flagKey(nomeCenario, i));
        }
        saveAtual = settings->getInt(nomeCenario);
    } else {
        settings->setInt(nomeCenario, DataManager::LoadData<int32_t>(nomeCenario));
        for (int i = 0; i < kFlagCount; ++i) {
            settings->setInt(flagKey(nomeCenario, i), 0);
        }
    }
    settings->save();
}

int SaveController::getAtualSave() {
    auto* settings = engine().module<engine::SettingsStore>();
    if (!settings) {
        return saveAtual;
    }
    if (!settings->hasKey(nomeCenario)) {
        settings->setInt(nomeCenario, DataManager::LoadData<int32_t>(nomeCenario));
    }
    saveAtual = settings->getInt(nomeCenario);
    return saveAtual;
}

void SaveController::setAtualSave(int newID, std::string namecenario) {
    auto* settings = engine().module<engine::SettingsStore>();
    saveAtual = newID;
    if (settings) {
        settings->setInt(namecenario, newID);
    }
    DataManager::SaveData<int32_t>(namecenario, newID);
    if (settings) {
        saveAtual = settings->getInt(namecenario);
    }
    engine::Log::info("O Save agora \xEF\xBF\xBD " + std::to_string(saveAtual));
    if (saveAtual != kAllCompleted) {
        return;
    }
    completionStep();
}

void SaveController::completionStep() {
    auto* settings = engine().module<engine::SettingsStore>();
    if (!settings) {
        return;
    }
    const Completion& c = kCompletion[numberFase >= 0 && numberFase < 3 ? numberFase : 3];
    if (!settings->hasKey(c.key)) {
        settings->setInt(c.key, 0);
    }
    int alreadyPaid = settings->getInt(c.key);
    // The victory screen pays the gold only when it is told it was not paid before.
    if (_goController) {
        _goController->vitoria(alreadyPaid, c.gold);
    }
    settings->setInt(c.key, 1);
    // The run's time of the last container is already in the sum (the goal chain records it
    // before the progress).
    cloud_reports::areaCompleted(numberFase, settings->getFloat("TempoGlobal"));
}

void SaveController::setSaveGol(int id) {
    if (id < 0 || id >= static_cast<int>(saveGol.size()) || id >= kFlagCount) {
        engine::Log::warning("SaveController: container " + std::to_string(id) +
                             " is outside the flag table; nothing saved");
        return;
    }
    saveGol[static_cast<std::size_t>(id)] = 1;
    if (auto* settings = engine().module<engine::SettingsStore>()) {
        settings->setInt(flagKey(nomeCenario, id), 1);
    }
    setAtualSave(id + 1, nomeCenario);
    engine::Log::info("O Save Atual agora é " + std::to_string(id + 1));
}

int SaveController::getSaveGol(int id, std::string nomecenerio) {
    if (id < 0 || id >= kFlagCount) {
        engine::Log::warning("SaveController: container " + std::to_string(id) +
                             " is outside the flag table");
        return 0;
    }
    auto* settings = engine().module<engine::SettingsStore>();
    int flag = settings ? settings->getInt(flagKey(nomecenerio, id)) : 0;
    if (saveGol.size() < static_cast<std::size_t>(kFlagCount)) {
        saveGol.resize(kFlagCount, 0);
    }
    saveGol[static_cast<std::size_t>(id)] = flag;
    return flag;
}
