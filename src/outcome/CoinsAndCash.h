#pragma once
// The wallet the store and the area list pay through: adds, spends and grants the coin and cash
// balances, keeps their save-file copies and shows them. A balance counts as the larger of its
// stored value and its copy, as shown; every wallet on screen shows a change by the next frame.
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

class CoinsAndCash : public engine::Component {
public:
    engine::Text* _coinsText = nullptr; // shows the coin balance
    static int _muchCoins;              // read by the cloud text; never assigned here
    static int _muchCash;
    engine::Text* _cashText = nullptr; // shows the cash balance
    int dindin = 0;                    // the cash balance last put into _cashText

    static void reflect(engine::Reflect<CoinsAndCash>& r);
    void start() override;
    void update() override;

    void addCoinsPlayerprefs(int coinsToAdd);
    void addCashPlayerprefs(int cashToAdd);
    // False, and nothing changed, when the balance is too small or the amount is negative; what
    // is left becomes the balance and its copy.
    bool removeCoinsPlayerprefs(int coinsToRemove);
    bool removeCashPlayerprefs(int cashToRemove);
    void ResetData();
    void AddCashAndCoinsFree();

private:
    void showCoins(int value);
    int coinBalance() const;
    int cashBalance() const;

    int coinsShown_ = 0; // the coin balance last put into _coinsText
};
