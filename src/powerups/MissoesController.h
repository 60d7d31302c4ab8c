#pragma once
// The missions of the current stretch between two checkpoints: keeps the three records handed
// over at the last checkpoint, shows them in the mission text, measures the stretch (time of live
// play, knock-downs, charged kicks) and, at the next checkpoint, checks them and grants their
// rewards, which `callout` names with the missions that earned them.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

class MissionCallout;

class MissoesController : public engine::Component {
public:
    engine::GameObject* botaoVida = nullptr;      // the play screen's extra-life button
    engine::GameObject* botaoMax = nullptr;       // max power button
    engine::GameObject* botaoQuick = nullptr;     // quick power button
    engine::GameObject* botaotriple = nullptr;    // triple ball button
    engine::Text* textoMissoes = nullptr;         // the mission text
    engine::GameObject* textoMissoesGO = nullptr; // the panel that shows it
    int numeroDerrubados = 0;                     // obstacles knocked down in the stretch
    float tempoEntreChequepoint = 0.0f;           // seconds of live play in the stretch
    bool usouPowerCharger = false;                // a charged kick was made in the stretch
    // The current records; the all-zero ones of a new run are missions that are off.
    std::vector<float> dadosMissaoTempo = std::vector<float>(7, 0.0f);
    std::vector<float> dadosMissaoDerruba = std::vector<float>(7, 0.0f);
    std::vector<float> dadosMissaoSemCharger = std::vector<float>(6, 0.0f);
    MissionCallout* callout = nullptr; // names the missions completed and their rewards

    static void reflect(engine::Reflect<MissoesController>& r);
    void update() override;

    // The hand-over at a checkpoint, in this order, with the records of the container just
    // completed; a mission that is on adds its line to the mission text.
    void guardaMissaoTempo(std::vector<float> dados);
    void guardaMissaoDerruba(std::vector<float> dados);
    void guardaMissaoSemCharger(std::vector<float> dados);
    // Checks the current records (knock-downs, no charge, time), grants the rewards and starts
    // the next stretch.
    void verificaMissoes();

private:
    // Where a record keeps its coins and power-up rewards.
    struct RewardSlots {
        int coins, quick, max, triple, extraPower, extraLife;
    };
    void verificaTempo();
    void verificaDerrubados();
    void verificaSemCharger();
    // Grants the record's rewards and adds the call-out's line for the mission `nameKey`.
    void grant(const std::vector<float>& record, const RewardSlots& slots, const char* nameKey);
    bool ganhaVidaExtra();
    void restart();
    void appendText(const std::string& piece);
    const std::string& lookup(const char* key);

    std::string calloutLines_; // the missions completed at this checkpoint
};
