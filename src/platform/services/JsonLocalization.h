#pragma once
// The text lookup from one JSON file per language, <folder>/<code>.json: a flat object of
// key -> text. Portuguese and English are offered. A damaged file logs a warning naming the file
// and the place of the damage, and the other language is used instead.
//
// Scripted commands (sim "service": "text"): {"language": "pt"} switches language. Its state is
// {"language": code, "unknownKeys": [keys looked up without a text, in order]}.
#include "platform/services/Localization.h"
#include "platform/services/ScriptedService.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class JsonLocalization : public Localization, public ScriptedService {
public:
    // `preferred` is a language code; an unknown one or a damaged file falls back to the other
    // language.
    JsonLocalization(std::filesystem::path folder, std::string_view preferred);

    // The language the system locale asks for: LC_ALL, then LC_MESSAGES, then LANG, as the C
    // library ranks them; "pt" for a Portuguese locale, "en" otherwise.
    static std::string languageFromEnvironment();
    // "pt" for a locale name that starts with "pt" ("pt_BR.UTF-8", "pt"), "en" for any other.
    static std::string languageForLocale(std::string_view locale);

    const std::string& language() const override { return language_; }
    const std::string& text(std::string_view key) override;
    bool setLanguage(std::string_view code) override;

    std::string_view scriptName() const override { return "text"; }
    bool runScriptCommand(const nlohmann::json& command, std::string& error) override;
    nlohmann::json scriptState() const override;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    // The table of `code`, read from its file; false (and a warning) when it cannot be read.
    bool readTable(const std::string& code, Table& out) const;

    std::filesystem::path folder_;
    std::string language_;
    Table table_;
    std::set<std::string, std::less<>> warned_;
    std::vector<std::string> unknownKeys_;
};

} // namespace engine
