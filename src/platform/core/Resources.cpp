#include "platform/core/Resources.h"

#include "platform/core/Component.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Log.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

const char* const kNodeKeys[] = {"id",       "name",  "tag",        "active",   "position",
                                 "rotation", "scale", "components", "children", "prefab"};

bool readVec3(const Json& j, LoadContext& ctx, Vec3& out) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number()) {
        return ctx.fail("expected an array of 3 numbers");
    }
    out = Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
}

struct Parser {
    Resources& resources;
    LoadContext& ctx;
    // Components with their data, for the value pass once every id is known.
    std::vector<std::pair<const ComponentData*, std::string>> pending;

    bool node(const Json& j, NodeData& out) {
        if (!j.is_object()) {
            return ctx.fail("expected an object");
        }
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : kNodeKeys) {
                known = known || it.key() == k;
            }
            if (!known) {
                LoadScope s(ctx, it.key());
                ok = ctx.fail("unknown key") && ok;
            }
        }
        out.jsonPath = ctx.where();
        auto text = [&](const char* key, std::string& dst) {
            if (!j.contains(key)) {
                return true;
            }
            LoadScope s(ctx, key);
            if (!j[key].is_string()) {
                return ctx.fail("expected a text");
            }
            dst = j[key].get<std::string>();
            return true;
        };
        ok = text("id", out.id) && ok;
        ok = text("name", out.name) && ok;
        ok = text("tag", out.tag) && ok;
        if (j.contains("active")) {
            LoadScope s(ctx, "active");
            if (!j["active"].is_boolean()) {
                ok = ctx.fail("expected true or false");
            } else {
                out.active = j["active"].get<bool>();
            }
        }
        if (j.contains("position")) {
            LoadScope s(ctx, "position");
            ok = readVec3(j["position"], ctx, out.position) && ok;
        }
        if (j.contains("rotation")) {
            LoadScope s(ctx, "rotation");
            ok = readVec3(j["rotation"], ctx, out.rotationDegrees) && ok;
        }
        if (j.contains("scale")) {
            LoadScope s(ctx, "scale");
            ok = readVec3(j["scale"], ctx, out.scale) && ok;
        }
        std::vector<const TypeInfo*> types;
        if (j.contains("prefab")) {
            LoadScope s(ctx, "prefab");
            if (!j["prefab"].is_string()) {
                ok = ctx.fail("expected a resource path");
            } else {
                std::string error;
                out.prefab = resources.loadTemplate(j["prefab"].get<std::string>(), &error);
                if (!out.prefab) {
                    ok = ctx.fail(error.empty() ? "template could not be loaded" : error);
                } else {
                    for (const auto& c : out.prefab->root().components) {
                        types.push_back(c.type);
                    }
                    if (out.name.empty()) {
                        out.name = out.prefab->root().name;
                    }
                    if (!j.contains("tag")) {
                        out.tag = out.prefab->root().tag;
                    }
                }
            }
            if (j.contains("components")) {
                ok = ctx.fail("a prefab instance takes its components from the template") && ok;
            }
        }
        if (out.name.empty()) {
            out.name = "Object";
        }
        if (j.contains("components")) {
            LoadScope s(ctx, "components");
            const Json& comps = j["components"];
            if (!comps.is_array()) {
                ok = ctx.fail("expected an array");
            } else {
                out.components.resize(comps.size());
                for (std::size_t i = 0; i < comps.size(); ++i) {
                    LoadScope si(ctx, std::to_string(i));
                    ok = component(comps[i], out.components[i]) && ok;
                    if (out.components[i].type) {
                        types.push_back(out.components[i].type);
                    }
                }
            }
        }
        if (!out.id.empty()) {
            if (ctx.hasId(out.id)) {
                LoadScope s(ctx, "id");
                ok = ctx.fail("id \"" + out.id + "\" is used twice") && ok;
            }
            ctx.declareId(out.id, types);
        }
        if (j.contains("children")) {
            LoadScope s(ctx, "children");
            const Json& kids = j["children"];
            if (!kids.is_array()) {
                ok = ctx.fail("expected an array");
            } else {
                out.children.resize(kids.size());
                for (std::size_t i = 0; i < kids.size(); ++i) {
                    LoadScope si(ctx, std::to_string(i));
                    ok = node(kids[i], out.children[i]) && ok;
                }
            }
        }
        return ok;
    }

    bool component(const Json& j, ComponentData& out) {
        out.jsonPath = ctx.where();
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            return ctx.fail("a component is an object with a \"type\"");
        }
        std::string name = j["type"].get<std::string>();
        out.type = Registry::instance().find(name);
        if (!out.type) {
            LoadScope s(ctx, "type");
            return ctx.fail("unknown component type \"" + name + "\"");
        }
        bool ok = true;
        if (j.contains("enabled")) {
            LoadScope s(ctx, "enabled");
            if (!j["enabled"].is_boolean()) {
                ok = ctx.fail("expected true or false");
            } else {
                out.enabled = j["enabled"].get<bool>();
            }
        }
        out.values = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled") {
                continue;
            }
            if (!out.type->field(it.key())) {
                LoadScope s(ctx, it.key());
                ok = ctx.fail("unknown field of " + name) && ok;
                continue;
            }
            out.values[it.key()] = it.value();
        }
        pending.push_back({&out, ctx.where()});
        return ok;
    }

    // Every field value is read into a throwaway component, which checks types, references and
    // the templates and assets it names.
    bool values() {
        bool ok = true;
        for (auto& [data, where] : pending) {
            if (!data->type || !data->type->create) {
                continue;
            }
            auto probe = data->type->create();
            for (const auto& f : data->type->fields) {
                if (!data->values.contains(f.name)) {
                    continue;
                }
                LoadScope s(ctx, where.substr(1) + "/" + f.name);
                ok = f.read(*probe, data->values[f.name], ctx) && ok;
            }
        }
        return ok;
    }
};

std::string joinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (std::size_t i = 0; i < errors.size() && i < 5; ++i) {
        out += (i ? "\n" : "") + errors[i];
    }
    if (errors.size() > 5) {
        out += "\n(" + std::to_string(errors.size() - 5) + " more)";
    }
    return out;
}

} // namespace

Resources::Resources(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

const Template* Resources::loadTemplate(std::string_view path, std::string* error) {
    std::string key(path);
    return load("t:" + key, root_ / "Resources" / (key + ".json"), false, nullptr, error);
}

bool Resources::hasTemplate(std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(root_ / "Resources" / (std::string(path) + ".json"),
                                            ec);
}

const Template* Resources::loadScene(std::string_view name, std::string* error) {
    std::string key(name);
    return load("s:" + key, root_ / "Scenes" / (key + ".json"), true, nullptr, error);
}

const Template* Resources::loadTemplateFromJson(const std::string& path, const Json& data,
                                                bool isScene, std::string* error) {
    return load((isScene ? "s:" : "t:") + path, path, isScene, &data, error);
}

std::vector<std::string> Resources::buildScenes() const {
    std::ifstream in(root_ / "Scenes" / "build.json");
    if (!in) {
        return {};
    }
    Json j = Json::parse(in, nullptr, false);
    std::vector<std::string> out;
    if (j.is_object() && j.contains("scenes") && j["scenes"].is_array()) {
        for (const auto& s : j["scenes"]) {
            if (s.is_string()) {
                out.push_back(s.get<std::string>());
            }
        }
    }
    return out;
}

const Template* Resources::load(const std::string& key, const std::filesystem::path& file,
                                bool isScene, const Json* inMemory, std::string* error) {
    auto setError = [&](const std::string& msg) -> const Template* {
        Log::warning(msg);
        if (error) {
            *error = msg;
        }
        return nullptr;
    };
    if (auto it = templates_.find(key); it != templates_.end()) {
        return it->second.get();
    }
    std::string display = file.string();
    if (loading_.count(key)) {
        return setError(display + ": template includes itself");
    }
    Json data;
    if (inMemory) {
        data = *inMemory;
    } else {
        std::ifstream in(file);
        if (!in) {
            return setError((isScene ? "Scene not found: " : "Template not found: ") +
                            key.substr(2) + " (" + display + ")");
        }
        std::stringstream ss;
        ss << in.rdbuf();
        data = Json::parse(ss.str(), nullptr, false);
        if (data.is_discarded()) {
            return setError(display + ": malformed JSON");
        }
    }

    loading_.insert(key);
    auto tmpl = std::make_unique<Template>();
    tmpl->path = key.substr(2);
    tmpl->file = display;
    LoadContext ctx(LoadContext::Mode::Validate, this, display);
    Parser parser{*this, ctx, {}};
    bool ok = true;
    if (isScene) {
        if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
            ok = ctx.fail("a scene is an object with an \"objects\" array");
        } else {
            LoadScope s(ctx, "objects");
            const Json& objs = data["objects"];
            tmpl->roots.resize(objs.size());
            for (std::size_t i = 0; i < objs.size(); ++i) {
                LoadScope si(ctx, std::to_string(i));
                ok = parser.node(objs[i], tmpl->roots[i]) && ok;
            }
            tmpl->sceneSettings = data;
            tmpl->sceneSettings.erase("objects");
        }
    } else {
        tmpl->roots.resize(1);
        ok = parser.node(data, tmpl->roots[0]);
    }
    ok = ok && parser.values();
    loading_.erase(key);
    if (!ok || !ctx.errors().empty()) {
        return setError(joinErrors(ctx.errors()));
    }
    const Template* raw = tmpl.get();
    templates_[key] = std::move(tmpl);
    return raw;
}

std::shared_ptr<void> Resources::loadAssetAny(std::type_index type, const std::string& path,
                                              std::string* error) {
    auto key = std::make_pair(type, path);
    if (auto it = assets_.find(key); it != assets_.end()) {
        return it->second;
    }
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        if (error) {
            *error = "no loader for the asset " + path;
        }
        return nullptr;
    }
    std::string err;
    auto asset = loader->second(root_ / path, err);
    if (!asset) {
        if (error) {
            *error = "asset " + path + ": " + (err.empty() ? "could not be loaded" : err);
        }
        return nullptr;
    }
    assets_[key] = asset;
    return asset;
}

} // namespace engine
