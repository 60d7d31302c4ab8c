// A store file as the player's disk may hold it (edited, cut short, someone else's database): read
// at start, a value changed and saved, then read again.
#include "FuzzSupport.h"

#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    const auto dir = fuzz::scratchDir() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    for (const char* name : {"settings.db", "save.db"}) {
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        engine::SettingsStore settings(dir / "settings.db");
        settings.setInt("Campinho", settings.getInt("Campinho") / 2 + 1);
        settings.setString("LevelSalvo", settings.getString("LevelSalvo") + "x");
        settings.save();
        engine::SaveFile save(dir / "save.db");
        save.save("muchCoins", save.loadAs<std::int32_t>("muchCoins") / 2 + 1);
    }
    engine::SettingsStore again(dir / "settings.db");
    (void)again.getFloat("volumeMusic");
    return 0;
}
