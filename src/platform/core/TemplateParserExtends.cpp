// A scene built on a base scene: the base's objects and settings copied, a handful of their values
// changed by address, the scene's own objects after them.
#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/TemplateParser.h"

#include <charconv>

namespace engine {
namespace {

// The values an address can name without "#Type". Each needs its own case in override, where the
// last branch treats whatever is left as scale.
const char* const kNodeValues[] = {"active", "position", "rotation", "scale"};

// Splits "Name[2]" into ("Name", 2); plain names have index 0, a malformed index gives -1.
int indexedName(const std::string& part, std::string& name) {
    name = part;
    if (part.empty() || part.back() != ']') {
        return 0;
    }
    auto open = part.rfind('[');
    int index = -1;
    if (open != std::string::npos) {
        // The number must fill the brackets: "Box[2]" gives 2, while "Box[]" and "Box[2x]" give
        // -1, which findNode matches with nothing.
        const char* first = part.data() + open + 1;
        const char* last = part.data() + part.size() - 1;
        auto [ptr, ec] = std::from_chars(first, last, index);
        if (ec != std::errc() || ptr != last) {
            index = -1;
        }
        name = part.substr(0, open);
    }
    return index;
}

// Searches depth first, a node before its children, and takes the first match. Objects inside an
// instance's template are not found, only children listed on the instance itself.
NodeData* findById(std::vector<NodeData>& nodes, const std::string& id) {
    for (NodeData& n : nodes) {
        if (n.id == id) {
            return &n;
        }
        if (NodeData* found = findById(n.children, id)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

bool TemplateParser::extend(const Json& data, Template& out) {
    LoadScope s(ctx_, "extends");
    if (!data["extends"].is_string()) {
        return ctx_.fail("expected the name of a scene");
    }
    std::string error;
    const Template* base = resources_.loadScene(data["extends"].get<std::string>(), &error);
    if (!base) {
        return ctx_.fail(error.empty() ? "base scene could not be loaded" : error);
    }
    // A copy, so that "set" and the objects added later change this scene and leave the loaded
    // base as it is.
    out.roots = base->roots;
    out.sceneSettings = base->sceneSettings;
    for (const NodeData& root : out.roots) {
        declareIds(root);
    }
    return true;
}

// node never runs over the copied base objects, so their ids are declared here; without this, the
// scene's own objects could not refer to them.
void TemplateParser::declareIds(const NodeData& node) {
    if (!node.id.empty()) {
        std::vector<const TypeInfo*> types;
        if (node.prefab) {
            for (const auto& c : node.prefab->root().components) {
                types.push_back(c.type);
            }
        }
        for (const auto& c : node.components) {
            types.push_back(c.type);
        }
        ctx_.declareId(node.id, std::move(types));
    }
    for (const NodeData& child : node.children) {
        declareIds(child);
    }
}

bool TemplateParser::overrides(const Json& set, Template& out) {
    LoadScope s(ctx_, "set");
    if (!set.is_object()) {
        return ctx_.fail("expected an object of addresses and values");
    }
    bool ok = true;
    for (auto it = set.begin(); it != set.end(); ++it) {
        // override opens no scope for the address itself, so this one puts its messages at the
        // address concerned.
        LoadScope si(ctx_, it.key());
        ok = override(it.key(), it.value(), out) && ok;
    }
    return ok;
}

bool TemplateParser::override(const std::string& address, const Json& value, Template& out) {
    auto hash = address.find('#');
    // With a "#" the first dot after it counts, otherwise the last dot, so dots in object names do
    // no harm. "id:door#Mover.speed" splits into "id:door", "Mover" and "speed";
    // "path:/A.1/B.active" into "path:/A.1/B" and "active".
    auto dot = hash == std::string::npos ? address.rfind('.') : address.find('.', hash);
    if (dot == std::string::npos || dot + 1 == address.size()) {
        return ctx_.fail("an address is OBJECT#Type.field or OBJECT.active (or .position, "
                         ".rotation, .scale)");
    }
    std::string object = address.substr(0, hash == std::string::npos ? dot : hash);
    NodeData* target = findNode(object, out);
    // findNode has already reported why.
    if (!target) {
        return false;
    }
    std::string field = address.substr(dot + 1);
    if (hash == std::string::npos) {
        bool known = false;
        for (const char* k : kNodeValues) {
            known = known || field == k;
        }
        if (!known) {
            return ctx_.fail("an object's own values are active, position, rotation and scale");
        }
        // flag and vec3 look their value up by key, so the bare value is wrapped in an object
        // under its field name.
        Json one = Json::object();
        one[field] = value;
        NodeData changed = *target;
        bool ok = field == "active"     ? flag(one, "active", changed.active)
                  : field == "position" ? vec3(one, "position", changed.position)
                  : field == "rotation" ? vec3(one, "rotation", changed.rotationDegrees)
                                        : vec3(one, "scale", changed.scale);
        if (ok) {
            *target = std::move(changed);
        }
        return ok;
    }
    // The type is matched by its exact name and the first hit is used, so a second component of
    // the same type on one object cannot be addressed.
    std::string typeName = address.substr(hash + 1, dot - hash - 1);
    // An instance node holds no components of its own, so there would be nothing to write to.
    if (target->prefab) {
        return ctx_.fail("\"" + object + "\" is an instance of " + target->prefab->path +
                         ": its components come from the template");
    }
    for (ComponentData& c : target->components) {
        if (c.type->name != typeName) {
            continue;
        }
        if (!c.type->field(field)) {
            return ctx_.fail("unknown field of " + typeName);
        }
        // The base's components are not in pending_, so their new values are checked here, and
        // stored only if the check passes.
        if (!checkValue(*c.type, field, value)) {
            return false;
        }
        c.values[field] = value;
        return true;
    }
    return ctx_.fail("\"" + object + "\" carries no " + typeName);
}

// Reports its own failures, so callers only pass a null on. The result points into the tree of out
// and lasts only while the vectors holding it stay unchanged.
NodeData* TemplateParser::findNode(const std::string& object, Template& out) {
    if (object.rfind("id:", 0) == 0) {
        NodeData* n = findById(out.roots, object.substr(3));
        if (!n) {
            ctx_.fail("no object with the id \"" + object.substr(3) + "\"");
        }
        return n;
    }
    if (object.rfind("path:/", 0) != 0) {
        ctx_.fail("an object is named id:ID or path:/Name/Name");
        return nullptr;
    }
    std::vector<NodeData>* level = &out.roots;
    NodeData* current = nullptr;
    // Drops the 6 characters of "path:/". For "path:/House/Box[1]" the first turn finds House
    // among the roots, the second takes the second Box among its children.
    std::string rest = object.substr(6);
    while (true) {
        auto slash = rest.find('/');
        std::string name;
        int index = indexedName(rest.substr(0, slash), name);
        current = nullptr;
        int seen = 0;
        for (NodeData& n : *level) {
            // seen grows only on a name match, because the tests before it must hold first: among
            // Box, Lamp, Box, the part "Box[1]" takes the third node.
            if (index >= 0 && n.name == name && seen++ == index) {
                current = &n;
                break;
            }
        }
        if (!current) {
            ctx_.fail("no object at \"" + object + "\"");
            return nullptr;
        }
        if (slash == std::string::npos) {
            return current;
        }
        rest = rest.substr(slash + 1);
        level = &current->children;
    }
}

// The caller must have made sure that the type has the field, as override does: the lookup is used
// without a test. A type without create passes unchecked.
bool TemplateParser::checkValue(const TypeInfo& type, const std::string& field, const Json& value) {
    if (!type.create) {
        return true;
    }
    const FieldInfo* f = type.field(field);
    auto probe = type.create();
    return f->read(*probe, value, ctx_);
}

} // namespace engine
