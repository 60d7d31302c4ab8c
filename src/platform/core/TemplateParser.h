#pragma once
// Reads the JSON of a template or a scene into its object tree, checking every value on the way:
// an unknown key, a value of the wrong kind, an unknown component type or field, a repeated id
// or a dangling reference is an error at its place in the file. Every error of the file is
// recorded in the load context, so that one pass reports them all.
//
// An object:     {"id", "name", "tag", "active", "position", "rotation", "scale",
//                 "components": [...], "children": [...]} or an instance {"prefab": "path", ...}
// A component:   {"type": "Name", "enabled": bool, "<field>": value, ...}
// A scene:       {"objects": [object, ...], other keys: the scene's settings}
// A scene built on another: {"extends": "BaseScene", "set": {"ADDRESS": value, ...},
//                 "objects": [its own objects, after the base's]}. It starts as a copy of the base
//                 scene's objects and settings; each address of "set" names one value of them,
//                 "id:ID" or "path:/Name/Name" followed by "#Type.field" or by ".active",
//                 ".position", ".rotation" or ".scale". Its own objects may refer to the base's
//                 ids.
#include "platform/core/Template.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

class LoadContext;
class Resources;

class TemplateParser {
public:
    // Templates named by prefab instances are loaded through `resources`.
    TemplateParser(Resources& resources, LoadContext& ctx) : resources_(resources), ctx_(ctx) {}

    // The whole file into `out`; false when any part of it is wrong.
    bool parse(const Json& data, bool isScene, Template& out);

private:
    // The base scene's objects and settings into `out`, its ids declared for references.
    bool extend(const Json& data, Template& out);
    void declareIds(const NodeData& node);
    // The values of "set", once every id of both files is known.
    bool overrides(const Json& set, Template& out);
    bool override(const std::string& address, const Json& value, Template& out);
    NodeData* findNode(const std::string& object, Template& out);
    bool node(const Json& j, NodeData& out);
    bool knownKeys(const Json& j);
    bool text(const Json& j, const char* key, std::string& out);
    bool flag(const Json& j, const char* key, bool& out);
    bool vec3(const Json& j, const char* key, Vec3& out);
    // The types of the node's components are gathered in `types`, for references to its id.
    bool prefab(const Json& j, NodeData& out, std::vector<const TypeInfo*>& types);
    bool components(const Json& j, NodeData& out, std::vector<const TypeInfo*>& types);
    bool component(const Json& j, ComponentData& out);
    bool id(NodeData& out, std::vector<const TypeInfo*> types);
    bool children(const Json& j, NodeData& out);
    // Once every id of the file is known: each field value is read into a throwaway component,
    // which checks types, references and the templates and assets it names.
    bool values();
    // One value read into a throwaway component of its type.
    bool checkValue(const TypeInfo& type, const std::string& field, const Json& value);

    Resources& resources_;
    LoadContext& ctx_;
    // Components with where they stand, for the value pass.
    std::vector<std::pair<const ComponentData*, std::string>> pending_;
};

} // namespace engine
