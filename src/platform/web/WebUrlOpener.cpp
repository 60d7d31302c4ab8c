#include "platform/web/WebUrlOpener.h"

#include "platform/core/Log.h"

#include <emscripten/emscripten.h>

namespace {

// The new tab does not get a handle on the game's page.
// JavaScript: clang-format would break its operators.
// clang-format off
EM_JS(int, kc_open_tab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) {
        return 0;
    }
    tab.opener = null;
    return 1;
});
// clang-format on

} // namespace

namespace engine {

bool WebUrlOpener::openUrl(const std::string& url) {
    std::string why;
    if (!isSafeWebAddress(url, &why)) {
        Log::warning("Not opening \"" + url + "\": " + why);
        return false;
    }
    if (!kc_open_tab(url.c_str())) {
        Log::warning("The browser refused a new tab for " + url + " (pop-ups blocked)");
        return false;
    }
    return true;
}

} // namespace engine
