// Scenes and templates made into objects: every object of the tree first, then the field values
// (so that references inside the file resolve), then the components' created hooks in order.
#include "platform/core/Engine.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Log.h"

namespace engine {

// Only the template's first root is built. The position and rotation are applied once the tree
// stands, in place of the root's own, and before field values are read and created hooks run, so
// the hooks already see the final placement.
GameObject* Engine::instantiate(const Template* tmpl, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
    if (!tmpl || tmpl->roots.empty()) {
        Log::warning("Instantiate called with no template");
        return nullptr;
    }
    return build(*tmpl, {&tmpl->roots.front()}, parent, &position, &rotation, false);
}

// The null pointers leave the root at the local placement written in the template, relative to
// `parent`.
GameObject* Engine::instantiate(const Template* tmpl, GameObject* parent) {
    if (!tmpl || tmpl->roots.empty()) {
        Log::warning("Instantiate called with no template");
        return nullptr;
    }
    return build(*tmpl, {&tmpl->roots.front()}, parent, nullptr, nullptr, false);
}

namespace {
// A component's field values, held back until every object of the tree exists. `ctx` stays valid
// while more prefabs are met, because the builder's vector holds the contexts by pointer and its
// growth does not move them.
struct PendingValues {
    Component* component;
    const ComponentData* data;
    LoadContext* ctx;
};
} // namespace

// Builds objects of one file into `ctx`; prefab instances get a context of their own file.
struct Builder {
    Engine& engine;
    std::vector<std::unique_ptr<LoadContext>> contexts;
    std::vector<PendingValues> values;
    std::vector<Component*> created;

    GameObject* node(const NodeData& n, GameObject* parent, LoadContext& ctx);
    void bindSkipped(const NodeData& n, GameObject* existing, LoadContext& ctx);
};

GameObject* Builder::node(const NodeData& n, GameObject* parent, LoadContext& ctx) {
    GameObject* o = nullptr;
    // The prefab's root is built first by recursion, with its own context so that its ids stay
    // apart from those of the outer file. The instance's node is then laid over it: name and tag
    // here, the transform below. A prefab root at x = 2 whose instance says x = 5 ends at 5.
    if (n.prefab) {
        contexts.push_back(std::make_unique<LoadContext>(LoadContext::Mode::Apply,
                                                         &engine.resources(), n.prefab->file));
        LoadContext& inner = *contexts.back();
        o = node(n.prefab->root(), parent, inner);
        o->sourceTemplate_ = n.prefab;
        o->setName(n.name);
        o->setTag(n.tag);
    } else {
        o = engine.createObject(n.name, parent);
        o->setTag(n.tag);
        for (const auto& cd : n.components) {
            auto c = cd.type->create();
            Component* raw = c.get();
            raw->setEnabled(cd.enabled);
            o->attachComponentQuiet(std::move(c), *cd.type);
            values.push_back({raw, &cd, &ctx});
            created.push_back(raw);
        }
    }
    o->transform().setLocalPosition(n.position);
    o->transform().setLocalRotation(eulerDegrees(n.rotationDegrees));
    o->transform().setLocalScale(n.scale);
    // Only ever switches off: a prefab root that is inactive in its own file stays inactive under
    // an active instance node.
    if (!n.active) {
        o->setActive(false);
    }
    if (!n.id.empty()) {
        ctx.bindId(n.id, o);
    }
    for (const auto& child : n.children) {
        node(child, o, ctx);
    }
    return o;
}

// Walks the discarded nodes beside the living objects, pairing children by name; the first child
// of that name wins. Where there is no match, the id is bound to null and so are those of the
// whole branch below it.
void Builder::bindSkipped(const NodeData& n, GameObject* existing, LoadContext& ctx) {
    // References into a discarded copy of the shared object go to the one that lives on.
    if (!n.id.empty()) {
        ctx.bindId(n.id, existing);
    }
    for (const auto& child : n.children) {
        GameObject* match = nullptr;
        if (existing) {
            for (GameObject* c : existing->children()) {
                if (c->name() == child.name) {
                    match = c;
                    break;
                }
            }
        }
        bindSkipped(child, match, ctx);
    }
}

GameObject* Engine::build(const Template& tmpl, const std::vector<const NodeData*>& nodes,
                          GameObject* parent, const Vec3* position, const Quat* rotation,
                          bool skipSharedCopy) {
    Builder b{*this, {}, {}, {}};
    b.contexts.push_back(
        std::make_unique<LoadContext>(LoadContext::Mode::Apply, &resources_, tmpl.file));
    LoadContext& ctx = *b.contexts.front();
    GameObject* first = nullptr;
    for (const NodeData* n : nodes) {
        std::string tag = n->prefab && n->tag.empty() ? n->prefab->root().tag : n->tag;
        if (skipSharedCopy && tag == kSharedObjectTag && sharedObject_) {
            b.bindSkipped(*n, sharedObject_, ctx);
            continue;
        }
        GameObject* o = b.node(*n, parent, ctx);
        if (!first) {
            first = o;
        }
        if (skipSharedCopy && tag == kSharedObjectTag && !sharedObject_) {
            sharedObject_ = o;
            o->persistent_ = true;
        }
    }
    // For a template whose root is itself a prefab instance, this replaces the inner prefab that
    // node() recorded.
    if (first && !skipSharedCopy) {
        first->sourceTemplate_ = &tmpl;
    }
    if (first && position) {
        first->transform().setPosition(*position);
    }
    if (first && rotation) {
        first->transform().setRotation(*rotation);
    }
    // Each value is read in the context of the file it came from, so a field may refer to an
    // object that stands later in that file.
    for (auto& v : b.values) {
        const auto& fields = v.data->type->fields;
        for (const FieldValue& fv : v.data->fieldValues()) {
            LoadPrefix at(*v.ctx, fv.path);
            fields[fv.field].read(*v.component, fv.value, *v.ctx);
        }
    }
    // Errors are only logged; the objects stay and their hooks still run.
    for (const auto& c : b.contexts) {
        for (const auto& e : c->errors()) {
            Log::warning(e);
        }
    }
    // Parents come before their children here, as node() recorded them. A hook may itself
    // instantiate: that build has its own Builder, so these lists do not change during the walk.
    for (Component* c : b.created) {
        if (!c->destroyedCalled_) {
            c->created();
        }
    }
    return first;
}

} // namespace engine
