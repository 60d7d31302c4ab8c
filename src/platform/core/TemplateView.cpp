/*
 * Finds the node that really holds the root's components, picks the first whose type fits the
 * requested one and reads its stored values into a new instance.
 */
#include "platform/core/TemplateView.h"

#include "platform/core/LoadContext.h"
#include "platform/core/Resources.h"

namespace engine {

std::unique_ptr<Component> readTemplateComponent(const Template& tmpl, const TypeInfo& type,
                                                 Resources& resources) {
    if (tmpl.roots.empty() || !type.create) {
        return nullptr;
    }
    const NodeData* node = &tmpl.root();
    // An instance node has no components itself, so nested instances are followed down to the
    // template that lists them.
    while (node->prefab && !node->prefab->roots.empty()) {
        node = &node->prefab->root();
    }
    for (const auto& cd : node->components) {
        if (!cd.type || !cd.type->isA(type)) {
            continue;
        }
        auto c = cd.type->create();
        LoadContext ctx(LoadContext::Mode::Apply, &resources, tmpl.file);
        // Fields that the data leaves out keep what create gave them.
        for (const auto& f : cd.type->fields) {
            auto it = cd.values.find(f.name);
            if (it != cd.values.end()) {
                f.read(*c, *it, ctx);
            }
        }
        return c;
    }
    return nullptr;
}

} // namespace engine
