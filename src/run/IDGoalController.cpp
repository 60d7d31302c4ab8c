/*
 * Drives the chain of goals: counts those passed, places new ones ahead and settles a checkpoint
 * after every fifth. start loads three containers and places three goals. For each goal passed,
 * the index arithmetic expects incrementID first and then getNextPosition, which pays coins,
 * settles a due checkpoint, places one more goal and returns the next target. IdGoleiro counts
 * goals within the container, IdGlobal those of the run, and IdContainer picks the templates.
 * update keeps the clock and the music going.
 */
#include "run/IDGoalController.h"

#include "outcome/CoinController.h"
#include "persistence/CloudReports.h"
#include "persistence/SaveController.h"
#include "persistence/SaveTimeController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateView.h"
#include "powerups/MissoesController.h"
#include "run/Scenario.h"
#include "run/UIGoal.h"

#include <algorithm>
#include <string>

namespace {

// 5 goals in each of 40 containers make 200 the last goal number.
constexpr int kLastGoalNumber = kGoalsPerContainer * kContainersPerScenario;
// The look-ahead load at the last checkpoints reaches three slots past the last container.
constexpr int kContainerSlots = kContainersPerScenario + 3;
constexpr int kCoinsPerGoal = 10;
constexpr int kCoinsPerCheckpoint = 10;
constexpr float kGoalSpacing = 10.0f;
constexpr float kFadeSeconds = 1.0f;

} // namespace

void IDGoalController::reflect(engine::Reflect<IDGoalController>& r) {
    r.field("audioMan", &IDGoalController::audioMan)
        .field("nomeCenario", &IDGoalController::nomeCenario)
        .field("IdGlobal", &IDGoalController::IdGlobal)
        .field("IdContainer", &IDGoalController::IdContainer)
        .field("IdGoleiro", &IDGoalController::IdGoleiro)
        .field("tempoAtual", &IDGoalController::tempoAtual)
        .field("allGoalConteiner", &IDGoalController::allGoalConteiner)
        .field("atuaisConteiners", &IDGoalController::atuaisConteiners)
        .field("canInstantiate", &IDGoalController::canInstantiate)
        .field("fadeScreen", &IDGoalController::fadeScreen)
        .field("numberFase", &IDGoalController::numberFase)
        .field("minNumberReset", &IDGoalController::minNumberReset)
        .field("maxNumberReset", &IDGoalController::maxNumberReset)
        .field("numberSeconds", &IDGoalController::numberSeconds)
        .op("instaciaGols", &IDGoalController::instaciaGols)
        .op("instanciarGol", &IDGoalController::instanciarGol)
        .op("getIdGlobal", &IDGoalController::getIdGlobal);
}

void IDGoalController::start() {
    numberSeconds = engine().random().rangeClosed(minNumberReset, maxNumberReset);
    engine::GameObject* shared = findWithTag(engine::kSharedObjectTag);
    audioMan = shared ? shared->getComponent<AudioManager>() : nullptr;
    auto* save = gameObject().getComponent<SaveController>();
    if (save) {
        // Must be set before scenarioAt picks the ambience from it below.
        numberFase = save->numberFase;
    }
    if (audioMan) {
        audioMan->PlayMusic(scenarioAt(numberFase).ambience);
    }
    startRoutine(fadeIn());
    IdGoleiro = 0;
    tempoAtual = 0.0f;
    IdGlobal = 0;
    canInstantiate = true;
    // The loads and first goals below depend on this index: container 7 loads slots 7, 8 and 9,
    // and its first goal is numbered 5 * 7 + 1 = 36.
    IdContainer = entryContainer(save ? save->getAtualSave() : 0);
    engine::Log::info("O Conteiner atual é " + std::to_string(IdContainer));
    if (allGoalConteiner.empty()) {
        allGoalConteiner.resize(kContainerSlots);
    }
    // Clearing first drops anything held before. Both lists then match allGoalConteiner in size,
    // so one slot number serves all three.
    containerData_.clear();
    containerData_.resize(allGoalConteiner.size());
    containerMissions_.clear();
    containerMissions_.resize(allGoalConteiner.size());
    for (int i = 0; i < 3; ++i) {
        loadContainer(IdContainer + i);
    }
    placeFirstGoals();
}

// A scenario stored as all completed (40) is entered at its last container, as checkpoint entry
// does; a value past it (an older file, or one edited by hand) or below 0 likewise.
int IDGoalController::entryContainer(int stored) const {
    int last = kContainersPerScenario - 1;
    if (stored > kContainersPerScenario || stored < 0) {
        engine::Log::warning("IDGoalController: stored checkpoint " + std::to_string(stored) +
                             " of \"" + nomeCenario + "\" is outside 0 to " +
                             std::to_string(kContainersPerScenario) + "; entering at " +
                             std::to_string(stored < 0 ? 0 : last));
    }
    // 40 becomes 39 without a warning; 41 becomes 39 and -2 becomes 0, each with one.
    return std::clamp(stored, 0, last);
}

void IDGoalController::loadContainer(int slot) {
    // A load outside the array is skipped.
    if (slot < 0 || slot >= static_cast<int>(allGoalConteiner.size())) {
        return;
    }
    // Slots count from 0 and template names from 1, so slot 0 loads the path ending in "/1".
    std::string path = nomeCenario + "/" + std::to_string(slot + 1);
    // Paths past the last container do not exist: their slots stay empty, without a warning.
    if (!engine().resources().hasTemplate(path)) {
        allGoalConteiner[static_cast<std::size_t>(slot)] = {};
        return;
    }
    const engine::Template* t = engine().resources().loadTemplate(path);
    allGoalConteiner[static_cast<std::size_t>(slot)] = {t, path};
    // The goal list and the missions are read from the template itself, so they can be looked up
    // without placing the container. Both stay null if the template does not load.
    containerData_[static_cast<std::size_t>(slot)] =
        t ? engine::readTemplateComponent<FiveGoal>(*t, engine().resources()) : nullptr;
    containerMissions_[static_cast<std::size_t>(slot)] =
        t ? engine::readTemplateComponent<Missoes>(*t, engine().resources()) : nullptr;
}

// Gives null for a slot that is out of range or holds no data, so callers must check. The result
// belongs to containerData_ and must not be kept across a reload of that slot.
const FiveGoal* IDGoalController::containerGoals(int slot) {
    if (slot < 0 || slot >= static_cast<int>(containerData_.size())) {
        return nullptr;
    }
    return containerData_[static_cast<std::size_t>(slot)].get();
}

void IDGoalController::numberGoal(engine::GameObject* goal, int number) {
    if (!goal) {
        return;
    }
    if (auto* ui = goal->getComponentInChildren<UIGoal>(true)) {
        ui->setNumeroGol(std::to_string(number));
    }
}

// Fills slots 0 to 2 at z 0, 10 and 20, with x at -1, 1 and -1. Positions count from the start of
// the run, so entering at a later container changes the goal numbers but not the places. A missing
// template leaves its slot null.
void IDGoalController::placeFirstGoals() {
    const FiveGoal* goals = containerGoals(IdContainer);
    for (int slot = 0; slot < 3; ++slot) {
        float x = slot % 2 == 0 ? -1.0f : 1.0f;
        engine::Vec3 position(x, 0.0f, kGoalSpacing * static_cast<float>(slot));
        const engine::Template* t =
            goals ? goals->Goals[static_cast<std::size_t>(slot)].target : nullptr;
        engine::GameObject* goal =
            t ? engine().instantiate(t, position, transform().rotation()) : nullptr;
        numberGoal(goal, kGoalsPerContainer * IdContainer + IdGoleiro + slot + 1);
        atuaisConteiners[static_cast<std::size_t>(slot)] = goal;
    }
}

engine::Routine IDGoalController::fadeIn() {
    if (fadeScreen) {
        fadeScreen->setActive(true);
        if (auto* anim = fadeScreen->getComponent<engine::Animator>()) {
            anim->setBool("Off", true);
        }
    }
    // Waits in real time, so the screen clears even while the game's time scale is 0.
    co_await engine::waitRealSeconds(kFadeSeconds);
    if (fadeScreen) {
        fadeScreen->setActive(false);
    }
    if (audioMan) {
        audioMan->Play("Apito");
    }
}

void IDGoalController::update() {
    tempoAtual += deltaTime();
    // Catches a checkpoint that getNextPosition has not settled yet; before the first goal there
    // is none to find.
    if (IdGlobal > 0) {
        recalculaID();
    }
    playMusicWhenDue();
}

void IDGoalController::playMusicWhenDue() {
    if (!audioMan) {
        return;
    }
    const Scenario& s = scenarioAt(numberFase);
    // The countdown stands still while either track plays, so the drawn seconds are the gap
    // between tracks.
    if (audioMan->TestIsPlaying(s.music1) || audioMan->TestIsPlaying(s.music2)) {
        return;
    }
    numberSeconds -= deltaTime();
    if (numberSeconds <= 0.0f) {
        numberSeconds = engine().random().rangeClosed(minNumberReset, maxNumberReset);
        // The half-open range yields 0 or 1, which picks between the two tracks.
        audioMan->PlayMusic(engine().random().rangeHalfOpen(0, 2) == 1 ? s.music1 : s.music2);
    }
}

// Gives the goal to head for, or null if its slot is empty. The modulo maps an IdGoleiro of 5 to
// slot 0, where the goal after the checkpoint was placed two goals earlier.
engine::Transform* IDGoalController::getPrimeiroGol() {
    engine::GameObject* g =
        atuaisConteiners[static_cast<std::size_t>(IdGoleiro % kGoalsPerContainer)];
    return g ? &g->transform() : nullptr;
}

// With the default 43 slots IdContainer ends at 40, so the first branch runs. In the last slot of
// a shorter array IdGlobal stands still, and once IdGoleiro is 4 the next call turns
// canInstantiate off.
void IDGoalController::incrementID() {
    int length = static_cast<int>(allGoalConteiner.size());
    if (IdContainer < length - 1) {
        IdGlobal++;
        IdGoleiro++;
        canInstantiate = true;
    } else if (IdGoleiro > 3) {
        canInstantiate = false;
    } else {
        IdGoleiro++;
        canInstantiate = true;
    }
}

engine::Transform* IDGoalController::getNextPosition() {
    if (auto* coins = gameObject().getComponent<CoinController>()) {
        coins->adicionaMoeda(kCoinsPerGoal);
    }
    // Must come before the placement: after a container's fifth goal it moves to the next
    // container and sets IdGoleiro to 0, and the arguments below are built from those new values.
    recalculaID();
    if (IdContainer < static_cast<int>(allGoalConteiner.size())) {
        instaciaGols(IdContainer, IdGoleiro - 1, IdGlobal + 2);
    }
    // Past the last checkpoint there is no goal to fly to: the slots hold goals already passed.
    if (IdContainer >= kContainersPerScenario) {
        return nullptr;
    }
    return getPrimeiroGol();
}

void IDGoalController::recalculaID() {
    int length = static_cast<int>(allGoalConteiner.size());
    // The reset of IdGoleiro further down makes this test fail on the next call, so update and
    // getNextPosition can both call in without paying for a checkpoint twice.
    if (!(IdContainer < length - 1 && IdGoleiro >= kGoalsPerContainer)) {
        return;
    }
    // The scenario ends with its fortieth container: there is no checkpoint past it.
    if (IdContainer >= kContainersPerScenario) {
        return;
    }
    if (audioMan) {
        audioMan->Play(engine().random().rangeHalfOpen(0, 2) == 0 ? "CelebrateHigh"
                                                                  : "CelebrateLow");
    }
    if (auto* times = gameObject().getComponent<SaveTimeController>()) {
        // The time must be stored before the clock is zeroed, and the time, the save and the
        // missions all need the index of the container just finished, before IdContainer moves on.
        times->setTime(tempoAtual, IdContainer);
    }
    tempoAtual = 0.0f;
    if (auto* save = gameObject().getComponent<SaveController>()) {
        save->setSaveGol(IdContainer);
    }
    engine::Log::info("HOra da missão");
    handOverMissions(IdContainer);
    if (auto* coins = gameObject().getComponent<CoinController>()) {
        coins->adicionaMoeda(kCoinsPerCheckpoint);
    }
    int completed = IdContainer;
    IdContainer++;
    IdGoleiro = 0;
    // Keeps the current container and the two after it loaded: finishing 0 makes 1 current, with 1
    // and 2 already there, and brings in 3. Finishing 39 asks for slot 42, the last of the 43.
    loadContainer(completed + 3);
}

// The running missions are checked and rewarded, then those of the container just completed
// start; a container without missions starts a stretch with none.
void IDGoalController::handOverMissions(int slot) {
    auto* missions = gameObject().getComponent<MissoesController>();
    if (!missions) {
        return;
    }
    // The knock-downs of the stretch just completed count for the account before the missions
    // start the next one at 0.
    cloud_reports::checkpointReached(missions->numeroDerrubados);
    // Checks the running missions before the guardaMissao calls below hand over the next ones.
    missions->verificaMissoes();
    static const Missoes kNone;
    const Missoes* next = nullptr;
    if (slot >= 0 && slot < static_cast<int>(containerMissions_.size())) {
        next = containerMissions_[static_cast<std::size_t>(slot)].get();
    }
    if (!next) {
        next = &kNone;
    }
    missions->guardaMissaoTempo(next->getTempoMissao());
    missions->guardaMissaoDerruba(next->getNumeroParaDerrubar());
    missions->guardaMissaoSemCharger(next->getSemPowerCharge());
}

// Places one goal ahead of the ball, reusing the five slots in turn. In a run from container 0,
// the first goal passed leads to the call (0, 0, 3): slot 3, number 1 + 0 + 3 = 4, at x 1 and z
// 30. The fifth leads to (1, -1, 7): slot 2, number 0 + 5 + 3 = 8, at x 1 and z 70.
void IDGoalController::instaciaGols(int container, int idGoal, int distancia) {
    if (!canInstantiate || IdContainer == kContainersPerScenario) {
        return;
    }
    int slot = idGoal + 3;
    if (slot >= kGoalsPerContainer) {
        // An idGoal of 2 gives 5, which wraps to 0. One subtraction serves values up to 6; the
        // check below turns away the rest.
        slot -= kGoalsPerContainer;
    }
    if (slot < 0 || slot >= kGoalsPerContainer) {
        return;
    }
    // The last container's goals are the end of the chain: nothing is placed beyond them.
    int number = IdGoleiro + kGoalsPerContainer * IdContainer + 3;
    // In container 39 an IdGoleiro of 2 gives 2 + 195 + 3 = 200, which is still placed; 3 gives
    // 201 and stops.
    if (number > kLastGoalNumber) {
        return;
    }
    const FiveGoal* goals = containerGoals(container);
    const engine::Template* t =
        goals ? goals->Goals[static_cast<std::size_t>(slot)].target : nullptr;
    if (!t) {
        engine::Log::warning("IDGoalController: container " + std::to_string(container) +
                             " has no goal in slot " + std::to_string(slot));
        return;
    }
    float x = distancia % 2 == 0 ? -1.0f : 1.0f;
    engine::Vec3 position(x, 0.0f, kGoalSpacing * static_cast<float>(distancia));
    engine::GameObject* goal = engine().instantiate(t, position, transform().rotation());
    numberGoal(goal, number);
    atuaisConteiners[static_cast<std::size_t>(slot)] = goal;
}

// Makes the same placement as getNextPosition, without coins or a checkpoint. It needs a fresh
// incrementID: with unchanged counters the slot and position repeat, and a second goal lands on
// the one placed last.
void IDGoalController::instanciarGol() {
    instaciaGols(IdContainer, IdGoleiro - 1, IdGlobal + 2);
}
