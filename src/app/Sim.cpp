#include "app/Sim.h"

#include "app/GameSetup.h"
#include "platform/anim/Animator.h"
#include "platform/core/Action.h"
#include "platform/core/Address.h"
#include "platform/core/Log.h"
#include "platform/services/ScriptedService.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

namespace {

using engine::Json;

constexpr int kExitError = 2;

struct SimError {
    std::string message;
};

[[noreturn]] void fail(std::string message) {
    throw SimError{std::move(message)};
}

struct FieldAddress {
    engine::GameObject* object;
    engine::Component* component;
    const engine::TypeInfo* type;
    std::string member;
};

class Sim {
public:
    Sim(Game& game, std::ostream& out) : game_(game), eng_(game.engine()), out_(out) {}

    void run(const Json& script) {
        if (!script.is_array()) {
            fail("the script is not a JSON array of steps");
        }
        for (std::size_t i = 0; i < script.size(); ++i) {
            const Json& step = script[i];
            std::string kind = step.is_object() && !step.empty() ? step.begin().key() : "?";
            try {
                if (!step.is_object() || step.empty()) {
                    fail("a step is an object with one key");
                }
                runStep(step);
            } catch (const SimError& e) {
                fail("step " + std::to_string(i + 1) + " (" + kind + "): " + e.message);
            } catch (const Json::exception& e) {
                fail("step " + std::to_string(i + 1) + " (" + kind + "): " + e.what());
            }
        }
    }

private:
    void runStep(const Json& step) {
        if (step.contains("load")) {
            std::string error;
            if (!step["load"].is_string() ||
                !eng_.loadSceneNow(step["load"].get<std::string>(), &error)) {
                fail(error.empty() ? "unknown scene" : error);
            }
        } else if (step.contains("frames")) {
            frames(step["frames"].get<int>());
        } else if (step.contains("seconds")) {
            double s = step["seconds"].get<double>();
            frames(static_cast<int>(std::lround(s / eng_.config().headlessFrameSeconds)));
        } else if (step.contains("down") || step.contains("up")) {
            bool down = step.contains("down");
            engine::GameObject* o = object(step[down ? "down" : "up"].get<std::string>());
            eng_.input().queuePointer(down ? engine::PointerPhase::Down : engine::PointerPhase::Up,
                                      o);
        } else if (step.contains("click")) {
            engine::GameObject* o = object(step["click"].get<std::string>());
            auto* button = o->getComponent<engine::Button>();
            if (!button) {
                fail(engine::objectPath(*o) + " has no Button");
            }
            button->click();
        } else if (step.contains("key")) {
            eng_.input().queueKeyDown(step["key"].get<std::string>());
        } else if (step.contains("call")) {
            call(step);
        } else if (step.contains("set")) {
            set(step);
        } else if (step.contains("settings")) {
            writeSettings(step["settings"]);
        } else if (step.contains("save")) {
            writeSave(step["save"]);
        } else if (step.contains("service")) {
            std::string error;
            Json command = step.value("command", Json::object());
            if (!service(step["service"].get<std::string>())->runScriptCommand(command, error)) {
                fail(error);
            }
        } else if (step.contains("dump")) {
            dump(step["dump"]);
        } else {
            fail("unknown step \"" + step.begin().key() + "\"");
        }
    }

    void frames(int n) {
        if (n < 0) {
            fail("a negative number of frames");
        }
        for (int i = 0; i < n && !eng_.quitRequested(); ++i) {
            eng_.runFrame();
        }
    }

    engine::ScriptedService* service(const std::string& name) {
        for (auto* s : eng_.modulesOf<engine::ScriptedService>()) {
            if (s->scriptName() == name) {
                return s;
            }
        }
        fail("no scripted service \"" + name + "\"");
    }

    engine::GameObject* object(const std::string& address) {
        std::string error;
        engine::GameObject* o = engine::findByAddress(eng_, address, &error);
        if (!o) {
            fail(error);
        }
        return o;
    }

    // "ADDR#Type.member"
    FieldAddress fieldAddress(const std::string& spec) {
        auto hash = spec.rfind('#');
        auto dot = spec.rfind('.');
        if (hash == std::string::npos || dot == std::string::npos || dot < hash) {
            fail("expected ADDR#Type.member, got \"" + spec + "\"");
        }
        engine::GameObject* o = object(spec.substr(0, hash));
        std::string typeName = spec.substr(hash + 1, dot - hash - 1);
        const engine::TypeInfo* type = engine::Registry::instance().find(typeName);
        if (!type) {
            fail("unknown component type \"" + typeName + "\"");
        }
        engine::Component* c = o->getComponent(*type);
        if (!c) {
            fail(engine::objectPath(*o) + " has no " + typeName);
        }
        return {o, c, type, spec.substr(dot + 1)};
    }

    void call(const Json& step) {
        FieldAddress a = fieldAddress(step["call"].get<std::string>());
        const engine::OperationInfo* op = a.type->operation(a.member);
        if (!op) {
            fail("unknown operation " + a.type->name + "." + a.member);
        }
        std::vector<Json> args;
        if (step.contains("args")) {
            if (!step["args"].is_array()) {
                fail("\"args\" must be an array");
            }
            args = step["args"].get<std::vector<Json>>();
        }
        std::string bad = op->checkArgs(args);
        if (!bad.empty()) {
            fail(bad);
        }
        Json result = op->invoke(*a.component, args);
        if (op->hasResult) {
            out_ << Json{{"frame", eng_.time().frameCount()}, {"result", result}}.dump() << "\n";
        }
    }

    void set(const Json& step) {
        FieldAddress a = fieldAddress(step["set"].get<std::string>());
        const engine::FieldInfo* f = a.type->field(a.member);
        if (!f) {
            fail("unknown field " + a.type->name + "." + a.member);
        }
        if (!step.contains("value")) {
            fail("a set step needs a \"value\"");
        }
        engine::LoadContext ctx(engine::LoadContext::Mode::Apply, &eng_.resources(), "script");
        if (!f->read(*a.component, step["value"], ctx)) {
            fail(ctx.errors().empty() ? "bad value" : ctx.errors().front());
        }
    }

    void writeSettings(const Json& keys) {
        if (!keys.is_object()) {
            fail("expected {\"Key\": {\"int\": 1}}");
        }
        auto& s = game_.settings();
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const Json& v = it.value();
            if (!v.is_object() || v.size() != 1) {
                fail("key " + it.key() + ": expected {\"int\"|\"float\"|\"text\": value}");
            }
            std::string type = v.begin().key();
            const Json& value = v.begin().value();
            if (type == "int" && value.is_number_integer()) {
                s.setInt(it.key(), value.get<int32_t>());
            } else if (type == "float" && value.is_number()) {
                s.setFloat(it.key(), value.get<float>());
            } else if (type == "text" && value.is_string()) {
                s.setString(it.key(), value.get<std::string>());
            } else {
                fail("key " + it.key() + ": a value of the wrong type");
            }
        }
    }

    void writeSave(const Json& keys) {
        if (!keys.is_object()) {
            fail("expected {\"Key\": {\"bool\": true}}");
        }
        auto& s = game_.saveFile();
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const Json& v = it.value();
            if (!v.is_object() || v.size() != 1) {
                fail("key " + it.key() + ": expected {\"bool\"|\"int\"|\"float\"|\"text\": value}");
            }
            std::string type = v.begin().key();
            const Json& value = v.begin().value();
            if (type == "bool" && value.is_boolean()) {
                s.save(it.key(), value.get<bool>());
            } else if (type == "int" && value.is_number_integer()) {
                s.save(it.key(), value.get<int32_t>());
            } else if (type == "float" && value.is_number()) {
                s.save(it.key(), value.get<float>());
            } else if (type == "text" && value.is_string()) {
                s.save(it.key(), value.get<std::string>());
            } else {
                fail("key " + it.key() + ": a value of the wrong type");
            }
        }
    }

    Json dumpItem(const std::string& item) {
        auto starts = [&](const char* p) { return item.rfind(p, 0) == 0; };
        if (item == "log") {
            Json lines = Json::array();
            for (const auto& l : log_.lines()) {
                lines.push_back(
                    std::string(l.level == engine::LogLevel::Info ? "info: " : "warning: ") +
                    l.text);
            }
            log_.clear();
            return lines;
        }
        if (item == "scene") {
            return eng_.sceneName();
        }
        if (starts("exists:")) {
            return engine::findByAddress(eng_, item.substr(7)) != nullptr;
        }
        if (starts("active:")) {
            return object(item.substr(7))->activeInHierarchy();
        }
        if (starts("position:")) {
            engine::Vec3 p = object(item.substr(9))->transform().position();
            return Json::array({p.x, p.y, p.z});
        }
        if (starts("count:")) {
            std::string rest = item.substr(6);
            if (rest.rfind("tag:", 0) != 0) {
                fail("count takes tag:T");
            }
            int n = 0;
            for (auto* o : eng_.objects()) {
                n += o->tag() == rest.substr(4);
            }
            return n;
        }
        if (starts("anim:")) {
            std::string rest = item.substr(5);
            auto dot = rest.rfind('.');
            if (dot == std::string::npos) {
                fail("expected anim:ADDR.Param");
            }
            auto* a = object(rest.substr(0, dot))->getComponent<engine::Animator>();
            if (!a) {
                fail(rest.substr(0, dot) + " has no Animator");
            }
            return a->parameter(rest.substr(dot + 1));
        }
        if (starts("service:")) {
            return service(item.substr(8))->scriptState();
        }
        if (starts("settings:")) {
            return settingsValue(item.substr(9));
        }
        if (starts("save:")) {
            return saveValue(item.substr(5));
        }
        FieldAddress a = fieldAddress(item);
        const engine::FieldInfo* f = a.type->field(a.member);
        if (!f) {
            fail("unknown field " + a.type->name + "." + a.member);
        }
        return f->dump(*a.component);
    }

    Json settingsValue(const std::string& key) {
        auto v = game_.settings().peek(key);
        if (!v) {
            return nullptr;
        }
        return std::visit([](const auto& x) { return Json(x); }, *v);
    }

    Json saveValue(const std::string& key) {
        auto v = game_.saveFile().load(key);
        if (!v) {
            return nullptr;
        }
        return std::visit(
            [](const auto& x) -> Json {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, engine::SaveRecord>) {
                    return Json::parse(x.json, nullptr, false);
                } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
                    return x;
                } else {
                    Json a = Json::array();
                    for (int i = 0; i < T::length(); ++i) {
                        a.push_back(x[i]);
                    }
                    return a;
                }
            },
            *v);
    }

    void dump(const Json& items) {
        if (!items.is_array()) {
            fail("dump takes an array of items");
        }
        Json values = Json::object();
        for (const auto& item : items) {
            if (!item.is_string()) {
                fail("dump items are texts");
            }
            values[item.get<std::string>()] = dumpItem(item.get<std::string>());
        }
        out_ << Json{{"frame", eng_.time().frameCount()}, {"values", values}}.dump() << "\n";
    }

    Game& game_;
    engine::Engine& eng_;
    std::ostream& out_;
    engine::LogCapture log_;
};

std::filesystem::path makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kickchain-sim-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

} // namespace

int runSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GameOptions options;
    options.assetsDir = defaultAssetsDir();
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
                options.assetsDir = value();
            } else if (!a.empty() && a[0] == '-') {
                err << "kickchain sim: unknown option " << a << "\n";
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
        err << "usage: kickchain sim [--seed N] [--dt SECONDS] [--data-dir DIR] [--assets DIR] "
               "SCRIPT\n";
        return kExitError;
    }
    std::ifstream in(scriptPath);
    if (!in) {
        err << "kickchain sim: cannot read " << scriptPath << "\n";
        return kExitError;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    Json script = Json::parse(ss.str(), nullptr, false);
    if (script.is_discarded()) {
        err << "kickchain sim: " << scriptPath << ": malformed JSON\n";
        return kExitError;
    }
    if (ownDataDir) {
        options.dataDir = makeTempDir();
    }
    int code = 0;
    {
        engine::Log::setEchoToStderr(false);
        std::string error;
        auto game = Game::create(options, error);
        if (!game) {
            err << "kickchain sim: " << error << "\n";
            code = kExitError;
        } else {
            Sim sim(*game, out);
            try {
                sim.run(script);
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
