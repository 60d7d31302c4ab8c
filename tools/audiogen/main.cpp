// kc_audiogen OUTDIR: synthesises every sound effect and music track of the game and writes
// them as OUTDIR/Sounds/<name>.ogg and OUTDIR/Music/<name>.ogg, with a table of their levels.

#include "Clip.h"
#include "Loudness.h"
#include "OggWriter.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Peak ceiling before encoding; the encoder's ringing adds a little, the decoded file stays
// under -1 dBFS.
constexpr float kCeilingDb = -2.0f;

// Brings one clip to its level and encodes it; returns its line of the level table, or nothing
// when the file could not be written.
std::optional<std::string> finishClip(audiogen::Clip& clip, const std::filesystem::path& folder) {
    audiogen::normalise(clip, kCeilingDb);
    const float seconds = static_cast<float>(clip.channels.front().size()) / audiogen::kSampleRate;
    char line[160];
    std::snprintf(line, sizeof line, "%-20s %6.2f s  %d ch  peak %6.2f dBFS  loudness %6.2f dB\n",
                  clip.name.c_str(), seconds, static_cast<int>(clip.channels.size()),
                  audiogen::peakDb(clip), audiogen::loudnessDb(clip));
    if (!audiogen::writeOgg(folder / (clip.name + ".ogg"), clip)) {
        return std::nullopt;
    }
    return line;
}

// Every clip is encoded on a thread of its own; the table prints in the clips' order.
bool writeAll(std::vector<audiogen::Clip> clips, const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::cerr << folder.string() << ": " << error.message() << "\n";
        return false;
    }
    std::vector<std::future<std::optional<std::string>>> pending;
    for (audiogen::Clip& clip : clips) {
        pending.push_back(std::async(std::launch::async, finishClip, std::ref(clip), folder));
    }
    bool ok = true;
    for (auto& line : pending) {
        const std::optional<std::string> written = line.get();
        ok = ok && written.has_value();
        if (written) {
            std::fputs(written->c_str(), stdout);
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kc_audiogen OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    if (!writeAll(audiogen::makeSounds(), out / "Sounds")) {
        return 1;
    }
    auto music = audiogen::makeAmbience();
    for (auto& track : audiogen::makeMusic()) {
        music.push_back(std::move(track));
    }
    if (!writeAll(std::move(music), out / "Music")) {
        return 1;
    }
    return 0;
}
