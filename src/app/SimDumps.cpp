// The dump items of a sim script, one table entry each (docs/sim.md lists them for script
// writers). Field addresses (ADDR#Type.field) are what matches no entry.
#include "app/SimScript.h"

#include "app/WidgetDump.h"

#include "audio/AudioManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Address.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/ScriptedService.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/UiView.h"

namespace sim {
namespace {

// The log lines since the previous dump.
Json log(SimContext& sim, const std::string&) {
    Json lines = Json::array();
    for (const auto& l : sim.log.lines()) {
        lines.push_back(std::string(l.level == engine::LogLevel::Info ? "info: " : "warning: ") +
                        l.text);
    }
    sim.log.clear();
    return lines;
}

// The name of the scene now loaded.
Json scene(SimContext& sim, const std::string&) {
    return sim.eng.sceneName();
}

Json exists(SimContext& sim, const std::string& address) {
    return engine::findByAddress(sim.eng, address) != nullptr;
}

Json active(SimContext& sim, const std::string& address) {
    return sim.object(address)->activeInHierarchy();
}

Json position(SimContext& sim, const std::string& address) {
    engine::Vec3 p = sim.object(address)->transform().position();
    return Json::array({p.x, p.y, p.z});
}

Json count(SimContext& sim, const std::string& rest) {
    if (rest.rfind("tag:", 0) != 0) {
        fail("count takes tag:T");
    }
    int n = 0;
    for (auto* o : sim.eng.objects()) {
        n += o->tag() == rest.substr(4);
    }
    return n;
}

// "ADDR.Param"
Json anim(SimContext& sim, const std::string& rest) {
    auto dot = rest.rfind('.');
    if (dot == std::string::npos) {
        fail("expected anim:ADDR.Param");
    }
    auto* a = sim.object(rest.substr(0, dot))->getComponent<engine::Animator>();
    if (!a) {
        fail(rest.substr(0, dot) + " has no Animator");
    }
    return a->parameter(rest.substr(dot + 1));
}

Json service(SimContext& sim, const std::string& name) {
    return sim.service(name)->scriptState();
}

// A mixer of the audio folder by name, with its exposed parameters.
Json mixer(SimContext& sim, const std::string& name) {
    std::string error;
    auto m =
        sim.eng.resources().loadAsset<engine::AudioMixer>("Audio/Mixers/" + name + ".json", &error);
    if (!m) {
        fail("no mixer " + name + (error.empty() ? "" : ": " + error));
    }
    float volume = 0.0f;
    float cutoff = 0.0f;
    m->getFloat("volume", volume);
    m->getFloat("CutoffFreq", cutoff);
    return Json{{"volume", volume}, {"CutoffFreq", cutoff}};
}

Json settings(SimContext& sim, const std::string& key) {
    auto v = sim.game.settings().peek(key);
    if (!v) {
        return nullptr;
    }
    return std::visit([](const auto& x) { return Json(x); }, *v);
}

Json save(SimContext& sim, const std::string& key) {
    auto v = sim.game.saveFile().load(key);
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

// What the run costs now: live objects, per-frame and physics-step components, and the colliders
// and bodies that took part in the last physics step.
Json stats(SimContext& sim, const std::string&) {
    auto* physics = sim.eng.module<engine::PhysicsWorld>();
    return Json{{"objects", sim.eng.objects().size()},
                {"perFrame", sim.eng.perFrameComponents()},
                {"physicsStep", sim.eng.physicsStepComponents()},
                {"bodies", physics ? physics->bodiesInWorld() : 0},
                {"colliders", physics ? physics->collidersInWorld() : 0}};
}

// A named sound effect of the shared AudioManager: whether it plays now, and the pitch and
// volume its source plays with.
Json sound(SimContext& sim, const std::string& name) {
    auto* audio = sim.eng.findComponent<AudioManager>();
    if (!audio) {
        fail("no AudioManager in the scene");
    }
    const Sound* s = audio->findSound(name);
    if (!s) {
        fail("no sound named " + name);
    }
    if (!s->source) {
        return nullptr;
    }
    return Json{{"playing", s->source->isPlaying()},
                {"pitch", s->source->pitch},
                {"volume", s->source->volume}};
}

// Every widget drawn now and where: only in the window, whose renderer knows how texts are drawn.
Json widgets(SimContext& sim, const std::string&) {
    std::vector<engine::UiView*> views = sim.eng.modulesOf<engine::UiView>();
    if (views.empty()) {
        fail("widgets: only in the window (kickchain play --script)");
    }
    return dumpWidgets(sim.eng, *views.front());
}

constexpr DumpHandler kDumps[] = {
    {"log", true, log},           {"exists:", false, exists},
    {"active:", false, active},   {"position:", false, position},
    {"count:", false, count},     {"anim:", false, anim},
    {"service:", false, service}, {"settings:", false, settings},
    {"save:", false, save},       {"scene", true, scene},
    {"stats", true, stats},       {"sound:", false, sound},
    {"mixer:", false, mixer},     {"widgets", true, widgets},
};

} // namespace

std::span<const DumpHandler> dumpHandlers() {
    return kDumps;
}

} // namespace sim
