// Language files as the player's disk may hold them (edited by hand, cut short, anything at all):
// read at start, looked up, switched to and from, and a file that reads as a table of texts
// always gives back its own texts.
#include "FuzzSupport.h"

#include "platform/core/DataLimits.h"
#include "platform/services/JsonLocalization.h"

#include <cstdlib>
#include <fstream>

namespace {

void writeFile(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    static const std::filesystem::path dir = [] {
        auto d = fuzz::scratchDir() / "Languages";
        std::filesystem::create_directories(d);
        writeFile(d / "en.json", R"({"moedas": "coins"})");
        return d;
    }();
    const std::string_view text = fuzz::text(data, size);
    writeFile(dir / "pt.json", text);
    engine::JsonLocalization texts(dir, "pt");
    (void)texts.text("moedas");
    texts.setLanguage("en");
    const bool switched = texts.setLanguage("pt");

    // A flat object of texts within the data limits is a language table: read, and whole.
    std::string error;
    engine::Json table = engine::parseDataJson(text, error);
    bool isTable = table.is_object() && table.size() <= engine::kMaxDataListLength;
    for (auto it = table.begin(); isTable && it != table.end(); ++it) {
        isTable = it.value().is_string();
    }
    if (isTable != switched || texts.language() != (isTable ? "pt" : "en")) {
        std::abort();
    }
    if (isTable) {
        for (auto it = table.begin(); it != table.end(); ++it) {
            if (texts.text(it.key()) != it.value().get<std::string>()) {
                std::abort();
            }
        }
    }
    return 0;
}
