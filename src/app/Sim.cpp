#include "app/Sim.h"

#include "app/SimScript.h"

#include <cstdlib>
#include <ostream>
#include <system_error>

namespace {

using engine::Json;
using sim::SimError;

constexpr int kExitError = 2;

std::filesystem::path makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kickchain-sim-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

} // namespace

const char* simUsage() {
    return "usage: kickchain sim [--seed N] [--dt SECONDS] [--data-dir DIR] [--assets DIR]... "
           "SCRIPT\n"
           "  runs SCRIPT (a JSON array of steps, docs/sim.md) headless and prints each dump as a\n"
           "  JSON line; --data-dir keeps the player data (default: a fresh temporary folder),\n"
           "  --assets replaces the assets folder (further ones are searched after it).\n";
}

int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameOptions options;
    options.assetsDir = defaultAssetsDir();
    bool assetsGiven = false;
    std::string scriptPath;
    bool ownDataDir = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
                options.seed = static_cast<uint32_t>(std::stoul(value()));
            } else if (a == "--dt") {
                options.frameSeconds = std::stof(value());
                if (!(options.frameSeconds > 0.0f)) {
                    throw std::invalid_argument("dt");
                }
            } else if (a == "--data-dir") {
                options.dataDir = value();
                ownDataDir = false;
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
        } catch (const std::exception&) {
            err << "kickchain sim: bad value for " << a << "\n";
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
                sim::runScript(ctx, script);
            } catch (const SimError& e) {
                err << "kickchain sim: " << e.message << "\n";
                code = kExitError;
            }
        }
        engine::Log::setEchoToStderr(true);
    }
    if (ownDataDir) {
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    }
    return code;
}
