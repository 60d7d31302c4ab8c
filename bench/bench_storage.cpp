// Costs of the two stores on this machine's disk: a settings flush of a busy frame's worth of
// keys, a cached settings read, and one committed save-file value.
#include "platform/core/Log.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kChangedKeys = 300;

// Makes a scratch folder for one run of a benchmark and removes it with its contents at the end.
// Declare it before the store that writes there: locals are destroyed in reverse order, so the
// store goes first and the folder after it.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kc-bench-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so the pattern must be a writable string, and
        // path_ takes the finished name.
        path_ = mkdtemp(pattern.data()) ? pattern : "kc-bench";
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (int i = 0; i < kChangedKeys; ++i) {
        out.push_back("GolSalvoCampinho" + std::to_string(i));
    }
    return out;
}

void BM_SettingsFlushOf300ChangedKeys(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir / "settings.db");
    auto names = keys();
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new value each round (1, 2, 3 and so on) makes all 300 keys differ from what was last
        // flushed. The setInt calls run with the timer paused, which leaves save() as the timed
        // part.
        ++round;
        for (const auto& key : names) {
            store.setInt(key, round);
        }
        state.ResumeTiming();
        if (!store.save()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
}
BENCHMARK(BM_SettingsFlushOf300ChangedKeys)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void BM_SettingsCachedGetInt(benchmark::State& state) {
    BenchDir dir;
    engine::SettingsStore store(dir / "settings.db");
    for (const auto& key : keys()) {
        store.setInt(key, 1);
    }
    store.setInt("Moedas", 250);
    store.save();
    // Built once, outside the loop, so that making the string is not counted in the read.
    const std::string key = "Moedas";
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(key));
    }
}
BENCHMARK(BM_SettingsCachedGetInt)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_SaveFileCommitOneValue(benchmark::State& state) {
    BenchDir dir;
    engine::SaveFile save(dir / "save.db");
    int32_t coins = 0;
    for (auto _ : state) {
        // Counting up gives every commit a value that differs from the one before.
        if (!save.save("muchCoins", ++coins)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveFileCommitOneValue)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
