#pragma once
// The coins earned in the current run: counted, shown, and transferred to the stored balance on
// request.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

class CoinController : public engine::Component {
public:
    int moedasAtuais = 0;                // coins earned so far in this run
    engine::Text* textoMoeda = nullptr;  // first display of the count
    engine::Text* textoMoeda2 = nullptr; // second display

    static void reflect(engine::Reflect<CoinController>& r);

    void adicionaMoeda(int valor);
    // Adds the whole run count to "Moedas" (again at every call) and flushes the store.
    void addCoinsPlayerprefs();
    // Transfers made so far in this run.
    int transfers() const { return transfers_; }

    // The game went to the background mid-run, where it may be ended without quitting: the run's
    // coins go to "Moedas" now (flushed), as quitting would put them, and come out again when the
    // run goes on (takeBackBanked), so that a later transfer counts them once.
    void bankForNow();
    void takeBackBanked();

private:
    int transfers_ = 0;
    int bankedForNow_ = 0; // coins bankForNow put into "Moedas", not yet taken back
};
