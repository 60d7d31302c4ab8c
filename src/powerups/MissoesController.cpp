/*
 * Judges the missions of a stretch when it ends and pays their rewards. During the stretch update
 * adds up the live time, while numeroDerrubados and usouPowerCharger hold the other two measures.
 * verificaMissoes compares all three with the stored records, passes each completed mission to
 * grant, announces the collected lines and then resets the measures and the text. The guarda
 * methods must come after it: called earlier, they would replace the records still to be checked,
 * and their new text would be wiped by restart.
 */
#include "powerups/MissoesController.h"

#include "outcome/CoinController.h"
#include "outcome/GameOverController.h"
#include "platform/core/Engine.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "powerups/MissionCallout.h"
#include "powerups/PowerUpController.h"
#include "run/StatusGameplayController.h"

#include <string>
#include <tuple>

namespace {

// Element 0 of every record: the mission is on. Element 1 of the time and knock-down records:
// their limit and their count.
constexpr std::size_t kOn = 0;
// Exists only in the time and knock-down records; in the record without charged kicks index 1
// already holds the coins.
constexpr std::size_t kParameter = 1;

// Reads element i; a short record reads as 0 past its end (the records of a new run are shorter
// than the ones a container hands over).
float at(const std::vector<float>& record, std::size_t i) {
    // The time and knock-down records of a new run have 7 elements, so index 7, their extra-life
    // slot, yields 0 here instead of reading past the end.
    return i < record.size() ? record[i] : 0.0f;
}

// An empty record also counts as off, since its element 0 reads as 0.
bool isOn(const std::vector<float>& record) {
    return at(record, kOn) > 0.0f;
}

// A button or panel that is not set is passed over, so callers need no check of their own.
void show(engine::GameObject* o) {
    if (o) {
        o->setActive(true);
    }
}

// Lives as long as the program, so lookup can return a reference to it when there is no
// localization module.
const std::string kNoText;

} // namespace

void MissoesController::reflect(engine::Reflect<MissoesController>& r) {
    r.field("botaoVida", &MissoesController::botaoVida)
        .field("botaoMax", &MissoesController::botaoMax)
        .field("botaoQuick", &MissoesController::botaoQuick)
        .field("botaotriple", &MissoesController::botaotriple)
        .field("textoMissoes", &MissoesController::textoMissoes)
        .field("textoMissoesGO", &MissoesController::textoMissoesGO)
        .field("numeroDerrubados", &MissoesController::numeroDerrubados)
        .field("tempoEntreChequepoint", &MissoesController::tempoEntreChequepoint)
        .field("usouPowerCharger", &MissoesController::usouPowerCharger)
        .field("dadosMissaoTempo", &MissoesController::dadosMissaoTempo)
        .field("dadosMissaoDerruba", &MissoesController::dadosMissaoDerruba)
        .field("dadosMissaoSemCharger", &MissoesController::dadosMissaoSemCharger)
        .field("callout", &MissoesController::callout)
        .op("verificaMissoes", &MissoesController::verificaMissoes);
}

void MissoesController::update() {
    auto* status = gameObject().getComponent<StatusGameplayController>();
    // Time while the run is stopped (after a game over, until it goes on) does not count.
    if (status && status->canPlay) {
        // Scaled by the game speed: a frame of 0.02 s at velocidadeGame 1.5 adds 0.03. The time
        // limit is therefore measured in game time, not in clock time.
        tempoEntreChequepoint += deltaTime() * status->velocidadeGame;
    }
}

const std::string& MissoesController::lookup(const char* key) {
    auto* texts = engine().module<engine::Localization>();
    return texts ? texts->text(key) : kNoText;
}

// Adds to the text already there, so the lines of several missions build up one after another
// until restart clears them.
void MissoesController::appendText(const std::string& piece) {
    show(textoMissoesGO);
    if (textoMissoes) {
        textoMissoes->setText(textoMissoes->text + piece);
    }
}

// The record is stored even when its mission is off; otherwise the mission of the previous stretch
// would stay in force. Only the text depends on the mission being on.
void MissoesController::guardaMissaoTempo(std::vector<float> dados) {
    dadosMissaoTempo = std::move(dados);
    if (isOn(dadosMissaoTempo)) {
        appendText(lookup("missaotempo") + engine::formatFloat(at(dadosMissaoTempo, kParameter)) +
                   " " + lookup("segundos"));
    }
}

void MissoesController::guardaMissaoDerruba(std::vector<float> dados) {
    dadosMissaoDerruba = std::move(dados);
    if (isOn(dadosMissaoDerruba)) {
        appendText(lookup("derrube") + engine::formatFloat(at(dadosMissaoDerruba, kParameter)) +
                   " " + lookup("obstaculos"));
    }
}

void MissoesController::guardaMissaoSemCharger(std::vector<float> dados) {
    dadosMissaoSemCharger = std::move(dados);
    if (isOn(dadosMissaoSemCharger)) {
        appendText(lookup("naousepoder"));
    }
}

// The checks run before restart because it zeroes the very measures they read. Their order sets
// the order of the announced lines and also decides who gets the single extra life: if the
// knock-down and time missions both promise one and both pass, the knock-down mission grants it.
void MissoesController::verificaMissoes() {
    calloutLines_.clear();
    verificaDerrubados();
    verificaSemCharger();
    verificaTempo();
    if (callout && !calloutLines_.empty()) {
        callout->announce(calloutLines_);
    }
    // Runs whether or not a mission passed, so nothing measured carries over. The three records
    // stay as they are until the guarda methods replace them.
    restart();
}

void MissoesController::verificaTempo() {
    engine::Log::info("Verifica tempo missão");
    const auto& r = dadosMissaoTempo;
    // The limit itself is too late: with 10 seconds asked for, 9.9 passes and 10.0 fails.
    if (isOn(r) && tempoEntreChequepoint < at(r, kParameter)) {
        engine::Log::info("Missao de tempo foi Concluida");
        // Indexes in the order of RewardSlots: coins, quick, max, triple, extraPower, extraLife.
        // They match the record built by Missoes::getTempoMissao.
        grant(r, {2, 3, 4, 5, 6, 7}, "missaonometempo");
    }
}

void MissoesController::verificaDerrubados() {
    engine::Log::info("Verifica derrubados missão");
    // With 3 asked for, 3 passes and 2 does not; a mission that is on with a count of 0 passes at
    // every check.
    const auto& r = dadosMissaoDerruba;
    // Passes once the stretch has knocked down at least the number asked for.
    if (isOn(r) && static_cast<float>(numeroDerrubados) >= at(r, kParameter)) {
        engine::Log::info("Verifica derrubados missão");
        grant(r, {2, 3, 4, 5, 6, 7}, "missaonomederrubar");
    }
}

void MissoesController::verificaSemCharger() {
    const auto& r = dadosMissaoSemCharger;
    if (isOn(r) && !usouPowerCharger) {
        engine::Log::info("Verifica PowerCharger missão");
        // One lower than in the other two checks, because this record has no parameter at index 1.
        grant(r, {1, 2, 3, 4, 5, 6}, "missaonomesemcarga");
    }
}

// Pays coins first, then power-ups, then the extra life, and notes each in `paid`. A completed
// mission gets its line even when nothing was paid; the line then ends after the mission's name.
void MissoesController::grant(const std::vector<float>& record, const RewardSlots& slots,
                              const char* nameKey) {
    // What the call-out says was paid, in the order it is paid.
    std::string paid;
    // Puts the comma before every reward but the first, so the list needs no trimming at the end.
    auto said = [&](const std::string& reward) { paid += (paid.empty() ? "" : ", ") + reward; };
    float coins = at(record, static_cast<std::size_t>(slots.coins));
    if (coins > 0.0f) {
        // Without a CoinController the coins are neither paid nor mentioned, so the call-out does
        // not promise them.
        if (auto* wallet = gameObject().getComponent<CoinController>()) {
            wallet->adicionaMoeda(static_cast<int>(coins));
            said("+" + std::to_string(static_cast<int>(coins)) + " " + lookup("moedas"));
        }
    }
    bool hasPowerUps = gameObject().getComponent<PowerUpController>() != nullptr;
    const std::tuple<int, engine::GameObject*, const char*, const char*> buttons[] = {
        {slots.quick, botaoQuick, "Ganhou Quick Power", "QuickPower"},
        {slots.max, botaoMax, "Ganhou Max Power", "MaxPower"},
        {slots.triple, botaotriple, "Ganhou Triple Power", "TriplePower"},
    };
    for (const auto& [slot, button, line, name] : buttons) {
        if (hasPowerUps && at(record, static_cast<std::size_t>(slot)) > 0.0f) {
            // Only offers the power-up: the effect starts later, through the PowerUpController
            // operation of that button.
            show(button);
            engine::Log::info(line);
            said(lookup(name));
        }
    }
    // The extra-power element (slots.extraPower) grants nothing.
    if (at(record, static_cast<std::size_t>(slots.extraLife)) > 0.0f && ganhaVidaExtra()) {
        said(lookup("ExtraPower"));
    }
    std::string line = lookup("missaocumprida") + lookup(nameKey);
    if (!paid.empty()) {
        line += " \u00b7 " + paid;
    }
    // One line per completed mission, with a break only between lines; verificaMissoes empties the
    // string before each round of checks.
    calloutLines_ += (calloutLines_.empty() ? "" : "\n") + line;
}

// Returns true only when the life was really given, and grant relies on this to decide whether to
// mention it.
bool MissoesController::ganhaVidaExtra() {
    auto* powerUps = gameObject().getComponent<PowerUpController>();
    auto* gameOver = gameObject().getComponent<GameOverController>();
    // At most one extra life a run, and none once one has been used: the counter is the game-over
    // screen's, which offers no advertisement either while it is not 0.
    if (!powerUps || !gameOver || gameOver->numberUsesExtraPower != 0) {
        return false;
    }
    show(botaoVida);
    powerUps->extraPower = true;
    engine::Log::info("Ganhou vida extra");
    // Counted when won, not only when used, so a second mission in the same run finds 1 here and
    // is refused.
    gameOver->numberUsesExtraPower++;
    return true;
}

// Starts the next stretch from zero and hides the mission panel, which appendText shows again when
// a new mission is on.
void MissoesController::restart() {
    numeroDerrubados = 0;
    tempoEntreChequepoint = 0.0f;
    usouPowerCharger = false;
    if (textoMissoesGO) {
        textoMissoesGO->setActive(false);
    }
    if (textoMissoes) {
        textoMissoes->setText("");
    }
}
