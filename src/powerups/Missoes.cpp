/*
 * Packs the settings of three missions into flat lists of floats, so that a mission can be handed
 * over as one value and read by position. Each getter builds a fresh record from the fields and
 * changes nothing. MissoesController stores such records and reads them through fixed slot
 * numbers, so the element order here and the slot lists there must change together.
 */
#include "powerups/Missoes.h"

namespace {
// Turns a switch into a number that can sit beside seconds and coins; the reader tests for > 0, so
// 1 passes and 0 does not.
float flag(bool b) {
    return b ? 1.0f : 0.0f;
}
} // namespace

void Missoes::reflect(engine::Reflect<Missoes>& r) {
    r.field("missaoDeTempo", &Missoes::missaoDeTempo)
        .field("tempoAteOProximo", &Missoes::tempoAteOProximo)
        .field("moedasDeRecompensa", &Missoes::moedasDeRecompensa)
        .field("recompensaQuickPower", &Missoes::recompensaQuickPower)
        .field("recompensaMaxPower", &Missoes::recompensaMaxPower)
        .field("recompensaTriplePower", &Missoes::recompensaTriplePower)
        .field("recompensaExtraPower", &Missoes::recompensaExtraPower)
        .field("recompensaVidaExtra", &Missoes::recompensaVidaExtra)
        .field("missaoDerrubar", &Missoes::missaoDerrubar)
        .field("quantidadeParaDerrubar", &Missoes::quantidadeParaDerrubar)
        .field("moedasDeRecompensa1", &Missoes::moedasDeRecompensa1)
        .field("recompensaQuickPower1", &Missoes::recompensaQuickPower1)
        .field("recompensaMaxPower1", &Missoes::recompensaMaxPower1)
        .field("recompensaTriplePower1", &Missoes::recompensaTriplePower1)
        .field("recompensaExtraPower1", &Missoes::recompensaExtraPower1)
        .field("recompensaVidaExtra1", &Missoes::recompensaVidaExtra1)
        .field("missaoSemPowerCharge", &Missoes::missaoSemPowerCharge)
        .field("moedasDeRecompensa2", &Missoes::moedasDeRecompensa2)
        .field("recompensaQuickPower2", &Missoes::recompensaQuickPower2)
        .field("recompensaMaxPower2", &Missoes::recompensaMaxPower2)
        .field("recompensaTriplePower2", &Missoes::recompensaTriplePower2)
        .field("recompensaExtraPower2", &Missoes::recompensaExtraPower2)
        .field("recompensaVidaExtra2", &Missoes::recompensaVidaExtra2)
        .op("getTempoMissao", &Missoes::getTempoMissao)
        .op("getNumeroParaDerrubar", &Missoes::getNumeroParaDerrubar)
        .op("getSemPowerCharge", &Missoes::getSemPowerCharge);
}

// A mission that is on, with 12.5 seconds, 30 coins and quick power, gives {1, 12.5, 30, 1, 0, 0,
// 0, 0}. The coins sit at index 2 and the extra life at index 7, which is where verificaTempo
// looks for them.
std::vector<float> Missoes::getTempoMissao() const {
    return {flag(missaoDeTempo),
            tempoAteOProximo,
            static_cast<float>(moedasDeRecompensa),
            flag(recompensaQuickPower),
            flag(recompensaMaxPower),
            flag(recompensaTriplePower),
            flag(recompensaExtraPower),
            flag(recompensaVidaExtra)};
}

// Keeps the layout of the time record, with the count in place of the seconds, so
// verificaDerrubados can use the same slots 2 to 7.
std::vector<float> Missoes::getNumeroParaDerrubar() const {
    return {flag(missaoDerrubar),
            static_cast<float>(quantidadeParaDerrubar),
            static_cast<float>(moedasDeRecompensa1),
            flag(recompensaQuickPower1),
            flag(recompensaMaxPower1),
            flag(recompensaTriplePower1),
            flag(recompensaExtraPower1),
            flag(recompensaVidaExtra1)};
}

// This mission has no limit or count, so its rewards start one place earlier: coins at index 1,
// extra life at index 6, seven elements in all.
std::vector<float> Missoes::getSemPowerCharge() const {
    return {flag(missaoSemPowerCharge),   static_cast<float>(moedasDeRecompensa2),
            flag(recompensaQuickPower2),  flag(recompensaMaxPower2),
            flag(recompensaTriplePower2), flag(recompensaExtraPower2),
            flag(recompensaVidaExtra2)};
}
