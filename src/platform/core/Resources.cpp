/*
 * Turns resource names into files under the assets folder or the search roots, and those files
 * into cached templates, scenes and assets. Template and scene requests meet in load(), which
 * answers from templates_ or else finds the file through locate(), reads it and hands the JSON to
 * TemplateParser. The parser receives this object, so a load can start further loads, and loading_
 * tracks those still open. Assets go through locate() to the loader registered for their type.
 * Failures are not cached.
 */
#include "platform/core/Resources.h"

#include "platform/core/DataLimits.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateParser.h"

#include <algorithm>

namespace engine {
namespace {

// Keeps a long list readable: with 7 errors the result holds the first 5, one per line, and then
// "(2 more)".
std::string joinErrors(const std::vector<std::string>& errors) {
    std::string out;
    for (std::size_t i = 0; i < errors.size() && i < 5; ++i) {
        out += (i ? "\n" : "") + errors[i];
    }
    if (errors.size() > 5) {
        out += "\n(" + std::to_string(errors.size() - 5) + " more)";
    }
    return out;
}

} // namespace

Resources::Resources(std::filesystem::path assetsRoot,
                     std::vector<std::filesystem::path> searchRoots)
    : root_(std::move(assetsRoot)), searchRoots_(std::move(searchRoots)) {}

namespace {

// Why a resource path may not be used as it is written, or empty when it may.
std::string unsafePath(std::string_view relative) {
    if (relative.empty()) {
        return "an empty resource path";
    }
    std::filesystem::path path{std::string(relative)};
    if (path.is_absolute() || relative.front() == '/') {
        return "an absolute path is not a resource path";
    }
    for (const auto& part : path) {
        if (part == "..") {
            return "a resource path may not climb out with \"..\"";
        }
    }
    return {};
}

// Whether `file` (which exists) lies inside `folder` once every symbolic link is followed.
bool staysInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code ec;
    auto base = std::filesystem::canonical(folder, ec);
    if (ec) {
        return false;
    }
    auto real = std::filesystem::canonical(file, ec);
    if (ec) {
        return false;
    }
    // Walks both paths part by part; the file is inside when the folder's parts run out first. A
    // plain string prefix would accept /data/assets2 for the folder /data/assets, whereas here
    // "assets2" differs from "assets" and stop halts before the end.
    auto [stop, unused] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
    return stop == base.end();
}

} // namespace

std::filesystem::path Resources::locate(std::string_view relative, std::string& error) const {
    if (std::string why = unsafePath(relative); !why.empty()) {
        error = std::string(relative) + ": " + why;
        return {};
    }
    const std::filesystem::path path{std::string(relative)};
    std::error_code ec;
    auto inside = [&](const std::filesystem::path& folder) -> std::filesystem::path {
        if (staysInside(folder, folder / path)) {
            return folder / path;
        }
        error = std::string(relative) + ": leads outside the game's data folder " + folder.string();
        return {};
    };
    // The first folder holding the path decides: when its file leads outside, the search ends with
    // an error and does not go on to the next folder.
    if (std::filesystem::exists(root_ / path, ec)) {
        return inside(root_);
    }
    for (const auto& r : searchRoots_) {
        if (std::filesystem::exists(r / path, ec)) {
            return inside(r);
        }
    }
    // A dangling link is no way out either.
    if (std::filesystem::is_symlink(root_ / path, ec)) {
        error = std::string(relative) + ": a link to nothing";
        return {};
    }
    return root_ / path;
}

const Template* Resources::loadTemplate(std::string_view path, std::string* error) {
    std::string key(path);
    return load("t:" + key, "Resources/" + key + ".json", false, nullptr, error);
}

bool Resources::hasTemplate(std::string_view path) const {
    std::error_code ec;
    std::string error;
    auto file = locate("Resources/" + std::string(path) + ".json", error);
    // locate() also returns a path when no file exists, so a non-empty result proves nothing until
    // the disk is asked.
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

bool Resources::hasScene(std::string_view name) const {
    std::error_code ec;
    std::string error;
    auto file = locate("Scenes/" + std::string(name) + ".json", error);
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

const Template* Resources::loadScene(std::string_view name, std::string* error) {
    std::string key(name);
    return load("s:" + key, "Scenes/" + key + ".json", true, nullptr, error);
}

const Template* Resources::loadTemplateFromJson(const std::string& path, const Json& data,
                                                bool isScene, std::string* error) {
    // Data stored under a key is later returned by loadTemplate() or loadScene() for the same path
    // without touching the disk. A key already present wins, and the new data is then ignored.
    return load((isScene ? "s:" : "t:") + path, path, isScene, &data, error);
}

std::vector<std::string> Resources::buildScenes() const {
    std::error_code ec;
    const auto file = root_ / "Scenes" / "build.json";
    if (!std::filesystem::exists(file, ec)) {
        return {};
    }
    std::string error;
    Json j = readDataJson(file, error);
    if (j.is_discarded()) {
        Log::warning(error + "; no scenes in the build");
        return {};
    }
    std::vector<std::string> out;
    if (j.is_object() && j.contains("scenes") && j["scenes"].is_array()) {
        for (const auto& s : j["scenes"]) {
            if (s.is_string()) {
                out.push_back(s.get<std::string>());
            }
        }
    }
    return out;
}

const Template* Resources::load(const std::string& key, const std::string& relative, bool isScene,
                                const Json* inMemory, std::string* error) {
    auto setError = [&](const std::string& msg) -> const Template* {
        Log::warning(msg);
        if (error) {
            *error = msg;
        }
        return nullptr;
    };
    if (auto it = templates_.find(key); it != templates_.end()) {
        return it->second.get();
    }
    // Checks the name as the caller gave it, because relative already has the folder in front:
    // "/x" would reach locate() as "Resources//x.json", which no longer looks absolute. Data from
    // memory has no file to find, so its name is not checked.
    std::string why = inMemory ? std::string() : unsafePath(key.substr(2));
    if (!why.empty()) {
        return setError(key.substr(2) + ": " + why);
    }
    const std::filesystem::path file =
        inMemory ? std::filesystem::path(relative) : locate(relative, why);
    if (file.empty()) {
        return setError(why);
    }
    std::string display = file.string();
    // A key still in loading_ means its own parse led back here. The cache cannot catch this,
    // since a template is stored only after its parse succeeds.
    if (loading_.count(key)) {
        return setError(display + ": template includes itself");
    }
    if (loading_.size() >= static_cast<std::size_t>(kMaxTemplateNesting)) {
        return setError(display + ": templates and scenes nest deeper than " +
                        std::to_string(kMaxTemplateNesting) + " levels");
    }
    Json data;
    if (inMemory) {
        if (dataNesting(*inMemory) > kMaxDataNesting) {
            return setError(display + ": nested deeper than " + std::to_string(kMaxDataNesting) +
                            " levels");
        }
        data = *inMemory;
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            return setError((isScene ? "Scene not found: " : "Template not found: ") +
                            key.substr(2) + " (" + display + ")");
        }
        data = readDataJson(file, why);
        if (data.is_discarded()) {
            return setError(why);
        }
    }

    loading_.insert(key);
    auto tmpl = std::make_unique<Template>();
    tmpl->path = key.substr(2);
    tmpl->file = display;
    LoadContext ctx(LoadContext::Mode::Validate, this, display);
    bool ok = TemplateParser(*this, ctx).parse(data, isScene, *tmpl);
    // Removed on failure too; a key left behind would make the next request report a template that
    // includes itself.
    loading_.erase(key);
    if (!ok || !ctx.errors().empty()) {
        return setError(joinErrors(ctx.errors()));
    }
    const Template* raw = tmpl.get();
    templates_[key] = std::move(tmpl);
    return raw;
}

std::shared_ptr<void> Resources::loadAssetAny(std::type_index type, const std::string& path,
                                              std::string* error) {
    // The type is part of the key, so one path can be loaded as two types, and loadAsset() and
    // loadedAsset() can cast the void pointer back to the type it was stored under.
    auto key = std::make_pair(type, path);
    if (auto it = assets_.find(key); it != assets_.end()) {
        return it->second;
    }
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        if (error) {
            *error = "no loader for the asset " + path;
        }
        return nullptr;
    }
    std::string err;
    const auto file = locate(path, err);
    // err comes from locate() for a refused path, otherwise from the loader. The loader may be
    // given a path where no file exists and signals failure with null.
    auto asset = file.empty() ? nullptr : loader->second(file, err);
    if (!asset) {
        if (error) {
            *error = "asset " + path + ": " + (err.empty() ? "could not be loaded" : err);
        }
        return nullptr;
    }
    assets_[key] = asset;
    return asset;
}

} // namespace engine
