#pragma once
// The four scenarios (areas) of the game, one row each: what the goal chain plays in it, where
// the progress code keeps its checkpoint, and what completing it pays. A scenario index outside
// 0..3 is treated as Downtown's, the last row, everywhere it is read.
#include <string>
#include <string_view>

struct Scenario {
    int index;             // numberFase: 0 Campinho, 1 Beach, 2 Suburbio, 3 Downtown
    const char* sceneName; // the play scene, and the resource folder of its containers
    const char* ambience;  // music played from the start of a run
    const char* music1;    // the two tracks that take turns at random intervals
    const char* music2;
    const char* goldKey;     // settings key: 1 once the completion gold has been paid
    int gold;                // the one-time gold for completing the last container
    const char* saveKey;     // the checkpoint's key and the middle part of its flag keys
    const char* achievement; // the game-services achievement for completing it
};

inline constexpr int kContainersPerScenario = 40;

inline constexpr Scenario kScenarios[] = {
    {0, "Campinho", "AmbienceCampinho", "MusicaCampinho", "MusicaCampinho2", "CampinhoNumberGold",
     1000, "Campinho", "area_campinho"},
    {1, "Beach", "AmbiencePraia", "MusicaPraia", "MusicaPraia2", "PraiaNumberGold", 4000, "Beach",
     "area_beach"},
    {2, "Suburbio", "AmbienceSuburbio", "MusicaSuburbio", "MusicaSuburbio2", "SuburbioNumberGold",
     10000, "Suburbio", "area_suburbio"},
    {3, "Downtown", "AmbienceCidade", "MusicaCidade", "MusicaCidade2", "CidadeNumberGold", 10000,
     "Downtown", "area_downtown"},
};

// The row of a scenario index; any index outside 0..3 gets Downtown's.
const Scenario& scenarioAt(int index);
// The row of a scenario's scene name; null for a scene that is no scenario (the menu).
const Scenario* scenarioNamed(std::string_view sceneName);
// The settings key of one container's completed flag: "GolSalvo" + scenario + index, as in
// "GolSalvoBeach7".
std::string containerFlagKey(std::string_view saveKey, int container);
