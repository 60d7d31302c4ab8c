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

private:
    int transfers_ = 0;
};
