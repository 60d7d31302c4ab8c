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

// One value a component's data sets: its field (an index into the type's fields), the value and
// its place in the file, for messages.
struct FieldValue {
    std::size_t field = 0;
    Json value;
    std::string path;
};

struct ComponentData {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    Json values;          // the field values as written
    std::string jsonPath; // where they stand in the file

    // The values in the order of the type's fields, worked out once (when the file is read, or
    // at the first use of data put together by hand), so that creating a component from the data
    // looks nothing up. resolveFields works them out again after `values` changed.
    const std::vector<FieldValue>& fieldValues() const;
    void resolveFields();

private:
    void resolve() const;

    mutable std::vector<FieldValue> fieldValues_;
    mutable bool resolved_ = false;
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
