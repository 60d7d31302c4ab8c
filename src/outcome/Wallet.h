#pragma once
// The stored balances shared by the wallet and the run's coin count.
#include <cstdint>
#include <limits>

namespace wallet {

inline constexpr const char* kCoinsKey = "Moedas";
inline constexpr const char* kCashKey = "Dinheiro";
inline constexpr const char* kCoinsCopyKey = "muchCoins";
inline constexpr const char* kCashCopyKey = "muchCash";

// Balances stop at the 32-bit range instead of wrapping round.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (sum < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(sum);
}

} // namespace wallet
