#include "platform/core/Resources.h"

#include "platform/core/LoadContext.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateParser.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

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

std::filesystem::path Resources::locate(const std::filesystem::path& relative) const {
    std::filesystem::path first = root_ / relative;
    std::error_code ec;
    if (searchRoots_.empty() || std::filesystem::exists(first, ec)) {
        return first;
    }
    for (const auto& r : searchRoots_) {
        if (std::filesystem::exists(r / relative, ec)) {
            return r / relative;
        }
    }
    return first;
}

const Template* Resources::loadTemplate(std::string_view path, std::string* error) {
    std::string key(path);
    return load("t:" + key, locate(std::filesystem::path("Resources") / (key + ".json")), false,
                nullptr, error);
}

bool Resources::hasTemplate(std::string_view path) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(
        locate(std::filesystem::path("Resources") / (std::string(path) + ".json")), ec);
}

bool Resources::hasScene(std::string_view name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(
        locate(std::filesystem::path("Scenes") / (std::string(name) + ".json")), ec);
}

const Template* Resources::loadScene(std::string_view name, std::string* error) {
    std::string key(name);
    return load("s:" + key, locate(std::filesystem::path("Scenes") / (key + ".json")), true,
                nullptr, error);
}

const Template* Resources::loadTemplateFromJson(const std::string& path, const Json& data,
                                                bool isScene, std::string* error) {
    return load((isScene ? "s:" : "t:") + path, path, isScene, &data, error);
}

std::vector<std::string> Resources::buildScenes() const {
    std::ifstream in(root_ / "Scenes" / "build.json");
    if (!in) {
        return {};
    }
    Json j = Json::parse(in, nullptr, false);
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

const Template* Resources::load(const std::string& key, const std::filesystem::path& file,
                                bool isScene, const Json* inMemory, std::string* error) {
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
    std::string display = file.string();
    if (loading_.count(key)) {
        return setError(display + ": template includes itself");
    }
    Json data;
    if (inMemory) {
        data = *inMemory;
    } else {
        std::ifstream in(file);
        if (!in) {
            return setError((isScene ? "Scene not found: " : "Template not found: ") +
                            key.substr(2) + " (" + display + ")");
        }
        std::stringstream ss;
        ss << in.rdbuf();
        data = Json::parse(ss.str(), nullptr, false);
        if (data.is_discarded()) {
            return setError(display + ": malformed JSON");
        }
    }

    loading_.insert(key);
    auto tmpl = std::make_unique<Template>();
    tmpl->path = key.substr(2);
    tmpl->file = display;
    LoadContext ctx(LoadContext::Mode::Validate, this, display);
    bool ok = TemplateParser(*this, ctx).parse(data, isScene, *tmpl);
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
    auto asset = loader->second(locate(path), err);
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
