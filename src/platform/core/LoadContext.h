#pragma once
// What a field reader needs while data is read into components: where in which file it is (for
// error messages), how references to objects of the same file resolve, and where templates and
// assets come from. A validating context only checks; an applying one writes and resolves.
#include "platform/core/TypeInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Resources;
class Template;

class LoadContext {
public:
    enum class Mode { Validate, Apply };

    LoadContext(Mode mode, Resources* resources, std::string file)
        : mode_(mode), resources_(resources), file_(std::move(file)) {}

    bool validating() const { return mode_ == Mode::Validate; }
    Resources* resources() const { return resources_; }

    // JSON path of the value being read, e.g. "/objects/2/components/0/velocidade".
    void push(const std::string& segment) { path_.push_back(segment); }
    void pop() { path_.pop_back(); }
    // While set, the path starts with `prefix` (kept by reference, not copied): the builder names
    // the place of each value it reads this way. Null clears it.
    void setPrefix(const std::string* prefix) { prefix_ = prefix; }
    std::string where() const;

    // Records an error at the current path; always returns false.
    bool fail(const std::string& message);
    const std::vector<std::string>& errors() const { return errors_; }

    // Objects of the same file by id. While validating, the component types of each id are
    // known; while applying, the objects themselves.
    void declareId(const std::string& id, std::vector<const TypeInfo*> components);
    void bindId(const std::string& id, GameObject* object);
    bool hasId(const std::string& id) const;
    bool idHasComponent(const std::string& id, const TypeInfo& type) const;
    GameObject* object(const std::string& id) const;

    // Resolves "@name"-style outside references (used by the sim's set step); may be empty.
    std::function<GameObject*(const std::string&)> addressResolver;

private:
    Mode mode_;
    Resources* resources_;
    std::string file_;
    const std::string* prefix_ = nullptr;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
    std::unordered_map<std::string, std::vector<const TypeInfo*>> declared_;
    std::unordered_map<std::string, GameObject*> bound_;
};

// RAII path segment.
class LoadScope {
public:
    LoadScope(LoadContext& ctx, const std::string& segment) : ctx_(ctx) { ctx_.push(segment); }
    ~LoadScope() { ctx_.pop(); }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    LoadContext& ctx_;
};

// RAII path prefix, for a place kept elsewhere for as long as the scope lasts.
class LoadPrefix {
public:
    LoadPrefix(LoadContext& ctx, const std::string& prefix) : ctx_(ctx) { ctx_.setPrefix(&prefix); }
    ~LoadPrefix() { ctx_.setPrefix(nullptr); }
    LoadPrefix(const LoadPrefix&) = delete;
    LoadPrefix& operator=(const LoadPrefix&) = delete;

private:
    LoadContext& ctx_;
};

} // namespace engine
