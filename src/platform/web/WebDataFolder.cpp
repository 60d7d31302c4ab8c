/*
 * Passes the folder's path to the page's script, which does the storing, and reports whether that
 * worked.
 */
#include "platform/web/WebDataFolder.h"

#include "platform/core/Log.h"

#include <emscripten/emscripten.h>

namespace {

// JavaScript: clang-format would break its operators.
// clang-format off
EM_JS(int, kc_persist_folder, (const char* folder), {
    const files = Module.kcFiles;
    return files ? files.persist(UTF8ToString(folder)) : 0;
});
// clang-format on

} // namespace

namespace engine {

bool WebDataFolder::persist() {
    if (kc_persist_folder(folder_.c_str())) {
        return true;
    }
    // Only the log line is limited to once; each call still asks the page again and returns its
    // answer.
    if (!warned_) {
        warned_ = true;
        Log::warning("The browser keeps no data for this page (no IndexedDB); progress lasts "
                     "until the page is closed");
    }
    return false;
}

} // namespace engine
