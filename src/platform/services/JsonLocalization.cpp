/*
 * Looks up texts in a table read from one JSON file per language. The constructor tries the
 * preferred language and then the other one; setLanguage swaps the table later. Both go through
 * readTable, which hands over a table just when the whole file is good, so a failed switch leaves
 * the current texts in use. Lookups that find nothing are recorded for the log and for
 * scriptState.
 */
#include "platform/services/JsonLocalization.h"

#include "platform/core/DataLimits.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <optional>

namespace engine {

namespace {

constexpr std::array<const char*, 2> kLanguages = {"pt", "en"};
constexpr const char* kFallbackLanguage = "en";

bool offered(std::string_view code) {
    for (const char* l : kLanguages) {
        if (code == l) {
            return true;
        }
    }
    return false;
}

std::string otherLanguage(std::string_view code) {
    return code == "pt" ? "en" : "pt";
}

// Line and column (from 1) of a byte offset, for a warning a designer can follow.
std::string placeOf(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own account of the damage, without its prefix and its place (given above).
std::string reasonOf(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    std::size_t column = what.find("column");
    std::size_t colon = column == std::string::npos ? column : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Where and how a text that the data limits refused is damaged (" at line 3, column 6: ...").
// The limits have the first word; a text within them is parsed again for the parser's place.
std::string damageOf(const std::string& text, const std::string& refusal) {
    // With 0 as its position, rfind tests just the start of the text, so this asks whether the
    // refusal begins with "malformed".
    if (refusal.rfind("malformed", 0) != 0) {
        return ": " + refusal;
    }
    try {
        nlohmann::json parsed = nlohmann::json::parse(text);
        (void)parsed;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes from 1, placeOf takes an offset from 0; a byte of 0 is kept so
        // that the unsigned value does not wrap around.
        return " at " + placeOf(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + reasonOf(e);
    } catch (const nlohmann::json::exception& e) {
        // A number past a double's range, for one.
        std::string what = e.what();
        std::size_t bracket = what.find("] ");
        return ": " + (bracket == std::string::npos ? what : what.substr(bracket + 2));
    }
    // Reached when the second parse finds nothing wrong; the refusal is then all there is to
    // report.
    return ": " + refusal;
}

// text() returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kEmpty;

} // namespace

JsonLocalization::JsonLocalization(std::filesystem::path folder, std::string_view preferred)
    : folder_(std::move(folder)) {
    // A code that is not offered starts with English, so the loop below tries "en" and then "pt".
    std::string first = offered(preferred) ? std::string(preferred) : kFallbackLanguage;
    for (const std::string& code : {first, otherLanguage(first)}) {
        Table t;
        if (readTable(code, t)) {
            if (code != first) {
                Log::warning("Localization: using language " + code + " instead of " + first);
            }
            language_ = code;
            table_ = std::move(t);
            return;
        }
    }
    Log::warning("Localization: no language file could be read from " + folder_.string() +
                 "; every text is empty");
    // With no table loaded, language_ still names the first choice, so language() has a valid code
    // to return.
    language_ = first;
}

std::string JsonLocalization::languageForLocale(std::string_view locale) {
    // Taking two characters from position 0 is valid for shorter names too: "C" or an empty name
    // gives "en".
    return locale.substr(0, 2) == "pt" ? "pt" : "en";
}

std::string JsonLocalization::languageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable that is set but empty counts as unset and the next one is asked. The first
        // with a value decides, even when it is "C", which gives "en".
        if (const char* v = std::getenv(name); v && *v) {
            return languageForLocale(v);
        }
    }
    return kFallbackLanguage;
}

bool JsonLocalization::readTable(const std::string& code, Table& out) const {
    std::filesystem::path file = folder_ / (code + ".json");
    std::string error;
    std::optional<std::string> data = readDataFile(file, error);
    if (!data) {
        Log::warning("Localization: " + error + "; the language file cannot be used");
        return false;
    }
    nlohmann::json j = parseDataJson(*data, error);
    if (j.is_discarded()) {
        Log::warning("Localization: " + file.string() + ": damaged" + damageOf(*data, error));
        return false;
    }
    if (!j.is_object()) {
        Log::warning("Localization: " + file.string() +
                     ": damaged at line 1: expected an object of key to text");
        return false;
    }
    // An object's size is its number of keys; exactly kMaxDataListLength of them are still
    // accepted.
    if (j.size() > kMaxDataListLength) {
        Log::warning("Localization: " + file.string() + ": damaged: more than " +
                     std::to_string(kMaxDataListLength) + " keys");
        return false;
    }
    Table t;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // One value that is not a string rejects the whole file, not just its key.
        if (!it.value().is_string()) {
            Log::warning("Localization: " + file.string() + ": damaged at key \"" + it.key() +
                         "\": its value is not a text");
            return false;
        }
        t.emplace(it.key(), it.value().get<std::string>());
    }
    // The caller's table is replaced only here, after each entry has passed, so a false return
    // leaves it untouched.
    out = std::move(t);
    return true;
}

// The returned reference may point into table_, so it must not be kept across a setLanguage that
// loads another table. The maps compare with std::less<>, which lets find take the string_view
// without building a string.
const std::string& JsonLocalization::text(std::string_view key) {
    if (auto it = table_.find(key); it != table_.end()) {
        return it->second;
    }
    // warned_ limits the log to one warning per key, while unknownKeys_ keeps the order of first
    // lookup, which a set would lose.
    if (warned_.find(key) == warned_.end()) {
        warned_.emplace(key);
        unknownKeys_.emplace_back(key);
        Log::warning("Localization: no text for key \"" + std::string(key) + "\" in language " +
                     language_);
    }
    return kEmpty;
}

bool JsonLocalization::setLanguage(std::string_view code) {
    if (!offered(code)) {
        Log::warning("Localization: language \"" + std::string(code) + "\" is not offered");
        return false;
    }
    if (code == language_) {
        return true;
    }
    // Reads into a local table, so that language_ and table_ change together or not at all.
    Table t;
    if (!readTable(std::string(code), t)) {
        return false;
    }
    language_ = std::string(code);
    table_ = std::move(t);
    // The new language may lack other keys, so each missing key is to be warned about again.
    // unknownKeys_ is not cleared.
    warned_.clear();
    return true;
}

bool JsonLocalization::runScriptCommand(const nlohmann::json& command, std::string& error) {
    // The order of the tests matters: operator[] on a const object requires the key to exist.
    if (!command.is_object() || !command.contains("language") || !command["language"].is_string()) {
        error = "text: expected {\"language\": \"pt\" or \"en\"}";
        return false;
    }
    if (!setLanguage(command["language"].get<std::string>())) {
        error = "text: language " + command["language"].get<std::string>() + " cannot be used";
        return false;
    }
    return true;
}

nlohmann::json JsonLocalization::scriptState() const {
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    return {{"language", language_}, {"unknownKeys", unknownKeys_}};
}

} // namespace engine
