/*
 * Turns the JSON of a template or scene into nodes in two passes. The first walks the tree through
 * node, which calls one reader per group of keys, fills the NodeData and declares ids in the load
 * context, while component queues what it has read in pending_. The second, values, runs only if
 * the first found no error and reads the queued values into throwaway components, since a
 * reference may name an id that stands later in the file. Readers are called ahead of the running
 * result, as in "text(...) && ok", so that one failure does not keep the next from being reported.
 */
#include "platform/core/TemplateParser.h"

#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

// A key that node learns to read must be added here too, or knownKeys reports it as unknown.
const char* const kNodeKeys[] = {"id",       "name",  "tag",        "active",   "position",
                                 "rotation", "scale", "components", "children", "prefab"};

constexpr const char* kDefaultName = "Object";

// Every component of the file's own objects (an instance's come from its template), with the
// values as they finally stand, "set" included.
void resolveFields(NodeData& n) {
    for (auto& c : n.components) {
        c.resolveFields();
    }
    for (auto& child : n.children) {
        resolveFields(child);
    }
}

} // namespace

// For a scene the order of steps matters: the base's copy comes first, so that its ids are
// declared before this file's objects and its settings can be replaced, and "set" comes after the
// objects, when all that it may address stand in the tree.
bool TemplateParser::parse(const Json& data, bool isScene, Template& out) {
    bool ok = true;
    if (isScene) {
        bool derived = data.is_object() && data.contains("extends");
        // A derived scene may leave out "objects" and only change values or settings of its base.
        if (!data.is_object() || (!derived && !data.contains("objects")) ||
            (data.contains("objects") && !data["objects"].is_array())) {
            return ctx_.fail("a scene is an object with an \"objects\" array");
        }
        out.sceneSettings = Json::object();
        if (derived) {
            ok = extend(data, out);
        }
        if (data.contains("objects")) {
            LoadScope s(ctx_, "objects");
            const Json& objs = data["objects"];
            // The base's objects come first; each of this file's keeps its own index in messages.
            std::size_t first = out.roots.size();
            out.roots.resize(first + objs.size());
            for (std::size_t i = 0; i < objs.size(); ++i) {
                LoadScope si(ctx_, std::to_string(i));
                // With 3 objects in the base, this file's first one goes to out.roots[3] but is
                // reported as objects/0.
                ok = node(objs[i], out.roots[first + i]) && ok;
            }
        }
        // A setting given here replaces the base's whole value for that key; nested objects are
        // not merged.
        for (auto it = data.begin(); it != data.end(); ++it) {
            if (it.key() != "objects" && it.key() != "extends" && it.key() != "set") {
                out.sceneSettings[it.key()] = it.value();
            }
        }
        if (data.contains("set")) {
            ok = (derived
                      ? overrides(data["set"], out)
                      : ctx_.fail("\"set\" changes the values of a base scene: add \"extends\"")) &&
                 ok;
        }
    } else {
        // A template file is a single object, so "extends" and "set" are unknown keys in it.
        out.roots.resize(1);
        ok = node(data, out.roots[0]);
    }
    // Here ok stands first, so the value pass is skipped after an error: the ids it would check
    // references against may be incomplete by then.
    ok = ok && values();
    // Has to follow "set": override writes only to values, and a component copied from the base
    // may still carry the list worked out from its old ones.
    for (auto& root : out.roots) {
        resolveFields(root);
    }
    return ok;
}

// Fills one object and, through children, all below it. prefab runs after the texts because it
// supplies a name left empty and a tag left out, and before id, which takes the component types
// that prefab and components gather.
bool TemplateParser::node(const Json& j, NodeData& out) {
    if (!j.is_object()) {
        return ctx_.fail("expected an object");
    }
    bool ok = knownKeys(j);
    out.jsonPath = ctx_.where();
    ok = text(j, "id", out.id) && ok;
    ok = text(j, "name", out.name) && ok;
    ok = text(j, "tag", out.tag) && ok;
    ok = flag(j, "active", out.active) && ok;
    ok = vec3(j, "position", out.position) && ok;
    ok = vec3(j, "rotation", out.rotationDegrees) && ok;
    ok = vec3(j, "scale", out.scale) && ok;
    std::vector<const TypeInfo*> types;
    ok = prefab(j, out, types) && ok;
    if (out.name.empty()) {
        out.name = kDefaultName;
    }
    ok = components(j, out, types) && ok;
    ok = id(out, std::move(types)) && ok;
    ok = children(j, out) && ok;
    return ok;
}

bool TemplateParser::knownKeys(const Json& j) {
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : kNodeKeys) {
            known = known || it.key() == k;
        }
        if (!known) {
            LoadScope s(ctx_, it.key());
            ok = ctx_.fail("unknown key") && ok;
        }
    }
    return ok;
}

// A missing key is no error and leaves out as it was, so the defaults of NodeData stand; flag and
// vec3 work the same way.
bool TemplateParser::text(const Json& j, const char* key, std::string& out) {
    if (!j.contains(key)) {
        return true;
    }
    LoadScope s(ctx_, key);
    if (!j[key].is_string()) {
        return ctx_.fail("expected a text");
    }
    out = j[key].get<std::string>();
    return true;
}

bool TemplateParser::flag(const Json& j, const char* key, bool& out) {
    if (!j.contains(key)) {
        return true;
    }
    LoadScope s(ctx_, key);
    if (!j[key].is_boolean()) {
        return ctx_.fail("expected true or false");
    }
    out = j[key].get<bool>();
    return true;
}

// Whole numbers pass too: [1, 2, 3] is accepted, while [1, 2] or [1, 2, "3"] fails and leaves out
// untouched.
bool TemplateParser::vec3(const Json& j, const char* key, Vec3& out) {
    if (!j.contains(key)) {
        return true;
    }
    LoadScope s(ctx_, key);
    const Json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
        !v[2].is_number()) {
        return ctx_.fail("expected an array of 3 numbers");
    }
    out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
}

// The template's position, rotation, scale and active flag are not taken over here; the instance
// has those of its own JSON or the defaults.
bool TemplateParser::prefab(const Json& j, NodeData& out, std::vector<const TypeInfo*>& types) {
    if (!j.contains("prefab")) {
        return true;
    }
    LoadScope s(ctx_, "prefab");
    bool ok = true;
    if (!j["prefab"].is_string()) {
        ok = ctx_.fail("expected a resource path");
    } else {
        std::string error;
        out.prefab = resources_.loadTemplate(j["prefab"].get<std::string>(), &error);
        if (!out.prefab) {
            ok = ctx_.fail(error.empty() ? "template could not be loaded" : error);
        } else {
            // The instance is the template's root: its components, and its name and tag unless
            // the instance gives its own.
            for (const auto& c : out.prefab->root().components) {
                types.push_back(c.type);
            }
            // The two tests differ: an empty "name" still gets the template's, while an explicitly
            // empty "tag" stays empty.
            if (out.name.empty()) {
                out.name = out.prefab->root().name;
            }
            if (!j.contains("tag")) {
                out.tag = out.prefab->root().tag;
            }
        }
    }
    // Tested even when the template failed to load, so that both errors are reported.
    if (j.contains("components")) {
        ok = ctx_.fail("a prefab instance takes its components from the template") && ok;
    }
    return ok;
}

bool TemplateParser::components(const Json& j, NodeData& out, std::vector<const TypeInfo*>& types) {
    if (!j.contains("components")) {
        return true;
    }
    LoadScope s(ctx_, "components");
    const Json& comps = j["components"];
    if (!comps.is_array()) {
        return ctx_.fail("expected an array");
    }
    bool ok = true;
    // Sized before the loop because component stores the address of each element in pending_; a
    // vector growing step by step would move the earlier ones.
    out.components.resize(comps.size());
    for (std::size_t i = 0; i < comps.size(); ++i) {
        LoadScope si(ctx_, std::to_string(i));
        ok = component(comps[i], out.components[i]) && ok;
        if (out.components[i].type) {
            types.push_back(out.components[i].type);
        }
    }
    return ok;
}

// Checks only the shape, the type and the field names. The values are copied as raw JSON and wait
// for the second pass, which needs all ids declared.
bool TemplateParser::component(const Json& j, ComponentData& out) {
    out.jsonPath = ctx_.where();
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        return ctx_.fail("a component is an object with a \"type\"");
    }
    std::string name = j["type"].get<std::string>();
    out.type = Registry::instance().find(name);
    if (!out.type) {
        LoadScope s(ctx_, "type");
        return ctx_.fail("unknown component type \"" + name + "\"");
    }
    bool ok = flag(j, "enabled", out.enabled);
    out.values = Json::object();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") {
            continue;
        }
        if (!out.type->field(it.key())) {
            LoadScope s(ctx_, it.key());
            ok = ctx_.fail("unknown field of " + name) && ok;
            continue;
        }
        out.values[it.key()] = it.value();
    }
    pending_.push_back({&out, ctx_.where()});
    return ok;
}

// An object without an id is not declared. The ids of a base scene are in the context already, so
// using one of them again in the derived scene is a duplicate too.
bool TemplateParser::id(NodeData& out, std::vector<const TypeInfo*> types) {
    if (out.id.empty()) {
        return true;
    }
    bool ok = true;
    if (ctx_.hasId(out.id)) {
        LoadScope s(ctx_, "id");
        ok = ctx_.fail("id \"" + out.id + "\" is used twice");
    }
    ctx_.declareId(out.id, std::move(types));
    return ok;
}

// Comes after id in node, so a parent's id is declared first and a child that repeats it is the
// one reported.
bool TemplateParser::children(const Json& j, NodeData& out) {
    if (!j.contains("children")) {
        return true;
    }
    LoadScope s(ctx_, "children");
    const Json& kids = j["children"];
    if (!kids.is_array()) {
        return ctx_.fail("expected an array");
    }
    bool ok = true;
    out.children.resize(kids.size());
    for (std::size_t i = 0; i < kids.size(); ++i) {
        LoadScope si(ctx_, std::to_string(i));
        ok = node(kids[i], out.children[i]) && ok;
    }
    return ok;
}

bool TemplateParser::values() {
    bool ok = true;
    for (auto& [data, where] : pending_) {
        if (!data->type || !data->type->create) {
            // Without create there is nothing to read into, so such values are not checked here.
            continue;
        }
        auto probe = data->type->create();
        for (const auto& f : data->type->fields) {
            if (!data->values.contains(f.name)) {
                continue;
            }
            // The stored place starts with a slash, which is dropped to make a scope name:
            // "/objects/0/components/1" and the field speed give "objects/0/components/1/speed".
            LoadScope s(ctx_, where.substr(1) + "/" + f.name);
            ok = f.read(*probe, data->values[f.name], ctx_) && ok;
        }
    }
    return ok;
}

} // namespace engine
