#pragma once
// The data of a component on a template's root, read into a detached instance without
// instantiating the template (a container's list of goal templates, its missions). The instance
// has no object: only its fields may be used. Object references in it stay null.
#include "platform/core/Template.h"

#include <memory>

namespace engine {

class Resources;

std::unique_ptr<Component> readTemplateComponent(const Template& tmpl, const TypeInfo& type,
                                                 Resources& resources);

template <class T>
std::unique_ptr<T> readTemplateComponent(const Template& tmpl, Resources& resources) {
    auto c = readTemplateComponent(tmpl, typeInfo<T>(), resources);
    return std::unique_ptr<T>(static_cast<T*>(c.release()));
}

} // namespace engine
