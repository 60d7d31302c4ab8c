#pragma once
// Data under the assets folder: templates by resource path (assets/Resources/<path>.json),
// scenes by name (assets/Scenes/<name>.json, build order in assets/Scenes/build.json) and assets
// (clips, mixers, fonts) by path through loaders that the services register. Further folders of
// the same layout may be searched after the assets folder: the tests keep their scenes and
// templates in one (tests/data), so that the shipped assets hold none.
#include "platform/core/Template.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path assetsRoot,
                       std::vector<std::filesystem::path> searchRoots = {});

    const std::filesystem::path& root() const { return root_; }
    // Where a file of the assets layout lies: in the first folder that has it, the assets folder
    // first; under the assets folder when none has it (so that messages say where it belongs).
    // Data files name resources, so the path stays inside the folder it is found in: an absolute
    // path, a ".." part, or a symbolic link that leads outside that folder gives an empty path and
    // the reason in `error`.
    std::filesystem::path locate(std::string_view relative, std::string& error) const;

    // Null and a warning for a missing path; null and an error line for bad data. `error`
    // receives the message when given.
    const Template* loadTemplate(std::string_view path, std::string* error = nullptr);
    const Template* loadScene(std::string_view name, std::string* error = nullptr);
    // Whether a template file exists at the resource path (nothing is loaded or logged).
    bool hasTemplate(std::string_view path) const;
    // Whether a scene file of that name exists (nothing is loaded or logged).
    bool hasScene(std::string_view name) const;
    // The scene names in build order; index i is build index i.
    std::vector<std::string> buildScenes() const;

    template <class A>
    void registerAssetLoader(
        std::function<std::shared_ptr<A>(const std::filesystem::path&, std::string&)> loader) {
        loaders_[typeid(A)] = [loader](const std::filesystem::path& p, std::string& err) {
            return std::static_pointer_cast<void>(loader(p, err));
        };
    }
    template <class A> bool hasAssetLoader() const { return loaders_.count(typeid(A)) > 0; }
    template <class A>
    std::shared_ptr<A> loadAsset(const std::string& path, std::string* error = nullptr) {
        return std::static_pointer_cast<A>(loadAssetAny(typeid(A), path, error));
    }
    // The asset already loaded from `path`, or null; never looks at the disk.
    template <class A> std::shared_ptr<A> loadedAsset(const std::string& path) const {
        auto it = assets_.find(std::make_pair(std::type_index(typeid(A)), path));
        return it == assets_.end() ? nullptr : std::static_pointer_cast<A>(it->second);
    }

    // Parses and validates data from memory (tests build scenes this way).
    const Template* loadTemplateFromJson(const std::string& path, const Json& data, bool isScene,
                                         std::string* error = nullptr);

private:
    // `relative` is the file under the data folders, or the name of data given in memory.
    const Template* load(const std::string& key, const std::string& relative, bool isScene,
                         const Json* inMemory, std::string* error);
    std::shared_ptr<void> loadAssetAny(std::type_index type, const std::string& path,
                                       std::string* error);

    std::filesystem::path root_;
    std::vector<std::filesystem::path> searchRoots_;
    std::map<std::string, std::unique_ptr<Template>> templates_;
    std::set<std::string> loading_;
    std::map<std::type_index,
             std::function<std::shared_ptr<void>(const std::filesystem::path&, std::string&)>>
        loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

} // namespace engine
