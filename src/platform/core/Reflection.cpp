/*
 * Reads the two kinds of JSON reference that need no template code: ids of objects in the same
 * file, and template paths. Both take null as "none" and record a failure at the context's current
 * path.
 */
#include "platform/core/Reflection.h"

namespace engine {

bool detail::readRefId(const Json& j, LoadContext& ctx, std::string& id) {
    if (j.is_null()) {
        id.clear();
        return true;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        return ctx.fail("expected {\"ref\": \"id\"} or null");
    }
    id = j["ref"].get<std::string>();
    // A validating context checks declared ids here, an applying one bound objects.
    if (!ctx.hasId(id)) {
        return ctx.fail("reference to \"" + id + "\" resolves to nothing in this file");
    }
    return true;
}

bool FieldTraits<TemplateRef>::read(const Json& j, LoadContext& ctx, TemplateRef& out) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string()) {
        return ctx.fail("expected {\"template\": \"path\"} or null");
    }
    std::string path = j["template"].get<std::string>();
    if (!ctx.resources()) {
        return ctx.fail("no resources to load template " + path);
    }
    std::string error;
    // The template is loaded while validating too, so a bad path is reported before anything is
    // applied.
    const Template* t = ctx.resources()->loadTemplate(path, &error);
    if (!t) {
        return ctx.fail(error.empty() ? "template " + path + " could not be loaded" : error);
    }
    if (!ctx.validating()) {
        out.target = t;
        out.path = path;
    }
    return true;
}

} // namespace engine
