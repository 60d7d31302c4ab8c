/*
 * Plays a script of steps against a game without a window and reports the outcome as an exit code,
 * 0 or 2. The options are read first, then the script file, and only then is the data folder made
 * and the game created, so a typing mistake costs no start-up. A SimContext ties the game, the
 * output stream and the captured log together for the steps. Dumps go to the output stream and
 * complaints to the error stream, which keeps the JSON lines readable by a program.
 */
#include "app/Sim.h"

#include "app/SimScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

using engine::Json;
using sim::SimError;

// Shared by bad options, an unreadable script, a game that cannot be created and a failing step;
// only the error text tells them apart.
constexpr int kExitError = 2;

// Options are read the same in every locale; a value that is not whole, has anything after it or
// is out of range is refused (what() says why, after the option's name).
template <class T> T parseWhole(const std::string& text) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // With uint32_t, "42" ends at the end of the text, "42x" stops at the x, "" and "-1" are
    // invalid arguments, and 4294967296 is out of range.
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(": '" + text + "' is not a whole number from 0 to " +
                                    std::to_string(std::numeric_limits<T>::max()));
    }
    return v;
}

// A frame lasts at least a tenth of a millisecond and at most one second.
constexpr double kMinFrameSeconds = 0.0001;
constexpr double kMaxFrameSeconds = 1.0;

// Goes through a stream with the classic locale so that the decimal separator is a point whatever
// the user's locale is.
float parseFrameSeconds(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0.0;
    // The stream skips leading blanks by itself, so they are refused by hand first. The peek then
    // makes sure nothing follows the number: "0.02" passes, "0.02s" does not.
    const bool whole = !text.empty() && !std::isspace(static_cast<unsigned char>(text[0])) &&
                       (in >> v) && in.peek() == std::char_traits<char>::eof();
    if (!whole || !std::isfinite(v) || v < kMinFrameSeconds || v > kMaxFrameSeconds) {
        throw std::invalid_argument(": '" + text + "' is not a number of seconds from 0.0001 to 1");
    }
    return static_cast<float>(v);
}

// mkdtemp replaces the X's in place and creates the folder, which is why the pattern is a writable
// string of its own. Returns an empty path on failure.
std::filesystem::path makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kickchain-sim-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

} // namespace

const char* simUsage() {
    return "usage: kickchain sim [--seed N] [--dt SECONDS] [--data-dir DIR] [--assets DIR]... "
           "[--store-page URL] SCRIPT\n"
           "  runs SCRIPT (a JSON array of steps, docs/sim.md) headless and prints each dump as a\n"
           "  JSON line; --data-dir keeps the player data (default: a fresh temporary folder),\n"
           "  --assets replaces the assets folder (further ones are searched after it),\n"
           "  --store-page plays as a build with that store page (\"\" for none).\n";
}

int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameOptions options;
    options.assetsDir = defaultAssetsDir();
    // assetsDir already holds the default folder, so testing it for empty could not tell whether
    // --assets was seen.
    bool assetsGiven = false;
    std::string scriptPath;
    // Decides both the making and the removal of the folder, so one named with --data-dir is kept
    // after the run.
    bool ownDataDir = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i to the value and returns it. The reference a stays bound to the option itself,
        // so later messages still name the option. A missing value ends the process here, before a
        // game or folder exists.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                err << "kickchain sim: " << a << " needs a value\n";
                std::exit(kExitError);
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            out << simUsage();
            return 0;
        }
        try {
            if (a == "--seed") {
                options.seed = parseWhole<uint32_t>(value());
            } else if (a == "--dt") {
                options.frameSeconds = parseFrameSeconds(value());
            } else if (a == "--data-dir") {
                options.dataDir = value();
                ownDataDir = false;
            } else if (a == "--store-page") {
                options.storePageUrl = value();
            } else if (a == "--assets") {
                // The first replaces the default folder; each further one is searched after it.
                if (assetsGiven) {
                    options.assetSearchDirs.push_back(value());
                } else {
                    options.assetsDir = value();
                    assetsGiven = true;
                }
            } else if (!a.empty() && a[0] == '-') {
                err << "kickchain sim: unknown option " << a << "\n" << simUsage();
                return kExitError;
            } else {
                scriptPath = a;
            }
        } catch (const std::exception& e) {
            // The parsers' messages begin with a colon so that they join on here: "bad value for
            // --dt: '5' is not a number of seconds from 0.0001 to 1".
            err << "kickchain sim: bad value for " << a << e.what() << "\n";
            return kExitError;
        }
    }
    if (scriptPath.empty()) {
        err << "kickchain sim: no script given\n" << simUsage();
        return kExitError;
    }
    Json script;
    std::string readError;
    if (!sim::readScript(scriptPath, script, readError)) {
        err << "kickchain sim: " << readError << "\n";
        return kExitError;
    }
    if (ownDataDir) {
        options.dataDir = makeTempDir();
    }
    // Failures from here on set this instead of returning, because the echo must be switched back
    // on and the temporary folder removed.
    int code = 0;
    {
        engine::Log::setEchoToStderr(false);
        engine::LogCapture log;
        std::string error;
        auto game = Game::create(options, error);
        if (!game) {
            err << "kickchain sim: " << error << "\n";
            code = kExitError;
        } else {
            sim::SimContext ctx(*game, out, log);
            try {
                // SimError does not derive from std::exception, so it needs a handler of its own
                // type.
                sim::runScript(ctx, script);
            } catch (const SimError& e) {
                err << "kickchain sim: " << e.message << "\n";
                code = kExitError;
            }
        }
        engine::Log::setEchoToStderr(true);
    }
    // Comes after the block so that the game is destroyed before its folder is deleted. The error
    // code overload keeps a failed removal from throwing or changing the exit code.
    if (ownDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    }
    return code;
}
