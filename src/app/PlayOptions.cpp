/*
 * Turns the arguments of the windowed game into a PlayOptions, or into an error text and no
 * options. The parser walks the arguments once, left to right, writing into a local PlayOptions
 * that starts out with the defaults, so a repeated single-value option keeps its last value.
 * Number checks sit in one helper, except the seed, which needs 0 and the whole 32-bit range.
 * Rules that involve several options are checked after the walk, when the order they were typed in
 * no longer matters.
 */
#include "app/PlayOptions.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

// The --samples error text and its branch must agree on this limit; the text spells the 16 out, so
// change both together.
constexpr int kMaxSamples = 16;

// Reads the whole text as a decimal number from 1 to 1000000. The output is written only on
// success, so a refused text leaves the caller's default in place. strtol's own rules apply at the
// front: leading blanks and a plus sign are accepted.
bool positiveInt(const std::string& text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // An empty text or one without digits leaves end at the start, and "12a" leaves it at the a.
    // The upper bound also catches strtol's overflow result and keeps the cast to int from losing
    // anything.
    if (end == text.c_str() || *end != '\0' || v <= 0 || v > 1000000) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

} // namespace

// The defaults and limits in this text are typed by hand, so a changed initialiser or constant in
// PlayOptions needs the same change here.
const char* PlayOptions::usage() {
    return "usage: kickchain play [--scene NAME] [--size WxH] [--screenshot FILE] [--frames N]\n"
           "                      [--bench-frames N] [--script FILE] [--samples N|auto]\n"
           "                      [--data-dir DIR] [--assets DIR]... [--seed N] [--verbose]\n"
           "  --scene NAME       start in this scene (default: the menu)\n"
           "  --size WxH         window size (default 1280x720)\n"
           "  --screenshot FILE  render without a player (fixed 1/60 s frames, no sound) and save\n"
           "                     frame N (default 300, past the intros) as a PNG, then quit\n"
           "  --frames N         quit after N frames\n"
           "  --bench-frames N   render N frames unpaced and print the frame rate and p99\n"
           "  --script FILE      play a sim script in the window, with its screenshot steps\n"
           "                     (docs/sim.md); fixed 1/60 s frames, no sound, the sim's\n"
           "                     service doubles\n"
           "  --samples N|auto   multisample anti-aliasing asked of the driver, 0 off (default\n"
           "                     auto: 4 on graphics hardware, none on a software renderer)\n"
           "  --data-dir DIR     player data folder (default $XDG_DATA_HOME/kickchain)\n"
           "  --assets DIR       assets folder; further ones are searched after it\n"
           "  --seed N           seed of the game's random source, 0 to 4294967295 (default 1)\n"
           "  --verbose          show the game's info lines on the terminal, not only its\n"
           "                     warnings (also KICKCHAIN_LOG=debug)\n";
}

std::optional<PlayOptions> PlayOptions::parse(const std::vector<std::string>& args,
                                              std::string& error) {
    PlayOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        // Copied before it is known whether this option takes a value; needValue decides whether
        // the argument counts as used.
        const std::string value = hasValue ? args[i + 1] : std::string();
        // Claims the next argument as this option's value by stepping i over it, so the loop does
        // not read it again as an option. It does not look at the text: in "--scene --verbose" the
        // scene becomes "--verbose".
        auto needValue = [&]() {
            if (!hasValue) {
                error = a + " needs a value";
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--scene") {
            if (!needValue()) {
                return std::nullopt;
            }
            o.scene = value;
        } else if (a == "--size") {
            if (!needValue()) {
                return std::nullopt;
            }
            auto x = value.find('x');
            // For "1280x720" the x is at 4, giving "1280" and "720". "x720" fails on its empty
            // width and "12x3x4" on the height "3x4". A width stored before the height fails does
            // no harm, as the options are dropped.
            if (x == std::string::npos || !positiveInt(value.substr(0, x), o.width) ||
                !positiveInt(value.substr(x + 1), o.height)) {
                error = "--size takes WIDTHxHEIGHT, such as 1280x720";
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            if (!needValue()) {
                return std::nullopt;
            }
            o.screenshot = value;
        } else if (a == "--frames" || a == "--bench-frames") {
            if (!needValue()) {
                return std::nullopt;
            }
            if (!positiveInt(value, a == "--frames" ? o.frames : o.benchFrames)) {
                error = a + " takes a whole number above 0";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!needValue()) {
                return std::nullopt;
            }
            o.script = value;
        } else if (a == "--samples") {
            if (!needValue()) {
                return std::nullopt;
            }
            if (value == "auto") {
                o.samples = kAutoSamples;
            } else if (value == "0") {
                // Zero needs its own branch because positiveInt refuses it. A value such as 17
                // passes positiveInt and is then stopped by the limit.
                o.samples = 0;
            } else if (!positiveInt(value, o.samples) || o.samples > kMaxSamples) {
                error = "--samples takes auto, or 0 (off) to 16";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!needValue()) {
                return std::nullopt;
            }
            o.dataDir = value;
        } else if (a == "--assets") {
            if (!needValue()) {
                return std::nullopt;
            }
            // The first replaces the default folder; each further one is searched after it.
            if (o.assetsDir.empty()) {
                o.assetsDir = value;
            } else {
                o.assetSearchDirs.push_back(value);
            }
        } else if (a == "--seed") {
            if (!needValue()) {
                return std::nullopt;
            }
            // Every seed the sim takes, so that a sim script plays the same in the window.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.seed);
            // The end check refuses trailing text such as "7x". An empty value, a sign or a
            // leading blank is an invalid argument to from_chars, and 4294967296 is out of range.
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "--seed takes a whole number from 0 to 4294967295";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    // Checked even when --help was given, since that option only sets a flag and the walk goes on.
    // --frames stays allowed beside --script.
    if (!o.script.empty() && (!o.screenshot.empty() || o.benchFrames > 0)) {
        error = "--script takes its pictures with screenshot steps: no --screenshot or "
                "--bench-frames with it";
        return std::nullopt;
    }
    return o;
}
