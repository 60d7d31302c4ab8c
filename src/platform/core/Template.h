#pragma once
// A template or scene read from a data file and fully validated: an object tree with component
// field values. Nothing is created from data that failed to validate.
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

#include <string>
#include <vector>

namespace engine {

class Template;

// A reference to a template by its resource path, resolved when the referring data loads.
struct TemplateRef {
    const Template* target = nullptr;
    std::string path;
    explicit operator bool() const { return target != nullptr; }
    const Template* operator->() const { return target; }
};

struct ComponentData {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    Json values;          // the field values as written
    std::string jsonPath; // where they stand in the file
};

struct NodeData {
    std::string id;
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position{0.0f};
    Vec3 rotationDegrees{0.0f};
    Vec3 scale{1.0f};
    std::vector<ComponentData> components;
    std::vector<NodeData> children;
    // Set when this node is an instance of another template (its components come from there).
    const Template* prefab = nullptr;
    std::string jsonPath;
};

class Template {
public:
    std::string path;            // resource path ("Campinho/1") or scene name
    std::string file;            // the data file, for messages
    std::vector<NodeData> roots; // one for a template, any number for a scene
    Json sceneSettings;          // a scene's extra settings (objects aside)

    const NodeData& root() const { return roots.front(); }
    // Total objects and components (for benchmarks and checks).
    int objectCount() const;
    int componentCount() const;
};

} // namespace engine
